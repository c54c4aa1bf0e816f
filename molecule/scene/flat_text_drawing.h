#pragma once
// Flat texts drawn as the bitmap glyph lists would draw them, but from one
// texture holding the font's glyphs and texts (GlyphAtlas) and one vertex
// array of squares for all texts of a frame, usually one square a text:
// each text starts at the window point of its position (no text when that
// point lies outside the view), takes the colour the light gives its raster
// position and the depth of that point, and every glyph covers exactly the
// pixels of its bitmap.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "molecule/scene/bitmap_texts.h"
#include "molecule/scene/glyph_atlas.h"
#include "molecule/scene/text_occlusion.h"
#include "molecule/scene/scene_font.h"

class QOpenGLShaderProgram;

namespace molecule {

class FlatTextDrawing {
 public:
  FlatTextDrawing();
  ~FlatTextDrawing();
  FlatTextDrawing(const FlatTextDrawing&) = delete;
  FlatTextDrawing& operator=(const FlatTextDrawing&) = delete;

  // False when the context cannot run the glyph program; the caller then
  // draws through the bitmap glyph lists.
  bool ok() const { return program_ != nullptr; }
  // Draws the texts in the glyphs of `font` (the newest flat text's), each
  // under the current modelview matrix turned by its own view angles,
  // scaled and moved as the lists' drawing does. With `leave_out_hidden`,
  // texts that would show no pixel are not sent. Context current.
  void draw(const std::vector<std::unique_ptr<TBTexts>>& texts, const SceneFont& font, bool leave_out_hidden = true);
  // Of the last frame: texts with their raster position in view, and those
  // of them drawn (the others show no pixel).
  std::size_t texts_in_view() const { return placed_.size(); }
  std::size_t texts_drawn() const { return static_cast<std::size_t>(std::count(shown_.begin(), shown_.end(), 1)); }
  // Deletes the texture (context current).
  void release();

 private:
  struct Corner {
    float x, y, z;        // window pixels, normalised depth
    float u, v;           // texels of the atlas
    float r, g, b;        // the text's colour, lit
  };
  void use_font(const SceneFont& font);
  // Makes the texture again when the atlas gained stamps since (context current).
  void upload_atlas();

  std::unique_ptr<QOpenGLShaderProgram> program_;
  std::optional<std::string> font_key_;
  std::unique_ptr<GlyphAtlas> atlas_;
  unsigned texture_ = 0;
  bool uploaded_ = false;  // the texture holds the atlas as of uploaded_generation_
  std::uint64_t uploaded_generation_ = 0;
  struct Look {
    float r, g, b;
  };
  // This frame's texts with a raster position in view: where, their stamps,
  // their colour and lighting, and whether they show a pixel.
  std::vector<TextOcclusion::PlacedText> placed_;
  std::vector<GlyphAtlas::Stamp> stamps_;
  std::vector<Look> looks_;
  std::vector<char> shown_;
  TextOcclusion occlusion_;
  std::vector<Corner> corners_;
};

}  // namespace molecule
