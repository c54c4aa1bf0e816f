/*
 * Builds the window over ReagentLibraryEditor: a reagent table, six filter radio buttons, four
 * text fields, a colour swatch and the command buttons. The model owns all data. Before each
 * change, the window copies the typed text into the model's fields. After each change, it redraws
 * the table, the fields and the focus from the model. Table rows are zero-based in the widget and
 * one-based in the model. The `filling_` flag stops the table's own selection signals from writing
 * back into the model while the table is rebuilt.
 */
#include "editor/app/reagent_library_dialog.h"

#include <QColorDialog>
#include <functional>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/app/library_dialog_parts.h"
#include "platform/qt/ok_cancel_buttons.h"

namespace editor {

namespace {

using Filter = ReagentLibraryEditor::Filter;

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Colours are packed with red in the low byte, e.g. 0x563412 is red 0x12, green 0x34, blue 0x56;
// `to_bgr` packs a QColor back the same way.
QColor to_qcolor(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
int to_bgr(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// The colour swatch: a click opens the colour dialog.
class Swatch final : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> clicked;

 protected:
  // The base handler runs first, and an unset `clicked` is skipped.
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLabel::mouseReleaseEvent(event);
    if (clicked) clicked();
  }
};

struct RadioSpec {
  const char* name;
  const char* caption;
  Filter filter;
};
// `show_rows` picks the radio button by the numeric value of the model's filter, so this order
// must match Filter's values.
constexpr RadioSpec kRadios[] = {{"RadioButton1", "显示所有药品", Filter::All},
                                 {"RadioButton2", "显示所有固体", Filter::Solid},
                                 {"RadioButton3", "显示所有液体", Filter::Liquid},
                                 {"RadioButton4", "显示所有气体", Filter::Gas},
                                 {"RadioButton5", "显示所有溶质", Filter::Dissolved},
                                 {"RadioButton6", "显示所有离子", Filter::Ion}};

struct EditSpec {
  const char* name;
  const char* label;
};
// The index here is the index into `edits_` used by `read_fields`, `show_fields` and `show_focus`:
// 0 name, 1 molar mass, 2 valence, 3 solubility.
constexpr EditSpec kEdits[] = {{"Edit1", "药品名称："}, {"Edit2", "分子量："}, {"Edit3", "化合价："}, {"Edit4", "20℃时溶解度："}};

}  // namespace

ReagentLibraryDialog::ReagentLibraryDialog(lab::Lab& lab, platform::MessageBoxes& messages, QWidget* parent)
    : QDialog(parent), model_(lab, messages) {
  setObjectName("TForm_yp_edit");
  setWindowTitle(QString::fromUtf8("药品编辑器"));
  // The widgets must exist before the model is opened, because `show_rows` and `show_fields` write
  // into them.
  build();
  model_.open();
  show_rows();
  show_fields();
  resize(760, 600);
}

void ReagentLibraryDialog::build() {
  auto* column = new QVBoxLayout(this);

  grid_ = make_library_list(this, ReagentLibraryEditor::kHeaders);
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    // A row of -1 means the table has no current cell. Changes made by `show_rows` itself are
    // ignored.
    if (filling_ || row < 0) return;
    // Grid row 0 is model row 1.
    model_.select_row(row + 1);
    show_fields();
  });
  column->addWidget(grid_, 1);

  auto* radios = new QGroupBox(this);
  auto* radio_row = new QHBoxLayout(radios);
  for (std::size_t i = 0; i < std::size(kRadios); ++i) {
    auto* radio = new QRadioButton(QString::fromUtf8(kRadios[i].caption), radios);
    radio->setObjectName(kRadios[i].name);
    radio_row->addWidget(radio);
    filters_[i] = radio;
    const Filter filter = kRadios[i].filter;
    connect(radio, &QRadioButton::clicked, this, [this, filter] {
      model_.set_filter(filter);
      show_rows();
    });
  }
  filters_[0]->setChecked(true);
  column->addWidget(radios);

  auto* fields = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    // Two label–edit pairs per grid row, e.g. i = 3 goes to row 1, with the label in column 2 and
    // the edit in column 3. The colour row follows in row 2.
    fields->addWidget(new QLabel(QString::fromUtf8(kEdits[i].label), this), i / 2, (i % 2) * 2);
    edits_[i] = new QLineEdit(this);
    edits_[i]->setObjectName(kEdits[i].name);
    fields->addWidget(edits_[i], i / 2, (i % 2) * 2 + 1);
  }
  auto* swatch = new Swatch(this);
  swatch->setObjectName("Shape1");
  swatch->setFixedSize(48, 24);
  swatch->setFrameShape(QFrame::Box);
  swatch->setAutoFillBackground(true);
  swatch->clicked = [this] { choose_colour(); };
  swatch_ = swatch;
  fields->addWidget(new QLabel(QString::fromUtf8("颜色："), this), 2, 0);
  auto* swatch_row = new QHBoxLayout;
  swatch_row->addWidget(swatch_);
  auto* colourless = new QToolButton(this);
  colourless->setObjectName("ColourlessButton");
  colourless->setText(QString::fromUtf8("无色"));
  colourless->setToolTip(QString::fromUtf8("药品无色（其溶液不改变颜色）"));
  // The typed text is read first because `show_fields` rewrites every edit from the model; without
  // this step, unsaved typing would be lost.
  connect(colourless, &QToolButton::clicked, this, [this] {
    read_fields();
    model_.fields().color = ReagentLibraryEditor::kColourless;
    show_fields();
  });
  swatch_row->addWidget(colourless);
  auto* clear = new QToolButton(this);
  clear->setObjectName("SpeedButton1");
  clear->setText(QString::fromUtf8("清空"));
  // Nothing is read here, since every field is cleared anyway.
  connect(clear, &QToolButton::clicked, this, [this] {
    model_.clear_fields();
    show_fields();
  });
  swatch_row->addWidget(clear);
  swatch_row->addStretch(1);
  fields->addLayout(swatch_row, 2, 1);
  column->addLayout(fields);

  using Command = void (*)(ReagentLibraryEditor&);
  // Each button runs through `run`, so it sees the current typing. The save button discards the
  // result of `save_with_notice`.
  const CommandButton<Command> buttons[] = {
      {"BitBtn7", "名称查询", [](ReagentLibraryEditor& m) { m.search(); }},
      {"BitBtn4", "添加", [](ReagentLibraryEditor& m) { m.add(); }},
      {"BitBtn6", "删除", [](ReagentLibraryEditor& m) { m.remove(); }},
      {"BitBtn5", "修改", [](ReagentLibraryEditor& m) { m.modify(); }},
      {"BitBtn8", "按字母排序", [](ReagentLibraryEditor& m) { m.sort(); }},
      {"BitBtn1", "保存", [](ReagentLibraryEditor& m) { (void)m.save_with_notice(); }},
  };
  auto* row = new QHBoxLayout;
  const std::vector<QPushButton*> made =
      add_command_buttons<Command>(*row, this, buttons, [this](Command command) { run(command); });
  // The first button is the name search.
  made.front()->setDefault(true);  // Enter looks the typed name up
  const auto [ok, cancel] = platform::add_ok_cancel<QPushButton>(*row, this, "BitBtn3", "BitBtn2");
  // With auto-default off, a focused OK or Cancel does not take over Enter from the search button.
  for (QPushButton* button : {ok, cancel}) button->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, [this] {
    // The dialog closes only when `save_allyp` reports success; otherwise it stays open.
    if (model_.save_allyp()) accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  column->addLayout(row);
}

// The order is: typed text into the model, the command, then the table, the fields and the focus
// the command asked for.
void ReagentLibraryDialog::run(void (*command)(ReagentLibraryEditor&)) {
  read_fields();
  command(model_);
  show_rows();
  show_fields();
  show_focus();
}

void ReagentLibraryDialog::read_fields() {
  auto& f = model_.fields();
  f.name = edits_[0]->text().toStdString();
  f.molar_mass = edits_[1]->text().toStdString();
  f.valence = edits_[2]->text().toStdString();
  f.solubility = edits_[3]->text().toStdString();
}

void ReagentLibraryDialog::show_rows() {
  // `clearContents` and `setCurrentCell` emit `currentCellChanged`, which must not reach
  // `select_row` while the rows are being replaced.
  filling_ = true;
  const auto& rows = model_.rows();
  grid_->clearContents();
  grid_->setRowCount(static_cast<int>(rows.size()));
  // Each row supplies six cells, one per column.
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < 6; ++c)
      grid_->setItem(r, c, new QTableWidgetItem(qs(rows[static_cast<std::size_t>(r)].cells[c])));
  filters_[static_cast<int>(model_.filter())]->setChecked(true);
  // A selected row of 0 means none. Model row 3 selects grid row 2, column 1, and scrolls it into
  // view.
  if (model_.selected_row() > 0) {
    grid_->setCurrentCell(model_.selected_row() - 1, 1);
    grid_->scrollToItem(grid_->item(model_.selected_row() - 1, 1));
  }
  filling_ = false;
}

void ReagentLibraryDialog::show_fields() {
  const auto& f = model_.fields();
  edits_[0]->setText(qs(f.name));
  edits_[1]->setText(qs(f.molar_mass));
  edits_[2]->setText(qs(f.valence));
  edits_[3]->setText(qs(f.solubility));
  QPalette palette = swatch_->palette();
  const bool colourless = f.color == ReagentLibraryEditor::kColourless;
  // A colourless reagent shows a white swatch. The caption comes from the model in every case.
  palette.setColor(QPalette::Window, colourless ? QColor(Qt::white) : to_qcolor(f.color));
  swatch_->setPalette(palette);
  swatch_->setAlignment(Qt::AlignCenter);
  swatch_->setText(qs(ReagentLibraryEditor::colour_caption(f.color)));
}

void ReagentLibraryDialog::show_focus() {
  using Field = ReagentLibraryEditor::Field;
  switch (model_.focus()) {
    case Field::Name: edits_[0]->setFocus(); break;
    case Field::MolarMass: edits_[1]->setFocus(); break;
    case Field::Valence: edits_[2]->setFocus(); break;
    case Field::Solubility: edits_[3]->setFocus(); break;
    // No requested field leaves the focus where it is.
    case Field::None: break;
  }
}

void ReagentLibraryDialog::choose_colour() {
  QColor chosen = QColorDialog::getColor(to_qcolor(model_.fields().color), this);
  // A cancelled colour dialog returns an invalid colour, and the fields stay untouched.
  if (!chosen.isValid()) return;
  read_fields();
  model_.fields().color = ReagentLibraryEditor::colour_from_choice(to_bgr(chosen));
  show_fields();
}

}  // namespace editor
