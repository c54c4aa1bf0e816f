#pragma once
// Flat texts drawn as the bitmap glyph lists would draw them, but from one
// texture holding the 127 glyphs of the font and one vertex array of
// squares for all texts of a frame: each text starts at the window point of
// its position (no text when that point lies outside the view), takes the
// colour the light gives its raster position and the depth of that point,
// and every glyph covers exactly the pixels of its bitmap.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "molecule/scene/bitmap_texts.h"
#include "molecule/scene/scene_font.h"

class QOpenGLShaderProgram;

namespace molecule {

struct ShadingState;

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
  // scaled and moved as the lists' drawing does. Context current.
  void draw(const std::vector<std::unique_ptr<TBTexts>>& texts, const SceneFont& font, const ShadingState& shading);
  // Deletes the texture (context current).
  void release();

 private:
  struct Glyph {
    int width = 0, height = 0;
    float x_origin = 0, y_origin = 0, advance = 0;
    float u = 0, v = 0;  // texel of the bottom-left corner in the texture
  };
  struct Corner {
    float x, y, z;        // window pixels, normalised depth
    float u, v;           // texture coordinates
    float r, g, b;        // the text's colour
    float nx, ny, nz;     // the eye normal of its raster position
    float ex, ey, ez;     // its eye position
  };
  void use_font(const SceneFont& font);

  std::unique_ptr<QOpenGLShaderProgram> program_;
  std::optional<std::string> font_key_;
  std::vector<Glyph> glyphs_;
  unsigned texture_ = 0;
  int texture_width_ = 1;
  int texture_height_ = 1;
  std::vector<Corner> corners_;
};

}  // namespace molecule
