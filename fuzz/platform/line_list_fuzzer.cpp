// Any bytes as a GBK line list: numbers on the lines parse or are refused,
// and lines that decode encode to bytes that decode to the same lines.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/line_list.h"
#include "platform/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto lines = platform::decode_gbk_lines(bytes);
  if (!lines) return 0;
  for (const auto& line : *lines) {
    platform::parse_real(line);
    platform::parse_int(line);
  }
  auto encoded = platform::encode_gbk_lines(*lines);
  if (!encoded) std::abort();  // what was decoded from GBK has a GBK form
  auto again = platform::decode_gbk_lines(*encoded);
  if (!again || *again != *lines) std::abort();
  return 0;
}
