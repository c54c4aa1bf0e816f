#pragma once
// 128-bit identifiers of libraries, classes and interfaces, with their
// registry text "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::com {

struct Guid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::array<std::uint8_t, 8> data4{};

  bool operator==(const Guid&) const = default;
};

// Upper-case text in braces.
std::string to_string(const Guid& guid);
// Reads the text with or without braces, in either case; nothing for
// anything else.
std::optional<Guid> parse_guid(std::string_view text);

}  // namespace platform::com
