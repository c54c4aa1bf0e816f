#pragma once
// TBTexts: flat text of screen-aligned bitmap glyphs, drawn through the
// shared glyph lists at list base 1000 (list 1000 + c draws code c).

#include <array>
#include <cstdint>
#include <string>

#include "molecule/scene/scene_font.h"
#include "molecule/scene/scene_types.h"

namespace molecule {

class GlResources;

class TBTexts {
 public:
  // `colour` is a Windows colour value (red in the low byte).
  TBTexts(const SceneFont& font, std::uint32_t colour);

  void set_font(const SceneFont& font, std::uint32_t colour);

  // Drawing: needs the scene's context current and the glyph lists built
  // (the scene builds them from the font of the newest flat text).
  void draw(GlResources& gl) const;
  void draw_text(GlResources& gl) const;

  // The bytes that have glyph lists (codes 0 to 126): other bytes are left out.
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
