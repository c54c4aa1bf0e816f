#pragma once
// A 32-bit picture in memory with its own canvas. Rows run top to bottom;
// each pixel is four bytes: blue, green, red and a spare byte (kept at 255).
// The layout is that of Qt's 32-bit RGB images, so the Qt bridge can draw
// into it without copying.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/color.h"

namespace platform {

// Names the pixels a bitmap holds at one moment (see Bitmap::generation).
struct BitmapGeneration {
  std::uint64_t bitmap = 0;   // never the same for two bitmaps
  std::uint64_t changes = 0;  // counts the writable accesses to its pixels

  friend bool operator==(const BitmapGeneration&, const BitmapGeneration&) = default;
};

// The pixels Canvas::draw copies from a transparent picture: for each row,
// the runs of columns not of the transparent colour, found once for a
// generation of the picture and a transparent colour.
struct OpaqueRuns {
  BitmapGeneration generation;
  std::uint32_t key = 0;                     // the transparent colour as a pixel, spare byte off
  std::vector<std::size_t> row_start;        // row y's runs are [row_start[y], row_start[y + 1])
  std::vector<std::int32_t> begin, end;      // columns [begin[k], end[k])
  // Per row: 1 when every transparent pixel of it is key | kSpareByte, so
  // that over a background of that very pixel the whole row may be copied.
  std::vector<std::uint8_t> plain_gaps;
};

class Bitmap {
 public:
  static constexpr int kMaxSide = 32767;
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 27;

  Bitmap();
  // A white picture; sizes beyond the limits give an empty one.
  Bitmap(int width, int height);

  // Copies carry the picture and its transparency, not the canvas settings:
  // a copy starts with a fresh canvas, an assignment (copy or move) keeps
  // the target's. Move construction relocates the settings too, so bitmaps
  // kept in containers keep their pen, brush and font.
  Bitmap(const Bitmap& other);
  Bitmap& operator=(const Bitmap& other);
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(Bitmap&& other) noexcept;
  ~Bitmap() = default;

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  // Resizes keeping the top-left part; new area is white. Negative sizes
  // count as 0. Returns false, changing nothing, beyond kMaxSide/kMaxPixels.
  bool set_size(int width, int height);
  bool set_width(int width) { return set_size(width, height_); }
  bool set_height(int height) { return set_size(width_, height); }

  // Row pointers for pixel loops: 4 * width() bytes; nullptr outside.
  // Inline: pixel loops take a row at a time from every bitmap they touch.
  std::uint8_t* row(int y) { return reinterpret_cast<std::uint8_t*>(row32(y)); }
  const std::uint8_t* row(int y) const { return reinterpret_cast<const std::uint8_t*>(row32(y)); }
  std::uint32_t* row32(int y) {
    if (y < 0 || y >= height_) return nullptr;
    ++changes_;
    if (!touched_.empty()) touched_[static_cast<std::size_t>(y)] = ~std::uint64_t{0};
    if (written_box_) widen_written_box(y, 0, width_);
    return pixels_.data() + static_cast<std::size_t>(y) * width_;
  }
  // The writable row y of which only columns [first, end) will be written:
  // clear_to then needs to clear no more than those.
  std::uint32_t* row32_span(int y, std::int64_t first, std::int64_t end) {
    if (y < 0 || y >= height_) return nullptr;
    ++changes_;
    if (!touched_.empty()) touch(y, first, end);
    if (written_box_) widen_written_box(y, first, end);
    return pixels_.data() + static_cast<std::size_t>(y) * width_;
  }
  const std::uint32_t* row32(int y) const {
    if (y < 0 || y >= height_) return nullptr;
    return pixels_.data() + static_cast<std::size_t>(y) * width_;
  }
  int bytes_per_line() const { return width_ * 4; }

  // The same generation read twice means that no pixel can have changed in
  // between: every way to write pixels (a writable row, fill, resizing,
  // assignment, drawing on the canvas) counts as a change. Two bitmaps
  // never share a generation, copies included. What is made from a
  // picture can be kept with its generation and checked without comparing
  // pixels. Transparency settings are not pixels and do not count.
  BitmapGeneration generation() const { return {id_, changes_}; }

  // Every pixel set to `pixel` (spare byte included). A bitmap cleared to
  // the same pixel each time is redrawn over and over, mostly over empty
  // background: the next clear_to writes only the column blocks of rows
  // written since (every writable access counts, so nothing is missed).
  void clear_to(std::uint32_t pixel);
  // What clear_to knows of the pixels, for readers that compare frames:
  // per row, one bit for each block of 1 << written_block_shift() columns
  // that may have been written since the last clear_to; every pixel outside
  // them holds cleared_pixel(). Empty when not known (no clear_to since the
  // last resize, fill or assignment).
  std::span<const std::uint64_t> written_blocks() const { return touched_; }
  int written_block_shift() const { return block_shift_; }
  std::uint32_t cleared_pixel() const { return cleared_pixel_; }

  // Whether columns [first, end) of row y (clipped to the picture) hold
  // `pixel` because the last clear_to set them to it and nothing has been
  // written there since. False whenever that is not known.
  bool still_cleared_to(std::uint32_t pixel, int y, std::int64_t first, std::int64_t end) const {
    if (pixel != cleared_pixel_ || y < 0 || y >= height_ || touched_.size() != static_cast<std::size_t>(height_))
      return false;
    first = first < 0 ? 0 : first;
    end = end > width_ ? width_ : end;
    if (first >= end) return true;
    return (touched_[static_cast<std::size_t>(y)] & block_mask(first, end)) == 0;
  }

  // While `box` is set (null: none), every writable access also widens it
  // to the pixels the access may write (the whole row, or the whole
  // picture, when the access does not say which): a drawing learns what
  // each of its parts covers. The box must outlive the setting.
  void set_written_box(Rect* box) { written_box_ = box; }
  Rect* written_box() const { return written_box_; }
  // Widens the written box, if one is set, by columns [first, end) of row y
  // without counting a write: a drawing may say its whole extent even where
  // this time it sets no pixel.
  void widen_written_box_only(int y, std::int64_t first, std::int64_t end) {
    if (written_box_ && y >= 0 && y < height_) widen_written_box(y, first, end);
  }

  // All pixels, as one block for a painter that may write anywhere.
  std::uint8_t* pixels_to_write();
  // All pixels, as one block for a painter that writes only inside `box`
  // (it must be clipped to it).
  std::uint8_t* pixels_to_write(const Rect& box);

  // The colour at (x, y), or -1 outside the picture.
  TColor pixel(int x, int y) const;
  // Ignored outside the picture.
  void set_pixel(int x, int y, TColor color);
  void fill(TColor color);

  // Transparency for Canvas::draw. Until a colour is set, the transparent
  // colour is that of the bottom-left pixel.
  bool transparent() const { return transparent_; }
  void set_transparent(bool on) { transparent_ = on; }
  TColor transparent_color() const;
  void set_transparent_color(TColor color);

  Canvas& canvas() { return canvas_; }

  // The runs Canvas::draw copies with `key` (a pixel, spare byte off) as the
  // transparent colour. Pictures are drawn far more often than they change,
  // so the runs are kept until the pixels or the key change.
  const OpaqueRuns& opaque_runs(std::uint32_t key) const;

  friend bool same_pixels(const Bitmap& a, const Bitmap& b);

 private:
  void copy_picture_from(const Bitmap& other);
  void touch(int y, std::int64_t first, std::int64_t end) {
    first = first < 0 ? 0 : first;
    end = end > width_ ? width_ : end;
    if (first >= end) return;
    touched_[static_cast<std::size_t>(y)] |= block_mask(first, end);
  }
  void widen_written_box_whole();
  void widen_written_box(int y, std::int64_t first, std::int64_t end) {
    first = first < 0 ? 0 : first;
    end = end > width_ ? width_ : end;
    if (first >= end) return;
    Rect& box = *written_box_;
    const Rect span{static_cast<int>(first), y, static_cast<int>(end), y + 1};
    if (box.empty()) {
      box = span;
      return;
    }
    box = {std::min(box.left, span.left), std::min(box.top, span.top), std::max(box.right, span.right),
           std::max(box.bottom, span.bottom)};
  }
  // The bits of the column blocks that columns [first, end) (inside the
  // picture, not empty) fall in.
  std::uint64_t block_mask(std::int64_t first, std::int64_t end) const {
    const int lo = static_cast<int>(first >> block_shift_), hi = static_cast<int>((end - 1) >> block_shift_);
    return (~std::uint64_t{0} << lo) & (~std::uint64_t{0} >> (63 - hi));
  }
  static std::uint64_t new_id();

  std::uint64_t id_ = new_id();
  std::uint64_t changes_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
  bool transparent_ = false;
  bool fixed_transparent_color_ = false;
  TColor transparent_color_ = kWhite;
  // Since the last clear_to (empty: not known): per row, one bit for each
  // block of 2^block_shift_ columns that may have been written.
  std::vector<std::uint64_t> touched_;
  int block_shift_ = 0;
  std::uint32_t cleared_pixel_ = 0;
  Rect* written_box_ = nullptr;  // not copied: it belongs to the drawing under way
  mutable std::unique_ptr<OpaqueRuns> opaque_runs_;  // never copied: the generation tells it stale
  Canvas canvas_;
};

// Same size and same blue, green and red bytes everywhere.
bool same_pixels(const Bitmap& a, const Bitmap& b);

// The bitmap to read from while writing into `target`: `source` itself, or,
// when it is the target, a copy of it made in `copy`.
const Bitmap& apart_from(const Bitmap& target, const Bitmap& source, Bitmap& copy);

}  // namespace platform
