#pragma once
// TAbout: the about box; a click on "确定", a press on the picture or any
// key closes it.

#include <QDialog>

namespace molecule {

class DataFiles;

class TAbout : public QDialog {
  Q_OBJECT

 public:
  TAbout(QWidget* parent, const DataFiles& files);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace molecule
