#pragma once
// TForm6: the halogen picker, a borderless strip of four buttons (F, Cl,
// Br, I) that opens beside the halogen button of the building tool bar.
// A button runs its halogen command on the main window and closes the
// picker; closing only hides it. It lives as long as the main window.

#include <QFrame>
#include <functional>

class QToolButton;

namespace molecule {

class DataFiles;

class TForm6 : public QFrame {
  Q_OBJECT

 public:
  // `chosen` gets 0 to 3 for fluorine, chlorine, bromine and iodine.
  TForm6(QWidget* parent, const DataFiles& files, std::function<void(int)> chosen);

  // Shows the picker with its top left corner at a screen point.
  void show_at(const QPoint& screen_point);

 private:
  std::function<void(int)> chosen_;
};

}  // namespace molecule
