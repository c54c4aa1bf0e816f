// Any bytes as a .nem file: what is accepted lies inside the bytes and is
// written back to the same leading bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lab/package/courseware.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lab::package;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto contents = read_courseware(bytes);
  if (!contents) return 0;
  const std::string again = courseware_bytes(contents->document, contents->picture_set);
  if (again.size() > size || bytes.substr(0, again.size()) != again) std::abort();
  return 0;
}
