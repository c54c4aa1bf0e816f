/*
 * Builds the non-modal progress window and the Display adapter the structure builder drives. The
 * bar runs 0 to 10, and positions outside that range are clamped, so 12 shows as 10 and -1 as 0.
 */
#include "progress_form.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

namespace molecule {

TForm7::TForm7(QWidget* parent) : QDialog(parent) {
  setObjectName("Form7");
  setWindowTitle("打开进度");
  setFixedSize(265, 74);
  setModal(false);
  label_ = new QLabel("正在读取数据，请稍侯...........", this);
  label_->setObjectName("Label1");
  bar_ = new QProgressBar(this);
  bar_->setObjectName("ProgressBar1");
  bar_->setRange(0, 10);
  bar_->setValue(0);
  bar_->setTextVisible(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(bar_);
}

void TForm7::set_text(const QString& text) { label_->setText(text); }

void TForm7::Display::show() {
  form_.QDialog::show();
  // Lets the window paint before the caller's work goes on, while mouse and key input stays
  // queued.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm7::Display::set_position(int position) {
  form_.bar_->setValue(std::clamp(position, 0, 10));
  form_.bar_->repaint();
}

void TForm7::Display::close() {
  form_.hide();
  form_.bar_->setValue(0);  // the form's close handler puts the bar back to 0
}

}  // namespace molecule
