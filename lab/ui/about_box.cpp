/*
 * Builds the about dialog by hand at a fixed size: a painted banner picture across the top, three
 * text labels, an underlined link label and a default button. Clicks go three ways. The picture
 * accepts on any button release, the dialog on a left release over its free area, and the button
 * on a click. The link label hands the maker address to the shell. The text labels let mouse
 * events through, so a click on them reaches the dialog and closes it.
 */
#include "lab/ui/about_box.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "platform/shell.h"

namespace lab::ui {
namespace {

// Shared by the dialog, the banner, the picture and the width of each label.
constexpr int kWidth = 360;
constexpr int kBannerHeight = 90;

// The banner: a flask over a blue gradient with the program's name.
QPixmap banner() {
  QPixmap pixmap(kWidth, kBannerHeight);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The gradient runs diagonally from the top left corner to the bottom right corner.
  QLinearGradient sky(0, 0, kWidth, kBannerHeight);
  sky.setColorAt(0, QColor(0x10, 0x30, 0x80));
  sky.setColorAt(1, QColor(0x60, 0xA0, 0xE0));
  p.fillRect(pixmap.rect(), sky);
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(QColor(120, 200, 160, 200));
  // Flask outline: a neck 14 pixels wide from y 14 down to 36, then widening to a base from x 12
  // to 62 at y 76.
  p.drawPolygon(QPolygon({{30, 14}, {44, 14}, {44, 36}, {62, 76}, {12, 76}, {30, 36}}));
  QFont title(QString::fromUtf8("宋体"));
  title.setPixelSize(26);
  title.setBold(true);
  p.setFont(title);
  // Texts start at x 80, right of the flask; a width of kWidth - 90 leaves a 10-pixel right
  // margin.
  p.drawText(QRect(80, 10, kWidth - 90, 40), Qt::AlignVCenter, "Quenvarolistex");
  title.setPixelSize(16);
  title.setBold(false);
  p.setFont(title);
  p.drawText(QRect(80, 48, kWidth - 90, 30), Qt::AlignVCenter, QString::fromUtf8("仿真化学实验室"));
  return pixmap;
}

// A picture that closes its box when clicked.
class ClosingPicture final : public QLabel {
 public:
  ClosingPicture(QDialog* box) : QLabel(box), box_(box) {}

 protected:
  // Any button's release closes, unlike the dialog's own handler, which takes only the left
  // button.
  void mouseReleaseEvent(QMouseEvent*) override { box_->accept(); }

 private:
  QDialog* box_;
};

// Label2: the maker's address, opened in the browser when clicked.
class AddressLabel final : public QLabel {
 public:
  AddressLabel(platform::Shell* shell, QWidget* parent)
      : QLabel(QString::fromUtf8(kMakerAddress.data(), static_cast<qsizetype>(kMakerAddress.size())), parent),
        shell_(shell) {}

 protected:
  void mouseReleaseEvent(QMouseEvent*) override {
    // With no shell, a click does nothing.
    if (shell_) shell_->open(std::string(kMakerAddress));
  }

 private:
  platform::Shell* shell_;
};

QLabel* text_label(QWidget* parent, const char* text, int y, int pixel_size, bool bold = false) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  QFont font(QString::fromUtf8("宋体"));
  font.setPixelSize(pixel_size);
  font.setBold(bold);
  label->setFont(font);
  // The label is 8 pixels taller than the font: the 20-pixel title gets a 28-pixel label.
  label->setGeometry(20, y, kWidth - 40, pixel_size + 8);
  // Clicks fall through to the dialog, whose release handler closes it.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

AboutBox::AboutBox(platform::Shell* shell, QWidget* parent) : QDialog(parent) {
  setObjectName("TForm9");
  setWindowTitle(QString::fromUtf8("关于TovaskQuenvarolistex"));
  // 230 pixels tall: the button at y 192, 26 tall, ends at 218.
  setFixedSize(kWidth, 230);
  auto* picture = new ClosingPicture(this);
  picture->setObjectName("Image1");
  picture->setPixmap(banner());
  picture->setGeometry(0, 0, kWidth, kBannerHeight);
  text_label(this, "Tovask", 98, 20, true)->setObjectName("Label1");
  text_label(this, "TovaskSoft", 126, 14)->setObjectName("Label3");
  text_label(this, "版本 3.5 Build 20030918", 148, 14)->setObjectName("Label4");
  auto* link = new AddressLabel(shell, this);
  link->setObjectName("Label2");
  QFont link_font("Arial");
  link_font.setPixelSize(14);
  link_font.setUnderline(true);
  link->setFont(link_font);
  QPalette navy = link->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 0xC0));
  link->setPalette(navy);
  link->setCursor(Qt::PointingHandCursor);
  link->setGeometry(20, 172, 220, 22);
  auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
  ok->setObjectName("BitBtn1");
  // Right-aligned with a 20-pixel margin: 360 - 95 = 265, and 265 + 75 = 340.
  ok->setGeometry(kWidth - 95, 192, 75, 26);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) accept();
}

}  // namespace lab::ui
