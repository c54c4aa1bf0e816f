#pragma once
// The equation library editor (TForm_fcs_edit, "方程式编辑器") without its
// window: the equation list, the reactant and product grids, the fields
// below them and every button's command over the lab's equation library.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lab/model/lab.h"
#include "platform/message_box.h"
#include "platform/result.h"

namespace editor {

class EquationLibraryEditor {
 public:
  enum class ListMode { All = 0, Ionic = 1, Reversible = 2 };
  enum class Search { Reactants, Products, Both };
  // The control a failed check puts the focus on.
  enum class Field { None, Reactants, Products, Condition, Rate, Heat, Equilibrium, Mode, Type };

  static constexpr int kGridRows = 10;
  static constexpr const char* kListHeaders[3] = {"序号", "名称", "方程式"};

  struct Row {
    std::string number;
    std::string text;
    std::string index;  // the library index, empty on a blank row
  };
  struct Term {
    std::string coef;  // 反应系数
    std::string name;  // 反应物 / 生成物
  };
  struct Fields {
    std::array<Term, kGridRows> reactants;  // StringGrid2
    std::array<Term, kGridRows> products;   // StringGrid3
    std::string condition;    // Edit1
    std::string rate;         // Edit2
    std::string heat;         // Edit3 (hidden)
    std::string mode;         // ComboBox1
    std::string equilibrium;  // Edit5
    std::string type;         // ComboBox2
  };

  EquationLibraryEditor(lab::Lab& lab, platform::MessageBoxes& messages);

  // The dialog is shown: all equations listed, equation 0 shown, row 1 selected.
  void open();
  // BitBtn9, BitBtn13, BitBtn14.
  void list(ListMode mode);
  // Selects list row `row` (1-based) and shows its equation below.
  void select_row(int row);
  // BitBtn10, BitBtn11, BitBtn12.
  void search(Search what);
  // BitBtn4 "添加", BitBtn5 "修改", BitBtn6 "删除", BitBtn8 "按字母排序".
  bool add();
  bool modify();
  bool remove();
  void sort();
  // BitBtn1 "保存": reports undefined reagent names, saves, "保存完成。".
  platform::Status save_with_report();
  // save_allfcs (also "确定"): normalises, renumbers ids, writes the file.
  platform::Status save_allfcs();
  // N1 "复制方程式": the selected equation as plain text, empty when the
  // selected row holds none.
  std::string copy_text() const;
  // BitBtn7 "打开药品编辑器": runs the reagent editor, then reloads the
  // reagent library from its file.
  void open_reagent_editor(const std::function<void()>& show_reagent_editor);

  // The first library equation other than `skip` that the grids repeat;
  // -1 when none.
  int find_chong_fu(int skip) const;

  const std::vector<Row>& rows() const { return rows_; }
  int selected_row() const { return selected_row_; }
  ListMode list_mode() const { return list_mode_; }
  Fields& fields() { return fields_; }
  const Fields& fields() const { return fields_; }
  Field focus() const { return focus_; }

 private:
  void fill(const std::vector<int>& indices, bool at_least_two);
  void show_equation(int index);
  int selected_index() const;
  bool refuse(std::string_view text, Field field);
  bool check_side(const std::array<Term, kGridRows>& side, bool reactants, bool for_modify);
  bool check_fields(bool for_modify);
  lab::FANGCHENGSHI equation_from_fields(lab::FANGCHENGSHI base) const;
  bool grid_names_in(const std::array<Term, kGridRows>& side, const std::array<std::string, 10>& names,
                     int count) const;
  void merge_with_file(const std::filesystem::path& path);

  lab::Lab& lab_;
  // The entries as they were when the editor opened (or last saved): what
  // another editor's save is told apart from.
  std::optional<std::vector<lab::FANGCHENGSHI>> base_;
  platform::MessageBoxes& messages_;
  std::vector<Row> rows_;
  int selected_row_ = 0;
  ListMode list_mode_ = ListMode::All;
  bool select_refresh_ = true;
  Fields fields_;
  Field focus_ = Field::None;
};

}  // namespace editor
