// The registry file reader: whatever it accepts writes back to the same
// text and reads back to the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/registry/registry_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto tree = platform::registry::read_registry_text(text, "fuzz");
  if (!tree) return 0;
  const std::string written = platform::registry::write_registry_text(*tree);
  const auto again = platform::registry::read_registry_text(written, "fuzz");
  if (!again || !(*again == *tree)) std::abort();
  if (platform::registry::write_registry_text(*again) != written) std::abort();
  return 0;
}
