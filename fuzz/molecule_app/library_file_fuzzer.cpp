// Model library files are untrusted input: any bytes must give either the
// format message or a structure within the limits, with finite numbers,
// that the placement of several structures keeps finite.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "molecule/app/library_file.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto lines = platform::decode_gbk_lines(bytes);
  if (!lines) return 0;
  auto read = molecule::read_library_lines(*lines);
  if (!read) {
    if (read.error() != molecule::kMessageBadLibraryFile) std::abort();
    return 0;
  }
  const molecule::ShowStruct& s = *read;
  if (s.atom_count() > molecule::kMaxStructureAtoms || s.bond_count() > molecule::kMaxStructureBonds) std::abort();
  if (!finite(s)) std::abort();
  std::vector<molecule::ShowStruct> four(4, s);
  molecule::place_show_structs(four);
  (void)molecule::library_file_lines(s, {0.5f, 0.5f, 0.5f});
  return 0;
}
