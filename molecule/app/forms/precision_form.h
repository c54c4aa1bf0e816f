#pragma once
// TForm9 "精度设置": one bar from "低精度" to "高精度".

#include <QDialog>

class QScrollBar;

namespace molecule {

class PrecisionDialogModel;

class TForm9 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm9(QWidget* parent);
  void run(PrecisionDialogModel& model);

 private:
  QScrollBar* bar_;
  PrecisionDialogModel* model_ = nullptr;
};

}  // namespace molecule
