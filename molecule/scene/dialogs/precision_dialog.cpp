/*
 * Builds the precision dialog: a read-only box with PrecisionDialogModel's explanation lines, one
 * scroll bar between two captions, and OK and Cancel buttons. Unlike the environment dialog, the
 * bar is not forwarded while it moves. showEvent loads the model's position into it after
 * form_show, and only OK passes bar_->value() to set_bar before ok(). Cancel calls cancel() and
 * leaves the bar untouched until the next show.
 */
#include "molecule/scene/dialogs/precision_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace molecule {

PrecisionDialog::PrecisionDialog(PrecisionDialogModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setObjectName("Form9");
  setWindowTitle("精度设置");
  auto* layout = new QVBoxLayout(this);
  auto* text = new QPlainTextEdit(this);
  text->setObjectName("Memo1");
  text->setReadOnly(true);
  QStringList lines;
  for (std::string_view line : PrecisionDialogModel::kExplanation) {
    // The explanation lines are string_views holding UTF-8, so each is converted with its explicit
    // length rather than as a null-terminated string.
    lines << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  }
  text->setPlainText(lines.join('\n'));
  // The five lines as written, without wrapping.
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The widest line in pixels sets the minimum width: a widest line of 300 pixels gives at least
  // 332. With wrapping and both scroll bars off, this keeps each line whole.
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, text->fontMetrics().horizontalAdvance(line));
  text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text->setMinimumWidth(widest + 32);
  // Room for exactly five lines plus margin; with the vertical scroll bar off, any further
  // explanation line would be cut off.
  text->setFixedHeight(text->fontMetrics().lineSpacing() * 5 + 24);
  layout->addWidget(text);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("低精度", this));
  bar_ = new QScrollBar(Qt::Horizontal, this);
  bar_->setObjectName("ScrollBar1");
  bar_->setRange(PrecisionDialogModel::kMinimum, PrecisionDialogModel::kMaximum);
  // Stretch factor 1 gives the bar all spare width between its two captions.
  row->addWidget(bar_, 1);
  row->addWidget(new QLabel("高精度", this));
  layout->addLayout(row);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ok_ = new QPushButton("确定", this);
  ok_->setObjectName("SpeedButton1");
  cancel_ = new QPushButton("取消", this);
  cancel_->setObjectName("SpeedButton2");
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, [this] {
    // The bar position reaches the model only here, before ok().
    model_.set_bar(bar_->value());
    model_.ok();
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    model_.cancel();
    reject();
  });
}

void PrecisionDialog::showEvent(QShowEvent* event) {
  // form_show runs before the bar reads the model's position.
  model_.form_show();
  bar_->setValue(model_.bar());
  QDialog::showEvent(event);
}

}  // namespace molecule
