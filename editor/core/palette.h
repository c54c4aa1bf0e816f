#pragma once
// The apparatus box on the left of the main window: the groups "反应器件"
// and "辅助器件" with their buttons in order, and the variant picker's
// twelve panels. A button either arms a creation tool at once or opens one
// panel of the picker, whose buttons arm the tool. The widgets only show
// these tables; the icons are pictures the build draws into
// "\palette" under the data folder.

#include <span>
#include <string>
#include <string_view>

namespace editor {

// A creation tool: kind code and size or variant (0, 0 is the pointer).
struct Tool {
  int kind = 0;
  int size = 0;
  bool operator==(const Tool&) const = default;
};

struct PaletteButton {
  std::string_view name;  // designer name, e.g. "SpeedButton1"
  std::string_view hint;
  int panel;   // picker panel it opens (1..12), 0 when it arms at once
  Tool tool;   // what it arms when panel is 0
  int height;  // 25, or 50 for the Kipp generator
  std::string_view icon;  // icon file name in the palette folder, without ".bmp"
};

struct PaletteGroup {
  std::string_view name;     // "OutlookGroup1"
  std::string_view caption;  // "反应器件"
  std::span<const PaletteButton> buttons;
};

struct PickerButton {
  std::string_view name;
  std::string_view hint;     // the variant, in Chinese
  std::string_view caption;  // the measuring cylinder's and flask's sizes
  Tool tool;
  int height;  // 25, or 50 for the Kipp generator's parts
  std::string_view icon;
};

struct PickerPanel {
  int number;  // 1..12 (Panel1 .. Panel12)
  int width;   // the picker's size while the panel is shown
  int height;
  std::span<const PickerButton> buttons;
};

constexpr int kPaletteButtonSide = 25;
constexpr int kPointerButtonWidth = 62;
// The folder of the icons under the data folder.
inline constexpr std::string_view kPaletteFolder = "\\palette";

// The two groups in order: "反应器件", then "辅助器件".
std::span<const PaletteGroup> palette_groups();
// Picker panel 1..12; null for another number.
const PickerPanel* picker_panel(int number);
std::span<const PickerPanel> picker_panels();

}  // namespace editor
