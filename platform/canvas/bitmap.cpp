/*
 * Keeps a picture's pixels in one row-major vector of 32-bit values and records every write so
 * that readers can tell what may have changed. Each writable access raises changes_, which
 * together with the bitmap's own id forms its generation. When clear_to has set up touched_, the
 * access also marks the column blocks it may write there, and it widens the written box when one
 * is set. clear_to uses those marks to re-clear only what was written, and opaque_runs caches per
 * generation and key. Resizes, fills and assignments drop what clear_to knows.
 */
#include "platform/canvas/bitmap.h"

#include <algorithm>
#include <atomic>
#include <bit>

#include "platform/canvas/block_runs.h"

// A pixel value 0x00RRGGBB stored little-endian lies in memory as blue, green, red, spare, which
// the byte views from row() and pixels_to_write depend on.
static_assert(std::endian::native == std::endian::little,
              "pixels are stored as blue, green, red, spare bytes");

namespace platform {

namespace {

// The product is taken in 64 bits so two allowed sides cannot overflow int: 32767 by 32767 is
// about 1.07e9, over kMaxPixels (134,217,728), so it is refused although each side passes.
bool size_allowed(int width, int height) {
  return width <= Bitmap::kMaxSide && height <= Bitmap::kMaxSide &&
         std::int64_t{width} * height <= Bitmap::kMaxPixels;
}

}  // namespace

// Ids start at 1 and each constructed bitmap draws one through the id_ initialiser; the atomic add
// keeps them distinct across threads.
std::uint64_t Bitmap::new_id() {
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Every constructor gives the canvas this bitmap as its target, so a canvas keeps drawing into its
// own bitmap after a copy or move.
Bitmap::Bitmap() : canvas_(this) {}

Bitmap::Bitmap(int width, int height) : canvas_(this) { set_size(width, height); }

// The copy draws a fresh id from the id_ initialiser, so it never shares a generation with
// `other`.
Bitmap::Bitmap(const Bitmap& other) : canvas_(this) { copy_picture_from(other); }

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this != &other) copy_picture_from(other);
  return *this;
}

// A move relocates the whole bitmap, canvas settings included. The move
// assignment carries only the picture (an assigned bitmap keeps its own
// canvas), so the settings are taken first, from a bitmap still whole.
Bitmap::Bitmap(Bitmap&& other) noexcept : canvas_(this) {
  canvas_.take_settings(other.canvas_);
  *this = std::move(other);
}

// Both change counts rise because both bitmaps now hold different pixels. The source keeps its id,
// so its emptied state cannot match an earlier generation. Both block masks are dropped.
Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  if (this == &other) return *this;
  ++changes_;
  ++other.changes_;
  widen_written_box_whole();
  touched_.clear();
  other.touched_.clear();
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = std::move(other.pixels_);
  transparent_ = other.transparent_;
  fixed_transparent_color_ = other.fixed_transparent_color_;
  transparent_color_ = other.transparent_color_;
  other.width_ = other.height_ = 0;
  other.pixels_.clear();
  return *this;
}

// A cached result is reused only for the same generation and key. Building it reads through the
// const row32, which counts no change and so leaves the generation it records valid.
const OpaqueRuns& Bitmap::opaque_runs(std::uint32_t key) const {
  if (opaque_runs_ && opaque_runs_->generation == generation() && opaque_runs_->key == key) return *opaque_runs_;
  if (!opaque_runs_) opaque_runs_ = std::make_unique<OpaqueRuns>();
  OpaqueRuns& runs = *opaque_runs_;
  runs.generation = generation();
  runs.key = key;
  // row_start starts with 0 and gains one entry per row, so row y's runs are [row_start[y],
  // row_start[y + 1]).
  runs.row_start.assign(1, 0);
  runs.begin.clear();
  runs.end.clear();
  runs.plain_gaps.assign(static_cast<std::size_t>(height_), 1);
  for (int y = 0; y < height_; ++y) {
    const std::uint32_t* row = row32(y);
    for (int x = 0; x < width_; ++x)
      if ((row[x] & 0x00FFFFFFu) == key && row[x] != (key | kSpareByte)) runs.plain_gaps[static_cast<std::size_t>(y)] = 0;
    int x = 0;
    // Skip transparent columns, then take the opaque run. Example with key K: the row K A A K B
    // gives runs [1, 3) and [4, 5).
    while (x < width_) {
      while (x < width_ && (row[x] & 0x00FFFFFFu) == key) ++x;
      if (x == width_) break;
      const int first = x;
      while (x < width_ && (row[x] & 0x00FFFFFFu) != key) ++x;
      runs.begin.push_back(first);
      runs.end.push_back(x);
    }
    runs.row_start.push_back(runs.begin.size());
  }
  return runs;
}

void Bitmap::copy_picture_from(const Bitmap& other) {
  ++changes_;
  touched_.clear();
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = other.pixels_;
  transparent_ = other.transparent_;
  fixed_transparent_color_ = other.fixed_transparent_color_;
  transparent_color_ = other.transparent_color_;
  widen_written_box_whole();
}

// Negative sizes become 0, and limits are checked before anything changes. An equal size returns
// true without counting a change.
bool Bitmap::set_size(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (!size_allowed(width, height)) return false;
  if (width == width_ && height == height_) return true;
  std::vector<std::uint32_t> resized(static_cast<std::size_t>(width) * height, to_pixel(kWhite));
  int keep_w = std::min(width, width_);
  int keep_h = std::min(height, height_);
  for (int y = 0; y < keep_h; ++y) {
    // Old rows are read at the old width's stride and written at the new one. Going from 4 to 2
    // columns keeps columns 0 and 1 of each kept row.
    const std::uint32_t* from = pixels_.data() + static_cast<std::size_t>(y) * width_;
    std::copy(from, from + keep_w, resized.data() + static_cast<std::size_t>(y) * width);
  }
  pixels_ = std::move(resized);
  ++changes_;
  // touched_ is dropped because the row layout changed, so the next clear_to fills everything.
  touched_.clear();
  width_ = width;
  height_ = height;
  widen_written_box_whole();
  return true;
}

TColor Bitmap::pixel(int x, int y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return -1;
  return from_pixel(row32(y)[x]);
}

void Bitmap::set_pixel(int x, int y, TColor color) {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return;
  // Only column x is marked, so a later clear_to re-clears just that column's block.
  row32_span(y, x, std::int64_t{x} + 1)[x] = to_pixel(color);
}

void Bitmap::clear_to(std::uint32_t pixel) {
  ++changes_;
  widen_written_box_whole();
  // A full fill happens when touched_ has no entry per row, or the pixel differs. block_shift_
  // becomes the smallest shift that splits the width into at most 64 blocks. Width 100 takes shift
  // 1 (50 blocks), and width 200 takes shift 2 ((200 + 3) >> 2 = 50).
  if (touched_.size() != static_cast<std::size_t>(height_) || pixel != cleared_pixel_) {
    std::fill(pixels_.begin(), pixels_.end(), pixel);
    block_shift_ = 0;
    while ((std::int64_t{width_} + (std::int64_t{1} << block_shift_) - 1) >> block_shift_ > 64) ++block_shift_;
    touched_.assign(static_cast<std::size_t>(height_), 0);
    cleared_pixel_ = pixel;
    return;
  }
  // The pixel is the one cleared last time, so each row refills only the runs of its marked blocks
  // and then resets its mask.
  for (int y = 0; y < height_; ++y) {
    std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
    for_each_block_run(touched_[static_cast<std::size_t>(y)], block_shift_, width_,
                       [&](int begin, int end) { std::fill(row + begin, row + end, pixel); });
    touched_[static_cast<std::size_t>(y)] = 0;
  }
}

void Bitmap::widen_written_box_whole() {
  // The box is a bounding rectangle, so widening the first and last rows at full width makes it
  // cover the whole picture.
  if (!written_box_ || empty()) return;
  widen_written_box(0, 0, width_);
  widen_written_box(height_ - 1, 0, width_);
}

std::uint8_t* Bitmap::pixels_to_write() {
  ++changes_;
  // A painter that may write anywhere marks every block of every row.
  if (!touched_.empty()) std::fill(touched_.begin(), touched_.end(), ~std::uint64_t{0});
  widen_written_box_whole();
  return reinterpret_cast<std::uint8_t*>(pixels_.data());
}

std::uint8_t* Bitmap::pixels_to_write(const Rect& box) {
  ++changes_;
  if (!touched_.empty()) {
    // Rows are clipped here, and touch clips the columns.
    const int top = std::max(box.top, 0), bottom = std::min(box.bottom, height_);
    for (int y = top; y < bottom; ++y) touch(y, box.left, box.right);
  }
  // Widening the first and last clipped rows is enough to grow the bounding box over the whole
  // clipped box.
  if (written_box_) {
    const int top = std::max(box.top, 0), bottom = std::min(box.bottom, height_);
    if (top < bottom) {
      widen_written_box(top, box.left, box.right);
      widen_written_box(bottom - 1, box.left, box.right);
    }
  }
  return reinterpret_cast<std::uint8_t*>(pixels_.data());
}

void Bitmap::fill(TColor color) {
  ++changes_;
  widen_written_box_whole();
  // Dropping touched_ makes the next clear_to a full fill.
  touched_.clear();
  std::fill(pixels_.begin(), pixels_.end(), to_pixel(color));
}

TColor Bitmap::transparent_color() const {
  // An empty picture, or one with a set colour, gives the stored colour (kWhite by default).
  // Otherwise the bottom-left pixel is used.
  if (fixed_transparent_color_ || empty()) return transparent_color_;
  return pixel(0, height_ - 1);
}

void Bitmap::set_transparent_color(TColor color) {
  // Only the low 24 bits are kept.
  transparent_color_ = color & 0xFFFFFF;
  fixed_transparent_color_ = true;
}

bool same_pixels(const Bitmap& a, const Bitmap& b) {
  if (a.width_ != b.width_ || a.height_ != b.height_) return false;
  for (std::size_t i = 0; i < a.pixels_.size(); ++i) {
    // XOR then mask ignores the spare byte, so pixels that differ only there count as the same.
    if ((a.pixels_[i] ^ b.pixels_[i]) & 0x00FFFFFFu) return false;
  }
  return true;
}

const Bitmap& apart_from(const Bitmap& target, const Bitmap& source, Bitmap& copy) {
  // Only when source and target are one object is the copy made, so reads see the pixels as they
  // were before the writes into the target.
  if (&source != &target) return source;
  copy = source;
  return copy;
}

}  // namespace platform
