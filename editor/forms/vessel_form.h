#pragma once
// TForm4 "容器属性": the reagents, equations, settings and label of one
// reagent holder, edited on working copies (VesselDialogModel) that reach
// the bench only through 确定. While an experiment runs the dialog only
// watches: its editing buttons are disabled and every simulation step
// rewrites its lists from the live object.

#include <QDialog>
#include <memory>

#include "editor/dialogs/vessel_dialog_model.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QTableWidget;

namespace editor {

class Editor;

namespace forms {

class AddReagentForm;

class VesselForm final : public QDialog {
  Q_OBJECT
 public:
  enum Page { reagents_page = 0, equations_page = 1, settings_page = 2 };

  // On object `index` of the editor's lab, showing `page` first.
  VesselForm(Editor& editor, int index, AddReagentForm& add_reagent, Page page, QWidget* parent = nullptr);
  ~VesselForm() override;

  VesselDialogModel& model() { return *model_; }
  // One simulation step: the lists and the equation fields from the live
  // selected object.
  void refresh_from_run();

  // The buttons, callable from tests.
  void ok();
  void change_reagent();
  void add_reagents();
  void delete_reagent();
  void delete_all_reagents();
  void bind_variables();
  void change_equation();
  void delete_equation();
  void delete_all_equations();
  void search_equations();
  void add_equations();
  void copy_equation();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* build_reagent_page();
  QWidget* build_equation_page();
  QWidget* build_settings_page();
  void build_symbol_buttons(QWidget* page, QGridLayout* grid);
  void fill_settings();
  void read_settings();
  void render_reagents();
  void render_reagent_fields();
  void render_equations();
  void render_equation_fields();
  void set_editing_enabled(bool enabled);
  void focus(VesselField field);
  void register_refresh(bool on);

  Editor& editor_;
  AddReagentForm& add_reagent_;
  std::unique_ptr<VesselDialogModel> model_;
  bool rendering_ = false;
  int press_row_ = -1;  // StringGrid2 row under a left press (row dragging)

  QTabWidget* pages_ = nullptr;
  QTableWidget* grid1_ = nullptr;
  QLineEdit* edit1_ = nullptr;
  QLineEdit* edit2_ = nullptr;
  QLineEdit* edit3_ = nullptr;
  QRadioButton* radio1_ = nullptr;
  QRadioButton* radio2_ = nullptr;
  QWidget* label6_ = nullptr;
  QWidget* label2_ = nullptr;
  QTableWidget* grid2_ = nullptr;
  QLineEdit* edit4_ = nullptr;
  QLineEdit* edit5_ = nullptr;
  QLineEdit* edit6_ = nullptr;
  QLineEdit* edit7_ = nullptr;
  QLineEdit* edit8_ = nullptr;
  QMenu* popup1_ = nullptr;
  QCheckBox* check1_ = nullptr;
  QCheckBox* check2_ = nullptr;
  QCheckBox* check3_ = nullptr;
  QSlider* track1_ = nullptr;
  QLineEdit* edit9_ = nullptr;
  QPlainTextEdit* memo1_ = nullptr;
};

}  // namespace forms
}  // namespace editor
