#include "editor/forms/add_reagent_form.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <tuple>

#include "editor/core/editor.h"
#include "editor/dialogs/dialog_texts.h"
#include "editor/dialogs/form_placement.h"
#include "editor/forms/form_widgets.h"

namespace editor::forms {
namespace {

// The left edge of the bench picture in the main window (the tool column's
// width while the bench is not scrolled).
int bench_left(QWidget& main) {
  constexpr int kPanel2Width = 70;
  auto* scroll = main.findChild<QScrollArea*>("ScrollBox1");
  if (scroll == nullptr || scroll->widget() == nullptr) return kPanel2Width;
  return scroll->widget()->mapTo(&main, QPoint(0, 0)).x();
}

struct ChoiceSpec {
  const char* radio;
  const char* caption;
  const char* edit;
  const char* unit;
  QuantityChoice choice;
};

struct PageSpec {
  ReagentPage page;
  const char* sheet;
  const char* caption;
  const char* grid;
  const char* name_edit;
  const char* lookup;
  std::vector<ChoiceSpec> choices;
};

const std::vector<PageSpec>& page_specs() {
  using C = QuantityChoice;
  static const std::vector<PageSpec> specs = {
      {ReagentPage::solid, "TabSheet1", "固体", "StringGrid1", "Edit12", "SpeedButton1",
       {{"RadioButton1", "物质的量", "Edit1", "mol", C::mol}, {"RadioButton2", "质量", "Edit2", "g", C::mass}}},
      {ReagentPage::liquid, "TabSheet2", "液体", "StringGrid2", "Edit13", "SpeedButton2",
       {{"RadioButton3", "物质的量", "Edit3", "mol", C::mol},
        {"RadioButton4", "质量", "Edit4", "g", C::mass},
        {"RadioButton5", "体积", "Edit5", "ml", C::volume}}},
      {ReagentPage::gas, "TabSheet3", "气体", "StringGrid3", "Edit14", "SpeedButton3",
       {{"RadioButton6", "物质的量", "Edit6", "mol", C::mol}, {"RadioButton7", "质量", "Edit7", "g", C::mass}}},
      {ReagentPage::solute, "TabSheet4", "溶质", "StringGrid4", "Edit15", "SpeedButton4",
       {{"RadioButton8", "物质的量", "Edit8", "mol", C::mol}, {"RadioButton9", "质量", "Edit9", "g", C::mass}}},
      {ReagentPage::solution, "TabSheet5", "溶液", "StringGrid6", "Edit17", "SpeedButton6", {}},
      {ReagentPage::ion, "TabSheet6", "离子", "StringGrid5", "Edit16", "SpeedButton5",
       {{"RadioButton10", "物质的量", "Edit10", "mol", C::mol}, {"RadioButton11", "质量", "Edit11", "g", C::mass}}},
  };
  return specs;
}

// A row of a lead (choice or caption), a quantity field and its unit.
std::pair<QLineEdit*, QLabel*> unit_row(QWidget* sheet, QVBoxLayout* column, QWidget* lead, const char* edit_name,
                                        const char* unit) {
  auto* row = new QHBoxLayout;
  row->addWidget(lead);
  QLineEdit* edit = make_edit(sheet, edit_name);
  edit->setFixedWidth(110);
  row->addWidget(edit);
  auto* label = new QLabel(QString::fromUtf8(unit), sheet);
  row->addWidget(label);
  row->addStretch(1);
  column->addLayout(row);
  return {edit, label};
}

}  // namespace

AddReagentForm::AddReagentForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TForm5");
  setWindowTitle(q(dialog_text::kAddReagentCaption));
  setModal(true);
  auto* column = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  pages_->setObjectName("PageControl1");
  column->addWidget(pages_);
  for (int i = 0; i < static_cast<int>(page_.size()); ++i) build_page(page_[static_cast<std::size_t>(i)], i);
  pages_->setCurrentIndex(1);  // 液体 at the first opening

  column->addLayout(make_add_close_row(this, [this] { add(); }));
  resize(360, 440);
}

void AddReagentForm::build_page(Page& page, int index) {
  const PageSpec& spec = page_specs()[static_cast<std::size_t>(index)];
  page.page = spec.page;
  auto* sheet = new QWidget(pages_);
  sheet->setObjectName(spec.sheet);
  pages_->addTab(sheet, QString::fromUtf8(spec.caption));
  auto* column = new QVBoxLayout(sheet);

  auto* name_row = new QHBoxLayout;
  name_row->addWidget(new QLabel(QString::fromUtf8("药品名称"), sheet));
  page.name = make_edit(sheet, spec.name_edit);
  page.name->installEventFilter(this);
  name_row->addWidget(page.name, 1);
  page.lookup = make_button(sheet, spec.lookup, "查找");
  name_row->addWidget(page.lookup);
  column->addLayout(name_row);
  connect(page.lookup, &QPushButton::clicked, this, [this] { look_up(); });

  const char* mass_header = spec.page == ReagentPage::solution ? "溶质分子量" : "分子量";
  page.grid = make_grid(sheet, spec.grid, {"", "名称", mass_header}, {35, 150, 107});
  column->addWidget(page.grid, 1);
  connect(page.grid, &QTableWidget::currentCellChanged, this, [&page](int row, int, int, int) {
    if (row >= 0) page.name->setText(cell(page.grid, row, 1));
  });

  if (spec.page == ReagentPage::solution) {
    build_solution_page(page, sheet);
    return;
  }
  for (const ChoiceSpec& c : spec.choices) {
    Choice choice;
    choice.choice = c.choice;
    choice.radio = new QRadioButton(QString::fromUtf8(c.caption), sheet);
    choice.radio->setObjectName(c.radio);
    std::tie(choice.edit, choice.unit) = unit_row(sheet, column, choice.radio, c.edit, c.unit);
    connect(choice.radio, &QRadioButton::toggled, this, [this, &page] { show_checked_units(page); });
    page.choices.push_back(choice);
  }
  page.choices.front().radio->setChecked(true);
}

void AddReagentForm::build_solution_page(Page&, QWidget* sheet) {
  auto* column = static_cast<QVBoxLayout*>(sheet->layout());
  solution_ = new QTabWidget(sheet);
  solution_->setObjectName("PageControl2");
  column->addWidget(solution_);

  auto* molar = new QWidget(solution_);
  molar->setObjectName("TabSheet7");
  auto* molar_column = new QVBoxLayout(molar);
  edit19_ = unit_row(molar, molar_column, new QLabel(QString::fromUtf8("浓度"), molar), "Edit19", "mol/L").first;
  auto* volume = new QRadioButton(QString::fromUtf8("体积"), molar);
  volume->setObjectName("RadioButton12");
  volume->setChecked(true);
  edit18_ = unit_row(molar, molar_column, volume, "Edit18", "ml").first;
  solution_->addTab(molar, QString::fromUtf8("物质的量浓度"));

  auto* fraction = new QWidget(solution_);
  fraction->setObjectName("TabSheet8");
  auto* fraction_column = new QVBoxLayout(fraction);
  edit20_ = unit_row(fraction, fraction_column, new QLabel(QString::fromUtf8("质量分数"), fraction), "Edit20", "%").first;
  auto* mass = new QRadioButton(QString::fromUtf8("质量"), fraction);
  mass->setObjectName("RadioButton13");
  mass->setChecked(true);
  edit21_ = unit_row(fraction, fraction_column, mass, "Edit21", "g").first;
  solution_->addTab(fraction, QString::fromUtf8("溶质质量分数"));
  solution_->setCurrentIndex(1);
}

// ---- Opening -----------------------------------------------------------------

const lab::Lab* AddReagentForm::lab() const {
  if (vessel_) return &vessel_->lab();
  return editor_ ? &editor_->lab() : nullptr;
}

platform::MessageBoxes* AddReagentForm::messages() const { return lab() ? lab()->services.messages : nullptr; }

void AddReagentForm::fill_lists() {
  for (Page& page : page_) {
    const int keep = page.grid->currentRow();
    page.rows = reagent_page_rows(lab()->allyp, page.page);
    const QSignalBlocker block(page.grid);
    page.grid->setRowCount(static_cast<int>(page.rows.size()));
    for (int r = 0; r < static_cast<int>(page.rows.size()); ++r) {
      const ReagentListRow& row = page.rows[static_cast<std::size_t>(r)];
      set_cell(page.grid, r, 0, QString::number(r + 1));
      set_cell(page.grid, r, 1, q(row.name));
      set_cell(page.grid, r, 2, q(row.molar_mass));
    }
    select_row(page.grid, keep >= 0 && keep < page.grid->rowCount() ? keep : 0);
    page.name->setText(page.grid->rowCount() > 0 ? cell(page.grid, selected_row(page.grid), 1) : QString());
  }
}

void AddReagentForm::reset_fields() {
  for (Page& page : page_) {
    for (Choice& c : page.choices) c.edit->setText("0");
    show_checked_units(page);
  }
  edit18_->setText("0");
  edit19_->setText("0.1");
  edit20_->setText("10.0");
  edit21_->setText("0");
}

void AddReagentForm::show_checked_units(Page& page) {
  for (Choice& c : page.choices) {
    const bool shown = c.radio->isChecked();
    c.edit->setVisible(shown);
    c.unit->setVisible(shown);
  }
}

void AddReagentForm::prepare_direct(Editor& editor, int index) {
  editor_ = &editor;
  vessel_ = nullptr;
  index_ = index;
  fill_lists();
  reset_fields();
  // Beside the vessel as shown: to its right, or to its left when there is
  // no room.
  QWidget* main = parentWidget();
  if (main && index >= 0 && index < editor.lab().rq_count()) {
    const lab::Lab& lab = editor.lab();
    const ShownExtent vessel =
        shown_extent(bench_left(*main), lab.allrq[static_cast<std::size_t>(index)].x, lab.rq_width(index) / 2, lab.zoom);
    const int left = form_left_beside(vessel, width(), main->width());
    // The top stays where the user left it; the first opening centres it.
    const int top = placed_ ? y() : main->geometry().y() + (main->height() - height()) / 2;
    move(main->geometry().x() + left, top);
    placed_ = true;
  }
}

void AddReagentForm::prepare_list(VesselDialogModel& vessel, std::function<void()> list_changed) {
  vessel_ = &vessel;
  list_changed_ = std::move(list_changed);
  editor_ = nullptr;
  index_ = vessel.index();
  fill_lists();
  reset_fields();
}

void AddReagentForm::open_direct(Editor& editor, int index) {
  prepare_direct(editor, index);
  exec();
  editor_ = nullptr;
}

void AddReagentForm::open_list(VesselDialogModel& vessel, std::function<void()> list_changed) {
  prepare_list(vessel, std::move(list_changed));
  exec();
  vessel_ = nullptr;
  list_changed_ = nullptr;
}

// ---- Commands ------------------------------------------------------------------

AddReagentForm::Page& AddReagentForm::current_page() {
  return page_[static_cast<std::size_t>(std::clamp(pages_->currentIndex(), 0, 5))];
}

AddReagentInput AddReagentForm::input() const {
  const Page& page = page_[static_cast<std::size_t>(std::clamp(pages_->currentIndex(), 0, 5))];
  AddReagentInput in;
  in.page = page.page;
  in.name = s(page.name->text());
  for (const Choice& c : page.choices) {
    if (!c.radio->isChecked()) continue;
    in.choice = c.choice;
    in.quantity = s(c.edit->text());
  }
  const bool molar = solution_->currentIndex() == 0;
  in.solution = molar ? SolutionForm::concentration : SolutionForm::fraction;
  in.ratio = s((molar ? edit19_ : edit20_)->text());
  in.amount = s((molar ? edit18_ : edit21_)->text());
  return in;
}

void AddReagentForm::focus(AddReagentField field) {
  const bool molar = solution_->currentIndex() == 0;
  QLineEdit* edit = nullptr;
  switch (field) {
    case AddReagentField::none:
      return;
    case AddReagentField::quantity:
      for (Choice& c : current_page().choices)
        if (c.radio->isChecked()) edit = c.edit;
      break;
    case AddReagentField::ratio:
      edit = molar ? edit19_ : edit20_;
      break;
    case AddReagentField::amount:
      edit = molar ? edit18_ : edit21_;
      break;
  }
  if (edit) edit->setFocus();
}

void AddReagentForm::add() {
  if (!lab()) return;
  const int kind = vessel_ ? vessel_->edit_rq.kind
                           : (index_ >= 0 && index_ < lab()->rq_count() ? lab()->allrq[static_cast<std::size_t>(index_)].kind : 0);
  const PlanResult result = plan_reagent(*lab(), kind, input(), messages());
  if (!result.plan) {
    focus(result.focus);
    return;
  }
  if (vessel_) {
    put_in_list(*vessel_, *result.plan, messages());
    if (list_changed_) list_changed_();
    return;
  }
  lab::Lab& lab = editor_->lab();
  if (!put_in_object(lab, index_, *result.plan, messages())) return;
  editor_->prepar();
  lab.save_to_list();
}

void AddReagentForm::look_up() {
  if (!lab()) return;
  Page& page = current_page();
  const auto found = lookup_reagent(lab()->allyp, page.page, s(page.name->text()), messages());
  if (!found) return;
  page.name->setText(q(*found));
  for (int r = 0; r < page.grid->rowCount(); ++r) {
    if (cell(page.grid, r, 1) != page.name->text()) continue;
    const QSignalBlocker block(page.grid);
    select_row(page.grid, r);
    break;
  }
}

bool AddReagentForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == current_page().name) {
      look_up();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace editor::forms
