#pragma once
// The character font of the text objects (the main window's character-font
// label carries it; the Font command changes it).

#include <cstdint>
#include <string>
#include <string_view>

class QFont;

namespace molecule {

struct SceneFont {
  std::string face = "Arial Narrow";
  int point_size = 8;
  std::uint32_t colour = 0xFFFF00;  // aqua, as a Windows colour value
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  int charset = 0;  // ANSI

  // Character height in pixels at 96 dots per inch (8 points are 11 pixels).
  int pixel_height() const;
  // Identifies the look of the glyphs (not the colour), for glyph caches.
  std::string glyph_key() const;

  friend bool operator==(const SceneFont&, const SceneFont&) = default;
};

// The installed face that stands in for a face name the model files and the
// defaults use: a Kai face for "楷体_GB2312", a narrow sans face for "Arial
// Narrow", a Song-style CJK face for "宋体"; other names stay as they are.
std::string installed_face_for(std::string_view face);

// The Qt font of a scene font at its pixel height.
QFont to_qfont(const SceneFont& font);
// The same font at `pixel_size` pixels (for outline glyphs).
QFont to_qfont(const SceneFont& font, int pixel_size);
// A scene font from a font chosen in the font dialog, with its colour.
SceneFont scene_font_from(const QFont& font, std::uint32_t colour);

}  // namespace molecule
