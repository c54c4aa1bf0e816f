// Feeds bytes to the reagent and equation library readers (the first byte
// chooses which). What a reader keeps must write lines that read back to
// the same lines.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lab/model/equation_library.h"
#include "lab/model/reagent_library.h"
#include "platform/line_list.h"

namespace {

template <class Library>
void check_round_trip(const platform::LineList& lines) {
  Library first;
  auto report = first.read(lines);
  if (report.loaded != first.count()) std::abort();
  platform::LineList written = first.write();
  Library second;
  auto again = second.read(written);
  if (!again.problems.empty() || second.count() != first.count()) std::abort();
  if (second.write() != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  auto lines = platform::decode_gbk_lines(bytes);
  if (!lines) return 0;
  if (data[0] & 1) {
    check_round_trip<lab::EquationLibrary>(*lines);
  } else {
    check_round_trip<lab::ReagentLibrary>(*lines);
  }
  return 0;
}
