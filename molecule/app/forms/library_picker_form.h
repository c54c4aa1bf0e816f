#pragma once
// TForm8 "模型": the model library picker. The file list shows the
// library folder; OK, a double click or Enter hands the selection to the
// picker's logic, which decides whether the form closes.

#include <QDialog>

class QListWidget;

namespace molecule {

class LibraryPicker;

class TForm8 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm8(QWidget* parent);
  void run(LibraryPicker& picker);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ok();

  QListWidget* list_;
  LibraryPicker* picker_ = nullptr;
};

}  // namespace molecule
