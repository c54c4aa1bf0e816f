#pragma once
// What the button settings TForm_button do, without widgets: OK's check and
// its effect on the button and on the program count.

#include <optional>
#include <string>
#include <string_view>

#include "lab/model/annotation.h"

namespace lab {
class Lab;
}

namespace editor {

inline constexpr std::string_view kEnterButtonText = "请输入按钮文字。";
inline constexpr const char* kButtonStyles[] = {"无边框按钮", "矩形按钮"};

struct ButtonSettings {
  std::string caption;
  int style = 1;
  int face_color = 0xBFBFBF;
  int hover_color = 0xDCDCDC;
  lab::FontFields font;
  double text_width = 0;   // the caption measured in `font`
  double text_height = 0;
};

// The settings the dialog shows for button k.
ButtonSettings button_settings(const lab::BUTTON& button);

// OK on button k: refuses an empty caption or one longer than the document
// holds; otherwise stores the caption,
// colours, font and style and the measured text box. A new button (not yet
// in use) gets a box twice its text each way and the program count k + 2
// (program 0 and one per button); an existing one keeps its box and the
// count.
std::optional<std::string> confirm_button(lab::Lab& lab, int k, const ButtonSettings& settings);

}  // namespace editor
