#pragma once
// The main form the editor and the player share: named Form1 (tests and
// the control find it by that name), the program's caption, and the light
// grey face of the classic 3-D controls behind everything.

#include <string_view>

class QWidget;

namespace lab::ui {

void dress_main_form(QWidget& form, std::string_view caption);

}  // namespace lab::ui
