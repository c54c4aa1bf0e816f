#pragma once
// The player's small dialogs: the about box TForm9 in the player's layout,
// the valve opening TForm14 and the condenser temperature TForm13.

#include <QDialog>
#include <memory>

namespace platform {
class MessageBoxes;
class Shell;
}

namespace lab {
class Lab;
class ValveSetting;
}

class QLineEdit;
class QSlider;

namespace player {

class AboutBox final : public QDialog {
  Q_OBJECT
 public:
  AboutBox(platform::Shell* shell, QWidget* parent = nullptr);
};

class ValveDialog final : public QDialog {
  Q_OBJECT
 public:
  // The valve at object `index` of `lab`.
  ValveDialog(lab::Lab& lab, int index, QWidget* parent = nullptr);
  ~ValveDialog() override;
  QSlider* slider() const { return slider_; }
  QLineEdit* field() const { return field_; }

 protected:
  void reject() override;  // 取消 and the close box

 private:
  std::unique_ptr<lab::ValveSetting> valve_;
  QSlider* slider_ = nullptr;   // TrackBar1
  QLineEdit* field_ = nullptr;  // Edit1
  bool cancelled_ = false;
};

// TForm13: the condenser's temperature.
class CondenserDialog final : public QDialog {
  Q_OBJECT
 public:
  CondenserDialog(lab::Lab& lab, int index, platform::MessageBoxes* messages, QWidget* parent = nullptr);
  QLineEdit* field() const { return field_; }

 private:
  void confirm();
  lab::Lab& lab_;
  int index_;
  platform::MessageBoxes* messages_;
  QLineEdit* field_ = nullptr;  // Edit1
};

}  // namespace player
