/*
 * Manages the Lab's tables, libraries, document reading and writing, and undo. Objects (allrq) and
 * tubes (alldg) are vectors capped by kMaxObjects and kMaxTubes. The per-object side tables
 * (allbuble, alldeposit and four allbitmap ranges) are fixed arrays indexed by object position, so
 * every add and remove keeps them aligned with allrq. Annotations, buttons and curves sit in fixed
 * slot arrays whose counts come from the first free slot. A document is read into a scratch Lab
 * and adopted only after the read succeeds, and undo snapshots are document line lists replayed
 * through open_file.
 */
#include "lab/model/lab.h"

#include <algorithm>
#include <limits>

#include "lab/model/document.h"
#include "lab/model/document_limits.h"
#include "lab/model/messages.h"
#include "platform/folders.h"

namespace lab {
namespace {

// The fallback host: set_host(nullptr) and the constructor point host here, so calls through host
// never see null.
LabHost& no_host() {
  static LabHost host;
  return host;
}

// Bitmap bases owned per object: object 3 owns slots 23, 123, 223 and 323.
constexpr std::array<int, 4> kObjectPictureSlots{kPictureSlot, kMaskSlot, kComposedSlot, kExtraSlot};

// Shifts the entries after i down by one over a fixed window of `n`
// entries starting at `base`; the last entry is emptied.
template <class Array>
void shift_down(Array& table, int base, int i, int n) {
  // Example with base 20, i 2 and n 100: slots 22..98 take the pictures of 23..99 and slot 119 is
  // emptied. The bound j + 1 < n keeps each read inside the window.
  for (int j = i; j + 1 < n; ++j)
    table[static_cast<std::size_t>(base + j)] = std::move(table[static_cast<std::size_t>(base + j + 1)]);
  table[static_cast<std::size_t>(base + n - 1)] = nullptr;
}

template <class Slots>
int first_free(const Slots& slots) {
  // Returns the size when every slot is in use, so callers read the result as both a count and the
  // next free slot.
  int n = static_cast<int>(slots.size());
  for (int s = 0; s < n; ++s)
    if (slots[static_cast<std::size_t>(s)].in_use == 0) return s;
  return n;
}

}  // namespace

Lab::Lab() : host(&no_host()) {}
Lab::~Lab() = default;
Lab::Lab(Lab&&) noexcept = default;
Lab& Lab::operator=(Lab&&) noexcept = default;

void Lab::set_host(LabHost* h) { host = h ? h : &no_host(); }

void Lab::notice(std::string_view text) {
  if (services.messages) services.messages->warn(std::string(text));
}

// Capped so the spare slots never count: with all 102 annotation slots in use the count is 100.
int Lab::zhu_shi_s_count() const { return std::min(first_free(allzhushi), kUsableAnnotations); }
int Lab::button_count() const { return std::min(first_free(allbutton), kUsableButtons); }
int Lab::fun_graph_count() const { return std::min(first_free(allgraph), kUsableCurves); }

// ---- Pictures -------------------------------------------------------------

int Lab::picture_width(int slot) const {
  if (slot < 0 || slot >= kBitmapSlots) return 0;
  const auto& p = allbitmap[static_cast<std::size_t>(slot)];
  return p ? p->width() : 0;
}

int Lab::picture_height(int slot) const {
  if (slot < 0 || slot >= kBitmapSlots) return 0;
  const auto& p = allbitmap[static_cast<std::size_t>(slot)];
  return p ? p->height() : 0;
}

void Lab::free_picture(int slot) {
  if (slot < 0 || slot >= kBitmapSlots) return;
  allbitmap[static_cast<std::size_t>(slot)].reset();
}

// ---- Records and tables -----------------------------------------------------

void Lab::init_rq(int n) {
  // Only an existing entry can be reset. The second check keeps the picture slots base + n inside
  // each range of kMaxObjects.
  if (n < 0 || n >= rq_count()) return;
  allrq[static_cast<std::size_t>(n)].set_defaults();
  if (n >= kMaxObjects) return;
  for (int base : kObjectPictureSlots) free_picture(base + n);
}

void Lab::new_all_data(int /*unused*/) {
  select_band = {};
  value_digits = 3;
  lab_time = 0;
  step_dt = 0;
  run_state = kStopped;
  copy_type = 0;
  tool_type = 0;
  tool_size = 0;
  tube_pending = 0;
  sel_type = 0;
  sel_index = 0;
  adjust_key = 0;

  // Covers every object position up to kMaxObjects, whatever the current count, so no picture or
  // particle table entry survives.
  for (int i = 0; i < kMaxObjects; ++i) {
    for (int base : kObjectPictureSlots) free_picture(base + i);
    allbuble[static_cast<std::size_t>(i)].reset();
    alldeposit[static_cast<std::size_t>(i)].reset();
  }
  allrq.clear();
  // Serials restart, so the next object is named 容器0 again.
  rq_serial = 0;
  alldg.clear();
  dg_serial = 0;

  const FontFields font = default_label_font();
  for (auto& a : allzhushi) {
    a.in_use = 0;
    a.set_font(font);
    a.lines.clear();
  }
  for (auto& b : allbutton) {
    b.in_use = 0;
    b.set_font(font);
    b.font_color = 0;
    b.reset_box();
  }
  for (int k = 0; k < kCurveSlots; ++k) {
    auto& g = allgraph[static_cast<std::size_t>(k)];
    // Only a curve slot in use has its bitmap freed; reset() then restores its defaults but keeps
    // its position.
    if (g.in_use == 1) free_picture(kCurveBitmapSlot + k);
    g.reset();
  }
  allbl.clear_bl();
  allcx.clear_cx();
}

int Lab::find_rq(std::string_view name) const {
  for (int i = 0; i < rq_count(); ++i)
    if (allrq[static_cast<std::size_t>(i)].name == name) return i;
  return -1;
}

int Lab::find_dg(std::string_view name) const {
  for (int i = 0; i < dg_count(); ++i)
    if (alldg[static_cast<std::size_t>(i)].name == name) return i;
  return -1;
}

int Lab::find_yp_in_rq(int i, std::string_view full_name) const {
  if (i < 0 || i >= rq_count()) return -1;
  return allrq[static_cast<std::size_t>(i)].find_yp_in_rq(full_name);
}

void Lab::compact_zhu_shi_s() {
  // Closes one gap per call. With slot 2 the first free one, slots 3..99 move down one and slot 99
  // is emptied; slots 100 and 101 are untouched.
  int s = first_free(allzhushi);
  if (s >= kUsableAnnotations) return;
  allzhushi[static_cast<std::size_t>(s)].lines.clear();
  for (int j = s; j < kUsableAnnotations - 1; ++j)
    allzhushi[static_cast<std::size_t>(j)] = std::move(allzhushi[static_cast<std::size_t>(j + 1)]);
  auto& last = allzhushi[kUsableAnnotations - 1];
  last.in_use = 0;
  last.lines.clear();
}

void Lab::compact_button() {
  int s = first_free(allbutton);
  if (s >= kUsableButtons) return;
  for (int j = s; j < kUsableButtons - 1; ++j)
    allbutton[static_cast<std::size_t>(j)] = std::move(allbutton[static_cast<std::size_t>(j + 1)]);
  allbutton[kUsableButtons - 1].in_use = 0;
}

int Lab::create_rq(int kind, int size, int x, int y) {
  // The capacity check comes before emplace_back, so a full table is left unchanged.
  if (rq_count() >= kMaxObjects) {
    notice(msg::kObjectsFull);
    return -1;
  }
  allrq.emplace_back();
  int n = rq_count() - 1;
  // Runs after emplace_back so that n passes init_rq's range check; this sets the defaults and
  // frees the pictures left at position n.
  init_rq(n);
  RONGQI& rq = allrq.back();
  rq.rq_id = 1;
  rq.name = "容器" + std::to_string(rq_serial);
  // Saturates at the int maximum instead of overflowing; later objects then share the last serial
  // in their names.
  if (rq_serial < std::numeric_limits<int>::max()) ++rq_serial;
  rq.kind = kind;
  rq.size = size;
  rq.x = x;
  rq.y = y;
  rq.label.lines.clear();
  allbuble[static_cast<std::size_t>(n)].reset();
  alldeposit[static_cast<std::size_t>(n)].reset();
  return n;
}

// The record is copied as given, but the pictures and particle tables at its new position are
// cleared so it inherits nothing from an earlier occupant.
int Lab::append_rq(const RONGQI& rq) {
  if (rq_count() >= kMaxObjects) {
    notice(msg::kObjectsFull);
    return -1;
  }
  allrq.push_back(rq);
  int n = rq_count() - 1;
  for (int base : kObjectPictureSlots) free_picture(base + n);
  allbuble[static_cast<std::size_t>(n)].reset();
  alldeposit[static_cast<std::size_t>(n)].reset();
  return n;
}

int Lab::create_dg(int x1, int y1, int x2, int y2, int variant) {
  if (dg_count() >= kMaxTubes) {
    notice(msg::kTubesFull);
    return -1;
  }
  DAOGUAN dg;
  dg.dg_id = 1;
  dg.name = "导管" + std::to_string(dg_serial);
  if (dg_serial < std::numeric_limits<int>::max()) ++dg_serial;
  dg.x1 = x1;
  dg.y1 = y1;
  dg.x2 = x2;
  dg.y2 = y2;
  dg.variant = variant;
  // Tubes have no per-index side tables, so a push and this fresh mark are all a new tube needs.
  dg[TubeSlots::fresh] = 1;
  alldg.push_back(std::move(dg));
  return dg_count() - 1;
}

// Erasing object i moves every later object down one, so each side table shifts the same way to
// keep position k paired with object k; the last position is emptied.
void Lab::remove_rq(int i) {
  if (i < 0 || i >= rq_count()) return;
  allrq.erase(allrq.begin() + i);
  shift_down(allbuble, 0, i, kMaxObjects);
  shift_down(alldeposit, 0, i, kMaxObjects);
  for (int base : kObjectPictureSlots) shift_down(allbitmap, base, i, kMaxObjects);
}

void Lab::remove_dg(int i) {
  if (i < 0 || i >= dg_count()) return;
  alldg.erase(alldg.begin() + i);
}

int Lab::add_zhu_shi_s() {
  int s = first_free(allzhushi);
  if (s >= kUsableAnnotations) {
    notice(msg::kAnnotationsFull);
    return -1;
  }
  auto& a = allzhushi[static_cast<std::size_t>(s)];
  // The first free slot is reused, and only slots 0..99 are handed out.
  a.in_use = 1;
  a.lines.clear();
  a.drag_mark = 0;
  a.band_mark = 0;
  return s;
}

int Lab::add_button() {
  int s = first_free(allbutton);
  if (s >= kUsableButtons) {
    notice(msg::kButtonsFull);
    return -1;
  }
  // Button s runs program s + 1.
  while (allcx.count < s + 2) {
    // Programs are added until the count reaches s + 2, so program s + 1 exists. If the program
    // table fills, the button stays unused, but the programs already added remain.
    if (allcx.add_cx() < 0) {
      notice(msg::kProgramsFull);
      return -1;
    }
  }
  allbutton[static_cast<std::size_t>(s)].in_use = 1;
  return s;
}

int Lab::add_fun_graph() {
  int s = first_free(allgraph);
  if (s >= kUsableCurves) {
    notice(msg::kCurvesFull);
    return -1;
  }
  auto& g = allgraph[static_cast<std::size_t>(s)];
  g.reset();
  g.in_use = 1;
  // A new curve differs from the reset defaults: the y axis sits at the left edge and the x axis
  // 13 pixels above the bottom.
  g.origin_x = 0.0;
  g.origin_height = 13.0;
  return s;
}

void Lab::rename_bl_in_fun_graph(std::string_view old_name, std::string_view new_name, int objects_flag) {
  // An empty old name would match every unbound slot.
  if (old_name.empty()) return;
  // In curves an empty new name becomes kNoVariable, so an unbound curve still holds the unbound
  // marker.
  const std::string replacement = new_name.empty() ? std::string(kNoVariable) : std::string(new_name);
  for (auto& g : allgraph) {
    // Stops at the first unused graph slot, so a curve in use after a free slot is not renamed.
    if (g.in_use == 0) break;
    for (int k = 0; k < kCurvesPerGraph; ++k) {
      auto kk = static_cast<std::size_t>(k);
      if (g.x_bl[kk] == old_name) g.x_bl[kk] = replacement;
      if (g.y_bl[kk] == old_name) g.y_bl[kk] = replacement;
    }
  }
  // Object bindings change only when objects_flag is 1, and there an empty new name is stored as
  // it is.
  if (objects_flag != 1) return;
  for (auto& rq : allrq) {
    for (int k = 0; k < rq.yp_count && k < kMaxSubstances; ++k) {
      auto kk = static_cast<std::size_t>(k);
      if (rq.mass_bl[kk] == old_name) rq.mass_bl[kk] = std::string(new_name);
      if (rq.mol_bl[kk] == old_name) rq.mol_bl[kk] = std::string(new_name);
    }
  }
}

// ---- Libraries ----------------------------------------------------------

namespace {

std::string problem_list(const std::filesystem::path& path, const LibraryReport& report) {
  constexpr std::size_t kShown = 10;
  std::string text = std::string(msg::kLibraryProblems) + path.string();
  // At most 10 problems are listed; more are shown as "……".
  for (std::size_t i = 0; i < report.problems.size() && i < kShown; ++i) text += "\n" + report.problems[i];
  if (report.problems.size() > kShown) text += "\n……";
  return text;
}

// A library load's outcome: a notice for a file that could not be read or
// for skipped records.
platform::Status report_library_load(Lab& lab, const std::filesystem::path& path,
                                     const platform::Result<LibraryReport>& report) {
  // A file that cannot be read gives a notice and returns its error, and the caller skips the
  // follow-up work.
  if (!report) {
    lab.notice(std::string(msg::kCannotReadLibrary) + report.error());
    return platform::Error{report.error()};
  }
  if (!report->problems.empty()) lab.notice(problem_list(path, *report));
  return platform::Status::success();
}

}  // namespace

platform::Status Lab::load_allyp(const std::filesystem::path& path) {
  auto loaded = report_library_load(*this, path, allyp.load(path));
  // Objects are rebound only after a successful load; on failure they keep their current
  // references.
  if (loaded) rebind_reagents();
  return loaded;
}

platform::Status Lab::load_allfcs(const std::filesystem::path& path) {
  return report_library_load(*this, path, allfcs.load(path));
}

platform::Status Lab::load_libraries() {
  // Both libraries are always attempted; a reagent failure is returned first, otherwise the
  // equation library's status.
  auto reagents = load_allyp(platform::data_path(app_path, "\\res\\allyp.txt"));
  auto equations = load_allfcs(platform::data_path(app_path, "\\res\\allfcs.txt"));
  return reagents ? equations : reagents;
}

void Lab::rebind_reagents() {
  auto rebind = [this](RONGQI& rq) {
    for (int k = 0; k < rq.yp_count && k < kMaxSubstances; ++k) {
      auto& entry = rq.yp[static_cast<std::size_t>(k)];
      if (!entry) continue;
      // An entry whose full name is no longer in the library keeps its old reference. The copy
      // buffer is rebound too.
      if (YpRef fresh = allyp.find_ref(entry->full_name)) entry = std::move(fresh);
    }
  };
  for (auto& rq : allrq) rebind(rq);
  rebind(copy_rq);
  set_water_entry();
}

void Lab::set_water_entry() {
  water_entry = allyp.find_ref(kWaterName);
  // The missing-water notice is given once per Lab, because nothing here clears the flag.
  if (!water_entry && !water_missing_reported_) {
    water_missing_reported_ = true;
    notice(msg::kNoWater);
  }
}

void Lab::set_picture_set(int mode) {
  // Any nonzero mode counts as 1. Mode 1 draws from res and mode 0 from res/white.
  tietu_mode = mode == 0 ? 0 : 1;
  bmp_path = tietu_mode == 1 ? app_path / "res" : app_path / "res" / "white";
}

// ---- Document ---------------------------------------------------------------

platform::Status Lab::save_file(const std::string& name, int to_disk) {
  // document_lines is rewritten on every call; only to_disk 1 also writes the file.
  document_lines = write_lab_document(*this);
  if (to_disk != 1) return platform::Status::success();
  auto saved = platform::save_lines(name, document_lines);
  if (!saved) notice(std::string(msg::kCannotSaveDocument) + saved.error());
  // The platform's note is shown even when the save succeeded.
  if (!saved.note().empty()) notice(saved.note());
  return saved;
}

platform::Status Lab::open_file(const std::string& name, int from_disk) {
  platform::LineList from_file;
  if (from_disk == 1) {
    auto loaded = platform::load_text_lines(name, document_text_limits());
    if (!loaded) {
      notice(loaded.error() == msg::kBadVersion ? loaded.error()
                                                : std::string(msg::kCannotOpenDocument) + loaded.error());
      return platform::Error{loaded.error()};
    }
    from_file = std::move(*loaded);
  }
  // With from_disk other than 1, the lines already in document_lines are read again (undo
  // snapshots use this).
  const platform::LineList& lines = from_disk == 1 ? from_file : document_lines;

  // Reading into a scratch Lab leaves the current tables intact when the read fails. The scratch
  // starts with the current zoom, and adopt_document then takes whatever zoom the read left.
  auto scratch = std::make_unique<Lab>();
  scratch->zoom = zoom;
  std::vector<std::string> unknown;
  std::vector<UnknownKind> unknown_kinds;
  std::vector<RenamedDuplicate> renamed;
  auto read = read_lab_document(lines, allyp, *scratch, &unknown, &unknown_kinds, &renamed);
  if (!read) {
    if (read.error() == msg::kBadVersion) {
      notice(msg::kBadVersion);
    } else {
      std::string where = from_disk == 1 ? "“" + name + "”\n" : std::string();
      notice(std::string(msg::kCannotOpenDocument) + where + read.error());
    }
    return read;
  }
  // The file's lines replace document_lines only after the read succeeded.
  if (from_disk == 1) document_lines = std::move(from_file);
  // Clears pictures, particles and run state before the scratch tables are moved in.
  new_all_data();
  adopt_document(std::move(*scratch));
  unknown_reagents = std::move(unknown);
  // Sets the move mark of every adopted object position.
  for (int i = 0; i < rq_count() && i < kMaxObjects; ++i) move_mark[static_cast<std::size_t>(i)] = 1;
  // opening_file_name holds the file name only while the host rebuilds bitmaps and particles; the
  // destructor clears it on every exit after this point.
  struct Opening {
    std::string& name;
    ~Opening() { name.clear(); }
  } opening{opening_file_name};
  if (from_disk == 1) opening_file_name = name;
  host->set_rq_bitmap(*this);
  host->set_rq_buble_and_deposit(*this);
  // Said once, when the document comes from its file (not again at every
  // undo or Stop), naming the first such line.
  if (from_disk == 1 && !unknown_kinds.empty()) {
    const UnknownKind& first = unknown_kinds.front();
    std::string text = name + "\n第" + std::to_string(first.line) + "行：" + std::to_string(first.kind) +
                       std::string(msg::kUnknownKind);
    if (unknown_kinds.size() > 1) text += "（共" + std::to_string(unknown_kinds.size()) + "个这样的器材）";
    notice(text);
  }
  if (from_disk == 1 && !renamed.empty()) {
    std::string text = name + "\n" + std::string(msg::kRenamedDuplicates);
    for (std::size_t k = 0; k < renamed.size(); ++k)
      text += (k == 0 ? "" : "、") + renamed[k].stored + "→" + renamed[k].given;
    notice(text);
  }
  return platform::Status::success();
}

// Only the document tables and zoom move over; libraries, pictures, undo list, run state and file
// names stay with this Lab.
void Lab::adopt_document(Lab&& scratch) {
  allrq = std::move(scratch.allrq);
  rq_serial = scratch.rq_serial;
  alldg = std::move(scratch.alldg);
  dg_serial = scratch.dg_serial;
  allzhushi = std::move(scratch.allzhushi);
  allbutton = std::move(scratch.allbutton);
  allgraph = std::move(scratch.allgraph);
  allbl = std::move(scratch.allbl);
  allcx = std::move(scratch.allcx);
  zoom = scratch.zoom;
}

void Lab::save_to_list() {
  // Snapshots are taken only while stopped, so a run's changing state never enters the undo list.
  if (run_state != kStopped) return;
  (void)save_file("", 0);  // into document_lines only: nothing can fail
  undo_list.push(document_lines);
  // A new snapshot reports redo as unavailable.
  host->undo_state_changed(undo_list.can_undo(), false);
}

namespace {

// Reads an undo snapshot into the lab, prepar, tells the host.
platform::Status open_snapshot(Lab& lab, const platform::LineList& snapshot) {
  lab.document_lines = snapshot;
  auto read = lab.open_file("", 0);
  // The host's prepar and undo-state calls run even when the snapshot failed to read.
  lab.host->prepar(lab);
  lab.host->undo_state_changed(lab.undo_list.can_undo(), lab.undo_list.can_redo());
  return read;
}

}  // namespace

platform::Status Lab::apply_undo() {
  // With nothing to undo this returns success without touching the lab.
  if (!undo_list.can_undo()) return platform::Status::success();
  return open_snapshot(*this, undo_list.undo());
}

platform::Status Lab::apply_redo() {
  if (!undo_list.can_redo()) return platform::Status::success();
  return open_snapshot(*this, undo_list.redo());
}

namespace {

// A name inside the current document's folder: relative, no ".." part.
bool stays_in_folder(std::string_view name) {
  // Rejects a name that is empty, starts with a separator or holds a colon.
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  if (name.find(':') != std::string_view::npos) return false;
  std::size_t start = 0;
  // Runs while start <= size so that the last component, even an empty one after a trailing
  // separator, is checked: "sub/../x" fails and "sub\x.lab" passes.
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

platform::Status Lab::OpenFile_By_Name(const std::string& name) {
  // A relative name can only be resolved against an existing document's folder.
  if (file_name.empty()) {
    notice(msg::kSaveFirst);
    return platform::Error{std::string(msg::kSaveFirst)};
  }
  if (!stays_in_folder(name)) {
    std::string text = std::string(msg::kCannotOpenDocument) + name;
    notice(text);
    return platform::Error{text};
  }
  std::string relative = name;
  std::replace(relative.begin(), relative.end(), '\\', '/');
  std::size_t sep = file_name.find_last_of("\\/");
  // Example: file_name "D:\exp\a.lab" with name "sub\b.lab" gives "D:\exp\sub/b.lab".
  std::string new_name = (sep == std::string::npos ? std::string() : file_name.substr(0, sep + 1)) + relative;

  // The run is stopped before reading, and file_name changes only after the read succeeded.
  host->stop_run(*this);
  auto read = open_file(new_name, 1);
  if (!read) return read;
  file_name = new_name;
  host->prepar(*this);
  return read;
}

}  // namespace lab
