#include "editor/dialogs/program_editor_model.h"

#include <algorithm>

#include "editor/dialogs/variable_editor_model.h"
#include "lab/model/lab.h"
#include "lab/model/text_fields.h"

namespace editor {

std::string program_editor_caption(int index, std::string_view suffix) {
  std::string caption(kProgramEditorTitle);
  caption += index == 0 ? kClockEventSuffix : kButtonEventSuffix;
  caption += suffix;
  return caption;
}

std::vector<ProgramGridRow> program_variable_grid(const lab::Lab& lab) {
  std::vector<ProgramGridRow> rows(1);
  for (std::size_t c = 0; c < 6; ++c) rows[0][c] = kProgramGridHeader[c];
  for (int k = 0; k < lab.allbl.count && k < lab::kMaxVariables; ++k) {
    const lab::Variable& v = lab.allbl.bl[static_cast<std::size_t>(k)];
    rows.push_back({std::to_string(k), v.name, v.note, shown_variable_value(lab, k, VariableValue::current),
                    std::to_string(v.saved_ints[1]), std::to_string(v.saved_ints[2])});
  }
  return rows;
}

std::vector<std::string> program_lines(const lab::Lab& lab, int index) {
  if (index < 0 || index >= lab::kMaxPrograms) return {};
  const lab::Program& p = lab.allcx.cx[static_cast<std::size_t>(index)];
  const int n = std::min(p.line_count, lab::kMaxProgramLines);
  return {p.lines.begin(), p.lines.begin() + std::max(0, n)};
}

std::optional<std::string> store_program(lab::Lab& lab, int index, const std::vector<std::string>& lines) {
  if (index < 0 || index >= lab::kMaxPrograms) return std::string(kProgramTooLong);
  if (lines.size() > static_cast<std::size_t>(lab::kMaxProgramLines)) return std::string(kProgramTooLong);
  for (const std::string& line : lines)
    if (auto refused = lab::text_too_long(lab::TextField::program_line, line)) return refused;
  lab::Program& p = lab.allcx.cx[static_cast<std::size_t>(index)];
  for (std::size_t i = 0; i < lines.size(); ++i) p.lines[i] = lines[i];
  p.line_count = static_cast<int>(lines.size());
  return std::nullopt;
}

}  // namespace editor
