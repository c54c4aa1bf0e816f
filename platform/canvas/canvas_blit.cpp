// Block transfers between bitmaps: draw, copy_rect, bit_blt, stretch_blt.

#include <algorithm>
#include <vector>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/canvas.h"

namespace platform {

namespace {

// out[i] = op(out[i], source(i)) for i in [0, n); the switch sits outside
// the loop so that each loop is a plain copy or a plain AND/OR.
template <class Source>
void combine_run(std::uint32_t* out, std::int64_t n, RasterOp op, Source source) {
  switch (op) {
    case SRCAND:
      for (std::int64_t i = 0; i < n; ++i) out[i] = (out[i] & source(i)) | kSpareByte;
      return;
    case SRCPAINT:
      for (std::int64_t i = 0; i < n; ++i) out[i] = out[i] | source(i) | kSpareByte;
      return;
    case SRCCOPY:
    default:
      for (std::int64_t i = 0; i < n; ++i) out[i] = source(i);
      return;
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
  const Bitmap& from = apart_from(*target_, source, copy);
  std::int64_t i0, i1, j0, j1;
  clip_range(x, width, target_->width(), i0, i1);
  clip_range(y, height, target_->height(), j0, j1);
  if (i0 >= i1 || j0 >= j1) return;
  // Source column of every visible target column, -1 outside the source.
  std::vector<int> columns(static_cast<std::size_t>(i1 - i0));
  for (std::int64_t i = i0; i < i1; ++i) {
    std::int64_t sx = source_x + i * source_width / width;
    columns[static_cast<std::size_t>(i - i0)] =
        (sx >= 0 && sx < from.width()) ? static_cast<int>(sx) : -1;
  }
  // The source column grows with the target column, so the columns with a
  // source pixel form one run; unstretched, its source columns follow on.
  auto run_begin = std::find_if(columns.begin(), columns.end(), [](int sx) { return sx >= 0; });
  auto run_end = std::find_if(run_begin, columns.end(), [](int sx) { return sx < 0; });
  if (run_begin == run_end) return;
  const std::int64_t skip = run_begin - columns.begin(), n = run_end - run_begin;
  const int* run = &*run_begin;
  const bool straight = source_width == width;
  for (std::int64_t j = j0; j < j1; ++j) {
    std::int64_t sy = source_y + j * source_height / height;
    const std::uint32_t* in = from.row32(sy >= 0 && sy < from.height() ? static_cast<int>(sy) : -1);
    if (!in) continue;
    std::uint32_t* out = target_->row32_span(static_cast<int>(y + j), x + i0 + skip, x + i0 + skip + n) + (x + i0 + skip);
    if (straight) {
      const std::uint32_t* source_run = in + run[0];
      combine_run(out, n, op, [source_run](std::int64_t i) { return source_run[i]; });
    } else {
      combine_run(out, n, op, [in, run](std::int64_t i) { return in[run[i]]; });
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

void Canvas::draw_pixels(int x, int y, int width, int height, const std::uint32_t* pixels) {
  if (width <= 0 || height <= 0 || !pixels) return;
  std::int64_t i0, i1, j0, j1;
  clip_range(x, width, target_->width(), i0, i1);
  clip_range(y, height, target_->height(), j0, j1);
  if (i0 >= i1 || j0 >= j1) return;
  for (std::int64_t j = j0; j < j1; ++j) {
    const std::uint32_t* in = pixels + j * width + i0;
    std::uint32_t* out = target_->row32_span(static_cast<int>(y + j), x + i0, x + i1) + (x + i0);
    combine_run(out, i1 - i0, copy_mode_, [in](std::int64_t i) { return in[i]; });
  }
}

void Canvas::draw(int x, int y, const Bitmap& picture) {
  if (!picture.transparent()) {
    bit_blt(x, y, picture.width(), picture.height(), picture, 0, 0, copy_mode_);
    return;
  }
  Bitmap copy;
  const Bitmap& from = apart_from(*target_, picture, copy);
  const std::uint32_t key = to_pixel(from.transparent_color()) & 0x00FFFFFFu;
  std::int64_t i0, i1, j0, j1;
  clip_range(x, from.width(), target_->width(), i0, i1);
  clip_range(y, from.height(), target_->height(), j0, j1);
  if (i0 >= i1) return;
  // Only the runs of pixels not of the transparent colour are copied, found
  // once while the picture stays the same, and only the columns from a
  // row's first run to its last are marked written, so that a bench cleared
  // between frames clears no more than that. Over a background still
  // cleared to the transparent pixel itself, a row whose gaps hold exactly
  // that pixel is copied whole, in one go.
  const OpaqueRuns& runs = from.opaque_runs(key);
  // The drawing's box is the whole clipped picture, not just this time's set
  // pixels: a flame or stream whose pixels change from frame to frame keeps
  // one box, so a redraw of only the changed parts stays inside the region
  // it cleared.
  if (j0 < j1) {
    target_->widen_written_box_only(static_cast<int>(y + j0), x + i0, x + i1);
    target_->widen_written_box_only(static_cast<int>(y + j1 - 1), x + i0, x + i1);
  }
  for (std::int64_t j = j0; j < j1; ++j) {
    const std::uint32_t* in = from.row32(static_cast<int>(j));
    const auto row = static_cast<std::size_t>(j);
    const std::size_t first_run = runs.row_start[row], end_run = runs.row_start[row + 1];
    if (first_run == end_run) continue;
    const std::int64_t lo = std::max<std::int64_t>(runs.begin[first_run], i0);
    const std::int64_t hi = std::min<std::int64_t>(runs.end[end_run - 1], i1);
    if (lo >= hi) continue;
    const bool whole = runs.plain_gaps[row] != 0 &&
                       target_->still_cleared_to(key | kSpareByte, static_cast<int>(y + j), x + lo, x + hi);
    std::uint32_t* out = target_->row32_span(static_cast<int>(y + j), x + lo, x + hi);
    if (whole) {
      std::copy(in + lo, in + hi, out + (x + lo));
      continue;
    }
    for (std::size_t k = first_run; k < end_run; ++k) {
      const std::int64_t first = std::max<std::int64_t>(runs.begin[k], i0);
      const std::int64_t last = std::min<std::int64_t>(runs.end[k], i1);
      if (first < last) std::copy(in + first, in + last, out + (x + first));
    }
  }
}

}  // namespace platform
