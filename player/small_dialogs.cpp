/*
 * Builds the about box: a fixed 330 by 78 grey dialog with a painted flask icon, a version line, a
 * clickable address line and an OK button. Its widgets carry object names such as Label1 so other
 * code can find them. The plugin form uses this to put its own version text into the box.
 */
#include "player/small_dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "platform/shell.h"
#include "player/player_texts.h"

namespace player {
namespace {

// Converts using the view's explicit length, so the text need not end in a null.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The 28 x 28 icon of the about box: a flask.
QPixmap flask_icon() {
  QPixmap pixmap(28, 28);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(120, 180, 240));
  // A narrow neck from y 2 to y 10, widening to a base at y 25, filled light blue.
  p.drawPolygon(QPolygon({{11, 2}, {17, 2}, {17, 10}, {25, 25}, {3, 25}, {11, 10}}));
  return pixmap;
}

// Label2: the maker's address, opened in the browser when clicked.
class AddressLabel final : public QLabel {
 public:
  AddressLabel(platform::Shell* shell, QWidget* parent) : QLabel(q(text::kMakerAddress), parent), shell_(shell) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // With no shell, the click gets only the normal label handling.
    if (shell_) shell_->open(std::string(text::kMakerAddress));
    QLabel::mouseReleaseEvent(event);
  }

 private:
  platform::Shell* shell_;
};

}  // namespace

AboutBox::AboutBox(platform::Shell* shell, QWidget* parent) : QDialog(parent) {
  setObjectName("TForm9");
  setWindowTitle(q(text::kAboutCaption));
  // The fixed size matches the absolute geometries below; no layout is used.
  setFixedSize(330, 78);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  setPalette(palette);
  setAutoFillBackground(true);

  auto* icon = new QLabel(this);
  icon->setPixmap(flask_icon());
  icon->setGeometry(10, 10, 28, 28);
  auto* version = new QLabel(q(text::kAboutVersion), this);
  version->setObjectName("Label1");
  // Both text lines set a pixel size, so their height does not follow the screen's dots per inch.
  QFont song(QString::fromUtf8("宋体"));
  song.setPixelSize(12);
  version->setFont(song);
  version->setGeometry(48, 8, 200, 16);
  auto* link = new AddressLabel(shell, this);
  link->setObjectName("Label2");
  QFont arial("Arial");
  arial.setPixelSize(21);
  arial.setItalic(true);
  arial.setUnderline(true);
  link->setFont(arial);
  QPalette navy = link->palette();
  // Dark blue, italic and underlined so the address reads as a link; the pointing hand cursor set
  // below adds to that.
  navy.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
  link->setPalette(navy);
  link->setCursor(Qt::PointingHandCursor);
  link->setGeometry(48, 30, 270, 28);
  auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
  ok->setObjectName("BitBtn1");
  ok->setGeometry(250, 6, 70, 24);
  // OK only accepts the dialog.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace player
