#pragma once
// The precision dialog "精度设置" (TForm9): one bar from "低精度" to
// "高精度" and an explanation; forwards to PrecisionDialogModel.

#include <QDialog>

#include "molecule/scene/precision_dialog_model.h"

class QPushButton;
class QScrollBar;

namespace molecule {

class PrecisionDialog : public QDialog {
  Q_OBJECT

 public:
  explicit PrecisionDialog(PrecisionDialogModel& model, QWidget* parent = nullptr);

  QScrollBar* bar() const { return bar_; }
  QPushButton* ok_button() const { return ok_; }
  QPushButton* cancel_button() const { return cancel_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  PrecisionDialogModel& model_;
  QScrollBar* bar_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace molecule
