/*
 * Builds the model library dialog, which is tied to a LibraryPicker only while run is active. run
 * fills the list from the picker's file names and runs the dialog modally. If the dialog closes
 * any way other than acceptance, run tells the picker to cancel. ok is reached from the OK button,
 * a double click or Enter. It collects the selected names in list order and closes the dialog only
 * if the picker takes them.
 */
#include "library_picker_form.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>

#include "molecule/app/library_picker.h"
#include "platform/qt/ok_cancel_buttons.h"

namespace molecule {

TForm8::TForm8(QWidget* parent) : QDialog(parent) {
  setObjectName("Form8");
  setWindowTitle("模型");
  setFixedSize(420, 300);
  list_ = new QListWidget(this);
  list_->setObjectName("FileListBox1");
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* memo = new QPlainTextEdit(this);
  memo->setObjectName("Memo1");
  memo->setReadOnly(true);
  memo->setPlainText("说明：\n  双击要打开的模型\n，或者选中要打开的\n结构，点击“确定”\n即可。");
  memo->setFixedWidth(150);
  const auto [ok, cancel] = platform::make_ok_cancel<QToolButton>(this, "SpeedButton1", "SpeedButton2");
  for (QToolButton* b : {ok, cancel}) b->setMinimumSize(70, 28);
  auto* layout = new QGridLayout(this);
  layout->addWidget(list_, 0, 0, 3, 1);
  layout->addWidget(memo, 0, 1);
  layout->addWidget(ok, 1, 1);
  layout->addWidget(cancel, 2, 1);
  connect(ok, &QToolButton::clicked, this, &TForm8::ok);
  connect(list_, &QListWidget::itemDoubleClicked, this, &TForm8::ok);
  connect(cancel, &QToolButton::clicked, this, &QDialog::reject);
}

void TForm8::run(LibraryPicker& picker) {
  picker_ = &picker;
  list_->clear();
  for (const std::string& name : picker.file_names()) list_->addItem(QString::fromStdString(name));
  exec();
  if (result() != QDialog::Accepted) picker.cancel();
  picker_ = nullptr;
}

// Enter opens the selected structures as OK does (the buttons are tool
// buttons, so the dialog has no default button to press).
void TForm8::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    ok();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TForm8::ok() {
  // Outside run there is no picker, so a late signal does nothing.
  if (picker_ == nullptr) return;
  std::vector<std::string> selected;
  for (int row = 0; row < list_->count(); ++row)
    if (list_->item(row)->isSelected()) selected.push_back(list_->item(row)->text().toStdString());
  // On refusal the dialog stays open with the selection cleared, ready for another choice.
  if (picker_->ok(selected)) accept();
  else list_->clearSelection();
}

}  // namespace molecule
