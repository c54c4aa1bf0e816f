#pragma once
// Small helpers shared by the dialog forms: texts, named string grids,
// labelled fields and buttons.

#include <QFont>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/model/annotation.h"

class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace editor::forms {

QString q(std::string_view text);
std::string s(const QString& text);

// A string grid with one fixed header row, whole-row single selection,
// read-only cells and the given column widths.
QTableWidget* make_grid(QWidget* parent, const char* name, const std::vector<const char*>& headers,
                        const std::vector<int>& widths);
// Cell text (an empty text when the cell has no item yet).
void set_cell(QTableWidget* grid, int row, int column, const QString& text);
QString cell(const QTableWidget* grid, int row, int column);
// The selected row, 0 when none is.
int selected_row(const QTableWidget* grid);
void select_row(QTableWidget* grid, int row);

QLabel* make_label(QWidget* parent, const char* name, std::string_view caption);
QLineEdit* make_edit(QWidget* parent, const char* name);
QPushButton* make_button(QWidget* parent, const char* name, std::string_view caption);

// The row that closes a form: room on the left, then 确定 and 取消 under
// the names the form gives them.
struct OkCancelRow {
  QHBoxLayout* row;
  QPushButton* ok;
  QPushButton* cancel;
};
OkCancelRow make_ok_cancel_row(QWidget* parent, const char* ok_name, const char* cancel_name);

// The row that ends the add-reagent and add-equation forms: room, then
// 添加 (BitBtn1) running `add` and 关闭 (BitBtn2) closing the form.
QHBoxLayout* make_add_close_row(QDialog* form, std::function<void()> add);

// The Qt font of a label or annotation font, and back (the colour stays).
QFont to_qfont(const lab::FontFields& font);
void from_qfont(const QFont& font, lab::FontFields& fields);
// The width of one line of text in a font, in pixels.
int text_width(const lab::FontFields& font, const std::string& line);

}  // namespace editor::forms
