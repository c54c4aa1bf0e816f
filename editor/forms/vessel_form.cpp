#include "editor/forms/vessel_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/core/editor.h"
#include "editor/dialogs/dialog_texts.h"
#include "lab/model/equation_text.h"
#include "editor/dialogs/vessel_run_view.h"
#include "editor/forms/add_reagent_form.h"
#include "editor/forms/add_equation_form.h"
#include "editor/forms/equation_search_form.h"
#include "editor/forms/variable_binding_form.h"
#include "editor/forms/form_widgets.h"
#include "platform/number_text.h"

namespace editor::forms {
namespace {

// Amounts in the grid have 4 significant digits; the fields below it and
// the model keep every digit.
constexpr int kGridDigits = 4;

// The buttons that edit; OK among them. Disabled while the lab runs.
constexpr const char* kEditingButtons[] = {"BitBtn1", "BitBtn3", "BitBtn4", "BitBtn5",  "BitBtn6", "BitBtn7",
                                           "BitBtn8", "BitBtn9", "BitBtn10", "BitBtn11", "BitBtn12"};

struct Symbol {
  const char* name;
  const char* caption;
  const char* inserts;
};

constexpr Symbol kSymbols[] = {
    {"SpeedButton11", "·", "·"}, {"SpeedButton6", "↑", "↑"}, {"SpeedButton7", "↓", "↓"},
    {"SpeedButton12", "═", "═"}, {"SpeedButton9", "→", "→"}, {"SpeedButton8", "△", "△"},
    {"SpeedButton1", "±", "±"},  {"SpeedButton2", "℃", "℃"}, {"SpeedButton3", "α", "α"},
    {"SpeedButton4", "β", "β"},  {"SpeedButton5", "γ", "γ"}, {"SpeedButton10", "变量", "{}"},
};

QLineEdit* field_row(QWidget* page, QGridLayout* grid, int row, const char* label_name, const char* caption,
                     const char* edit_name) {
  QLabel* label = make_label(page, label_name, caption);
  QLineEdit* edit = make_edit(page, edit_name);
  grid->addWidget(label, row, 0);
  grid->addWidget(edit, row, 1);
  return edit;
}

}  // namespace

VesselForm::VesselForm(Editor& editor, int index, AddReagentForm& add_reagent, Page page, QWidget* parent)
    : QDialog(parent),
      editor_(editor),
      add_reagent_(add_reagent),
      model_(std::make_unique<VesselDialogModel>(editor.lab(), index, editor.lab().services.messages)) {
  setObjectName("TForm4");
  setWindowTitle(q(dialog_text::kVesselCaption));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  pages_ = new QTabWidget(this);
  pages_->setObjectName("PageControl1");
  pages_->addTab(build_reagent_page(), QString::fromUtf8("容器中的药品"));
  pages_->addTab(build_equation_page(), QString::fromUtf8("容器中的反应"));
  pages_->addTab(build_settings_page(), QString::fromUtf8("容器相关设置"));
  column->addWidget(pages_, 1);

  const auto [buttons, ok_button, cancel_button] = make_ok_cancel_row(this, "BitBtn1", "BitBtn2");
  column->addLayout(buttons);
  connect(ok_button, &QPushButton::clicked, this, [this] { ok(); });
  connect(cancel_button, &QPushButton::clicked, this, &QDialog::reject);

  render_reagents();
  render_reagent_fields();
  render_equations();
  render_equation_fields();
  fill_settings();
  set_editing_enabled(model_->editing_enabled());
  pages_->setCurrentIndex(page);
  resize(632, 327);
}

VesselForm::~VesselForm() { register_refresh(false); }

// ---- Pages ------------------------------------------------------------------------

QWidget* VesselForm::build_reagent_page() {
  auto* page = new QWidget(pages_);
  page->setObjectName("TabSheet1");
  auto* row = new QHBoxLayout(page);
  grid1_ = make_grid(page, "StringGrid1", {"序号", "药品名称", "物质的量(mol)", "质量(g)"}, {36, 130, 96, 75});
  grid1_->setFixedWidth(360);
  row->addWidget(grid1_);
  connect(grid1_, &QTableWidget::currentCellChanged, this, [this](int r, int, int, int) {
    if (rendering_ || r < 0) return;
    model_->select_reagent(r);
    render_reagent_fields();
  });

  auto* side = new QGridLayout;
  side->addWidget(make_label(page, "Label1", "药品名称"), 0, 0);
  edit1_ = make_edit(page, "Edit1");
  side->addWidget(edit1_, 0, 1, 1, 2);
  radio1_ = new QRadioButton(QString::fromUtf8("物质的量"), page);
  radio1_->setObjectName("RadioButton1");
  radio1_->setChecked(true);
  edit2_ = make_edit(page, "Edit2");
  label6_ = make_label(page, "Label6", "mol");
  side->addWidget(radio1_, 1, 0);
  side->addWidget(edit2_, 1, 1);
  side->addWidget(label6_, 1, 2);
  radio2_ = new QRadioButton(QString::fromUtf8("质量"), page);
  radio2_->setObjectName("RadioButton2");
  edit3_ = make_edit(page, "Edit3");
  label2_ = make_label(page, "Label2", "g");
  side->addWidget(radio2_, 2, 0);
  side->addWidget(edit3_, 2, 1);
  side->addWidget(label2_, 2, 2);
  edit3_->hide();
  label2_->hide();
  connect(radio1_, &QRadioButton::toggled, this, [this](bool mol) {
    edit2_->setVisible(mol);
    label6_->setVisible(mol);
    edit3_->setVisible(!mol);
    label2_->setVisible(!mol);
  });
  QPushButton* change = make_button(page, "BitBtn4", "修改");
  side->addWidget(change, 3, 1);
  connect(change, &QPushButton::clicked, this, [this] { change_reagent(); });

  auto* actions = new QHBoxLayout;
  const std::pair<const char*, const char*> names[] = {
      {"BitBtn3", "添加"}, {"BitBtn5", "删除"}, {"BitBtn10", "全部删除"}, {"BitBtn8", "定义变量"}};
  const std::function<void()> runs[] = {[this] { add_reagents(); }, [this] { delete_reagent(); },
                                        [this] { delete_all_reagents(); }, [this] { bind_variables(); }};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    QPushButton* b = make_button(page, names[i].first, names[i].second);
    actions->addWidget(b);
    connect(b, &QPushButton::clicked, this, runs[i]);
  }
  auto* right = new QVBoxLayout;
  right->addLayout(side);
  right->addStretch(1);
  right->addLayout(actions);
  row->addLayout(right, 1);
  return page;
}

QWidget* VesselForm::build_equation_page() {
  auto* page = new QWidget(pages_);
  page->setObjectName("TabSheet2");
  auto* column = new QVBoxLayout(page);
  grid2_ = make_grid(page, "StringGrid2", {"序号", "方程式"}, {36, 407});
  grid2_->horizontalHeader();
  column->addWidget(grid2_, 1);
  grid2_->viewport()->installEventFilter(this);
  connect(grid2_, &QTableWidget::currentCellChanged, this, [this](int r, int, int, int) {
    if (rendering_ || r < 0) return;
    model_->select_equation(r);
    render_equation_fields();
  });
  popup1_ = new QMenu(this);
  popup1_->setObjectName("PopupMenu1");
  QAction* n1 = popup1_->addAction(QString::fromUtf8("复制方程式"));
  n1->setObjectName("N1");
  connect(n1, &QAction::triggered, this, [this] { copy_equation(); });

  auto* fields = new QGridLayout;
  edit5_ = field_row(page, fields, 0, "Label4", "反应条件:", "Edit5");
  edit6_ = field_row(page, fields, 1, "Label7", "反应速度:", "Edit6");
  auto* more = new QGridLayout;
  edit7_ = field_row(page, more, 0, "Label8", "平衡常数:", "Edit7");
  edit8_ = field_row(page, more, 1, "Label9", "平衡方式:", "Edit8");
  auto* heat_row = new QGridLayout;
  edit4_ = field_row(page, heat_row, 0, "Label3", "反应热:", "Edit4");
  edit4_->hide();
  page->findChild<QLabel*>("Label3")->hide();
  auto* row = new QHBoxLayout;
  row->addLayout(fields);
  row->addLayout(more);
  row->addLayout(heat_row);
  QPushButton* change = make_button(page, "BitBtn7", "修改");
  row->addWidget(change);
  connect(change, &QPushButton::clicked, this, [this] { change_equation(); });
  column->addLayout(row);

  auto* actions = new QHBoxLayout;
  const std::pair<const char*, const char*> names[] = {{"BitBtn11", "添加"},      {"BitBtn9", "删除"},
                                                       {"BitBtn12", "全部删除"},  {"BitBtn6", "自动搜索"},
                                                       {"Button1", "复制方程式"}};
  const std::function<void()> runs[] = {[this] { add_equations(); }, [this] { delete_equation(); },
                                        [this] { delete_all_equations(); }, [this] { search_equations(); },
                                        [this] { copy_equation(); }};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    QPushButton* b = make_button(page, names[i].first, names[i].second);
    actions->addWidget(b);
    connect(b, &QPushButton::clicked, this, runs[i]);
  }
  column->addLayout(actions);
  return page;
}

QWidget* VesselForm::build_settings_page() {
  auto* page = new QWidget(pages_);
  page->setObjectName("TabSheet3");
  auto* row = new QHBoxLayout(page);
  auto* left = new QVBoxLayout;
  check1_ = new QCheckBox(QString::fromUtf8("智能处理反应"), page);
  check1_->setObjectName("CheckBox1");
  check2_ = new QCheckBox(QString::fromUtf8("考虑离子反应"), page);
  check2_->setObjectName("CheckBox2");
  check3_ = new QCheckBox(QString::fromUtf8("计算物质的溶解与析出"), page);
  check3_->setObjectName("CheckBox3");
  connect(check1_, &QCheckBox::toggled, check2_, &QCheckBox::setEnabled);
  left->addWidget(check1_);
  auto* indented = new QHBoxLayout;
  indented->addSpacing(20);
  indented->addWidget(check2_);
  left->addLayout(indented);
  left->addWidget(check3_);
  left->addWidget(make_label(page, "Label5", "反应速度调节："));
  auto* speed = new QHBoxLayout;
  speed->addWidget(make_label(page, "Label11", "*0.1"));
  track1_ = new QSlider(Qt::Horizontal, page);
  track1_->setObjectName("TrackBar1");
  track1_->setRange(0, 20);
  track1_->setTickInterval(1);
  track1_->setTickPosition(QSlider::TicksBelow);
  track1_->setValue(10);
  speed->addWidget(track1_, 1);
  speed->addWidget(make_label(page, "Label10", "*10"));
  left->addLayout(speed);
  QLabel* hint_label = make_label(page, "Label13", "容器提示：");
  edit9_ = make_edit(page, "Edit9");
  hint_label->hide();
  edit9_->hide();
  left->addStretch(1);
  row->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  right->addWidget(make_label(page, "Label12", "容器标签："));
  auto* symbols = new QGridLayout;
  build_symbol_buttons(page, symbols);
  right->addLayout(symbols);
  memo1_ = new QPlainTextEdit(page);
  memo1_->setObjectName("Memo1");
  memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  right->addWidget(memo1_, 1);
  QPushButton* font = make_button(page, "BitBtn13", "选择字体");
  connect(font, &QPushButton::clicked, this, [this] {
    bool chosen = false;
    const QFont f = QFontDialog::getFont(&chosen, to_qfont(model_->settings.label_font), this);
    if (chosen) from_qfont(f, model_->settings.label_font);
  });
  right->addWidget(font, 0, Qt::AlignRight);
  row->addLayout(right, 1);
  return page;
}

void VesselForm::build_symbol_buttons(QWidget* page, QGridLayout* grid) {
  int i = 0;
  for (const Symbol& symbol : kSymbols) {
    auto* button = new QToolButton(page);
    button->setObjectName(symbol.name);
    button->setText(QString::fromUtf8(symbol.caption));
    button->setAutoRaise(true);
    grid->addWidget(button, 0, i++);
    const QString text = QString::fromUtf8(symbol.inserts);
    const bool braces = text == "{}";
    connect(button, &QToolButton::clicked, this, [this, text, braces] {
      memo1_->insertPlainText(text);
      if (braces) memo1_->moveCursor(QTextCursor::PreviousCharacter);
      memo1_->setFocus();
    });
  }
}

// ---- Rendering -----------------------------------------------------------------------

void VesselForm::render_reagents() {
  rendering_ = true;
  const auto& rows = model_->rows();
  grid1_->setRowCount(model_->shown_reagent_rows());
  for (int r = 0; r < grid1_->rowCount(); ++r) {
    const bool filled = r < static_cast<int>(rows.size());
    const ReagentRow* row = filled ? &rows[static_cast<std::size_t>(r)] : nullptr;
    set_cell(grid1_, r, 0, filled ? QString::number(r + 1) : QString());
    set_cell(grid1_, r, 1, row ? q(row->name()) : QString());
    set_cell(grid1_, r, 2, row ? q(platform::format_real(row->mol, kGridDigits)) : QString());
    set_cell(grid1_, r, 3, row ? q(platform::format_real(row->mass, kGridDigits)) : QString());
  }
  select_row(grid1_, model_->selected_reagent());
  rendering_ = false;
}

void VesselForm::render_reagent_fields() {
  const ReagentFields f = model_->reagent_fields();
  edit1_->setText(q(f.name));
  edit2_->setText(q(f.mol));
  edit3_->setText(q(f.mass));
}

void VesselForm::render_equations() {
  rendering_ = true;
  grid2_->setRowCount(model_->shown_equation_rows());
  for (int e = 0; e < grid2_->rowCount(); ++e) {
    const bool filled = e < model_->equation_count();
    set_cell(grid2_, e, 0, filled ? QString::number(e + 1) : QString());
    set_cell(grid2_, e, 1, filled ? q(lab::equation_list_text(model_->equation(e))) : QString());
  }
  select_row(grid2_, model_->selected_equation());
  rendering_ = false;
}

void VesselForm::render_equation_fields() {
  const EquationFields f = model_->equation_fields();
  edit4_->setText(q(f.heat));
  edit5_->setText(q(f.condition));
  edit6_->setText(q(f.rate));
  edit7_->setText(q(f.equilibrium));
  edit8_->setText(q(f.mode));
}

void VesselForm::fill_settings() {
  const VesselSettings& s = model_->settings;
  check1_->setChecked(s.auto_fcs);
  check2_->setEnabled(s.auto_fcs);
  check2_->setChecked(s.ionic);
  check3_->setChecked(s.dissolution);
  track1_->setValue(s.speed);
  edit9_->setText(q(s.hint));
  QStringList lines;
  for (const std::string& line : s.label_lines) lines << q(line);
  memo1_->setPlainText(lines.join('\n'));
}

void VesselForm::read_settings() {
  VesselSettings& settings = model_->settings;
  settings.auto_fcs = check1_->isChecked();
  settings.ionic = check2_->isChecked();
  settings.dissolution = check3_->isChecked();
  settings.speed = track1_->value();
  settings.hint = s(edit9_->text());
  settings.label_lines.clear();
  const QString text = memo1_->toPlainText();
  if (!text.isEmpty())
    for (const QString& line : text.split('\n')) settings.label_lines.push_back(s(line));
}

void VesselForm::set_editing_enabled(bool enabled) {
  for (const char* name : kEditingButtons)
    if (auto* b = findChild<QPushButton*>(name)) b->setEnabled(enabled);
}

void VesselForm::focus(VesselField field) {
  QLineEdit* edits[] = {nullptr, edit1_, edit2_, edit3_, edit6_, edit7_, edit5_, edit8_};
  if (QLineEdit* e = edits[static_cast<int>(field)]) e->setFocus();
}

// ---- Run-time refresh -------------------------------------------------------------------

void VesselForm::register_refresh(bool on) {
  if (on) {
    editor_.on_vessel_dialog_step = [this] { refresh_from_run(); };
  } else {
    editor_.on_vessel_dialog_step = nullptr;
  }
}

void VesselForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  register_refresh(true);
}

void VesselForm::hideEvent(QHideEvent* event) {
  register_refresh(false);
  QDialog::hideEvent(event);
}

void VesselForm::refresh_from_run() {
  const auto view = vessel_run_view(editor_.lab(), selected_row(grid2_), selected_row(grid1_));
  if (!view) return;
  rendering_ = true;
  grid1_->setRowCount(static_cast<int>(view->reagents.size()));
  for (int r = 0; r < grid1_->rowCount(); ++r) {
    const auto& cells = view->reagents[static_cast<std::size_t>(r)];
    set_cell(grid1_, r, 0, QString::number(r + 1));
    for (int c = 0; c < 3; ++c) set_cell(grid1_, r, c + 1, q(cells[static_cast<std::size_t>(c)]));
  }
  const int keep = selected_row(grid2_);
  grid2_->setRowCount(view->equations.empty() ? 1 : static_cast<int>(view->equations.size()));
  for (int e = 0; e < static_cast<int>(view->equations.size()); ++e) {
    set_cell(grid2_, e, 0, QString::number(e + 1));
    set_cell(grid2_, e, 1, q(view->equations[static_cast<std::size_t>(e)]));
  }
  if (grid2_->currentRow() < 0) select_row(grid2_, std::min(keep, grid2_->rowCount() - 1));
  rendering_ = false;
  edit4_->setText(q(view->fields.heat));
  edit5_->setText(q(view->fields.condition));
  edit6_->setText(q(view->fields.rate));
  edit7_->setText(q(view->fields.equilibrium));
  edit8_->setText(q(view->fields.mode));
  // The amount fields follow the selected substance like the grid does.
  const std::pair<QLineEdit*, const std::string*> reagent_fields[] = {
      {edit1_, &view->reagent.name}, {edit2_, &view->reagent.mol}, {edit3_, &view->reagent.mass}};
  for (const auto& [edit, text] : reagent_fields) edit->setText(q(*text));
}

// ---- Commands ----------------------------------------------------------------------------

void VesselForm::ok() {
  read_settings();
  if (!model_->accept(text_width)) {
    // The only refusal of OK is a label line too long to store.
    memo1_->setFocus();
    return;
  }
  accept();
}

void VesselForm::change_reagent() {
  const ReagentFields fields{s(edit1_->text()), s(edit2_->text()), s(edit3_->text())};
  const Outcome outcome = model_->change_reagent(fields, radio1_->isChecked() ? AmountUnit::mol : AmountUnit::mass);
  if (!outcome.done) {
    focus(outcome.focus);
    return;
  }
  render_reagents();
  render_reagent_fields();
}

void VesselForm::add_reagents() {
  add_reagent_.open_list(*model_, [this] {
    render_reagents();
    render_reagent_fields();
  });
  render_reagents();
  render_reagent_fields();
}

void VesselForm::delete_reagent() {
  if (!model_->delete_reagent()) return;
  render_reagents();
  render_reagent_fields();
}

void VesselForm::delete_all_reagents() {
  if (!model_->delete_all_reagents()) return;
  render_reagents();
  render_reagent_fields();
}

void VesselForm::bind_variables() {
  if (model_->reagent_fields().name.empty()) return;
  VariableBindingForm form(*model_, this);
  form.exec();
}

void VesselForm::change_equation() {
  const EquationFields fields{s(edit4_->text()), s(edit5_->text()), s(edit6_->text()), s(edit7_->text()),
                              s(edit8_->text())};
  const Outcome outcome = model_->change_equation(fields);
  if (!outcome.done) focus(outcome.focus);
}

void VesselForm::delete_equation() {
  if (!model_->delete_equation()) return;
  render_equations();
  render_equation_fields();
}

void VesselForm::delete_all_equations() {
  if (!model_->delete_all_equations()) return;
  render_equations();
}

void VesselForm::search_equations() {
  EquationSearchForm form(*model_, editor_.lab().allfcs, this);
  form.exec();
  render_equations();
  render_equation_fields();
}

void VesselForm::add_equations() {
  AddEquationForm form(*model_, editor_.lab().allfcs, this, [this] {
    render_equations();
    render_equation_fields();
  });
  form.exec();
}

void VesselForm::copy_equation() {
  const std::string text = model_->equation_clipboard();
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  if (!text.empty()) clipboard->setText(q(text));
}

// Row dragging and the pop-up menu of the equation grid.
bool VesselForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched != grid2_->viewport()) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) press_row_ = grid2_->rowAt(mouse->position().toPoint().y());
  } else if (event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const int row = grid2_->rowAt(mouse->position().toPoint().y());
    if (mouse->button() == Qt::RightButton) {
      popup1_->popup(mouse->globalPosition().toPoint());
      return true;
    }
    if (mouse->button() == Qt::LeftButton && model_->editing_enabled() && press_row_ >= 0 && row >= 0 &&
        row != press_row_) {
      model_->move_equation(press_row_, row);
      render_equations();
      render_equation_fields();
    }
    press_row_ = -1;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace editor::forms
