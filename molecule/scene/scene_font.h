#pragma once
// The character font of the text objects (the main window's character-font
// label carries it; the Font command changes it).

#include <cstdint>
#include <string>
#include <string_view>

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

}  // namespace molecule
