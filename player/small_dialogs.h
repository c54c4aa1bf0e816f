#pragma once
// The player's small dialogs: the about box TForm9 in the player's layout
// and the valve opening TForm14.

#include <QDialog>
#include <memory>

namespace platform {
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

}  // namespace player
