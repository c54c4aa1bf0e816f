#include "editor/app/equation_library_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editor/app/library_dialog_parts.h"
#include "platform/qt/ok_cancel_buttons.h"

namespace editor {

namespace {

using Editor = EquationLibraryEditor;

QString qs(const std::string& s) { return QString::fromStdString(s); }

std::string cell_text(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text().trimmed().toStdString() : std::string();
}

QComboBox* make_combo(QWidget* parent, const char* name, std::initializer_list<const char*> items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(true);
  for (const char* item : items) combo->addItem(QString::fromUtf8(item));
  return combo;
}

}  // namespace

EquationLibraryDialog::EquationLibraryDialog(lab::Lab& lab, platform::MessageBoxes& messages,
                                             std::function<void()> open_reagent_editor, QWidget* parent)
    : QDialog(parent), model_(lab, messages), open_reagent_editor_(std::move(open_reagent_editor)) {
  setObjectName("TForm_fcs_edit");
  setWindowTitle(QString::fromUtf8("方程式编辑器"));
  build();
  model_.open();
  show_rows();
  show_fields();
  resize(860, 680);
}

QTableWidget* EquationLibraryDialog::make_term_grid(const char* name, const char* header) {
  auto* grid = new QTableWidget(Editor::kGridRows, 2, this);
  grid->setObjectName(name);
  grid->setHorizontalHeaderLabels({QString::fromUtf8("反应系数"), QString::fromUtf8(header)});
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(22);
  grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  grid->setCurrentCell(0, 1);
  return grid;
}

void EquationLibraryDialog::build() {
  auto* column = new QVBoxLayout(this);

  list_ = make_library_list(this, Editor::kListHeaders);
  list_->viewport()->installEventFilter(this);
  connect(list_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (filling_ || row < 0) return;
    read_fields();
    model_.select_row(row + 1);
    show_fields();
  });
  column->addWidget(list_, 1);

  popup_ = new QMenu(this);
  popup_->setObjectName("PopupMenu1");
  QAction* copy = popup_->addAction(QString::fromUtf8("复制方程式"));
  copy->setObjectName("N1");
  connect(copy, &QAction::triggered, this, [this] { copy_equation(); });

  using Button = CommandButton<std::function<void()>>;
  auto button_row = [this](const std::vector<Button>& buttons) {
    auto* row = new QHBoxLayout;
    add_command_buttons<std::function<void()>>(*row, this, buttons, [this](const auto& command) { run(command); });
    return row;
  };
  QHBoxLayout* listing = button_row({
      {"BitBtn9", "显示所有方程式", [this] { model_.list(Editor::ListMode::All); }},
      {"BitBtn13", "显示所有离子反应方程式", [this] { model_.list(Editor::ListMode::Ionic); }},
      {"BitBtn14", "显示所有可逆反应方程式", [this] { model_.list(Editor::ListMode::Reversible); }},
      {"BitBtn10", "根据反应物查询", [this] { model_.search(Editor::Search::Reactants); }},
      {"BitBtn11", "根据生成物查询", [this] { model_.search(Editor::Search::Products); }},
      {"BitBtn12", "根据反应物与生成物查询", [this] { model_.search(Editor::Search::Both); }},
  });
  listing->addStretch(1);
  column->addLayout(listing);

  auto* terms = new QGridLayout;
  terms->addWidget(new QLabel(QString::fromUtf8("反应物："), this), 0, 0);
  terms->addWidget(new QLabel(QString::fromUtf8("生成物："), this), 0, 1);
  reactants_ = make_term_grid("StringGrid2", "反应物");
  products_ = make_term_grid("StringGrid3", "生成物");
  terms->addWidget(reactants_, 1, 0);
  terms->addWidget(products_, 1, 1);
  column->addLayout(terms, 1);

  auto* fields = new QGridLayout;
  auto add_field = [this, fields](int row, int col, const char* label, QWidget* field) {
    auto* caption = new QLabel(QString::fromUtf8(label), this);
    fields->addWidget(caption, row, col * 2);
    fields->addWidget(field, row, col * 2 + 1);
    return caption;
  };
  condition_ = new QLineEdit(this);
  condition_->setObjectName("Edit1");
  rate_ = new QLineEdit(this);
  rate_->setObjectName("Edit2");
  heat_ = new QLineEdit(this);
  heat_->setObjectName("Edit3");
  equilibrium_ = new QLineEdit(this);
  equilibrium_->setObjectName("Edit5");
  mode_ = make_combo(this, "ComboBox1", {"单向", "可逆"});
  type_ = make_combo(this, "ComboBox2", {"普通", "离子", "扩展"});
  add_field(0, 0, "反应条件：", condition_);
  add_field(0, 1, "反应速度：", rate_);
  add_field(1, 0, "平衡方式：", mode_);
  add_field(1, 1, "平衡常数：", equilibrium_);
  add_field(2, 0, "方程式类型：", type_);
  QLabel* heat_label = add_field(2, 1, "反应热：", heat_);
  heat_label->hide();
  heat_->hide();
  column->addLayout(fields);

  auto* bottom = button_row({
      {"BitBtn7", "打开药品编辑器", [this] { model_.open_reagent_editor(open_reagent_editor_); }},
      {"BitBtn4", "添加", [this] { model_.add(); }},
      {"BitBtn5", "修改", [this] { model_.modify(); }},
      {"BitBtn6", "删除", [this] { model_.remove(); }},
      {"BitBtn8", "按字母排序", [this] { model_.sort(); }},
      {"BitBtn1", "保存", [this] { (void)model_.save_with_report(); }},
  });
  const auto [ok, cancel] = platform::add_ok_cancel<QPushButton>(*bottom, this, "BitBtn3", "BitBtn2");
  for (QPushButton* button : {ok, cancel}) button->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, [this] {
    if (model_.save_allfcs()) accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  column->addLayout(bottom);
}

bool EquationLibraryDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    setWindowTitle(QString::number(model_.selected_row()));
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) popup_->popup(mouse->globalPosition().toPoint());
  }
  return QDialog::eventFilter(watched, event);
}

void EquationLibraryDialog::copy_equation() {
  const std::string text = model_.copy_text();
  if (text.empty()) return;
  QGuiApplication::clipboard()->setText(qs(text));
}

void EquationLibraryDialog::run(const std::function<void()>& command) {
  read_fields();
  command();
  show_rows();
  show_fields();
  show_focus();
}

void EquationLibraryDialog::read_fields() {
  auto& f = model_.fields();
  for (int r = 0; r < Editor::kGridRows; ++r) {
    const auto k = static_cast<std::size_t>(r);
    f.reactants[k] = {cell_text(reactants_, r, 0), cell_text(reactants_, r, 1)};
    f.products[k] = {cell_text(products_, r, 0), cell_text(products_, r, 1)};
  }
  f.condition = condition_->text().toStdString();
  f.rate = rate_->text().trimmed().toStdString();
  f.heat = heat_->text().trimmed().toStdString();
  f.mode = mode_->currentText().toStdString();
  f.equilibrium = equilibrium_->text().trimmed().toStdString();
  f.type = type_->currentText().toStdString();
}

void EquationLibraryDialog::show_rows() {
  filling_ = true;
  const auto& rows = model_.rows();
  list_->clearContents();
  list_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const auto& row = rows[static_cast<std::size_t>(r)];
    list_->setItem(r, 0, new QTableWidgetItem(qs(row.number)));
    list_->setItem(r, 1, new QTableWidgetItem(qs(row.text)));
    list_->setItem(r, 2, new QTableWidgetItem(qs(row.index)));
  }
  if (model_.selected_row() > 0) {
    list_->setCurrentCell(model_.selected_row() - 1, 1);
    list_->scrollToItem(list_->item(model_.selected_row() - 1, 1));
  }
  filling_ = false;
}

void EquationLibraryDialog::show_fields() {
  const auto& f = model_.fields();
  for (int r = 0; r < Editor::kGridRows; ++r) {
    const auto k = static_cast<std::size_t>(r);
    reactants_->setItem(r, 0, new QTableWidgetItem(qs(f.reactants[k].coef)));
    reactants_->setItem(r, 1, new QTableWidgetItem(qs(f.reactants[k].name)));
    products_->setItem(r, 0, new QTableWidgetItem(qs(f.products[k].coef)));
    products_->setItem(r, 1, new QTableWidgetItem(qs(f.products[k].name)));
  }
  condition_->setText(qs(f.condition));
  rate_->setText(qs(f.rate));
  heat_->setText(qs(f.heat));
  mode_->setCurrentText(qs(f.mode));
  equilibrium_->setText(qs(f.equilibrium));
  type_->setCurrentText(qs(f.type));
}

void EquationLibraryDialog::show_focus() {
  using Field = Editor::Field;
  QWidget* target = nullptr;
  switch (model_.focus()) {
    case Field::Reactants: target = reactants_; break;
    case Field::Products: target = products_; break;
    case Field::Condition: target = condition_; break;
    case Field::Rate: target = rate_; break;
    case Field::Heat: target = heat_; break;
    case Field::Equilibrium: target = equilibrium_; break;
    case Field::Mode: target = mode_; break;
    case Field::Type: target = type_; break;
    case Field::None: break;
  }
  if (target) target->setFocus();
}

}  // namespace editor
