/*
 * Rounds a scaled position to the nearest integer and clamps it to ±limit before the int cast;
 * non-finite input yields nothing.
 */
#include "lab/model/position_rounding.h"

#include <algorithm>
#include <cmath>

namespace lab {

std::optional<int> rounded_position(double scaled, int limit) {
  const double v = std::round(scaled);  // halves away from zero
  if (!std::isfinite(v)) return std::nullopt;
  const double bound = limit;
  return static_cast<int>(std::clamp(v, -bound, bound));
}

}  // namespace lab
