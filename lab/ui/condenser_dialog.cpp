/*
 * Edits the temperature of one condenser object. The field opens with the text from
 * condenser_temperature_text(). The OK button hands the typed text to set_condenser_temperature(),
 * which either accepts the value, closing the dialog, or returns a refusal that is shown while the
 * dialog stays open. edit() runs it modally for an index within the lab's objects.
 */
#include "lab/ui/condenser_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "lab/model/lab.h"
#include "lab/play/condenser_setting.h"
#include "lab/ui/on_top_dialog.h"
#include "platform/message_box.h"
#include "platform/qt/ok_cancel_buttons.h"

namespace lab::ui {

CondenserDialog::CondenserDialog(Lab& lab, int index, platform::MessageBoxes* messages, QWidget* parent)
    : QDialog(parent, on_top_dialog_flags()),
      lab_(lab),
      index_(index),
      messages_(messages) {
  setObjectName("TForm13");
  setWindowTitle(QString::fromUtf8("设置冷凝管的温度"));
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QString::fromUtf8("温度："), this));
  field_ = new QLineEdit(QString::fromStdString(condenser_temperature_text(lab, index)), this);
  field_->setObjectName("Edit1");
  field_->setMinimumWidth(150);  // room for the whole caption in the title bar
  row->addWidget(field_);
  row->addWidget(new QLabel(QString::fromUtf8("℃"), this));
  column->addLayout(row);
  auto* buttons = new QHBoxLayout;
  const auto [ok, cancel] = platform::add_ok_cancel<QPushButton>(*buttons, this, "BitBtn1", "BitBtn2");
  ok->setDefault(true);
  column->addLayout(buttons);
  // The dialog takes the layout's size and cannot be resized.
  column->setSizeConstraint(QLayout::SetFixedSize);
  // OK goes through confirm() rather than accept(), so a refused value keeps the dialog open.
  connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CondenserDialog::edit(Lab& lab, int index, QWidget* parent) {
  // An out-of-range index returns before any dialog is made.
  if (index < 0 || index >= lab.rq_count()) return;
  CondenserDialog dialog(lab, index, lab.services.messages, parent);
  // exec() blocks until the dialog is accepted or rejected.
  dialog.exec();
}

void CondenserDialog::confirm() {
  // A returned refusal means the value was not set; the field keeps its text so it can be
  // corrected.
  if (auto refused = set_condenser_temperature(lab_, index_, field_->text().toStdString())) {
    // With no message boxes the refusal is silent, but the dialog still stays open.
    if (messages_) messages_->notice(std::string(*refused));
    return;
  }
  accept();
}

}  // namespace lab::ui
