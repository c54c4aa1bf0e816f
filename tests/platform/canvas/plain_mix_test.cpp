#include "platform/canvas/plain_mix.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// A mix lives as long as the call that made it, and more factors may be
// asked for on the same thread meanwhile than the thread keeps tables of:
// every mix must still blend by its own factor.
TEST(PlainMix, EveryLiveMixBlendsByItsOwnFactorWhileMoreFactorsAreAskedFor) {
  const std::vector<double> factors = {0.1, 0.2, 0.3, 0.35, 0.4, 0.6, 0.7, 0.8, 0.9, 0.95, 0.25, 0.75};
  std::vector<PlainMix> mixes;
  mixes.reserve(factors.size());
  for (double f : factors) mixes.emplace_back(f);
  const std::uint32_t pairs[][2] = {{0x00102030u, 0x00FFEEDDu}, {0x00000000u, 0x00FFFFFEu}, {0x00808080u, 0x00010203u}};
  for (std::size_t i = 0; i < factors.size(); ++i) {
    for (const auto& pair : pairs) {
      EXPECT_EQ(mixes[i].blended(pair[0], pair[1]), pixel_mix::blend(pair[0], pair[1], 1 - factors[i], factors[i]))
          << "factor " << factors[i];
    }
  }
}

}  // namespace
}  // namespace platform
