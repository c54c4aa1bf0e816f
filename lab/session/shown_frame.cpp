/*
 * Keeps a copy of the bench as last handed to the window and turns each new frame into boxes to
 * repaint. take() falls back to take_whole() when nothing is known yet or the size changed.
 * Otherwise find_blocks_to_compare() narrows each row to the column blocks written in either
 * frame, and changed_tiles() marks each band's differing tiles. take() then merges runs of changed
 * tiles into boxes that copy_box() writes into shown_. Both paths end in keep_written_blocks(), so
 * the next frame is compared against the masks of the frame now shown.
 */
#include "lab/session/shown_frame.h"

#include <algorithm>
#include <cstring>

#include "platform/canvas/block_runs.h"

namespace lab {

// The mask, block width and ground recorded here are what find_blocks_to_compare() checks the next
// frame against.
void ShownFrame::keep_written_blocks(const platform::Bitmap& bench) {
  written_.assign(bench.written_blocks().begin(), bench.written_blocks().end());
  written_shift_ = bench.written_block_shift();
  ground_ = bench.cleared_pixel();
}

std::vector<platform::Rect> ShownFrame::take_whole(const platform::Bitmap& bench) {
  known_ = true;
  keep_written_blocks(bench);
  // A copy of another size would be filled white and then with the ground
  // before the written blocks go in: one copy of the bench does it at once.
  const bool same_size = shown_.width() == bench.width() && shown_.height() == bench.height();
  // With no written blocks recorded, a clear to the ground alone would not make the whole bench,
  // so the bench is copied whole.
  if (written_.empty() || !same_size) {
    shown_ = bench;
  } else {
    // Ground and the written blocks make the whole bench.
    shown_.clear_to(ground_);
    // Only pixel ranges inside written blocks are copied; every other pixel already equals the
    // ground after clear_to().
    for (int y = 0; y < bench.height(); ++y) {
      platform::for_each_block_run(written_[static_cast<std::size_t>(y)], written_shift_, bench.width(), [&](int first, int end) {
        std::copy(bench.row32(y) + first, bench.row32(y) + end, shown_.row32_span(y, first, end) + first);
      });
    }
  }
  // An empty bench yields no boxes, though shown_ has still been replaced.
  if (bench.empty()) return {};
  return {{0, 0, bench.width(), bench.height()}};
}

void ShownFrame::find_blocks_to_compare(const platform::Bitmap& bench) {
  const std::span<const std::uint64_t> now = bench.written_blocks();
  to_compare_.clear();
  // A mismatch in mask count, block width or ground means pixels outside the blocks may differ, so
  // to_compare_ stays empty and whole rows are compared.
  if (written_.empty() || now.size() != written_.size() || bench.written_block_shift() != written_shift_ ||
      bench.cleared_pixel() != ground_)
    return;
  to_compare_.resize(now.size());
  // A block written in either frame may differ: old mask 0b0110 and new mask 0b0011 give 0b0111.
  for (std::size_t y = 0; y < now.size(); ++y) to_compare_[y] = written_[y] | now[y];
}

std::vector<bool> ShownFrame::changed_tiles(const platform::Bitmap& bench, int top, int bottom) const {
  const int width = bench.width();
  // Rounds up: a bench 70 pixels wide gives 3 tile columns, the last covering pixels 64 to 69.
  std::vector<bool> changed(static_cast<std::size_t>((width + kTile - 1) / kTile), false);
  for (int y = top; y < bottom; ++y) {
    const std::uint32_t* now = bench.row32(y);
    const std::uint32_t* was = shown_.row32(y);
    const auto compare_run = [&](int first, int end) {
      // A run that matches costs one memcmp; only a differing run is split per tile.
      if (std::memcmp(now + first, was + first, static_cast<std::size_t>(end - first) * 4) == 0) return;
      // A run [40, 100) visits tiles 1, 2 and 3, compared over [40, 64), [64, 96) and [96, 100).
      for (int t = first / kTile; t * kTile < end; ++t) {
        // A tile already marked by an earlier row or run needs no more comparing.
        if (changed[static_cast<std::size_t>(t)]) continue;
        const int left = std::max(t * kTile, first);
        const int right = std::min(t * kTile + kTile, end);
        changed[static_cast<std::size_t>(t)] =
            std::memcmp(now + left, was + left, static_cast<std::size_t>(right - left) * 4) != 0;
      }
    };
    if (to_compare_.empty())
      compare_run(0, width);
    else
      platform::for_each_block_run(to_compare_[static_cast<std::size_t>(y)], written_shift_, width, compare_run);
  }
  return changed;
}

void ShownFrame::copy_box(const platform::Bitmap& bench, const platform::Rect& box) {
  for (int y = box.top; y < box.bottom; ++y)
    std::copy(bench.row32(y) + box.left, bench.row32(y) + box.right,
              shown_.row32_span(y, box.left, box.right) + box.left);
}

std::vector<platform::Rect> ShownFrame::take(const platform::Bitmap& bench) {
  // The tile comparison reads shown_ row by row, so it needs a known copy of the same size.
  if (!known_ || bench.width() != shown_.width() || bench.height() != shown_.height()) return take_whole(bench);
  find_blocks_to_compare(bench);
  std::vector<platform::Rect> boxes;
  // Bands of kTile rows, the last one clipped: a height of 70 gives bands at 0, 32 and 64, the
  // last 6 rows tall.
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
      // The right edge is clipped, so a final partial tile ends at the bench width.
      const platform::Rect box{static_cast<int>(t) * kTile, top, std::min(static_cast<int>(end) * kTile, bench.width()),
                               bottom};
      // shown_ is updated box by box, so it matches what the window will repaint.
      copy_box(bench, box);
      boxes.push_back(box);
      t = end;
    }
  }
  // Kept only after all comparing is done, because changed_tiles() still uses the previous frame's
  // masks.
  keep_written_blocks(bench);
  return boxes;
}

}  // namespace lab
