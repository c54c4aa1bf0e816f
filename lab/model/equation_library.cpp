/*
 * Keeps up to kLibraryCapacity equations in order and moves them to and from library text files.
 * The editing calls check their indices and return false rather than change anything out of range.
 * read() clears the table and parses records through read_library_records; write() emits the
 * header, each record after kRecordStart, then kLibraryEnd, in the field order read() expects. A
 * record lists all reactant names, all product names and then all coefficients, unlike a document,
 * which pairs each name with its coefficient; fcs_id0 is not stored.
 */
#include "lab/model/equation_library.h"

#include <algorithm>

#include "lab/model/library_text.h"
#include "platform/number_text.h"

namespace lab {

using platform::format_int;
using platform::format_real;

bool EquationLibrary::append(const FANGCHENGSHI& entry) { return insert(count(), entry); }

bool EquationLibrary::insert(int i, const FANGCHENGSHI& entry) {
  // An index equal to count appends; a full table refuses.
  if (count() >= kLibraryCapacity || i < 0 || i > count()) return false;
  entries_.insert(entries_.begin() + i, entry);
  return true;
}

bool EquationLibrary::set_entry(int i, const FANGCHENGSHI& entry) {
  if (i < 0 || i >= count()) return false;
  entries_[static_cast<std::size_t>(i)] = entry;
  return true;
}

bool EquationLibrary::erase(int i) {
  if (i < 0 || i >= count()) return false;
  entries_.erase(entries_.begin() + i);
  return true;
}

bool EquationLibrary::swap_entries(int i, int j) {
  if (i < 0 || i >= count() || j < 0 || j >= count()) return false;
  std::swap(entries_[static_cast<std::size_t>(i)], entries_[static_cast<std::size_t>(j)]);
  return true;
}

void EquationLibrary::clear() { entries_.clear(); }

namespace {

// The reactant and product names and coefficients of a library record.
void read_sides(LineReader& in, FANGCHENGSHI& e) {
  // Both counts are checked together, and a failure names the line of the reactant count.
  std::size_t counts_line = in.pos();
  int nr = in.integer();
  int np = in.integer();
  if (nr < 0 || nr > kMaxEquationSide || np < 0 || np > kMaxEquationSide)
    in.fail(counts_line, "反应物或生成物多于" + std::to_string(kMaxEquationSide) + "种");
  e.nr = nr;
  e.np = np;
  for (int i = 0; i < nr; ++i) e.reactants[static_cast<std::size_t>(i)] = record_text(in, kMaxLibraryNameBytes);
  for (int i = 0; i < np; ++i) e.products[static_cast<std::size_t>(i)] = record_text(in, kMaxLibraryNameBytes);
  auto coefficient = [&in]() {
    std::size_t line = in.pos();
    int c = in.integer();
    // Each coefficient must be at least 1; the error names its own line.
    if (c < 1) in.fail(line, "系数小于1");
    return c;
  };
  for (int i = 0; i < nr; ++i) e.rcoef[static_cast<std::size_t>(i)] = coefficient();
  for (int i = 0; i < np; ++i) e.pcoef[static_cast<std::size_t>(i)] = coefficient();
}

}  // namespace

LibraryReport EquationLibrary::read(const platform::LineList& lines) {
  clear();
  return read_library_records(lines, [this](LineReader& in) {
    // Once the table is full, the callback takes no more records.
    if (count() >= kLibraryCapacity) return false;
    FANGCHENGSHI e;
    e.id = record_text(in);
    read_sides(in, e);
    e.heat = in.real();
    e.condition = record_text(in);
    e.rate = in.real();
    e.equilibrium = in.real();
    e.mode = record_text(in);
    e.type = record_text(in);
    e.effect = record_text(in);
    e.text_d = record_text(in);
    e.tag = record_text(in);
    entries_.push_back(std::move(e));
    return true;
  });
}

platform::LineList EquationLibrary::write() const {
  platform::LineList out;
  out.reserve(entries_.size() * 20 + 2);
  out.emplace_back(kEquationLibraryHeader);
  for (const FANGCHENGSHI& e : entries_) {
    // Counts are clamped so a record never lists more names than read_sides accepts.
    int nr = std::clamp(e.nr, 0, kMaxEquationSide);
    int np = std::clamp(e.np, 0, kMaxEquationSide);
    out.emplace_back(kRecordStart);
    out.push_back(e.id);
    out.push_back(format_int(nr));
    out.push_back(format_int(np));
    for (int i = 0; i < nr; ++i) out.push_back(e.reactants[static_cast<std::size_t>(i)]);
    for (int i = 0; i < np; ++i) out.push_back(e.products[static_cast<std::size_t>(i)]);
    for (int i = 0; i < nr; ++i) out.push_back(format_int(e.rcoef[static_cast<std::size_t>(i)]));
    for (int i = 0; i < np; ++i) out.push_back(format_int(e.pcoef[static_cast<std::size_t>(i)]));
    out.push_back(format_real(e.heat));
    out.push_back(e.condition);
    out.push_back(format_real(e.rate));
    out.push_back(format_real(e.equilibrium));
    out.push_back(e.mode);
    out.push_back(e.type);
    out.push_back(e.effect);
    out.push_back(e.text_d);
    out.push_back(e.tag);
  }
  out.emplace_back(kLibraryEnd);
  return out;
}

platform::Result<LibraryReport> EquationLibrary::load(const std::filesystem::path& path) {
  auto lines = platform::load_text_lines(path, library_text_limits());
  // A file refused by library_text_limits returns that error before read() runs, so the table is
  // left as it was.
  if (!lines) return platform::Error{lines.error()};
  return read(*lines);
}

platform::Status EquationLibrary::save(const std::filesystem::path& path) const {
  return platform::save_lines(path, write());
}

}  // namespace lab
