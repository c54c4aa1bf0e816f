/*
 * Memoises one mix per key. compose records the target's pixels in the overlap box before and
 * after compose_bitmap. On a later call with the same picture generation, box and factor, it
 * checks whether the same pixels lie beneath; if so, it copies the stored after-pixels instead of
 * mixing. An empty overlap, or a picture mixed into itself, skips the memo and is not counted in
 * mixes_.
 */
#include "lab/render/mix_memo.h"

#include <algorithm>
#include <cstring>

#include "platform/canvas/picture_helpers.h"

namespace lab {
namespace {

void keep(const platform::Bitmap& from, const platform::Rect& box, std::vector<std::uint32_t>& pixels) {
  const auto w = static_cast<std::size_t>(box.width());
  pixels.resize(w * static_cast<std::size_t>(box.height()));
  for (int y = box.top; y < box.bottom; ++y)
    std::memcpy(pixels.data() + static_cast<std::size_t>(y - box.top) * w, from.row32(y) + box.left, w * 4);
}

bool holds(const platform::Bitmap& into, const platform::Rect& box, const std::vector<std::uint32_t>& pixels) {
  const auto w = static_cast<std::size_t>(box.width());
  for (int y = box.top; y < box.bottom; ++y)
    if (std::memcmp(into.row32(y) + box.left, pixels.data() + static_cast<std::size_t>(y - box.top) * w, w * 4) != 0)
      return false;
  return true;
}

void write_back(platform::Bitmap& into, const platform::Rect& box, const std::vector<std::uint32_t>& pixels) {
  const auto w = static_cast<std::size_t>(box.width());
  for (int y = box.top; y < box.bottom; ++y)
    std::memcpy(into.row32_span(y, box.left, box.right) + box.left, pixels.data() + static_cast<std::size_t>(y - box.top) * w,
                w * 4);
}

}  // namespace

void MixMemo::compose(int key, const platform::Bitmap& over, platform::Point at, platform::Bitmap& into,
                      double factor) {
  // The box is the part of `into` that the placed picture covers, clipped to the edges of `into`.
  const platform::Rect box{std::max(at.x, 0), std::max(at.y, 0), std::min(at.x + over.width(), into.width()),
                           std::min(at.y + over.height(), into.height())};
  if (box.empty() || &over == &into) {
    platform::compose_bitmap(-at.x, -at.y, over, into, factor);
    return;
  }
  auto found = entries_.find(key);
  if (found != entries_.end()) {
    const Entry& e = found->second;
    if (e.over == over.generation() && e.box == box && e.factor == factor && holds(into, box, e.before)) {
      write_back(into, box, e.after);
      return;
    }
  } else if (kept_pixels_ > kMaxKeptPixels) {
    entries_.clear();
    kept_pixels_ = 0;
  }
  Entry& e = entries_[key];
  const std::size_t kept_before = e.before.size() + e.after.size();
  keep(into, box, e.before);
  platform::compose_bitmap(-at.x, -at.y, over, into, factor);
  ++mixes_;
  keep(into, box, e.after);
  // Counts only growth in this entry's vectors; a shrinking entry adds nothing.
  kept_pixels_ += e.before.size() + e.after.size() - std::min(kept_before, e.before.size() + e.after.size());
  e.over = over.generation();
  e.box = box;
  e.factor = factor;
}

}  // namespace lab
