#pragma once
// TBTexts: flat text of screen-aligned bitmap glyphs, drawn from the glyphs
// of codes 0 to 126 of the newest flat text's font.

#include <array>
#include <cstdint>
#include <string>

#include "molecule/scene/scene_font.h"
#include "molecule/scene/scene_types.h"

namespace molecule {

// Flat texts have glyphs for codes 0 to 126.
inline constexpr int kBitmapGlyphCount = 127;

class TBTexts {
 public:
  // `colour` is a Windows colour value (red in the low byte).
  TBTexts(const SceneFont& font, std::uint32_t colour);

  void set_font(const SceneFont& font, std::uint32_t colour);

  // The bytes that have glyphs (codes 0 to 126): other bytes are left out.
  std::string drawable_bytes() const;

  SceneFont font;
  Rgba colour{1, 1, 1, 1};
  std::string text = "0";
  float scene_angle_x = 0;
  float scene_angle_y = 0;
  float scene_angle_z = 0;
  std::array<float, 3> position{0, 0, 0};
  std::array<float, 3> scene_scale{1, 1, 1};
  float list_index = -1.0f;
};

}  // namespace molecule
