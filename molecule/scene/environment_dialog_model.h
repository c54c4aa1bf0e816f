#pragma once
// The logic of the environment dialog "环境设置": twelve bars for the
// background colour, the ambient light, the light colour and the light
// direction, eight colour swatches for atoms and bonds, a preview of the
// background colour, and "确定" / "取消". The dialog widget only forwards
// to this model; the model edits the environment settings directly.

#include <array>
#include <cstdint>
#include <optional>

#include "molecule/model/environment_settings.h"

namespace platform {
class MessageBoxes;
}

namespace molecule {

class EnvironmentDialogModel {
 public:
  // The bars in the order ScrollBar1 .. ScrollBar9, TrackBar1 .. TrackBar3.
  enum Bar : int {
    background_red, background_green, background_blue,  // 0..255
    ambient_red, ambient_green, ambient_blue,           // 0..100
    light_red, light_green, light_blue,                 // 0..100, diffuse and specular alike
    light_x, light_y, light_z,                          // 0..10, coordinate + 5
    bar_count
  };
  // The swatches: Label5, Label7, Label32, Label33, Label8, Label9, Label6, Label10.
  enum Swatch : int { carbon, hydrogen, nitrogen, oxygen, single_bond, double_bond, triple_bond, ring_bond, swatch_count };

  static constexpr const char* kPictureMessage = "相关目录下的文件被不恰当的修改致使无法打开图片";

  EnvironmentDialogModel(EnvironmentSettings& environment, std::int32_t& modification_counter);

  // Once, when the program makes its forms: the message when the preview
  // picture could not be loaded; the preview black; the alphas of the
  // ambient and light colours 1 and the light position's w 0.
  void form_create(bool picture_loaded, platform::MessageBoxes* messages);
  // The environment command's first step: bars and swatches from the
  // settings (truncated); a bar that moves runs its change handler.
  void load_from_settings();
  // Remembers bars, colours and light, and writes ambient, light colour and
  // position as the bars show them into the settings.
  void form_show();

  // The user (or the program) moves a bar; its change handler runs when the
  // position differs. Positions are kept within the bar's range.
  void set_bar(Bar bar, int position);
  int bar(Bar bar) const { return positions_[bar]; }
  static int bar_maximum(Bar bar);

  // A swatch click: the colour chosen in the colour dialog (a Windows
  // colour value), or nothing when it was cancelled.
  void swatch_chosen(Swatch swatch, std::optional<std::uint32_t> colour);
  std::uint32_t swatch(Swatch swatch) const { return swatches_[swatch]; }

  // "确定": counts as a modification. "取消": bars back to their remembered
  // positions, then every remembered value back into the settings.
  void ok();
  void cancel();

  // The background colour shown behind the preview picture (Windows colour value).
  std::uint32_t preview_colour() const { return preview_colour_; }

 private:
  void bar_changed(Bar bar);
  Rgb& swatch_setting(Swatch swatch);

  EnvironmentSettings& env_;
  std::int32_t& modification_counter_;
  std::array<int, bar_count> positions_{};
  std::array<std::uint32_t, swatch_count> swatches_{};
  std::uint32_t preview_colour_ = 0;

  std::array<int, bar_count> saved_positions_{};
  Rgb saved_background_{};
  std::array<Rgb, swatch_count> saved_colours_{};
  Rgba saved_ambient_{0, 0, 0, 1};
  Rgba saved_light_position_{0, 0, 0, 0};
  Rgba saved_diffuse_{0, 0, 0, 1};
  Rgba saved_specular_{0, 0, 0, 1};
};

}  // namespace molecule
