#include "lab/ui/valve_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "lab/play/valve_setting.h"
#include "lab/session/bench_session.h"
#include "lab/ui/on_top_dialog.h"
#include "platform/qt/ok_cancel_buttons.h"

namespace lab::ui {

ValveDialog::ValveDialog(Lab& lab, int index, QWidget* parent)
    : QDialog(parent, on_top_dialog_flags()),
      valve_(std::make_unique<ValveSetting>(lab, index)) {
  setObjectName("TForm14");
  setWindowTitle(QString::fromUtf8("阀门调节"));
  auto* column = new QVBoxLayout(this);
  auto* ends = new QHBoxLayout;
  ends->addWidget(new QLabel(QString::fromUtf8("关闭"), this));
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName("TrackBar1");
  slider_->setRange(0, ValveSetting::kSliderMaximum);
  slider_->setTickInterval(2);
  slider_->setTickPosition(QSlider::TicksBelow);
  slider_->setValue(25);
  slider_->setMinimumWidth(200);  // a step of 2 % every 4 pixels at the least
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
  const auto [ok, cancel] = platform::add_ok_cancel<QPushButton>(*buttons, this, "BitBtn1", "BitBtn2");
  column->addLayout(buttons);
  column->setSizeConstraint(QLayout::SetFixedSize);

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

void ValveDialog::edit_selection(BenchSession& session, QWidget* parent) {
  Lab& lab = session.lab();
  if (lab.sel_type != kKippValve || lab.sel_index < 0 || lab.sel_index >= lab.rq_count()) return;
  {
    ValveDialog dialog(lab, lab.sel_index, parent);
    dialog.exec();
  }
  if (lab.run_state == kStopped) session.prepar();
}

// The close box keeps the opening last set with the slider; only 取消
// puts the remembered opening back.
void ValveDialog::reject() {
  if (cancelled_) valve_->cancel();
  QDialog::reject();
}

}  // namespace lab::ui
