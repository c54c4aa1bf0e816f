/*
 * Converts Guids to and from registry text. Formatting prints fixed-width upper-case hex groups
 * inside braces. Parsing strips braces only when both are present, then consumes the hex groups
 * and dashes from the front of a string_view.
 */
#include "platform/com/guid.h"

#include <cstdio>

namespace platform::com {

std::string to_string(const Guid& g) {
  // The braced text is 38 characters, plus the terminator, which fits in 40.
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.data1, g.data2, g.data3,
                g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
  return text;
}

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads `digits` hex digits from the front of `text`.
std::optional<std::uint32_t> take_hex(std::string_view& text, int digits) {
  if (text.size() < static_cast<std::size_t>(digits)) return std::nullopt;
  std::uint32_t value = 0;
  for (int i = 0; i < digits; ++i) {
    const int v = hex_value(text[static_cast<std::size_t>(i)]);
    if (v < 0) return std::nullopt;
    // For "1F" this gives 1 * 16 + 15 = 31.
    value = value * 16 + static_cast<std::uint32_t>(v);
  }
  // The text is advanced only after every digit has proved valid.
  text.remove_prefix(static_cast<std::size_t>(digits));
  return value;
}

bool take_dash(std::string_view& text) {
  if (text.empty() || text.front() != '-') return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

std::optional<Guid> parse_guid(std::string_view text) {
  // A 38-character text without both braces stays 38 long and fails the next check.
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  if (text.size() != 36) return std::nullopt;
  Guid g;
  const auto d1 = take_hex(text, 8);
  if (!d1 || !take_dash(text)) return std::nullopt;
  const auto d2 = take_hex(text, 4);
  if (!d2 || !take_dash(text)) return std::nullopt;
  const auto d3 = take_hex(text, 4);
  if (!d3 || !take_dash(text)) return std::nullopt;
  g.data1 = *d1;
  // Four hex digits are at most 0xFFFF, so the narrowing cast loses nothing.
  g.data2 = static_cast<std::uint16_t>(*d2);
  g.data3 = static_cast<std::uint16_t>(*d3);
  for (std::size_t i = 0; i < 8; ++i) {
    // The dash after the first two bytes of data4 gives the 4-12 grouping; with 36 characters in
    // total, nothing is left after the last byte.
    if (i == 2 && !take_dash(text)) return std::nullopt;
    const auto byte = take_hex(text, 2);
    if (!byte) return std::nullopt;
    g.data4[i] = static_cast<std::uint8_t>(*byte);
  }
  return g;
}

}  // namespace platform::com
