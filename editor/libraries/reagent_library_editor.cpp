/*
 * Carries out the reagent editor's commands directly on lab_.allyp. Each command checks the edit
 * fields, changes the library, then calls after_change. refill rebuilds the grid rows through the
 * current filter, and select_row copies a row back into the fields. Rows are selected by 1-based
 * number, while entries are found again by full name. Saving normalises every name, merges in what
 * another editor wrote since base_ was taken, writes the file and renews base_.
 */
#include "editor/libraries/reagent_library_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "editor/libraries/library_merge.h"
#include "editor/libraries/library_texts.h"
#include "editor/libraries/name_order.h"
#include "lab/model/kinds.h"
#include "platform/folders.h"
#include "platform/number_text.h"
#include "platform/text_codec.h"

namespace editor {

using platform::format_real;

namespace {

// Colour given to the fields when a row's colour cell is empty or not an integer.
constexpr int kWhite = 0xFFFFFF;

// Which entries each radio button shows.
constexpr int kFilterState[] = {lab::kNoState, lab::kSolid, lab::kLiquid, lab::kGas, lab::kDissolved, lab::kIon};

// Solids and liquids below 0.001, and gases below 0.00001, get a default density; the negated test
// also catches NaN. For example, a gas with density 0 becomes 0.0013. Dissolved entries and ions
// carry none.
void apply_density_rule(lab::YAOPIN& entry) {
  switch (entry.state) {
    case lab::kSolid:
    case lab::kLiquid:
      if (!(entry.density >= 0.001)) entry.density = 1.0;
      break;
    case lab::kGas:
      if (!(entry.density >= 0.00001)) entry.density = 0.0013;
      break;
    case lab::kDissolved:
    case lab::kIon:
      entry.density = 0;
      break;
    default:
      break;
  }
}

std::string trim_trailing_blanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string key_name_of(const std::string& name) {
  return lab::get_yp_formula(name) + lab::get_yp_state(name);
}

std::string upper_ascii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

bool check_reagent_name(lab::YAOPIN& entry, platform::MessageBoxes& messages) {
  bool good = true;
  std::string& name = entry.full_name;
  // Walks back from the end, skipping blanks; the first non-blank decides: a ')' cuts off the
  // blanks after it, anything else is reported.
  for (std::size_t i = name.size(); i-- > 1;) {
    if (name[i] == ' ') continue;
    if (name[i] == ')') {
      name.resize(i + 1);
    } else {
      messages.notice("药品名称输入错误");
      good = false;
    }
    break;
  }
  const std::string suffix = lab::get_yp_state(name);
  // Only a suffix that state_of_suffix recognises sets the state and the state word; otherwise
  // both stay as they were.
  if (int state = lab::state_of_suffix(suffix); state != lab::kNoState) {
    entry.state = state;
    entry.text_a = suffix.substr(1, suffix.size() - 2);  // the suffix inside its brackets
  }
  // Runs after the state is set, since the density defaults depend on it.
  apply_density_rule(entry);
  entry.value100 = 100;
  entry.value1000 = 1000;
  return good;
}

ReagentLibraryEditor::ReagentLibraryEditor(lab::Lab& lab, platform::MessageBoxes& messages)
    : lab_(lab), messages_(messages) {}

namespace {

std::vector<lab::YAOPIN> entries_of(const lab::ReagentLibrary& library) {
  std::vector<lab::YAOPIN> entries;
  // max keeps reserve from receiving a negative count.
  entries.reserve(static_cast<std::size_t>(std::max(library.count(), 0)));
  for (int i = 0; i < library.count(); ++i) entries.push_back(library[i]);
  return entries;
}

// Two entries that would be stored alike.
bool same_reagent(const lab::YAOPIN& a, const lab::YAOPIN& b) {
  // Compared through write(), so two entries are the same when their one-entry libraries write
  // identical lines, hidden fields included.
  lab::ReagentLibrary one, other;
  one.append(a);
  other.append(b);
  return one.write() == other.write();
}

}  // namespace

void ReagentLibraryEditor::open() {
  // Taken before any command can run, so a later save counts every difference from it as this
  // editor's own change.
  base_ = entries_of(lab_.allyp);
  filter_ = Filter::All;
  refill();
  // Fields and selection are reset first; with no rows they stay empty, otherwise select_row(1)
  // fills them.
  fields_ = Fields{};
  selected_row_ = 0;
  if (!rows_.empty()) select_row(1);
}

void ReagentLibraryEditor::set_filter(Filter filter) {
  filter_ = filter;
  refill();
}

bool ReagentLibraryEditor::passes(const lab::YAOPIN& entry) const {
  // Filter's enumerators line up with kFilterState, so the enum value indexes the state a button
  // shows.
  return filter_ == Filter::All || entry.state == kFilterState[static_cast<int>(filter_)];
}

void ReagentLibraryEditor::refill() {
  rows_.clear();
  for (int i = 0; i < lab_.allyp.count(); ++i) {
    const lab::YAOPIN& e = lab_.allyp[i];
    if (!passes(e)) continue;
    Row row;
    row.index = i;
    // Numbers count shown rows, not library indices: with the Gas filter and only entries 3 and 7
    // passing, they read 1 and 2.
    row.cells[0] = std::to_string(rows_.size() + 1);
    row.cells[1] = e.full_name;
    row.cells[2] = format_real(e.molar_mass);
    row.cells[3] = format_real(e.valence);
    row.cells[4] = format_real(e.solubility);
    row.cells[5] = std::to_string(e.color);
    rows_.push_back(std::move(row));
  }
  // Keeps the selection inside a shorter list; the row kept may now show a different entry.
  if (selected_row_ > static_cast<int>(rows_.size())) selected_row_ = static_cast<int>(rows_.size());
}

void ReagentLibraryEditor::select_row(int row) {
  if (row < 1 || row > static_cast<int>(rows_.size())) return;
  selected_row_ = row;
  const Row& r = rows_[static_cast<std::size_t>(row - 1)];
  fields_.name = r.cells[1];
  fields_.molar_mass = r.cells[2];
  fields_.valence = r.cells[3];
  fields_.solubility = r.cells[4];
  // The cell was written by std::to_string; an empty or unparsable cell falls back to white.
  fields_.color = r.cells[5].empty() ? kWhite : platform::parse_int(r.cells[5]).value_or(kWhite);
}

void ReagentLibraryEditor::clear_fields() { fields_ = Fields{}; }

std::string ReagentLibraryEditor::colour_caption(int color) { return color == kColourless ? "无色" : ""; }

int ReagentLibraryEditor::colour_from_choice(int color) { return color == kColourless ? 0x010101 : color; }

int ReagentLibraryEditor::find_yp_prefix(const std::string& text) const {
  const std::string query = upper_ascii(text);
  for (int i = 0; i < lab_.allyp.count(); ++i) {
    const std::string name = upper_ascii(lab_.allyp[i].full_name);
    // Only the shorter length is compared, so "NA" finds "NaOH(固)", and an entry name shorter than
    // the query matches too; the first in library order wins.
    const std::size_t n = std::min(name.size(), query.size());
    if (name.compare(0, n, query, 0, n) == 0) return i;
  }
  return -1;
}

void ReagentLibraryEditor::search() {
  if (fields_.name.empty()) return;
  int index = find_yp_prefix(fields_.name);
  if (index < 0) {
    messages_.notice("没有查找到此种药品。");
    return;
  }
  // Filter reset to All so every entry has a row and row number index + 1 shows library entry
  // index.
  filter_ = Filter::All;
  refill();
  select_row(index + 1);
}

bool ReagentLibraryEditor::refuse(std::string_view text, Field field) {
  messages_.notice(std::string(text));
  focus_ = field;
  return false;
}

// Every field is checked before anything changes, for add and modify alike.
bool ReagentLibraryEditor::check_fields(bool for_add, const std::string& old_name) {
  focus_ = Field::None;
  // The emptiness test uses the raw field; the trimmed name serves the suffix, length and
  // duplicate checks.
  const std::string name = trim_trailing_blanks(fields_.name);
  if (fields_.name.empty()) return refuse("请输入药品名称", Field::Name);
  if (fields_.molar_mass.empty()) return refuse("请输入分子量", Field::MolarMass);
  auto molar_mass = platform::parse_real(fields_.molar_mass);
  if (!molar_mass) return refuse("分子量必须是个实数。", Field::MolarMass);
  // Written negated so NaN is refused too.
  if (!(*molar_mass > 0)) return refuse("分子量必须大于零。", Field::MolarMass);
  if (fields_.valence.empty()) return refuse("请输入化合价", Field::Valence);
  auto valence = platform::parse_int(fields_.valence);
  if (!valence) return refuse("化合价必须是个整数。", Field::Valence);
  if (std::abs(*valence) > 7) return refuse("化合价的绝对值必须小于等于7。", Field::Valence);
  if (fields_.solubility.empty())
    return refuse("请输入此药品在20℃时的溶解度。没有溶解度的药品请输入0", Field::Solubility);
  if (!platform::parse_real(fields_.solubility)) return refuse(libtext::kSolubilityNotReal, Field::Solubility);
  if (lab::state_of_suffix(lab::get_yp_state(name)) == lab::kNoState)
    return refuse("您输入的药品名称不符合Quenvarolistex的命名规范，请重新输入", Field::Name);
  if (platform::gbk_length(name) > static_cast<std::size_t>(lab::kMaxLibraryNameBytes))
    return refuse(libtext::kNameTooLong, Field::Name);
  // A modify that keeps its name must not match itself; an add or a rename must find no entry of
  // that name.
  const bool renamed = for_add || name != old_name;
  if (renamed && lab_.find_yp(name) >= 0)
    return refuse("您输入的药品名称与药品库中的药品名称有重复，请检查输入是否正确。", Field::Name);
  return true;
}

lab::YAOPIN ReagentLibraryEditor::entry_from_fields(lab::YAOPIN base) const {
  base.full_name = trim_trailing_blanks(fields_.name);
  base.key_name = key_name_of(base.full_name);
  base.molar_mass = platform::parse_real(fields_.molar_mass).value_or(0);
  base.valence = platform::parse_real(fields_.valence).value_or(0);
  base.solubility = platform::parse_real(fields_.solubility).value_or(0);
  base.color = fields_.color;
  return base;
}

bool ReagentLibraryEditor::append_from_fields() {
  // Capacity is tested here rather than in check_fields because modify can also append.
  if (lab_.allyp.count() >= lab::kLibraryCapacity) return refuse(libtext::kReagentLibraryFull, Field::None);
  lab::YAOPIN entry;
  entry.value100 = 0;
  entry.value1000 = 0;
  // The two constants start at 0; check_reagent_name then sets them to 100 and 1000 and derives
  // state and density from the suffix.
  entry = entry_from_fields(entry);
  check_reagent_name(entry, messages_);
  lab_.allyp.append(entry);
  after_change();
  refill();
  // The new entry is last in the library, so the last row shows it whenever it passes the filter.
  select_row(static_cast<int>(rows_.size()));
  messages_.notice("添加完成。");
  return true;
}

bool ReagentLibraryEditor::add() {
  if (!check_fields(true, {})) return false;
  return append_from_fields();
}

bool ReagentLibraryEditor::modify() {
  // When nothing is selected or no entry has the shown name any more, the fields are checked as a
  // new name and appended as by add.
  const std::string old_name =
      selected_row_ > 0 ? rows_[static_cast<std::size_t>(selected_row_ - 1)].cells[1] : std::string();
  const int index = lab_.find_yp(old_name);
  if (!check_fields(index < 0, old_name)) return false;
  if (index < 0) return append_from_fields();
  const int row = selected_row_;
  // Built on the stored entry so fields the editor does not show are kept; state and density are
  // derived again only on save.
  lab_.allyp.set_entry(index, entry_from_fields(lab_.allyp[index]));
  after_change();
  refill();
  select_row(row);
  messages_.notice("修改完成。");
  return true;
}

bool ReagentLibraryEditor::remove() {
  if (messages_.show("您确定要删除这个药品吗?", "提示", platform::Buttons::OkCancel) != platform::Answer::Ok)
    return false;
  if (selected_row_ < 1) return false;
  const int index = lab_.find_yp(rows_[static_cast<std::size_t>(selected_row_ - 1)].cells[1]);
  if (index < 0) return false;
  lab_.allyp.erase(index);
  after_change();
  refill();
  // The same row number now shows the entry that moved up; if the last row went, refill has
  // already pulled the number back.
  select_row(selected_row_);
  messages_.notice("删除完成。");
  return true;
}

void ReagentLibraryEditor::sort() {
  const int n = lab_.allyp.count();
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) names.push_back(lab_.allyp[i].full_name);
  // Exchange sort on a copy of the names, each swap made in the library and the copy together so
  // names[i] keeps naming entry i.
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      auto& a = names[static_cast<std::size_t>(i)];
      auto& b = names[static_cast<std::size_t>(j)];
      if (compare_names(a, b) > 0) {
        lab_.allyp.swap_entries(i, j);
        std::swap(a, b);
      }
    }
  }
  after_change();
  messages_.notice("排序完成。");
  refill();
}

platform::Status ReagentLibraryEditor::save_allyp() {
  // Every entry is checked, so one notice can appear for each badly formed name.
  for (int i = 0; i < lab_.allyp.count(); ++i) {
    lab::YAOPIN entry = lab_.allyp[i];
    check_reagent_name(entry, messages_);
    lab_.allyp.set_entry(i, entry);
  }
  after_change();
  const std::filesystem::path path = platform::data_path(lab_.app_path, "\\res\\allyp.txt");
  // Merges after the names are normalised so both sides compare stored forms; refill follows so
  // the rows show the merged entries.
  merge_with_file(path);
  refill();
  auto status = lab_.allyp.save(path);
  if (!status) messages_.notice(status.error());
  // base_ is renewed only after a successful write, so a failed save merges against the old base
  // next time.
  if (status) base_ = entries_of(lab_.allyp);
  return status;
}

// Another editor saved the library since this one opened: its changes are
// taken in where this editor left the entries alone.
void ReagentLibraryEditor::merge_with_file(const std::filesystem::path& path) {
  lab::ReagentLibrary disk;
  // Without a base, a file, or a readable file, the save writes this editor's entries unmerged.
  if (!base_ || !std::filesystem::exists(path) || !disk.load(path)) return;
  int taken = 0;
  const std::vector<lab::YAOPIN> merged = merge_library_entries(
      *base_, entries_of(lab_.allyp), entries_of(disk), [](const lab::YAOPIN& e) { return e.full_name; },
      same_reagent, taken);
  // Nothing came from the file: the library is left untouched and no notice is shown.
  if (taken == 0) return;
  // Rebuilt in merged order: this editor's entries first, then those the file added.
  lab_.allyp.clear();
  for (const lab::YAOPIN& e : merged) lab_.allyp.append(e);
  after_change();
  messages_.notice(std::string(libtext::kMergedReagents) + std::to_string(taken) + std::string(libtext::kMergedChangesEnd));
}

platform::Status ReagentLibraryEditor::save_with_notice() {
  auto status = save_allyp();
  if (status) messages_.notice("保存完成。");
  return status;
}

void ReagentLibraryEditor::after_change() { lab_.rebind_reagents(); }

}  // namespace editor
