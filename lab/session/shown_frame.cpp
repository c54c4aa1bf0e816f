#include "lab/session/shown_frame.h"

#include <algorithm>
#include <cstring>

namespace lab {

std::vector<platform::Rect> ShownFrame::take_whole(const platform::Bitmap& bench) {
  shown_ = bench;
  known_ = true;
  if (bench.empty()) return {};
  return {{0, 0, bench.width(), bench.height()}};
}

std::vector<bool> ShownFrame::changed_tiles(const platform::Bitmap& bench, int top, int bottom) const {
  const int width = bench.width();
  const std::size_t row_bytes = static_cast<std::size_t>(width) * 4;
  std::vector<bool> changed(static_cast<std::size_t>((width + kTile - 1) / kTile), false);
  for (int y = top; y < bottom; ++y) {
    const std::uint32_t* now = bench.row32(y);
    const std::uint32_t* was = shown_.row32(y);
    if (std::memcmp(now, was, row_bytes) == 0) continue;
    for (int t = 0; t * kTile < width; ++t) {
      if (changed[static_cast<std::size_t>(t)]) continue;
      const int left = t * kTile;
      const int n = std::min(kTile, width - left);
      changed[static_cast<std::size_t>(t)] = std::memcmp(now + left, was + left, static_cast<std::size_t>(n) * 4) != 0;
    }
  }
  return changed;
}

void ShownFrame::copy_box(const platform::Bitmap& bench, const platform::Rect& box) {
  for (int y = box.top; y < box.bottom; ++y)
    std::copy(bench.row32(y) + box.left, bench.row32(y) + box.right, shown_.row32(y) + box.left);
}

std::vector<platform::Rect> ShownFrame::take(const platform::Bitmap& bench) {
  if (!known_ || bench.width() != shown_.width() || bench.height() != shown_.height()) return take_whole(bench);
  std::vector<platform::Rect> boxes;
  for (int top = 0; top < bench.height(); top += kTile) {
    const int bottom = std::min(top + kTile, bench.height());
    const std::vector<bool> changed = changed_tiles(bench, top, bottom);
    for (std::size_t t = 0; t < changed.size();) {
      if (!changed[t]) {
        ++t;
        continue;
      }
      std::size_t end = t;
      while (end < changed.size() && changed[end]) ++end;
      const platform::Rect box{static_cast<int>(t) * kTile, top, std::min(static_cast<int>(end) * kTile, bench.width()),
                               bottom};
      copy_box(bench, box);
      boxes.push_back(box);
      t = end;
    }
  }
  return boxes;
}

}  // namespace lab
