#pragma once
// What the variable editor BlForm does, without widgets: the grid of the
// lab's variables and Add, Modify and Delete straight on the variable table.
// A rename or a deletion is carried into the curve objects' bindings and the
// vessels' reagent bindings at once; a rename also into the event programs
// and the annotations' "{name}" references, so nothing that used the
// variable loses it.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lab {
class Lab;
}

namespace editor {

inline constexpr std::string_view kEnterName = "请输入名称";
inline constexpr std::string_view kBadValue = "输入的值有误,请检查";
inline constexpr std::string_view kEnterValue = "请输入值";
inline constexpr std::string_view kNameTakenOnAdd = "已经有此名称的变量,请用另外一个名称。";
inline constexpr std::string_view kNameTakenOnModify = "已经有此名称的变量,请用另外一个名称";
inline constexpr std::string_view kVariablesFull = "变量已经有300个，不能再添加。";

// A refused Add or Modify: the message and the field that takes the focus.
struct VariableRefusal {
  enum Field { name, value, note };
  std::string message;
  Field field = name;
};

// Grid row r (from 1) shows variable r - 1; row 0 is the header.
using VariableRow = std::array<std::string, 6>;
inline constexpr const char* kVariableGridHeader[] = {"编号", "名称", "初始值", "说明", "变量类型", "值类型"};
std::vector<VariableRow> variable_grid(const lab::Lab& lab);

// The current or the initial value of variable k as the grids show it.
// What the lab computes (the experiment time, the amounts bound to
// variables, a current value a program changed during the run) carries 15
// digits for the engine's sake: it is shown to the significant digits of
// the vessel dialog's amounts, so that 100 ml of water reads 100 g. A value
// as the user typed it is shown as typed.
inline constexpr int kShownComputedDigits = 4;
enum class VariableValue { current, initial };
std::string shown_variable_value(const lab::Lab& lab, int k, VariableValue which);

// Rows 0 (header) and 1 ("t") can be neither modified nor deleted.
bool variable_row_editable(const lab::Lab& lab, int row);

std::optional<VariableRefusal> add_variable(lab::Lab& lab, const std::string& name, const std::string& value,
                                            const std::string& note);
std::optional<VariableRefusal> modify_variable(lab::Lab& lab, int row, const std::string& name,
                                               const std::string& value, const std::string& note);
// False when the row is not editable.
bool delete_variable(lab::Lab& lab, int row);

// Replaces every whole occurrence of the name `from` by `to` in `text`: an
// occurrence counts when the characters on both sides cannot belong to a
// name (letters, digits, '_' and every non-ASCII character can).
std::string rename_identifier(std::string_view text, std::string_view from, std::string_view to);

}  // namespace editor
