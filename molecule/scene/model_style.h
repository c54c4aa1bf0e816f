#pragma once
// ModelStyle: how the molecules are shown. The style byte (0 ball-and-stick,
// 1 space-filling, 2 characters, 3 wireframe), the ball-and-stick type (1
// type I, 0 type II) and the two character flags make up the six styles of
// the style list.

#include <array>
#include <cstdint>
#include <string_view>

namespace molecule {

namespace style_byte {
inline constexpr std::uint8_t ball_and_stick = 0;
inline constexpr std::uint8_t space_filling = 1;
inline constexpr std::uint8_t characters = 2;
inline constexpr std::uint8_t wireframe = 3;
}  // namespace style_byte

struct ModelStyle {
  std::uint8_t model_style = style_byte::ball_and_stick;
  std::uint8_t ball_stick_type = 1;
  std::uint8_t characters_3d = 0;
  std::uint8_t characters_flat = 0;

  friend bool operator==(const ModelStyle&, const ModelStyle&) = default;
};

// The six items of the style list, in list order.
inline constexpr std::array<std::string_view, 6> kStyleListItems = {
    "球棍模型Ⅰ型", "球棍模型Ⅱ型", "比例模型", "三维字符模型", "平面字符模型", "框架模型"};

// Sets the style of list index 0 to 5 (what the style commands set; other
// fields stay); an index outside the list changes nothing and gives false.
bool choose_style(ModelStyle& style, int list_index);
// The list index that shows the style (0 to 5).
int style_list_index(const ModelStyle& style);

}  // namespace molecule
