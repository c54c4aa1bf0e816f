/*
 * Builds the precision dialog: a read-only text made from the model's explanation lines, a
 * horizontal bar spanning the model's minimum to maximum, and OK and cancel buttons. run attaches
 * the model, lets it prepare through form_show, sets the bar from it and runs the dialog modally.
 * Each bar move reaches set_bar at once. OK calls the model's ok before closing, while cancel
 * closes without telling the model.
 */
#include "precision_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>

#include "molecule/scene/precision_dialog_model.h"
#include "platform/qt/ok_cancel_buttons.h"

namespace molecule {

TForm9::TForm9(QWidget* parent) : QDialog(parent) {
  setObjectName("Form9");
  setWindowTitle("精度设置");
  auto* memo = new QPlainTextEdit(this);
  memo->setObjectName("Memo1");
  memo->setReadOnly(true);
  QString text;
  for (std::string_view line : PrecisionDialogModel::kExplanation)
    text += QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())) + "\n";
  memo->setPlainText(text.trimmed());
  memo->setMinimumSize(460, 110);
  bar_ = new QScrollBar(Qt::Horizontal, this);
  bar_->setObjectName("ScrollBar1");
  bar_->setRange(PrecisionDialogModel::kMinimum, PrecisionDialogModel::kMaximum);
  const auto [ok, cancel] = platform::make_ok_cancel<QToolButton>(this, "SpeedButton1", "SpeedButton2");
  // The bar takes the room between its two labels; the buttons sit centred
  // under it.
  auto* layout = new QGridLayout(this);
  layout->addWidget(memo, 0, 0, 1, 3);
  layout->addWidget(new QLabel("低精度", this), 1, 0);
  layout->addWidget(bar_, 1, 1);
  layout->addWidget(new QLabel("高精度", this), 1, 2);
  layout->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  layout->addLayout(buttons, 2, 0, 1, 3);
  connect(bar_, &QScrollBar::valueChanged, this, [this](int v) {
    if (model_ != nullptr) model_->set_bar(v);
  });
  connect(ok, &QToolButton::clicked, this, [this] {
    if (model_ != nullptr) model_->ok();
    accept();
  });
  connect(cancel, &QToolButton::clicked, this, &QDialog::reject);
}

void TForm9::run(PrecisionDialogModel& model) {
  model_ = &model;
  model.form_show();
  // If this value differs from the bar's current one, the change signal reaches set_bar, since
  // model_ is already set.
  bar_->setValue(model.bar());
  exec();
  model_ = nullptr;
}

}  // namespace molecule
