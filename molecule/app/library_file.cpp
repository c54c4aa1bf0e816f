/*
 * Reads and writes the line-based library format of one structure: the magic number, the name, the
 * atom and bond counts, the bond colour, then for each atom a label, r1, r2, its colour and its
 * position, and for each bond a label and two end points. LineReader walks the lines and keeps
 * only the first fault. read_library_lines turns that fault into the returned error.
 * read_library_file loads the lines with a first-line check, then hands them to
 * read_library_lines.
 */
#include "molecule/app/library_file.h"

#include <cmath>
#include <optional>

#include "molecule/model/model_file.h"
#include "platform/number_text.h"

namespace molecule {
namespace {

// Reads the lines one after the other; the first fault sticks, with the
// number of its line and what is wrong with it.
class LineReader {
 public:
  // Keeps a reference to the lines, so they must outlive the reader; reading starts at the first
  // line.
  explicit LineReader(const platform::LineList& lines) : lines_(lines) {}

  bool failed() const { return failed_; }
  const std::string& reason() const { return reason_; }

  std::string text() {
    if (next_ >= lines_.size()) {
      fail(next_ + 1, "文件不完整");
      return {};
    }
    return lines_[next_++];
  }

  int count(int largest) {
    std::optional<int> n = platform::parse_int(text());
    if (!n || *n < 0 || *n > largest) {
      fail(next_, n ? "数目超出容量" : "不是整数");
      return 0;
    }
    return *n;
  }

  // A real multiplied by `factor`, finite after the multiplication.
  float real(float factor = 1) {
    // The check is made on the product, so a value that parses but becomes infinite once
    // multiplied by kLibraryScale is refused as out of range, and 0 is returned.
    std::optional<float> v = parse_model_real(text());
    if (!v || !std::isfinite(*v * factor)) {
      fail(next_, v ? "数值超出范围" : "不是实数");
      return 0;
    }
    return *v * factor;
  }

  // Only the first call counts; later faults are dropped, so the reason names where the file first
  // went wrong.
  void fail(std::size_t line, const char* why) {
    if (failed_) return;
    failed_ = true;
    reason_ = "（第" + std::to_string(line) + "行：" + why + "）";
  }

 private:
  const platform::LineList& lines_;
  std::size_t next_ = 0;
  bool failed_ = false;
  std::string reason_;
};

platform::Error bad_file(const std::string& reason) {
  return platform::Error{std::string(kMessageBadLibraryFile) + reason};
}

void read_atom(LineReader& in, Atom& atom) {
  atom.label = in.text();
  atom.r1 = in.real(kLibraryScale);
  atom.r2 = in.real(kLibraryScale);
  for (float& c : atom.colour) c = in.real();
  atom.x = in.real(kLibraryScale);
  atom.y = in.real(kLibraryScale);
  atom.z = in.real(kLibraryScale);
}

void read_bond(LineReader& in, Bond& bond, const Rgb& colour) {
  bond.label = in.text();
  bond.x1 = in.real(kLibraryScale);
  bond.y1 = in.real(kLibraryScale);
  bond.z1 = in.real(kLibraryScale);
  bond.x2 = in.real(kLibraryScale);
  bond.y2 = in.real(kLibraryScale);
  bond.z2 = in.real(kLibraryScale);
  bond.radius = kLibraryBondRadius;
  bond.colour = colour;
}

}  // namespace

platform::Result<ShowStruct> read_library_lines(const platform::LineList& lines) {
  // No lines at all, or a single empty line, counts as an empty file.
  if (lines.empty() || (lines.size() == 1 && lines[0].empty())) return bad_file(std::string(kReasonEmptyLibrary));
  LineReader in(lines);
  std::optional<int> magic = platform::parse_int(in.text());
  // The magic number is checked apart from the reader's fault tracking, so a wrong first line gets
  // its own reason with no line number.
  if (!magic || *magic != kLibraryFileMagic) return bad_file(std::string(kReasonNotALibraryFile));
  ShowStruct structure;
  structure.name = in.text();
  // Both counts are bounded by the structure limits before anything is sized, so the resizes below
  // stay bounded.
  const int atom_count = in.count(kMaxStructureAtoms);
  const int bond_count = in.count(kMaxStructureBonds);
  Rgb bond_colour{};
  for (float& c : bond_colour) c = in.real();
  // A header fault stops here, before the vectors are resized, so no atoms are read after a
  // refused header.
  if (in.failed()) return bad_file(in.reason());
  structure.atoms.resize(static_cast<std::size_t>(atom_count));
  for (Atom& atom : structure.atoms) read_atom(in, atom);
  structure.bonds.resize(static_cast<std::size_t>(bond_count));
  // Every bond gets the fixed library radius and the single colour read in the header; the file
  // holds neither value per bond.
  for (Bond& bond : structure.bonds) read_bond(in, bond, bond_colour);
  // A fault anywhere among the atoms or bonds, running out of lines included, refuses the whole
  // structure.
  if (in.failed()) return bad_file(in.reason());
  return structure;
}

platform::Result<ShowStruct> read_library_file(const std::filesystem::path& path) {
  platform::TextLimits limits = model_text_limits();
  // The first-line hook returns an empty text to accept the line, or the full message to refuse
  // it, with the same reasons as read_library_lines.
  limits.first_line = [](std::string_view line) {
    if (line.empty()) return std::string(kMessageBadLibraryFile) + std::string(kReasonEmptyLibrary);
    return platform::parse_int(line) == kLibraryFileMagic
               ? std::string()
               : std::string(kMessageBadLibraryFile) + std::string(kReasonNotALibraryFile);
  };
  platform::Result<platform::LineList> lines = platform::load_text_lines(path, limits);
  // A load fault is passed on unchanged.
  if (!lines) return platform::Error{lines.error()};
  return read_library_lines(*lines);
}

// Writes the lines in the order read_library_lines expects. Each real goes through
// model_real_text, and bonds get no radius or colour lines.
platform::LineList library_file_lines(const ShowStruct& structure, const Rgb& bond_colour) {
  platform::LineList lines;
  auto real = [&](float v) { lines.push_back(model_real_text(v)); };
  lines.push_back(std::to_string(kLibraryFileMagic));
  lines.push_back(structure.name);
  lines.push_back(std::to_string(structure.atom_count()));
  lines.push_back(std::to_string(structure.bond_count()));
  for (float c : bond_colour) real(c);
  for (const Atom& atom : structure.atoms) {
    lines.push_back(atom.label);
    real(atom.r1);
    real(atom.r2);
    for (float c : atom.colour) real(c);
    real(atom.x);
    real(atom.y);
    real(atom.z);
  }
  for (const Bond& bond : structure.bonds) {
    lines.push_back(bond.label);
    for (float v : {bond.x1, bond.y1, bond.z1, bond.x2, bond.y2, bond.z2}) real(v);
  }
  return lines;
}

}  // namespace molecule
