#pragma once
// The reagent library editor (TForm_yp_edit, "药品编辑器") without its
// window: the grid rows, the four edit fields and the colour swatch, and
// every button's command over the lab's reagent library.
//
// Commands change the library at once; vessels, the copy buffer and the
// water entry are re-bound by full name after each change, so a renamed
// entry stays in the vessels that hold it and a deleted one lives on there
// as a detached copy.

#include <optional>
#include <string>
#include <vector>

#include "lab/model/lab.h"
#include "platform/message_box.h"
#include "platform/result.h"

namespace editor {

class ReagentLibraryEditor {
 public:
  // The radio buttons RadioButton1..RadioButton6.
  enum class Filter { All, Solid, Liquid, Gas, Dissolved, Ion };
  // The field a failed check puts the focus on.
  enum class Field { None, Name, MolarMass, Valence, Solubility };

  // Colour 0 is what the engine takes for a colourless reagent: a new entry
  // starts with it (white would whiten its solutions).
  static constexpr int kColourless = 0;
  // The swatch's text: "无色" for the colourless colour, else nothing.
  static std::string colour_caption(int color);
  // The colour stored for a colour picked in the colour dialog: black is
  // stored as the nearest colour that is not the colourless 0.
  static int colour_from_choice(int color);

  struct Row {
    int index = 0;           // library index of the entry shown
    std::string cells[6];    // 序号, 药品名称, 分子量, 化合价, 20℃时溶解度, 颜色值
  };
  struct Fields {
    std::string name;        // Edit1
    std::string molar_mass;  // Edit2
    std::string valence;     // Edit3
    std::string solubility;  // Edit4
    int color = kColourless;  // Shape1, 0x00BBGGRR
  };

  static constexpr const char* kHeaders[6] = {"序号", "药品名称", "分子量", "化合价", "20℃时溶解度", "颜色值"};

  ReagentLibraryEditor(lab::Lab& lab, platform::MessageBoxes& messages);

  // The dialog is shown: all entries listed, row 1 selected.
  void open();
  void set_filter(Filter filter);
  // Selects grid row `row` (1-based) and copies it into the fields.
  void select_row(int row);
  // SpeedButton1: empty fields, colourless swatch.
  void clear_fields();
  // BitBtn7 "名称查询".
  void search();
  // BitBtn4 "添加", BitBtn5 "修改", BitBtn6 "删除", BitBtn8 "按字母排序".
  bool add();
  bool modify();
  bool remove();
  void sort();
  // BitBtn1 "保存": writes the library file, then "保存完成。".
  platform::Status save_with_notice();
  // save_allyp: the name check on every entry, then the file
  // "\res\allyp.txt" under the data folder.
  platform::Status save_allyp();

  // Index of the first entry whose full name and `text` agree over the
  // shorter length, letters compared without case; -1 when none.
  int find_yp_prefix(const std::string& text) const;

  const std::vector<Row>& rows() const { return rows_; }
  int selected_row() const { return selected_row_; }  // 0: none
  Filter filter() const { return filter_; }
  Fields& fields() { return fields_; }
  const Fields& fields() const { return fields_; }
  // Where the last failed check wants the focus.
  Field focus() const { return focus_; }

 private:
  void refill();
  bool passes(const lab::YAOPIN& entry) const;
  bool check_fields(bool for_add, const std::string& old_name);
  bool refuse(std::string_view text, Field field);
  void after_change();
  lab::YAOPIN entry_from_fields(lab::YAOPIN base) const;
  bool append_from_fields();
  void merge_with_file(const std::filesystem::path& path);

  lab::Lab& lab_;
  // The entries as they were when the editor opened (or last saved): what
  // another editor's save is told apart from.
  std::optional<std::vector<lab::YAOPIN>> base_;
  platform::MessageBoxes& messages_;
  std::vector<Row> rows_;
  int selected_row_ = 0;
  Filter filter_ = Filter::All;
  Fields fields_;
  Field focus_ = Field::None;
};

// The name check run by add and by every save: trailing blanks cut after
// the closing ")"; state, state word and density from the suffix; the two
// constants set. A name that does not end in ")" is reported with
// "药品名称输入错误" and kept as it was. False when it was reported.
bool check_reagent_name(lab::YAOPIN& entry, platform::MessageBoxes& messages);

}  // namespace editor
