/*
 * Runs every command of the equation library editor over the lab's equation library (lab_.allfcs).
 * list, search and fill rebuild rows_, whose rows hold a 1-based number, the list text and the
 * library index as text; select_row and selected_index map a row back to an entry, and
 * show_equation copies that entry into fields_. add and modify validate fields_ through
 * check_fields before equation_from_fields writes an entry, and refuse records which control gets
 * focus. save_allfcs normalises and renumbers the entries, merges in another editor's saved
 * changes against the base_ snapshot taken by open(), and writes the file.
 */
#include "editor/libraries/equation_library_editor.h"

#include <algorithm>
#include <cstddef>

#include "editor/libraries/library_merge.h"
#include "editor/libraries/library_texts.h"
#include "editor/libraries/name_order.h"
#include "lab/model/equation_text.h"
#include "lab/model/kinds.h"
#include "lab/model/text_fields.h"
#include "platform/folders.h"
#include "platform/number_text.h"

namespace editor {

using platform::format_real;
using Terms = std::array<EquationLibraryEditor::Term, EquationLibraryEditor::kGridRows>;

namespace {

// Compared with the state part of each reagent name; any term carrying it makes save_allfcs mark
// the whole equation ionic.
constexpr std::string_view kIonSuffix = "(离子)";
constexpr std::string_view kReversible = "可逆";
constexpr std::string_view kIonic = "离子";

// Turns an int index into a container index; callers pass only non-negative values.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The grid rows that make up a side: from the top to the first row whose
// coefficient cell is empty.
int side_length(const Terms& side) {
  // For example, coefficient cells "2", "1", "", "3" give 2: rows after the first empty
  // coefficient are ignored.
  int n = 0;
  while (n < EquationLibraryEditor::kGridRows && !side[at(n)].coef.empty()) ++n;
  return n;
}

// The search query of a side: from the top to the first row with an empty cell.
int query_length(const Terms& side) {
  // Stricter than side_length because a row also needs a name: a top row with coefficient "1" and
  // no name gives 0, and an empty query matches every equation.
  int n = 0;
  while (n < EquationLibraryEditor::kGridRows && !side[at(n)].coef.empty() && !side[at(n)].name.empty()) ++n;
  return n;
}

bool has_ion(const lab::FANGCHENGSHI& e) {
  for (int i = 0; i < e.nr; ++i)
    if (lab::get_yp_state(e.reactants[at(i)]) == kIonSuffix) return true;
  for (int i = 0; i < e.np; ++i)
    if (lab::get_yp_state(e.products[at(i)]) == kIonSuffix) return true;
  return false;
}

// Looks only at the first `count` names, since slots past nr or np may hold leftovers.
bool holds(const std::array<std::string, 10>& names, int count, const std::string& name) {
  return std::find(names.begin(), names.begin() + count, name) != names.begin() + count;
}

// Messages for one side of the grid; only the reactant side words its below-one message
// differently for modify and for add.
struct SideTexts {
  const char* not_integer;
  const char* below_one_add;
  const char* below_one_modify;
  const char* no_name;
};

constexpr SideTexts kReactantTexts{"反应物的系数必须是整数，请检查输入是否正确。", "反应系数必须大于零。",
                                   "反应物系数必须大于零。", "请输入对应的反应物。"};
constexpr SideTexts kProductTexts{"生成物的系数必须是整数，请检查输入是否正确。", "生成物系数必须大于零。",
                                  "生成物系数必须大于零。", "请输入对应的生成物。"};

}  // namespace

// Keeps references only; rows_ stays empty until open() lists the library.
EquationLibraryEditor::EquationLibraryEditor(lab::Lab& lab, platform::MessageBoxes& messages)
    : lab_(lab), messages_(messages) {}

namespace {

std::vector<lab::FANGCHENGSHI> entries_of(const lab::EquationLibrary& library) {
  std::vector<lab::FANGCHENGSHI> entries;
  // The max keeps a negative count from becoming a huge reserve.
  entries.reserve(static_cast<std::size_t>(std::max(library.count(), 0)));
  for (int i = 0; i < library.count(); ++i) entries.push_back(library[i]);
  return entries;
}

// Two equations that would be stored alike wherever they stand (the id is
// renumbered by place at every save).
bool same_equation(lab::FANGCHENGSHI a, lab::FANGCHENGSHI b) {
  // Clearing the ids makes two entries that differ only by position compare equal, and comparing
  // written text compares every stored field.
  a.id.clear();
  b.id.clear();
  lab::EquationLibrary one, other;
  one.append(a);
  other.append(b);
  return one.write() == other.write();
}

}  // namespace

void EquationLibraryEditor::open() {
  // The snapshot must come before any edit: merge_with_file does nothing without it.
  base_ = entries_of(lab_.allfcs);
  select_refresh_ = true;
  list_mode_ = ListMode::All;
  selected_row_ = 0;
  list(ListMode::All);
  select_row(1);
}

void EquationLibraryEditor::fill(const std::vector<int>& indices, bool at_least_two) {
  // The index text is what selected_index parses back, so a row keeps pointing at its entry in
  // filtered or searched lists.
  rows_.clear();
  for (std::size_t k = 0; k < indices.size(); ++k) {
    const int i = indices[k];
    rows_.push_back({std::to_string(k + 1), lab::equation_list_text(lab_.allfcs[i]), std::to_string(i)});
  }
  // A search that finds nothing still leaves one blank row; its empty index makes selected_index
  // return -1.
  if (at_least_two && rows_.empty()) rows_.push_back({});
  // Keeps the selection inside the new rows: row 5 of a list cut to 3 rows becomes 3, and an empty
  // list gives 0.
  selected_row_ = std::clamp(selected_row_, rows_.empty() ? 0 : 1, static_cast<int>(rows_.size()));
}

void EquationLibraryEditor::list(ListMode mode) {
  list_mode_ = mode;
  std::vector<int> indices;
  for (int i = 0; i < lab_.allfcs.count(); ++i) {
    const lab::FANGCHENGSHI& e = lab_.allfcs[i];
    if (mode == ListMode::Ionic && e.type != kIonic) continue;
    if (mode == ListMode::Reversible && e.mode != kReversible) continue;
    indices.push_back(i);
  }
  fill(indices, false);
  // Only the full list re-shows the selected equation; the filtered lists leave the fields as they
  // were.
  if (mode == ListMode::All) select_row(selected_row_);
}

void EquationLibraryEditor::select_row(int row) {
  // Rows outside 1..size are ignored and the current selection stays.
  if (row < 1 || row > static_cast<int>(rows_.size())) return;
  selected_row_ = row;
  // While this flag is off, only the selection moves and the grids keep what the user typed.
  if (!select_refresh_) return;
  // Clearing first leaves the grid rows past nr and np empty, so side_length stops at the shown
  // terms.
  fields_ = Fields{};
  const int index = selected_index();
  // A blank row, or a stale index, leaves the fields cleared.
  if (row > lab_.allfcs.count() || index < 0) return;
  show_equation(index);
}

int EquationLibraryEditor::selected_index() const {
  if (selected_row_ < 1 || selected_row_ > static_cast<int>(rows_.size())) return -1;
  // Rechecked against count because an index stored in a row can outlive an erase.
  auto index = platform::parse_int(rows_[at(selected_row_ - 1)].index);
  if (!index || *index < 0 || *index >= lab_.allfcs.count()) return -1;
  return *index;
}

void EquationLibraryEditor::show_equation(int index) {
  const lab::FANGCHENGSHI& e = lab_.allfcs[index];
  for (int i = 0; i < e.nr; ++i) fields_.reactants[at(i)] = {std::to_string(e.rcoef[at(i)]), e.reactants[at(i)]};
  for (int i = 0; i < e.np; ++i) fields_.products[at(i)] = {std::to_string(e.pcoef[at(i)]), e.products[at(i)]};
  fields_.condition = e.condition;
  fields_.rate = format_real(e.rate);
  fields_.heat = format_real(e.heat);
  fields_.mode = e.mode;
  fields_.equilibrium = format_real(e.equilibrium);
  fields_.type = e.type;
}

bool EquationLibraryEditor::grid_names_in(const Terms& side, const std::array<std::string, 10>& names,
                                          int count) const {
  // Only names count, not their order or coefficients: query names A and B match reactants B, C,
  // A.
  const int n = query_length(side);
  for (int r = 0; r < n; ++r)
    if (!holds(names, count, side[at(r)].name)) return false;
  return true;
}

void EquationLibraryEditor::search(Search what) {
  list_mode_ = ListMode::All;
  select_refresh_ = false;
  std::vector<int> matches;
  for (int i = 0; i < lab_.allfcs.count(); ++i) {
    const lab::FANGCHENGSHI& e = lab_.allfcs[i];
    const bool reactants_match = grid_names_in(fields_.reactants, e.reactants, e.nr);
    const bool products_match = grid_names_in(fields_.products, e.products, e.np);
    // Both needs a match on each side of the same equation.
    const bool match = what == Search::Reactants ? reactants_match
                       : what == Search::Products ? products_match
                                                  : reactants_match && products_match;
    if (match) matches.push_back(i);
  }
  fill(matches, true);
  if (matches.empty()) {
    constexpr const char* kNone[] = {"方程式库中没有查找到此反应物的相关方程式。", "方程式库中没有查找到此生成物的相关方程式。",
                                     "方程式库中没有查找到相关的方程式。"};
    // The messages follow the order of Search: Reactants, Products, Both.
    messages_.notice(kNone[static_cast<int>(what)]);
  }
  select_refresh_ = true;
}

// Returns false so that a check can end with `return refuse(...)`; the first failing check sets
// the message and the focus.
bool EquationLibraryEditor::refuse(std::string_view text, Field field) {
  messages_.notice(std::string(text));
  focus_ = field;
  return false;
}

// Each used row is checked in turn: an integer coefficient, at least 1, a name, and a name the
// lab's reagent library knows. A coefficient "1.5" stops at the integer check.
bool EquationLibraryEditor::check_side(const Terms& side, bool reactants, bool for_modify) {
  const SideTexts& texts = reactants ? kReactantTexts : kProductTexts;
  const Field field = reactants ? Field::Reactants : Field::Products;
  const int n = side_length(side);
  for (int r = 0; r < n; ++r) {
    const Term& term = side[at(r)];
    auto coef = platform::parse_int(term.coef);
    if (!coef) return refuse(texts.not_integer, field);
    if (*coef < 1) return refuse(for_modify ? texts.below_one_modify : texts.below_one_add, field);
    if (term.name.empty()) return refuse(texts.no_name, field);
    if (lab_.find_yp(term.name) < 0) return refuse("您输入的药品名称不存在，请检查输入是否正确。", field);
  }
  return true;
}

bool EquationLibraryEditor::check_fields(bool for_modify) {
  // Reset so that a passing check leaves no focus behind.
  focus_ = Field::None;
  if (!check_side(fields_.reactants, true, for_modify)) return false;
  if (!check_side(fields_.products, false, for_modify)) return false;
  // A vessel's document takes conditions of at most this length: a longer
  // one would be saved with the vessel and refused when the document opens.
  if (auto refused = lab::text_too_long(lab::TextField::condition, fields_.condition))
    return refuse(*refused, Field::Condition);
  if (fields_.rate.empty()) return refuse("请输入反应速度。", Field::Rate);
  auto rate = platform::parse_real(fields_.rate);
  if (!rate) return refuse("反应速度必须是大于零的实数，请重新输入。", Field::Rate);
  // Written as !(x > 0), so a NaN rate is refused too.
  if (!(*rate > 0)) return refuse("反应速度必须大于零，请重新输入。", Field::Rate);
  // The heat field is hidden: left empty it counts as no heat.
  if (!fields_.heat.empty() && !platform::parse_real(fields_.heat))
    return refuse("反应热必须是个实数，请重新输入。", Field::Heat);
  if (fields_.equilibrium.empty()) return refuse("请输入反应平衡度。", Field::Equilibrium);
  auto degree = platform::parse_real(fields_.equilibrium);
  // The bounds 0 and 100 are both accepted.
  if (!degree || *degree < 0 || *degree > 100)
    return refuse("反应平衡度是[0,100]之间的实数，请重新输入。", Field::Equilibrium);
  if (fields_.mode.empty()) return refuse("请输入平衡方式。", Field::Mode);
  if (fields_.type.empty()) return refuse("请输入方程式类型。", Field::Type);
  return true;
}

// One side repeats an entry when the name matches between the entry's names and the first `count`
// grid rows reach the entry's term count. Reactants A, B against grid rows B, A give 2 == nr.
// Coefficients are ignored.
int EquationLibraryEditor::find_chong_fu(int skip) const {
  for (int i = 0; i < lab_.allfcs.count(); ++i) {
    if (i == skip) continue;
    const lab::FANGCHENGSHI& e = lab_.allfcs[i];
    auto pairs = [](const std::array<std::string, 10>& names, int count, const Terms& side) {
      int equal = 0;
      for (int k = 0; k < count; ++k)
        for (int r = 0; r < count; ++r)
          if (names[at(k)] == side[at(r)].name) ++equal;
      return equal;
    };
    if (pairs(e.reactants, e.nr, fields_.reactants) == e.nr && pairs(e.products, e.np, fields_.products) == e.np)
      return i;
  }
  return -1;
}

// Dereferences the parse results without checking, so it must run only after check_fields has
// passed. The base keeps members the fields don't cover, such as the id.
lab::FANGCHENGSHI EquationLibraryEditor::equation_from_fields(lab::FANGCHENGSHI base) const {
  base.nr = 0;
  base.np = 0;
  for (int r = 0; r < side_length(fields_.reactants); ++r)
    base.add_reactant(fields_.reactants[at(r)].name, *platform::parse_int(fields_.reactants[at(r)].coef));
  for (int r = 0; r < side_length(fields_.products); ++r)
    base.add_product(fields_.products[at(r)].name, *platform::parse_int(fields_.products[at(r)].coef));
  base.condition = fields_.condition;
  base.rate = *platform::parse_real(fields_.rate);
  // An empty hidden heat field becomes 0.
  base.heat = platform::parse_real(fields_.heat).value_or(0);
  base.mode = fields_.mode;
  base.equilibrium = *platform::parse_real(fields_.equilibrium);
  base.type = fields_.type;
  return base;
}

bool EquationLibraryEditor::add() {
  if (!check_fields(false)) return false;
  if (lab_.allfcs.count() >= lab::kLibraryCapacity) return refuse(libtext::kEquationLibraryFull, Field::None);
  if (find_chong_fu(-1) >= 0 &&
      messages_.show("您输入的方程式可能与方程式库中的方程式重复，是否确定添加？", "提示", platform::Buttons::OkCancel) !=
          platform::Answer::Ok)
    return false;
  // A default base leaves the id empty until save_allfcs renumbers.
  lab_.allfcs.append(equation_from_fields({}));
  list(ListMode::All);
  // In the full list the new entry is the last row.
  select_row(static_cast<int>(rows_.size()));
  messages_.notice("添加完成。");
  return true;
}

bool EquationLibraryEditor::modify() {
  const int index = selected_index();
  if (index < 0) return refuse("请先在列表中选择一个方程式。", Field::None);
  if (!check_fields(true)) return false;
  if (find_chong_fu(index) >= 0 &&
      messages_.show("您输入的方程式可能与方程式库中的方程式重复，是否确定修改？", "提示", platform::Buttons::OkCancel) !=
          platform::Answer::Ok)
    return false;
  // Kept before relisting so the same row can be selected again in the current mode; if the edit
  // drops the entry from a filtered list, select_row ignores a row that no longer exists.
  const int row = selected_row_;
  lab_.allfcs.set_entry(index, equation_from_fields(lab_.allfcs[index]));
  list(list_mode_);
  select_row(row);
  messages_.notice("修改完成。");
  return true;
}

// Asks for confirmation before checking the selection, so a blank row is still prompted for and
// then refused without a message.
bool EquationLibraryEditor::remove() {
  if (messages_.show("您确定要删除这个方程式吗?", "提示", platform::Buttons::OkCancel) != platform::Answer::Ok)
    return false;
  const int index = selected_index();
  if (index < 0) return false;
  lab_.allfcs.erase(index);
  // In the full list index i sits on row i + 1, so the next equation takes the deleted one's row;
  // deleting index 4 of 5 gives min(5, 4) = 4, and an empty library gives 0, which select_row
  // ignores.
  selected_row_ = std::min(index + 1, lab_.allfcs.count());
  list(ListMode::All);
  select_row(selected_row_);
  messages_.notice("删除完成。");
  return true;
}

void EquationLibraryEditor::sort() {
  const int n = lab_.allfcs.count();
  std::vector<std::string> keys;
  keys.reserve(at(n));
  for (int i = 0; i < n; ++i) keys.push_back(lab_.allfcs[i].nr > 0 ? lab_.allfcs[i].reactants[0] : std::string());
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      // Compares each pair with compare_names on the first reactants and swaps the keys with the
      // entries so they stay aligned; an equation with no reactants sorts by an empty key.
      if (compare_names(keys[at(i)], keys[at(j)]) > 0) {
        lab_.allfcs.swap_entries(i, j);
        std::swap(keys[at(i)], keys[at(j)]);
      }
    }
  }
  selected_row_ = 1;
  list(ListMode::All);
  select_row(1);
  messages_.notice("排序完成。");
}

platform::Status EquationLibraryEditor::save_allfcs() {
  for (int j = 0; j < lab_.allfcs.count(); ++j) {
    lab::FANGCHENGSHI e = lab_.allfcs[j];
    // Any mode other than reversible is stored as one-way, and any type other than ionic or
    // extended as ordinary; an ion-state term then overrides the type.
    if (e.mode != kReversible) e.mode = "单向";
    if (e.type != kIonic && e.type != "扩展") e.type = "普通";
    if (has_ion(e)) e.type = std::string(kIonic);
    e.id = "方程式" + std::to_string(j);
    lab_.allfcs.set_entry(j, e);
  }
  const std::filesystem::path path = platform::data_path(lab_.app_path, "\\res\\allfcs.txt");
  // Merges before writing, so changes from another editor's save are kept rather than overwritten.
  merge_with_file(path);
  auto status = lab_.allfcs.save(path);
  if (!status) messages_.notice(status.error());
  // The snapshot moves forward only on a successful save; after a failure the next merge still
  // compares against the older base.
  if (status) base_ = entries_of(lab_.allfcs);
  return status;
}

// Another editor saved the library since this one opened: its changes are
// taken in where this editor left the equations alone.
void EquationLibraryEditor::merge_with_file(const std::filesystem::path& path) {
  lab::EquationLibrary disk;
  // With no snapshot, no file, or a file that doesn't load, the entries in memory are written as
  // they are.
  if (!base_ || !std::filesystem::exists(path) || !disk.load(path)) return;
  int taken = 0;
  // Three-way merge of the snapshot, this editor's entries and the file's, with plain text and
  // same_equation as the helpers it compares by; `taken` counts what came from the file.
  const std::vector<lab::FANGCHENGSHI> merged =
      merge_library_entries(*base_, entries_of(lab_.allfcs), entries_of(disk), lab::equation_plain_text,
                            same_equation, taken);
  // Nothing taken from the file leaves the library and the list untouched.
  if (taken == 0) return;
  lab_.allfcs.clear();
  for (std::size_t j = 0; j < merged.size(); ++j) {
    lab::FANGCHENGSHI e = merged[j];
    // The merge can move entries, so ids are renumbered by their new position.
    e.id = "方程式" + std::to_string(j);
    lab_.allfcs.append(e);
  }
  list(list_mode_);
  messages_.notice(std::string(libtext::kMergedEquations) + std::to_string(taken) + std::string(libtext::kMergedChangesEnd));
}

platform::Status EquationLibraryEditor::save_with_report() {
  // Undefined names are reported once per occurrence but never block the save.
  for (int j = 0; j < lab_.allfcs.count(); ++j) {
    const lab::FANGCHENGSHI& e = lab_.allfcs[j];
    auto report = [this](const std::string& name) {
      if (lab_.find_yp(name) < 0) messages_.notice("方程式中存在没有定义的药品名称: " + name);
    };
    for (int i = 0; i < e.nr; ++i) report(e.reactants[at(i)]);
    for (int i = 0; i < e.np; ++i) report(e.products[at(i)]);
  }
  auto status = save_allfcs();
  if (status) messages_.notice("保存完成。");
  return status;
}

std::string EquationLibraryEditor::copy_text() const {
  const int index = selected_index();
  // A blank or missing selection gives an empty string.
  return index < 0 ? std::string() : lab::equation_plain_text(lab_.allfcs[index]);
}

void EquationLibraryEditor::open_reagent_editor(const std::function<void()>& show_reagent_editor) {
  // The callback runs to completion before the reagent library is reloaded, so edits saved there
  // reach the lab.
  show_reagent_editor();
  // A library that no longer reads has said why; the lab keeps what it had.
  (void)lab_.load_allyp(platform::data_path(lab_.app_path, "\\res\\allyp.txt"));
}

}  // namespace editor
