#include "molecule/model/model_file.h"

#include <cfloat>
#include <cmath>
#include <utility>

#include "platform/folders.h"
#include "platform/number_text.h"
#include "platform/text_codec.h"

namespace molecule {
namespace {

constexpr int kSlotFileOrder[kSlotsPerCentre] = {0, 2, 3, 1};
constexpr float kFileVersion = 1.0f;

int clamped(int count, int capacity) { return count < 0 ? 0 : (count > capacity ? capacity : count); }

bool is_known_atomic_number(int z) {
  switch (z) {
    case kNoAtom: case kHydrogen: case kCarbon: case kNitrogen: case kOxygen:
    case kFluorine: case kSulfur: case kChlorine: case kBromine: case kIodine:
      return true;
    default:
      return false;
  }
}

// --- writing ---------------------------------------------------------------

class LineWriter {
 public:
  explicit LineWriter(std::size_t expected_lines) { lines_.reserve(expected_lines); }
  void integer(std::int64_t v) { lines_.push_back(platform::format_int(v)); }
  void real(float v) { lines_.push_back(model_real_text(v)); }
  template <std::size_t N>
  void reals(const std::array<float, N>& values) {
    for (float v : values) real(v);
  }
  // One line: a line end inside the text would split it on disk.
  void text(std::string_view t) {
    std::string line(t);
    for (char& c : line)
      if (c == '\n') c = ' ';
    lines_.push_back(std::move(line));
  }
  platform::LineList take() { return std::move(lines_); }

 private:
  platform::LineList lines_;
};

void write_header(LineWriter& w, const Model& model, int molecule_count) {
  const EnvironmentSettings& env = model.environment;
  const ViewState& view = model.view;
  w.integer(kModelFileMagic);
  w.real(kFileVersion);
  w.text(kModelFileHeader);
  w.integer(model.library_element_count);
  w.reals(std::array<float, 3>{view.view_angle_x, view.view_angle_y, view.view_angle_z});
  w.reals(std::array<float, 3>{view.scale_x, view.scale_y, view.scale_z});
  w.reals(model.saved_view_angles);
  w.reals(model.reserved_reals);
  for (const Rgb* colour : {&env.nitrogen_colour, &env.oxygen_colour, &env.carbon_colour, &env.hydrogen_colour,
                            &env.single_bond_colour, &env.double_bond_colour, &env.triple_bond_colour,
                            &env.ring_bond_colour, &env.background_colour})
    w.reals(*colour);
  w.reals(view.light_model_ambient);
  w.reals(view.light_diffuse);
  w.reals(view.light_position);
  w.reals(view.light_specular);
  w.real(env.line_width);
  w.integer(molecule_count);
}

void write_slot(LineWriter& w, const BondSlot& slot) {
  w.integer(slot.atomic_number);
  w.text(slot.label.view());
  w.reals(std::array<float, 3>{slot.x, slot.y, slot.z});
  w.integer(slot.bond_order);
  w.text(slot.bond_label.view());
  w.reals(std::array<float, 3>{slot.dx, slot.dy, slot.dz});
}

void write_centre(LineWriter& w, const Centre& centre) {
  w.integer(centre.index);
  w.integer(centre.slot_count);
  w.text(centre.label.view());
  w.reals(std::array<float, 3>{centre.x, centre.y, centre.z});
  for (int s : kSlotFileOrder) write_slot(w, centre.slots[s]);
}

void write_structure(LineWriter& w, const ShowStruct& structure) {
  int atoms = clamped(structure.atom_count(), kMaxStructureAtoms);
  int bonds = clamped(structure.bond_count(), kMaxStructureBonds);
  w.text(structure.name);
  w.integer(atoms);
  w.integer(bonds);
  for (int i = 0; i < atoms; ++i) {
    const Atom& a = structure.atoms[i];
    w.text(a.label);
    w.reals(std::array<float, 5>{a.r1, a.r2, a.x, a.y, a.z});
    w.reals(a.colour);
    for (std::int32_t v : a.int_fields) w.integer(v);
  }
  for (int i = 0; i < bonds; ++i) {
    const Bond& b = structure.bonds[i];
    w.text(b.label);
    w.reals(std::array<float, 6>{b.x1, b.y1, b.z1, b.x2, b.y2, b.z2});
    w.reals(b.colour);
    w.real(b.radius);
    for (std::int32_t v : b.int_fields) w.integer(v);
  }
}

// 61 header lines, each molecule's count and 46 lines per centre, the
// structure count and each structure's 3 + 109 per atom + 111 per bond.
std::size_t model_file_line_count(const Model& model, int molecule_count, int structure_count) {
  std::size_t n = 61 + 1;
  for (int m = 0; m < molecule_count; ++m)
    n += 1 + 46 * static_cast<std::size_t>(model.store.molecules[m].centres_in_use());
  for (int s = 0; s < structure_count; ++s) {
    const ShowStruct& structure = model.structures[s];
    n += 3 + 109 * static_cast<std::size_t>(clamped(structure.atom_count(), kMaxStructureAtoms)) +
         111 * static_cast<std::size_t>(clamped(structure.bond_count(), kMaxStructureBonds));
  }
  return n;
}

// --- reading ---------------------------------------------------------------

// Reads the lines in order. The first failure is kept and every later read
// gives 0 or "", so counts read after a failure start no loops.
class LineReader {
 public:
  explicit LineReader(const platform::LineList& lines) : lines_(lines) {}

  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }

  const std::string* next_line() {
    if (failed_) return nullptr;
    if (pos_ >= lines_.size()) {
      fail_at(pos_ + 1, "文件不完整");
      return nullptr;
    }
    return &lines_[pos_++];
  }

  int integer(int min, int max, const char* range_reason = "数值超出范围") {
    const std::string* line = next_line();
    if (!line) return 0;
    auto v = platform::parse_int(*line);
    if (!v) return fail("不是整数"), 0;
    if (*v < min || *v > max) return fail(range_reason), 0;
    return *v;
  }
  int count(int capacity) { return integer(0, capacity, "数目超出容量"); }
  int any_integer() { return integer(INT32_MIN, INT32_MAX); }

  float real() {
    const std::string* line = next_line();
    if (!line) return 0;
    auto v = parse_model_real(*line);
    if (!v) return fail("不是实数"), 0.0f;
    return *v;
  }
  template <std::size_t N>
  void reals(std::array<float, N>& values) {
    for (float& v : values) v = real();
  }
  void reals(std::initializer_list<float*> targets) {
    for (float* t : targets) *t = real();
  }

  std::string text() {
    const std::string* line = next_line();
    return line ? *line : std::string();
  }
  template <class Kind>
  void label(FixedLabel<Kind>& target) {
    const std::string* line = next_line();
    if (line && !target.assign(*line)) fail("标签过长");
  }
  // Integer lines that nothing but the model file uses: kept when they hold
  // an integer, 0 otherwise, so that files with other text there still
  // open, as they always have.
  template <std::size_t N>
  void carried_integers(std::array<std::int32_t, N>& values) {
    for (std::int32_t& v : values) {
      const std::string* line = next_line();
      v = line ? platform::parse_int(*line).value_or(0) : 0;
    }
  }
  // Refuses the line read last.
  void fail(const char* reason) { fail_at(pos_, reason); }

 private:
  void fail_at(std::size_t line_number, const char* reason) {
    if (failed_) return;
    failed_ = true;
    error_ = std::string(kMessageCannotOpen) + "（第" + std::to_string(line_number) + "行：" + reason + "）";
  }

  const platform::LineList& lines_;
  std::size_t pos_ = 0;
  bool failed_ = false;
  std::string error_;
};

void read_header_values(LineReader& r, Model& m) {
  EnvironmentSettings& env = m.environment;
  ViewState& view = m.view;
  m.library_element_count = r.any_integer();
  r.reals({&view.view_angle_x, &view.view_angle_y, &view.view_angle_z});
  r.reals({&view.scale_x, &view.scale_y, &view.scale_z});
  r.reals(m.saved_view_angles);
  r.reals(m.reserved_reals);
  for (Rgb* colour : {&env.nitrogen_colour, &env.oxygen_colour, &env.carbon_colour, &env.hydrogen_colour,
                      &env.single_bond_colour, &env.double_bond_colour, &env.triple_bond_colour,
                      &env.ring_bond_colour, &env.background_colour})
    r.reals(*colour);
  r.reals(view.light_model_ambient);
  r.reals(view.light_diffuse);
  r.reals(view.light_position);
  r.reals(view.light_specular);
  env.line_width = r.real();
}

void read_slot(LineReader& r, BondSlot& slot) {
  slot.atomic_number = r.integer(0, kIodine);
  if (!is_known_atomic_number(slot.atomic_number)) r.fail("不是已知的元素");
  r.label(slot.label);
  r.reals({&slot.x, &slot.y, &slot.z});
  slot.bond_order = r.integer(0, 3);
  r.label(slot.bond_label);
  r.reals({&slot.dx, &slot.dy, &slot.dz});
}

void read_centre(LineReader& r, Centre& centre) {
  centre.index = r.integer(-1, kMaxCentres - 1);
  centre.slot_count = r.any_integer();
  r.label(centre.label);
  r.reals({&centre.x, &centre.y, &centre.z});
  for (int s : kSlotFileOrder) read_slot(r, centre.slots[s]);
}

void read_structure(LineReader& r, ShowStruct& structure) {
  structure.name = r.text();
  int atoms = r.count(kMaxStructureAtoms);
  int bonds = r.count(kMaxStructureBonds);
  structure.atoms.resize(atoms);
  structure.bonds.resize(bonds);
  for (Atom& a : structure.atoms) {
    a.label = r.text();
    r.reals({&a.r1, &a.r2, &a.x, &a.y, &a.z});
    r.reals(a.colour);
    r.carried_integers(a.int_fields);
    if (r.failed()) return;
  }
  for (Bond& b : structure.bonds) {
    b.label = r.text();
    r.reals({&b.x1, &b.y1, &b.z1, &b.x2, &b.y2, &b.z2});
    r.reals(b.colour);
    b.radius = r.real();
    r.carried_integers(b.int_fields);
    if (r.failed()) return;
  }
}

}  // namespace

std::string model_real_text(float value) { return platform::format_real(static_cast<double>(value), 15); }

std::optional<float> parse_model_real(std::string_view text) {
  std::string decimal(text);
  std::size_t comma = decimal.find(',');
  if (comma != std::string::npos) {
    if (decimal.find('.') != std::string::npos || decimal.find(',', comma + 1) != std::string::npos)
      return std::nullopt;
    decimal[comma] = '.';
  }
  auto value = platform::parse_real(decimal);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  // Beyond the largest float by less than half a step still rounds to it.
  constexpr double kRoundsToMax = 3.4028235677973366e38;
  double magnitude = std::fabs(*value);
  if (magnitude >= kRoundsToMax) return std::nullopt;
  if (magnitude > FLT_MAX) return *value > 0 ? FLT_MAX : -FLT_MAX;
  return static_cast<float>(*value);
}

platform::LineList model_file_lines(const Model& model) {
  int molecule_count = model.store.molecules_in_use();
  int structure_count = clamped(model.structure_count(), kMaxStructures);
  LineWriter w(model_file_line_count(model, molecule_count, structure_count));
  write_header(w, model, molecule_count);
  for (int m = 0; m < molecule_count; ++m) {
    const Molecule& molecule = model.store.molecules[m];
    int centre_count = molecule.centres_in_use();
    w.integer(centre_count);
    for (int i = 0; i < centre_count; ++i) write_centre(w, molecule.centres[i]);
  }
  w.integer(structure_count);
  for (int s = 0; s < structure_count; ++s) write_structure(w, model.structures[s]);
  return w.take();
}

platform::Result<ModelFileRead> read_model_lines(const platform::LineList& lines, const Model& current) {
  // An empty file or another kind of file says so; the bare message would
  // leave the user guessing.
  const bool empty = lines.empty() || (lines.size() == 1 && lines[0].empty());
  if (empty) return platform::Error{std::string(kMessageCannotOpen) + std::string(kReasonEmptyFile)};
  LineReader r(lines);
  const std::string* magic = r.next_line();
  if (!magic || platform::parse_int(*magic) != kModelFileMagic)
    return platform::Error{std::string(kMessageCannotOpen) + std::string(kReasonNotAModelFile)};
  ModelFileRead read;
  read.wrong_version = r.real() != kFileVersion;
  r.text();  // the header text, any content

  read.model = std::make_unique<Model>(current);
  Model& m = *read.model;
  clear_model(m);
  read_header_values(r, m);
  m.store.molecule_count = r.count(kMaxMolecules);
  for (int i = 0; i < m.store.molecule_count && !r.failed(); ++i) {
    Molecule& molecule = m.store.molecules[i];
    molecule.centre_count = r.count(kMaxCentres);
    for (int c = 0; c < molecule.centre_count && !r.failed(); ++c) read_centre(r, molecule.centres[c]);
  }
  m.structures.resize(r.count(kMaxStructures));
  for (ShowStruct& structure : m.structures) {
    if (r.failed()) break;
    read_structure(r, structure);
  }
  if (r.failed()) return platform::Error{r.error()};

  m.environment.ambient = m.view.light_model_ambient;
  m.environment.light_position = m.view.light_position;
  m.environment.light_diffuse = m.view.light_diffuse;
  m.environment.light_specular = m.view.light_specular;
  m.modification_counter = 0;
  return read;
}

platform::Status write_model_file(const std::filesystem::path& path, const Model& model) {
  return platform::save_lines(path, model_file_lines(model));
}

platform::TextLimits model_text_limits() {
  platform::TextLimits limits;
  limits.max_bytes = kMaxModelFileBytes;
  limits.max_lines = kMaxModelFileLines;
  limits.first_line = [](std::string_view line) {
    if (line.empty()) return std::string(kMessageCannotOpen) + std::string(kReasonEmptyFile);
    return platform::parse_int(line) == kModelFileMagic
               ? std::string()
               : std::string(kMessageCannotOpen) + std::string(kReasonNotAModelFile);
  };
  return limits;
}

platform::Status open_model_file(Model& model, const std::filesystem::path& path, bool* wrong_version) {
  auto lines = platform::load_text_lines(path, model_text_limits());
  // Another kind of file is refused from its first line, with the reason.
  if (!lines && lines.error().starts_with(kMessageCannotOpen)) return platform::Error{lines.error()};
  if (!lines) return platform::Error{std::string(kMessageCannotOpen) + "（" + lines.error() + "）"};
  auto read = read_model_lines(*lines, model);
  if (!read) return platform::Error{read.error()};
  if (wrong_version) *wrong_version = read->wrong_version;
  model = std::move(*read->model);
  return platform::Status::success();
}

std::filesystem::path staging_file_path() { return platform::temp_folder() / "tovaskc3d.tmp"; }

platform::Status save_model_file(Model& model, const std::filesystem::path& path) {
  platform::Status written = write_model_file(path, model);
  if (written && path != staging_file_path()) model.modification_counter = 0;
  return written;
}

}  // namespace molecule
