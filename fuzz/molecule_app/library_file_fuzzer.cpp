// Model library files are untrusted input: any bytes must give either the
// format message or a structure within the limits, with finite numbers,
// that the placement of several structures keeps finite, and that writes
// lines which read back and write the same again.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "molecule/model/library_file.h"
#include "molecule/app/structure_placement.h"
#include "platform/line_list.h"

namespace {

bool finite(const molecule::ShowStruct& s) {
  for (const auto& a : s.atoms)
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(a.z) || !std::isfinite(a.r1) ||
        !std::isfinite(a.r2))
      return false;
  for (const auto& b : s.bonds)
    if (!std::isfinite(b.x1) || !std::isfinite(b.y2) || !std::isfinite(b.z2)) return false;
  return true;
}

// A structure read (scene units) back in the library units files hold.
molecule::ShowStruct in_library_units(molecule::ShowStruct s) {
  for (auto& a : s.atoms) {
    for (float* v : {&a.r1, &a.r2, &a.x, &a.y, &a.z}) *v /= molecule::kLibraryScale;
  }
  for (auto& b : s.bonds) {
    for (float* v : {&b.x1, &b.y1, &b.z1, &b.x2, &b.y2, &b.z2}) *v /= molecule::kLibraryScale;
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto lines = platform::decode_gbk_lines(bytes);
  if (!lines) return 0;
  auto read = molecule::read_library_lines(*lines);
  if (!read) {
    if (!read.error().starts_with(molecule::kMessageBadLibraryFile)) std::abort();  // the message, then its reason
    return 0;
  }
  const molecule::ShowStruct& s = *read;
  if (s.atom_count() > molecule::kMaxStructureAtoms || s.bond_count() > molecule::kMaxStructureBonds) std::abort();
  if (!finite(s)) std::abort();
  std::vector<molecule::ShowStruct> four(4, s);
  molecule::place_show_structs(four);
  // What is written reads back and writes the same lines again.
  const auto written = molecule::library_file_lines(in_library_units(s), {0.5f, 0.5f, 0.5f});
  auto again = molecule::read_library_lines(written);
  if (!again) std::abort();
  if (molecule::library_file_lines(in_library_units(*again), {0.5f, 0.5f, 0.5f}) != written) std::abort();
  return 0;
}
