/*
 * Checks the pixel helpers. to_pixel truncates toward zero (120.9 gives 120, -3.7 gives -3) and
 * returns the given fallback for NaN, infinities and values outside int. add_clamped and
 * sub_clamped stop at the int limits instead of wrapping.
 */
#include "lab/physics/bench_geometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace lab {
namespace {

TEST(BenchGeometryTest, SnappedCoordinatesTruncateTowardZeroAndRejectWhatDoesNotFit) {
  struct Case {
    double value;
    int want;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {120.9, 120}, {-3.7, -3}, {0.0, 0},   {2147483647.0, 2147483647}, {nan, 77}, {inf, 77},
      {-inf, 77},   {3e9, 77},  {-3e9, 77},  // the fallback
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(to_pixel(c.value, 77), c.want);
  }
  EXPECT_EQ(add_clamped(std::numeric_limits<int>::max(), 5), std::numeric_limits<int>::max());
  EXPECT_EQ(sub_clamped(std::numeric_limits<int>::min(), 5), std::numeric_limits<int>::min());
}

}  // namespace
}  // namespace lab
