#pragma once
// TForm_button, "按钮对象设置": a button object's caption, font, style and
// colours, and the way to its event program (editor/dialogs/button_model.h).

#include <QDialog>
#include <functional>

#include "editor/dialogs/button_model.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace lab {
class Lab;
}
namespace platform {
class MessageBoxes;
}

namespace editor::forms {

class ButtonForm final : public QDialog {
  Q_OBJECT
 public:
  // `edit_program` opens the event-program editor on a program index.
  ButtonForm(lab::Lab& lab, int k, platform::MessageBoxes* messages, std::function<void(int program)> edit_program,
             QWidget* parent = nullptr);
  QLineEdit* caption() const { return caption_; }
  QComboBox* style() const { return style_; }
  ButtonSettings& settings() { return settings_; }
  void confirm();  // BitBtn2 确定

 private:
  QPushButton* swatch(const char* name, int* color);
  void choose_font();

  lab::Lab& lab_;
  int k_;
  platform::MessageBoxes* messages_;
  ButtonSettings settings_;
  QLineEdit* caption_ = nullptr;  // Edit1
  QComboBox* style_ = nullptr;    // ComboBox1
};

}  // namespace editor::forms
