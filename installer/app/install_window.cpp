#include "installer/app/install_window.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "installer/core/install_plan.h"
#include "platform/folders.h"
#include "platform/registry/registry.h"

namespace installer {

namespace {

QFont song_font(int pixels) {
  QFont font(QString::fromUtf8("宋体"));
  font.setPixelSize(pixels);
  return font;
}

// The glyphs of the three buttons and the small picture, drawn here.
QIcon glyph(QColor colour, bool cross) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour, 2));
  if (cross) {
    p.drawLine(4, 4, 12, 12);
    p.drawLine(12, 4, 4, 12);
  } else {
    p.drawLine(3, 8, 7, 12);
    p.drawLine(7, 12, 13, 3);
  }
  return QIcon(pixmap);
}

QPixmap flask_picture() {
  QPixmap pixmap(28, 28);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPolygonF glass({{11, 3}, {17, 3}, {17, 11}, {25, 25}, {3, 25}, {11, 11}});
  p.setBrush(QColor(170, 210, 255));
  p.setPen(QPen(Qt::darkBlue, 1.5));
  p.drawPolygon(glass);
  return pixmap;
}

}  // namespace

InstallWindow::InstallWindow() {
  setWindowTitle(QString::fromUtf8("Quenvarolistex 网络插件安装程序"));
  setFixedSize(335, 90);
  messages_.set_parent(this);

  auto* title = new QLabel(QString::fromUtf8("Quenvarolistex  V3.5 网络插件安装程序"), this);
  title->setObjectName("Label3");
  title->setFont(song_font(12));
  title->move(4, 8);
  auto* notice = new QLabel(QString::fromUtf8("安装后即可在网页中运行实验课件。"), this);
  notice->setObjectName("Label4");
  notice->setFont(song_font(12));
  notice->move(4, 36);
  auto* address = new QLabel(QString::fromUtf8("tovasksoft"), this);
  address->setObjectName("Label2");
  QFont link(QString::fromUtf8("Arial"));
  link.setPixelSize(21);
  link.setItalic(true);
  link.setUnderline(true);
  address->setFont(link);
  address->setStyleSheet("color: navy");
  address->setCursor(Qt::PointingHandCursor);
  address->move(5, 58);
  auto* picture = new QLabel(this);
  picture->setObjectName("Image1");
  picture->setPixmap(flask_picture());
  picture->setGeometry(203, 53, 28, 28);

  struct Button {
    const char* name;
    const char* text;
    int y;
    QIcon icon;
  } const buttons[] = {
      {"BitBtn2", "安装", 4, glyph(QColor(0, 128, 0), false)},
      {"BitBtn3", "关闭", 31, glyph(QColor(180, 0, 0), true)},
      {"BitBtn1", "帮助", 58, glyph(QColor(0, 0, 160), false)},
  };
  QPushButton* made[3] = {};
  int i = 0;
  for (const Button& b : buttons) {
    auto* button = new QPushButton(b.icon, QString::fromUtf8(b.text), this);
    button->setObjectName(b.name);
    button->setFont(song_font(13));
    button->setGeometry(252, b.y, 75, 25);
    made[i++] = button;
  }
  connect(made[0], &QPushButton::clicked, this, &InstallWindow::BitBtn2Click);
  connect(made[1], &QPushButton::clicked, this, &QDialog::close);
  connect(made[2], &QPushButton::clicked, this, &InstallWindow::BitBtn1Click);

  if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

void InstallWindow::BitBtn2Click() {
  const std::filesystem::path source = platform::program_folder();
  InstallFolders folders{source, platform::windows_folder(), platform::system_folder(), source / "regsvr",
                         source / "corvane-page"};
  platform::registry::Registry registry;
  install(folders, {&messages_, &shell_, &runner_, &registry});
}

void InstallWindow::BitBtn1Click() {
  messages_.notice(
      "如果您希望在IE浏览器中运行Quenvarolistex的课件，或在VB，Authorware等开发环境中使用Quenvarolistex的课件，"
      "就需要安装此网络插件。此网络插件是共享软件。");
}

}  // namespace installer
