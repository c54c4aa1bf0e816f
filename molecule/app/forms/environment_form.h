#pragma once
// TForm2 "环境设置": bars for the background, ambient and light colours and
// the light direction, swatches for the atom and bond colours, and the
// preview picture on the background colour. Every control forwards to the
// dialog's logic (EnvironmentDialogModel).

#include <QDialog>
#include <QPixmap>
#include <array>

#include "molecule/scene/environment_dialog_model.h"

class QAbstractSlider;
class QLabel;

namespace molecule {

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  // Loads the preview picture; `picture_loaded` tells whether it could.
  TForm2(QWidget* parent, const QString& picture_path);
  bool picture_loaded() const { return !picture_.isNull(); }
  void run(EnvironmentDialogModel& model);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void show_model();
  void paint_preview();
  void choose_swatch(int swatch);

  std::array<QAbstractSlider*, EnvironmentDialogModel::bar_count> bars_{};
  std::array<QLabel*, EnvironmentDialogModel::swatch_count> swatches_{};
  QLabel* preview_ = nullptr;
  QPixmap picture_;
  EnvironmentDialogModel* model_ = nullptr;
  bool updating_ = false;
};

}  // namespace molecule
