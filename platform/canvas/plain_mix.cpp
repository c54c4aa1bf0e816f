#include "platform/canvas/plain_mix.h"

#include <bit>
#include <memory>
#include <vector>

// No fused multiply-add, so every compiler gives the same pixels (GCC takes
// -ffp-contract=off from the build instead of this pragma).
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace platform {

std::shared_ptr<const MixTable> mix_table(double factor) {
  struct Kept {
    std::uint64_t factor_bits;
    std::shared_ptr<const MixTable> table;
  };
  thread_local std::vector<Kept> kept;
  const auto bits = std::bit_cast<std::uint64_t>(factor);
  for (const Kept& k : kept)
    if (k.factor_bits == bits) return k.table;
  if (kept.size() >= 8) kept.erase(kept.begin());
  auto table = std::make_shared<MixTable>();
  const double keep = 1 - factor;
  for (std::uint32_t b = 0; b < 256; ++b)
    for (std::uint32_t p = 0; p < 256; ++p)
      (*table)[b * 256 + p] = static_cast<std::uint8_t>(pixel_mix::to_channel(b * keep + p * factor));
  kept.push_back({bits, table});
  return table;
}

}  // namespace platform
