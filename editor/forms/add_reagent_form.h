#pragma once
// TForm5 "添加药品": six pages of library entries (固体, 液体, 气体, 溶质,
// 溶液, 离子), each with a name field, a lookup button and its units. One
// instance lives as long as the main window; its page, unit choices and
// selected rows stay from one opening to the next.

#include <QDialog>
#include <array>
#include <functional>
#include <vector>

#include "editor/dialogs/add_reagent_model.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace editor {

class Editor;

namespace forms {

class AddReagentForm final : public QDialog {
  Q_OBJECT
 public:
  explicit AddReagentForm(QWidget* parent = nullptr);

  // Direct mode, beside object `index` of the editor's bench: each 添加
  // puts the reagent into the object, brings the bench up to date and,
  // while stopped, takes an undo snapshot.
  void open_direct(Editor& editor, int index);
  // List mode for the vessel dialog: each 添加 changes only its list and
  // calls `list_changed`.
  void open_list(VesselDialogModel& vessel, std::function<void()> list_changed);
  // What the openings do before the dialog runs (tests show it instead).
  void prepare_direct(Editor& editor, int index);
  void prepare_list(VesselDialogModel& vessel, std::function<void()> list_changed);

  // 添加 (BitBtn1).
  void add();
  // The lookup button of the current page (or Enter in its name field).
  void look_up();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Choice {
    QRadioButton* radio = nullptr;
    QLineEdit* edit = nullptr;
    QLabel* unit = nullptr;
    QuantityChoice choice = QuantityChoice::mol;
  };
  struct Page {
    ReagentPage page = ReagentPage::solid;
    QTableWidget* grid = nullptr;
    QLineEdit* name = nullptr;
    QPushButton* lookup = nullptr;
    std::vector<Choice> choices;
    std::vector<ReagentListRow> rows;
  };

  void build_page(Page& page, int index);
  void build_solution_page(Page& page, QWidget* sheet);
  void fill_lists();
  void reset_fields();
  void show_checked_units(Page& page);
  Page& current_page();
  AddReagentInput input() const;
  void focus(AddReagentField field);
  const lab::Lab* lab() const;
  platform::MessageBoxes* messages() const;

  QTabWidget* pages_ = nullptr;      // PageControl1
  QTabWidget* solution_ = nullptr;   // PageControl2
  std::array<Page, 6> page_;
  QLineEdit* edit18_ = nullptr;  // ml
  QLineEdit* edit19_ = nullptr;  // mol/L
  QLineEdit* edit20_ = nullptr;  // %
  QLineEdit* edit21_ = nullptr;  // g

  Editor* editor_ = nullptr;
  int index_ = -1;
  bool placed_ = false;  // moved beside a vessel once
  VesselDialogModel* vessel_ = nullptr;  // list mode
  std::function<void()> list_changed_;
};

}  // namespace forms
}  // namespace editor
