/*
 * Holds the overflow-guarded helpers for bench coordinates. extent_of reads an object's centre,
 * picture size and zoom from the lab, and to_pixel, add_clamped and sub_clamped keep computed
 * coordinates inside the int range.
 */
#include "lab/physics/bench_geometry.h"

#include <cmath>
#include <limits>

#include "lab/model/lab.h"

namespace lab {

Extent extent_of(const Lab& lab, int i) {
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  return Extent{static_cast<double>(rq.x), static_cast<double>(rq.y), lab.rq_width(i), lab.rq_height(i),
                lab.zoom};
}

int to_pixel(double value, int fallback) {
  if (!std::isfinite(value)) return fallback;
  const double t = std::trunc(value);
  // The range test uses the truncated value, so 2147483647.9 still fits; -3.7 becomes -3.
  if (t < std::numeric_limits<int>::min() || t > std::numeric_limits<int>::max()) return fallback;
  return static_cast<int>(t);
}

int add_clamped(int a, int b) {
  // A 64-bit sum cannot overflow and is then saturated, so INT_MAX + 1 stays INT_MAX.
  const std::int64_t s = static_cast<std::int64_t>(a) + b;
  if (s > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (s < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(s);
}

int sub_clamped(int a, int b) {
  const std::int64_t s = static_cast<std::int64_t>(a) - b;
  if (s > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (s < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(s);
}

}  // namespace lab
