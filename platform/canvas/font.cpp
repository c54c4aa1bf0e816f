/*
 * Scales a by b / c with rounding; Font uses it to convert between point size and pixel height.
 */
#include "platform/canvas/font.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform {

int mul_div(int a, int b, int c) {
  if (c == 0) return 0;
  std::int64_t product = std::int64_t{a} * b;
  std::int64_t divisor = c;
  bool negative = (product < 0) != (divisor < 0);
  std::uint64_t magnitude = product < 0 ? 0 - static_cast<std::uint64_t>(product) : product;
  std::uint64_t d = divisor < 0 ? 0 - static_cast<std::uint64_t>(divisor) : divisor;
  // Adding half the divisor rounds halves away from zero. Size 8 gives (768 + 36) / 72 = 11, so
  // the height is -11.
  std::uint64_t q = (magnitude + d / 2) / d;
  std::int64_t limit = std::numeric_limits<int>::max();
  std::int64_t value = static_cast<std::int64_t>(std::min<std::uint64_t>(q, limit));
  return static_cast<int>(negative ? -value : value);
}

}  // namespace platform
