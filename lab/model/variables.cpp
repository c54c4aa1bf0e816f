/*
 * Fixed-size variable and program tables with count-based append and shift-down removal; clearing
 * resets variable 0 to the time variable t.
 */
#include "lab/model/variables.h"

namespace lab {

void VariableTable::clear_bl() {
  for (auto& v : bl) {
    v.name.clear();
    v.note.clear();
    v.value = "0";
    v.init_value = "0";
  }
  bl[0].name = "t";
  bl[0].note = "时间变量";
  count = 1;
}

int VariableTable::find_bl(const std::string& name) const {
  for (int k = 0; k < count && k < kMaxVariables; ++k) {
    // An empty name ends the search even when count claims more entries.
    if (bl[k].name.empty()) return -1;
    if (bl[k].name == name) return k;
  }
  return -1;
}

void VariableTable::delete_bl(int k) {
  if (k < 0 || k >= count) return;
  // Copies every later slot down to the array's end, not just to count, so the last slot keeps its
  // old contents.
  for (int j = k; j < kMaxVariables - 1; ++j) bl[j] = bl[j + 1];
  --count;
}

bool VariableTable::add_bl(const Variable& v) {
  if (count >= kMaxVariables) return false;
  bl[count++] = v;
  return true;
}

void ProgramTable::clear_cx() {
  count = 1;
  for (auto& p : cx) p.line_count = 0;
  // Set after every line count is cleared.
  cx[0].saved_ints[0] = 3;
}

void ProgramTable::delete_cx(int k) {
  if (k < 0 || k >= count) return;
  for (int j = k; j < count - 1; ++j) cx[j] = cx[j + 1];
  --count;
}

int ProgramTable::add_cx() {
  if (count < 0 || count >= kMaxPrograms) return -1;
  Program& p = cx[static_cast<std::size_t>(count)];
  p.line_count = 0;
  // Only the line count and saved ints are reset; text from an earlier program stays in lines
  // beyond the count.
  p.saved_ints = {};
  return count++;
}

}  // namespace lab
