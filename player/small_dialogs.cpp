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

#include "lab/play/condenser_setting.h"
#include "lab/play/valve_setting.h"
#include "platform/message_box.h"
#include "platform/shell.h"
#include "player/player_texts.h"

namespace player {
namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The 28 x 28 icon of the about box: a flask.
QPixmap flask_icon() {
  QPixmap pixmap(28, 28);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(120, 180, 240));
  p.drawPolygon(QPolygon({{11, 2}, {17, 2}, {17, 10}, {25, 25}, {3, 25}, {11, 10}}));
  return pixmap;
}

// Label2: the maker's address, opened in the browser when clicked.
class AddressLabel final : public QLabel {
 public:
  AddressLabel(platform::Shell* shell, QWidget* parent) : QLabel(q(text::kMakerAddress), parent), shell_(shell) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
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
  navy.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
  link->setPalette(navy);
  link->setCursor(Qt::PointingHandCursor);
  link->setGeometry(48, 30, 270, 28);
  auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
  ok->setObjectName("BitBtn1");
  ok->setGeometry(250, 6, 70, 24);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

ValveDialog::ValveDialog(lab::Lab& lab, int index, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      valve_(std::make_unique<lab::ValveSetting>(lab, index)) {
  setObjectName("TForm14");
  setWindowTitle(q(text::kValveCaption));
  auto* column = new QVBoxLayout(this);
  auto* ends = new QHBoxLayout;
  ends->addWidget(new QLabel(QString::fromUtf8("关闭"), this));
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName("TrackBar1");
  slider_->setRange(0, lab::ValveSetting::kSliderMaximum);
  slider_->setTickInterval(2);
  slider_->setTickPosition(QSlider::TicksBelow);
  slider_->setValue(25);
  ends->addWidget(slider_, 1);
  ends->addWidget(new QLabel(QString::fromUtf8("最大"), this));
  column->addLayout(ends);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QString::fromUtf8("阀门大小："), this));
  field_ = new QLineEdit(this);
  field_->setObjectName("Edit1");
  field_->setEnabled(false);
  field_->setFixedWidth(60);
  row->addWidget(field_);
  row->addWidget(new QLabel("%", this));
  row->addStretch(1);
  column->addLayout(row);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
  ok->setObjectName("BitBtn1");
  auto* cancel = new QPushButton(QString::fromUtf8("取消"), this);
  cancel->setObjectName("BitBtn2");
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  column->addLayout(buttons);

  connect(slider_, &QSlider::valueChanged, this,
          [this](int position) { field_->setText(QString::fromStdString(valve_->slide(position))); });
  // Moving the slider to the opening counts as a change when it moves.
  slider_->setValue(valve_->slider_position());
  field_->setText(QString::fromStdString(valve_->percent_text()));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, [this] {
    cancelled_ = true;
    reject();
  });
}

ValveDialog::~ValveDialog() = default;

// The close box keeps the opening last set with the slider; only 取消
// puts the remembered opening back.
void ValveDialog::reject() {
  if (cancelled_) valve_->cancel();
  QDialog::reject();
}

CondenserDialog::CondenserDialog(lab::Lab& lab, int index, platform::MessageBoxes* messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      lab_(lab),
      index_(index),
      messages_(messages) {
  setObjectName("TForm13");
  setWindowTitle(q(text::kCondenserCaption));
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QString::fromUtf8("温度："), this));
  field_ = new QLineEdit(QString::fromStdString(lab::condenser_temperature_text(lab, index)), this);
  field_->setObjectName("Edit1");
  row->addWidget(field_);
  row->addWidget(new QLabel(QString::fromUtf8("℃"), this));
  column->addLayout(row);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
  ok->setObjectName("BitBtn1");
  ok->setDefault(true);
  auto* cancel = new QPushButton(QString::fromUtf8("取消"), this);
  cancel->setObjectName("BitBtn2");
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  column->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CondenserDialog::confirm() {
  if (auto refused = lab::set_condenser_temperature(lab_, index_, field_->text().toStdString())) {
    if (messages_) messages_->notice(std::string(*refused));
    return;
  }
  accept();
}

}  // namespace player
