#include "editor/dialogs/variable_editor_model.h"

#include "lab/model/lab.h"
#include "lab/model/text_fields.h"
#include "platform/number_text.h"

namespace editor {
namespace {

bool name_char(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool is_number(const std::string& text) { return !text.empty() && platform::parse_real(text).has_value(); }

// The first of the typed texts longer than the document holds.
std::optional<VariableRefusal> too_long(const std::string& name, const std::string& value, const std::string& note) {
  const std::pair<lab::TextField, VariableRefusal::Field> fields[] = {{lab::TextField::variable_name, VariableRefusal::name},
                                                                      {lab::TextField::variable_value, VariableRefusal::value},
                                                                      {lab::TextField::variable_note, VariableRefusal::note}};
  const std::string* texts[] = {&name, &value, &note};
  for (std::size_t i = 0; i < 3; ++i)
    if (auto refused = lab::text_too_long(fields[i].first, *texts[i])) return VariableRefusal{*refused, fields[i].second};
  return std::nullopt;
}

std::string rename_references(std::string line, const std::string& old_ref, const std::string& new_ref) {
  for (std::size_t at = line.find(old_ref); at != std::string::npos; at = line.find(old_ref, at + new_ref.size()))
    line.replace(at, old_ref.size(), new_ref);
  return line;
}

// Programs 0..count-1 and the annotations' references follow a rename:
// visit(line, renamed line, its field) for each of their lines.
template <class AnyLab, class Visit>
void visit_renamed_lines(AnyLab& lab, const std::string& from, const std::string& to, Visit visit) {
  for (int p = 0; p < lab.allcx.count && p < lab::kMaxPrograms; ++p) {
    auto& program = lab.allcx.cx[static_cast<std::size_t>(p)];
    for (int i = 0; i < program.line_count && i < lab::kMaxProgramLines; ++i) {
      auto& line = program.lines[static_cast<std::size_t>(i)];
      visit(line, rename_identifier(line, from, to), lab::TextField::program_line);
    }
  }
  const std::string old_ref = "{" + from + "}";
  const std::string new_ref = "{" + to + "}";
  for (auto& a : lab.allzhushi)
    for (auto& line : a.lines) visit(line, rename_references(line, old_ref, new_ref), lab::TextField::annotation_line);
}

void rename_in_programs_and_annotations(lab::Lab& lab, const std::string& from, const std::string& to) {
  visit_renamed_lines(lab, from, to, [](std::string& line, std::string renamed, lab::TextField) { line = std::move(renamed); });
}

// A longer name may make a line that uses it longer than the document holds.
std::optional<std::string> rename_too_long(const lab::Lab& lab, const std::string& from, const std::string& to) {
  std::optional<std::string> refused;
  visit_renamed_lines(lab, from, to, [&refused](const std::string&, const std::string& renamed, lab::TextField field) {
    if (!refused) refused = lab::text_too_long(field, renamed);
  });
  return refused;
}

}  // namespace

std::string rename_identifier(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const bool starts = text.compare(i, from.size(), from) == 0;
    const bool left_free = i == 0 || !name_char(text[i - 1]);
    const std::size_t end = i + from.size();
    const bool right_free = end >= text.size() || !name_char(text[end]);
    if (starts && left_free && right_free) {
      out += to;
      i = end;
    } else {
      out += text[i++];
    }
  }
  return out;
}

namespace {

bool bound_to_an_amount(const lab::Lab& lab, const std::string& name) {
  if (name.empty()) return false;
  for (const lab::RONGQI& rq : lab.allrq)
    for (int k = 0; k < rq.yp_count && k < lab::kMaxSubstances; ++k)
      if (rq.mol_bl[static_cast<std::size_t>(k)] == name || rq.mass_bl[static_cast<std::size_t>(k)] == name)
        return true;
  return false;
}

}  // namespace

std::string shown_variable_value(const lab::Lab& lab, int k, VariableValue which) {
  if (k < 0 || k >= lab.allbl.count || k >= lab::kMaxVariables) return {};
  const lab::Variable& v = lab.allbl.bl[static_cast<std::size_t>(k)];
  const bool current = which == VariableValue::current;
  const std::string& text = current ? v.value : v.init_value;
  const bool computed = k == 0 || bound_to_an_amount(lab, v.name) || (current && v.value != v.init_value);
  const std::optional<double> value = platform::parse_real(text);
  if (!computed || !value) return text;
  return platform::format_real(*value, kShownComputedDigits);
}

std::vector<VariableRow> variable_grid(const lab::Lab& lab) {
  std::vector<VariableRow> rows(1);
  for (std::size_t c = 0; c < 6; ++c) rows[0][c] = kVariableGridHeader[c];
  for (int k = 0; k < lab.allbl.count && k < lab::kMaxVariables; ++k) {
    const lab::Variable& v = lab.allbl.bl[static_cast<std::size_t>(k)];
    rows.push_back({std::to_string(k), v.name, shown_variable_value(lab, k, VariableValue::initial), v.note,
                    std::to_string(v.saved_ints[1]), std::to_string(v.saved_ints[2])});
  }
  return rows;
}

bool variable_row_editable(const lab::Lab& lab, int row) { return row >= 2 && row <= lab.allbl.count; }

std::optional<VariableRefusal> add_variable(lab::Lab& lab, const std::string& name, const std::string& value,
                                            const std::string& note) {
  if (name.empty()) return VariableRefusal{std::string(kEnterName), VariableRefusal::name};
  if (!is_number(value)) return VariableRefusal{std::string(kBadValue), VariableRefusal::value};
  if (auto refused = too_long(name, value, note)) return refused;
  if (lab.allbl.find_bl(name) >= 0) return VariableRefusal{std::string(kNameTakenOnAdd), VariableRefusal::name};
  lab::Variable v;
  v.name = name;
  v.note = note;
  v.value = value;
  v.init_value = value;
  if (!lab.allbl.add_bl(v)) return VariableRefusal{std::string(kVariablesFull), VariableRefusal::name};
  return std::nullopt;
}

std::optional<VariableRefusal> modify_variable(lab::Lab& lab, int row, const std::string& name,
                                               const std::string& value, const std::string& note) {
  if (!variable_row_editable(lab, row)) return std::nullopt;
  const int index = row - 1;
  if (name.empty()) return VariableRefusal{std::string(kEnterName), VariableRefusal::name};
  if (value.empty()) return VariableRefusal{std::string(kEnterValue), VariableRefusal::value};
  // The readers of values take them as numbers: text that is none is
  // refused as Add refuses it.
  if (!is_number(value)) return VariableRefusal{std::string(kBadValue), VariableRefusal::value};
  if (auto refused = too_long(name, value, note)) return refused;
  for (int k = 0; k < lab.allbl.count; ++k) {
    if (k != index && lab.allbl.bl[static_cast<std::size_t>(k)].name == name)
      return VariableRefusal{std::string(kNameTakenOnModify), VariableRefusal::name};
  }
  lab::Variable& v = lab.allbl.bl[static_cast<std::size_t>(index)];
  const std::string old_name = v.name;
  if (old_name != name)
    if (auto refused = rename_too_long(lab, old_name, name)) return VariableRefusal{*refused, VariableRefusal::name};
  v.init_value = value;
  v.value = value;
  v.name = name;
  v.note = note;
  lab.rename_bl_in_fun_graph(old_name, name, 1);
  if (old_name != name) rename_in_programs_and_annotations(lab, old_name, name);
  return std::nullopt;
}

bool delete_variable(lab::Lab& lab, int row) {
  if (!variable_row_editable(lab, row)) return false;
  const std::string name = lab.allbl.bl[static_cast<std::size_t>(row - 1)].name;
  lab.allbl.delete_bl(row - 1);
  lab.rename_bl_in_fun_graph(name, "", 1);
  return true;
}

}  // namespace editor
