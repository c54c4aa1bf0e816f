#pragma once
// GcForm, "事件程序编辑器": edits one event program as lines of text, with
// the 判断 and 循环 templates, the function lists and the variable grid as
// insertion helpers (editor/dialogs/program_editor_model.h). It lives as
// long as the main window and keeps its controls between showings.

#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace lab {
class Lab;
}
namespace platform {
class MessageBoxes;
}

namespace editor::forms {

class ProgramEditorForm final : public QDialog {
  Q_OBJECT
 public:
  ProgramEditorForm(lab::Lab& lab, platform::MessageBoxes* messages, QWidget* parent = nullptr);

  // Shows program `index` modally (0 the clock event, k + 1 button k). With
  // a caption suffix from a failing run the caret is put on `faulty_line`
  // (0-based). True when the user left with 停止运行.
  bool edit(int index, const std::string& caption_suffix = {}, int faulty_line = -1);

  int program_index() const { return program_index_; }
  bool stop_chosen() const { return stop_chosen_; }
  QPlainTextEdit* memo() const { return memo_; }
  QTableWidget* grid() const { return grid_; }
  // Replaces the memo's selection with `lines` through the clipboard.
  void insert(const std::vector<std::string>& lines);
  void confirm();  // SpeedButton4 确定

 private:
  void fill_grid();
  void open_variable_editor();

  lab::Lab& lab_;
  platform::MessageBoxes* messages_;
  int program_index_ = 0;
  std::string caption_suffix_;
  bool stop_chosen_ = false;
  QTableWidget* grid_ = nullptr;     // StringGrid1
  QPlainTextEdit* memo_ = nullptr;   // Memo1
  QPlainTextEdit* staging_ = nullptr;  // Memo2, hidden
  QComboBox* math_ = nullptr;        // ComboBox1
  QComboBox* internal_ = nullptr;    // ComboBox2
};

}  // namespace editor::forms
