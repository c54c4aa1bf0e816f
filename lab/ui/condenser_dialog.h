#pragma once
// TForm13, "设置冷凝管的温度": the temperature of the selected condenser,
// -30.0 to 20.0 degrees. Shared by the lab programs.

#include <QDialog>

class QLineEdit;

namespace platform {
class MessageBoxes;
}

namespace lab {
class Lab;
}

namespace lab::ui {

class CondenserDialog final : public QDialog {
  Q_OBJECT
 public:
  // Refusals of 确定 are shown through `messages`.
  CondenserDialog(Lab& lab, int index, platform::MessageBoxes* messages, QWidget* parent = nullptr);
  // The "设置温度" command of every lab window: the dialog on object
  // `index`, refusals through the lab's message boxes. Nothing for an
  // index outside the objects.
  static void edit(Lab& lab, int index, QWidget* parent);
  QLineEdit* field() const { return field_; }

 private:
  void confirm();
  Lab& lab_;
  int index_;
  platform::MessageBoxes* messages_;
  QLineEdit* field_ = nullptr;  // Edit1
};

}  // namespace lab::ui
