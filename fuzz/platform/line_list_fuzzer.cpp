#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/line_list.h"
#include "platform/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto lines = platform::decode_gbk_lines(bytes);
  if (lines) {
    for (const auto& line : *lines) {
      platform::parse_real(line);
      platform::parse_int(line);
    }
    (void)platform::encode_gbk_lines(*lines);
  }
  return 0;
}
