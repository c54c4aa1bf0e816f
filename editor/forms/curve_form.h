#pragma once
// TF_fun_graph, "曲线对象属性": a curve object's scales, axes, colours,
// transparency and the variables of its five curves, with a live 240 by 240
// preview on which dragging moves the axes (editor/dialogs/curve_model.h).

#include <QDialog>
#include <array>
#include <memory>

#include "editor/dialogs/curve_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class MessageBoxes;
}

namespace editor::forms {

class CurveForm final : public QDialog {
  Q_OBJECT
 public:
  CurveForm(lab::Lab& lab, int g, platform::MessageBoxes* messages, QWidget* parent = nullptr);
  QLineEdit* x_scale() const { return x_scale_; }
  QLineEdit* y_scale() const { return y_scale_; }
  QComboBox* list(int i) const { return lists_[static_cast<std::size_t>(i)]; }  // ComboBox1..10
  QLabel* preview() const { return preview_; }
  CurveEditor& editor() { return *editor_; }
  void confirm();  // BitBtn1 确定
  void reject() override;  // BitBtn2 取消 and the close box

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void repaint_preview();
  void store_bitmap();
  QPushButton* swatch(const char* name, int color, std::function<void(int)> chosen);

  lab::Lab& lab_;
  int g_;
  platform::MessageBoxes* messages_;
  std::unique_ptr<CurveEditor> editor_;
  std::array<int, lab::kCurvesPerGraph> colors_{};
  QLabel* preview_ = nullptr;  // Image1
  QLineEdit* x_scale_ = nullptr;  // Edit3
  QLineEdit* y_scale_ = nullptr;  // Edit4
  std::array<QComboBox*, 2 * lab::kCurvesPerGraph> lists_{};
  QCheckBox* transparent_ = nullptr;  // CheckBox1
  bool dragging_ = false;
  QPoint last_drag_;
};

}  // namespace editor::forms
