#pragma once
// TForm14, "阀门调节": the opening of the selected Kipp valve on a slider
// of 0 to 50, in percent beside it. Shared by the lab programs.

#include <QDialog>
#include <memory>

class QLineEdit;
class QSlider;

namespace lab {
class BenchSession;
class Lab;
class ValveSetting;
}  // namespace lab

namespace lab::ui {

class ValveDialog final : public QDialog {
  Q_OBJECT
 public:
  // The valve at object `index` of `lab`.
  ValveDialog(Lab& lab, int index, QWidget* parent = nullptr);
  ~ValveDialog() override;
  // The property command of every lab window on a Kipp valve: the dialog
  // on the selected valve, then a stopped bench prepared again (the run
  // picks the new opening up by itself). Nothing for another selection.
  static void edit_selection(BenchSession& session, QWidget* parent);
  QSlider* slider() const { return slider_; }
  QLineEdit* field() const { return field_; }

 protected:
  void reject() override;  // 取消 and the close box

 private:
  std::unique_ptr<ValveSetting> valve_;
  QSlider* slider_ = nullptr;   // TrackBar1
  QLineEdit* field_ = nullptr;  // Edit1
  bool cancelled_ = false;
};

}  // namespace lab::ui
