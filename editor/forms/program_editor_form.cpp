#include "editor/forms/program_editor_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTextBlock>
#include <QVBoxLayout>

#include "editor/dialogs/program_editor_model.h"
#include "editor/forms/form_widgets.h"
#include "editor/forms/variable_editor_form.h"
#include "lab/model/lab.h"
#include "platform/message_box.h"

namespace editor::forms {
namespace {

std::vector<std::string> lines_of(const QPlainTextEdit* memo) {
  std::vector<std::string> lines;
  if (memo->document()->isEmpty()) return lines;
  for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) lines.push_back(s(b.text()));
  return lines;
}

QComboBox* function_list(QWidget* parent, const char* name, const char* title, const char* const* items,
                         std::size_t count) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->addItem(q(title));
  for (std::size_t i = 0; i < count; ++i) box->addItem(q(items[i]));
  return box;
}

}  // namespace

ProgramEditorForm::ProgramEditorForm(lab::Lab& lab, platform::MessageBoxes* messages, QWidget* parent)
    : QDialog(parent), lab_(lab), messages_(messages) {
  setObjectName("GcForm");
  setWindowTitle(q("事件程序编辑器"));
  resize(615, 404);
  auto* column = new QVBoxLayout(this);
  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->setObjectName("Splitter1");
  grid_ = make_grid(splitter, "StringGrid1", {std::begin(kProgramGridHeader), std::end(kProgramGridHeader)},
                    {48, 76, 285, 64, 60, 60});
  auto* panel = new QWidget(splitter);
  auto* panel_column = new QVBoxLayout(panel);
  panel_column->setContentsMargins(0, 0, 0, 0);
  auto* helpers = new QHBoxLayout;
  QPushButton* condition = make_button(panel, "SpeedButton1", "判断");
  QPushButton* loop = make_button(panel, "SpeedButton3", "循环");
  math_ = function_list(panel, "ComboBox1", "数学函数", kMathFunctions, std::size(kMathFunctions));
  internal_ = function_list(panel, "ComboBox2", "内部函数", kInternalFunctions, std::size(kInternalFunctions));
  for (QWidget* w : std::initializer_list<QWidget*>{condition, loop, math_, internal_}) helpers->addWidget(w);
  helpers->addStretch(1);
  panel_column->addLayout(helpers);
  memo_ = new QPlainTextEdit(panel);
  memo_->setObjectName("Memo1");
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  panel_column->addWidget(memo_, 1);
  staging_ = new QPlainTextEdit(panel);
  staging_->setObjectName("Memo2");
  staging_->hide();
  splitter->addWidget(grid_);
  splitter->addWidget(panel);
  splitter->setSizes({129, 275});
  column->addWidget(splitter, 1);
  auto* buttons = new QHBoxLayout;
  QPushButton* variables = make_button(this, "BitBtn1", "变量编辑器");
  QPushButton* stop = make_button(this, "SpeedButton2", "停止运行");
  QPushButton* ok = make_button(this, "SpeedButton4", "确定");
  QPushButton* cancel = make_button(this, "SpeedButton5", "取消");
  buttons->addWidget(variables);
  buttons->addStretch(1);
  for (QPushButton* b : {stop, ok, cancel}) buttons->addWidget(b);
  column->addLayout(buttons);

  connect(condition, &QPushButton::clicked, this,
          [this] { insert({std::begin(kConditionTemplate), std::end(kConditionTemplate)}); });
  connect(loop, &QPushButton::clicked, this, [this] { insert({std::begin(kLoopTemplate), std::end(kLoopTemplate)}); });
  for (QComboBox* list : {math_, internal_}) {
    connect(list, &QComboBox::activated, this, [this, list](int index) {
      if (index > 0) insert({s(list->itemText(index))});
      list->setCurrentIndex(0);
    });
  }
  connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { insert({s(cell(grid_, row, 1))}); });
  connect(variables, &QPushButton::clicked, this, [this] { open_variable_editor(); });
  connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(stop, &QPushButton::clicked, this, [this] {
    stop_chosen_ = true;
    done(QDialog::Rejected);
  });
}

bool ProgramEditorForm::edit(int index, const std::string& caption_suffix, int faulty_line) {
  program_index_ = index;
  caption_suffix_ = caption_suffix;
  stop_chosen_ = false;
  fill_grid();
  QStringList shown;
  for (const std::string& line : program_lines(lab_, index)) shown << q(line);
  memo_->setPlainText(shown.join('\n'));
  setWindowTitle(q(program_editor_caption(index, caption_suffix_)));
  if (faulty_line >= 0) {
    QTextCursor cursor(memo_->document()->findBlockByNumber(faulty_line));
    memo_->setTextCursor(cursor);
  }
  memo_->setFocus();
  exec();
  caption_suffix_.clear();
  return stop_chosen_;
}

void ProgramEditorForm::fill_grid() {
  const std::vector<ProgramGridRow> rows = program_variable_grid(lab_);
  grid_->setRowCount(static_cast<int>(rows.size()) - 1);
  for (std::size_t r = 1; r < rows.size(); ++r)
    for (int c = 0; c < 6; ++c) set_cell(grid_, static_cast<int>(r) - 1, c, q(rows[r][static_cast<std::size_t>(c)]));
}

// The text goes through the clipboard, which keeps it afterwards.
void ProgramEditorForm::insert(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text << q(line);
  staging_->setPlainText(text.join('\n'));
  staging_->selectAll();
  staging_->copy();
  memo_->paste();
  memo_->setFocus();
}

void ProgramEditorForm::confirm() {
  if (auto refused = store_program(lab_, program_index_, lines_of(memo_))) {
    if (messages_) messages_->notice(*refused);
    memo_->setFocus();
    return;
  }
  stop_chosen_ = false;
  accept();
}

void ProgramEditorForm::open_variable_editor() {
  {
    VariableEditorForm variables(lab_, messages_, this);
    variables.exec();
  }
  fill_grid();
}

}  // namespace editor::forms
