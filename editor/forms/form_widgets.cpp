#include "editor/forms/form_widgets.h"

#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>
#include <utility>

#include "platform/qt/ok_cancel_buttons.h"

namespace editor::forms {

QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string s(const QString& text) { return text.toStdString(); }

QTableWidget* make_grid(QWidget* parent, const char* name, const std::vector<const char*>& headers,
                        const std::vector<int>& widths) {
  auto* grid = new QTableWidget(parent);
  grid->setObjectName(name);
  grid->setColumnCount(static_cast<int>(headers.size()));
  QStringList labels;
  for (const char* h : headers) labels << QString::fromUtf8(h);
  grid->setHorizontalHeaderLabels(labels);
  for (std::size_t c = 0; c < widths.size(); ++c) grid->setColumnWidth(static_cast<int>(c), widths[c]);
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(20);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return grid;
}

void set_cell(QTableWidget* grid, int row, int column, const QString& text) {
  if (QTableWidgetItem* item = grid->item(row, column)) {
    if (item->text() != text) item->setText(text);
    return;
  }
  grid->setItem(row, column, new QTableWidgetItem(text));
}

QString cell(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}

int selected_row(const QTableWidget* grid) { return grid->currentRow() < 0 ? 0 : grid->currentRow(); }

void select_row(QTableWidget* grid, int row) {
  if (row < 0 || row >= grid->rowCount()) return;
  grid->setCurrentCell(row, 1);
  grid->selectRow(row);
}

QLabel* make_label(QWidget* parent, const char* name, std::string_view caption) {
  auto* label = new QLabel(q(caption), parent);
  label->setObjectName(name);
  return label;
}

QLineEdit* make_edit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

QPushButton* make_button(QWidget* parent, const char* name, std::string_view caption) {
  auto* button = new QPushButton(q(caption), parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

OkCancelRow make_ok_cancel_row(QWidget* parent, const char* ok_name, const char* cancel_name) {
  auto* row = new QHBoxLayout;
  const auto [ok, cancel] = platform::add_ok_cancel<QPushButton>(*row, parent, ok_name, cancel_name);
  for (QPushButton* button : {ok, cancel}) button->setAutoDefault(false);
  return {row, ok, cancel};
}

QHBoxLayout* make_add_close_row(QDialog* form, std::function<void()> add) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  QPushButton* add_button = make_button(form, "BitBtn1", "添加");
  QPushButton* close_button = make_button(form, "BitBtn2", "关闭");
  buttons->addWidget(add_button);
  buttons->addWidget(close_button);
  QObject::connect(add_button, &QPushButton::clicked, form, std::move(add));
  QObject::connect(close_button, &QPushButton::clicked, form, &QDialog::reject);
  return buttons;
}

QFont to_qfont(const lab::FontFields& font) {
  QFont f(q(font.font_name));
  if (font.font_height < 0) {
    f.setPixelSize(-font.font_height);
  } else if (font.font_height > 0) {
    f.setPixelSize(font.font_height);
  } else {
    f.setPointSize(font.font_size > 0 ? font.font_size : 9);
  }
  f.setBold(font.font_style.bold);
  f.setItalic(font.font_style.italic);
  f.setUnderline(font.font_style.underline);
  f.setStrikeOut(font.font_style.strikeout);
  return f;
}

void from_qfont(const QFont& font, lab::FontFields& fields) {
  fields.font_name = s(font.family());
  if (font.pixelSize() > 0) {
    fields.font_height = -font.pixelSize();
    fields.font_size = static_cast<int>(std::lround(font.pixelSize() * 72.0 / 96.0));
  } else {
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
    fields.font_size = static_cast<int>(std::lround(points));
    fields.font_height = -static_cast<int>(std::lround(points * 96.0 / 72.0));
  }
  fields.font_style.bold = font.bold();
  fields.font_style.italic = font.italic();
  fields.font_style.underline = font.underline();
  fields.font_style.strikeout = font.strikeOut();
}

int text_width(const lab::FontFields& font, const std::string& line) {
  return QFontMetrics(to_qfont(font)).horizontalAdvance(q(line));
}

}  // namespace editor::forms
