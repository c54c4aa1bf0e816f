// Block transfers between bitmaps: draw, copy_rect, bit_blt, stretch_blt.

#include <algorithm>
#include <vector>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/canvas.h"

namespace platform {

namespace {

std::uint32_t combine(std::uint32_t target, std::uint32_t source, RasterOp op) {
  switch (op) {
    case SRCAND:
      return (target & source) | kSpareByte;
    case SRCPAINT:
      return target | source | kSpareByte;
    case SRCCOPY:
    default:
      return source;
  }
}

// Target columns [first, last) that fall inside the target bitmap.
void clip_range(std::int64_t origin, std::int64_t length, std::int64_t limit, std::int64_t& first,
                std::int64_t& last) {
  first = std::max<std::int64_t>(0, -origin);
  last = std::min<std::int64_t>(length, limit - origin);
}

}  // namespace

void Canvas::stretch_blt(int x, int y, int width, int height, const Bitmap& source, int source_x,
                         int source_y, int source_width, int source_height, RasterOp op) {
  if (width <= 0 || height <= 0 || source_width <= 0 || source_height <= 0) return;
  Bitmap copy;
  const Bitmap* from = &source;
  if (&source == target_) {
    copy = source;
    from = &copy;
  }
  std::int64_t i0, i1, j0, j1;
  clip_range(x, width, target_->width(), i0, i1);
  clip_range(y, height, target_->height(), j0, j1);
  if (i0 >= i1 || j0 >= j1) return;
  // Source column of every visible target column, -1 outside the source.
  std::vector<int> columns(static_cast<std::size_t>(i1 - i0));
  for (std::int64_t i = i0; i < i1; ++i) {
    std::int64_t sx = source_x + i * source_width / width;
    columns[static_cast<std::size_t>(i - i0)] =
        (sx >= 0 && sx < from->width()) ? static_cast<int>(sx) : -1;
  }
  for (std::int64_t j = j0; j < j1; ++j) {
    std::int64_t sy = source_y + j * source_height / height;
    const std::uint32_t* in = from->row32(sy >= 0 && sy < from->height() ? static_cast<int>(sy) : -1);
    if (!in) continue;
    std::uint32_t* out = target_->row32(static_cast<int>(y + j)) + (x + i0);
    for (std::int64_t i = 0; i < i1 - i0; ++i) {
      int sx = columns[static_cast<std::size_t>(i)];
      if (sx >= 0) out[i] = combine(out[i], in[sx], op);
    }
  }
}

void Canvas::bit_blt(int x, int y, int width, int height, const Bitmap& source, int source_x,
                     int source_y, RasterOp op) {
  stretch_blt(x, y, width, height, source, source_x, source_y, width, height, op);
}

void Canvas::copy_rect(const Rect& target, const Bitmap& source, const Rect& from) {
  stretch_blt(target.left, target.top, target.width(), target.height(), source, from.left,
              from.top, from.width(), from.height(), copy_mode_);
}

void Canvas::draw(int x, int y, const Bitmap& picture) {
  if (!picture.transparent()) {
    bit_blt(x, y, picture.width(), picture.height(), picture, 0, 0, copy_mode_);
    return;
  }
  Bitmap copy;
  const Bitmap* from = &picture;
  if (&picture == target_) {
    copy = picture;
    from = &copy;
  }
  std::uint32_t key = to_pixel(from->transparent_color()) & 0x00FFFFFFu;
  std::int64_t i0, i1, j0, j1;
  clip_range(x, from->width(), target_->width(), i0, i1);
  clip_range(y, from->height(), target_->height(), j0, j1);
  for (std::int64_t j = j0; j < j1; ++j) {
    const std::uint32_t* in = from->row32(static_cast<int>(j)) + i0;
    std::uint32_t* out = target_->row32(static_cast<int>(y + j)) + (x + i0);
    for (std::int64_t i = 0; i < i1 - i0; ++i) {
      if ((in[i] & 0x00FFFFFFu) != key) out[i] = in[i];
    }
  }
}

}  // namespace platform
