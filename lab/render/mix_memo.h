#pragma once
// A picture mixed into part of a working picture, kept from one frame to the
// next. A vessel's solid mound is mixed into its contents on every frame,
// mostly over the same pixels as last time: the same mound over the same
// pixels is then copied instead of mixed again.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/canvas/bitmap.h"

namespace lab {

class MixMemo {
 public:
  // compose_bitmap(-at.x, -at.y, over, into, factor): `over` with its
  // top-left corner at `at` of `into`, mixed into it. The mix takes each
  // pixel on its own, so the pixels it writes follow from the key's
  // picture (by generation), place and factor and from the pixels beneath.
  void compose(int key, const platform::Bitmap& over, platform::Point at, platform::Bitmap& into, double factor);

  // How many times the mix was worked out (for tests).
  std::uint64_t mixes() const { return mixes_; }

 private:
  struct Entry {
    platform::BitmapGeneration over;
    platform::Rect box{};  // in `into`
    double factor = 0;
    std::vector<std::uint32_t> before, after;  // the box's pixels row by row
  };
  static constexpr std::size_t kMaxKeptPixels = std::size_t{1} << 22;  // 16 MB

  std::unordered_map<int, Entry> entries_;
  std::size_t kept_pixels_ = 0;
  std::uint64_t mixes_ = 0;
};

}  // namespace lab
