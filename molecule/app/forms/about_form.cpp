/*
 * Builds a frameless, fixed-size dialog: a full-size picture label with a build label and a flat
 * OK button placed over it. The picture's events are filtered by the dialog itself, so a mouse
 * press on the picture, a key press or the button all accept it.
 */
#include "about_form.h"

#include <QEvent>
#include <QLabel>
#include <QToolButton>

#include "data_files.h"

namespace molecule {

TAbout::TAbout(QWidget* parent, const DataFiles& files) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("About");
  setWindowTitle("关于Quenvarolistex--三维分子模型");
  setFixedSize(454, 342);
  auto* image = new QLabel(this);
  image->setObjectName("Image1");
  image->setGeometry(0, 0, 454, 342);
  image->setPixmap(files.picture("myres/about.png"));
  image->setScaledContents(true);
  // Routes the picture's mouse presses to eventFilter below.
  image->installEventFilter(this);
  auto* build = new QLabel("Build111204", this);
  build->setObjectName("Label3");
  build->setGeometry(16, 12, 140, 18);
  build->setStyleSheet("color: white;");
  auto* ok = new QToolButton(this);
  ok->setObjectName("SpeedButton1");
  ok->setText("确定");
  ok->setAutoRaise(true);
  ok->setGeometry(370, 300, 68, 28);
  ok->setStyleSheet("color: white; font-size: 15px;");
  connect(ok, &QToolButton::clicked, this, &QDialog::accept);
}

// Any key, Escape included, closes the dialog as accepted rather than rejected.
void TAbout::keyPressEvent(QKeyEvent*) { accept(); }

bool TAbout::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    accept();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace molecule
