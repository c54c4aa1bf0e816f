/*
 * Draws lines, frames, ellipses, arcs and polygons into the canvas's target bitmap by breaking
 * each figure into the raster helpers' spans, boxes, lines and single pixels. Pen width is clamped
 * to 1..64. Width 1 draws with a thin pen that may be dotted, with the gaps painted in the brush
 * colour when the brush is solid; wider pens draw stroked lines or bands. Each figure fills with a
 * solid brush before drawing its outline, so the outline lies on top. Ellipses and arcs get their
 * rows from raster::EllipseRows; an arc keeps only the pixels whose direction from the centre
 * falls in an angle range.
 */
#include "platform/canvas/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/polygon_region.h"
#include "platform/canvas/raster.h"

namespace platform {

namespace {

constexpr int kMaxPenWidth = 64;

// A width of 0 or below draws as 1, and 100 draws as 64.
int effective_width(const Pen& pen) { return std::clamp(pen.width, 1, kMaxPenWidth); }

raster::ThinPen thin_pen(const Pen& pen, const Brush& brush) {
  raster::ThinPen thin;
  thin.color = to_pixel(pen.color);
  thin.dotted = pen.style == PenStyle::dot;
  // gap_color is set only for a solid brush; otherwise it keeps ThinPen's default.
  if (brush.style() == BrushStyle::solid) thin.gap_color = to_pixel(brush.color());
  return thin;
}

// One segment of a figure: a one-pixel line in the thin pen (whose dot
// pattern runs on from segment to segment), or a round-ended stroke.
void stroke(Bitmap& bitmap, Point a, Point b, int width, raster::ThinPen& thin) {
  // `thin` is passed by reference, so a dot pattern carries on across the segments of one figure.
  if (width == 1) {
    raster::thin_line(bitmap, a, b, thin);
  } else {
    raster::wide_line(bitmap, a, b, width, thin.color);
  }
}

// Rows of a band between two ellipses, optionally only the pixels whose
// direction from the centre lies in an angle range.
struct AngleRange {
  double start = 0;
  double sweep = 2 * std::numbers::pi;
  bool contains(double cx, double cy, int x, int y) const {
    // y is flipped because screen rows grow downward, so angles go counter-clockwise on screen.
    // atan2 lies in [-pi, pi], so adding 4 pi keeps the fmod argument positive. Example: start
    // pi/2 and sweep pi/2; a pixel straight left of the centre has from_start pi/2, so it is
    // inside, and the 1e-12 slack includes the end ray.
    double angle = std::atan2(cy - y, x - cx);
    double from_start = std::fmod(angle - start + 4 * std::numbers::pi, 2 * std::numbers::pi);
    return from_start <= sweep + 1e-12;
  }
};

void ellipse_outline_span(Bitmap& bitmap, int y, int from, int to, std::uint32_t pixel,
                          const raster::EllipseRows& rows, const AngleRange* range) {
  if (from > to) return;
  // With no range the inclusive [from, to] becomes the half-open span. With a range, columns are
  // clipped to the bitmap and tested one by one.
  if (!range) {
    raster::span(bitmap, y, from, std::int64_t{to} + 1, pixel);
    return;
  }
  from = std::max(from, 0);
  to = std::min(to, bitmap.width() - 1);
  for (int x = from; x <= to; ++x) {
    if (range->contains(rows.centre_x(), rows.centre_y(), x, y)) raster::plot(bitmap, x, y, pixel);
  }
}

// The rows of an ellipse that lie over the bitmap. The drawers read one
// more row on each side: outline pixels look at the rows above and below.
struct VisibleRows {
  int first, end;
};

VisibleRows visible_rows(const raster::EllipseRows& rows, const Bitmap& bitmap) {
  // The result is the ellipse's rows [top, bottom) clipped to [0, height).
  return {std::max(rows.top(), 0), std::min(rows.bottom(), bitmap.height())};
}

// One-pixel outline: the ellipse's pixels that have a neighbour above,
// below, left or right outside it.
void thin_ellipse_outline(Bitmap& bitmap, const raster::EllipseRows& rows,
                          const raster::EllipseSpans& spans, VisibleRows visible,
                          std::uint32_t pixel, const AngleRange* range) {
  for (int y = visible.first; y < visible.end; ++y) {
    auto span = spans.row(y);
    if (!span) continue;
    auto above = spans.row(y - 1);
    auto below = spans.row(y + 1);
    // The inner run is the span minus its two end pixels, intersected with the rows above and
    // below. Span [2,10] with above [3,9] and below [4,8] gives inner [4,8] and outline [2,3] and
    // [9,10]. A row lacking a neighbour row gets an empty inner run, so it is drawn whole.
    int inner_first = span->first + 1, inner_last = span->second - 1;
    if (above && below) {
      inner_first = std::max({inner_first, above->first, below->first});
      inner_last = std::min({inner_last, above->second, below->second});
    } else {
      inner_first = span->second + 1;
      inner_last = span->second;
    }
    if (inner_first > inner_last) {
      ellipse_outline_span(bitmap, y, span->first, span->second, pixel, rows, range);
    } else {
      ellipse_outline_span(bitmap, y, span->first, inner_first - 1, pixel, rows, range);
      ellipse_outline_span(bitmap, y, inner_last + 1, span->second, pixel, rows, range);
    }
  }
}

// A band `width` pixels thick centred on the ellipse's edge.
void wide_ellipse_outline(Bitmap& bitmap, const Rect& box, int width, std::uint32_t pixel,
                          const AngleRange* range) {
  // The outer ellipse grows by (width - 1) / 2 and the inner one by that minus width, so the band
  // is width pixels thick. Width 4 grows 1.5 and -2.5. Rows the inner ellipse does not reach are
  // drawn whole.
  double grow = (width - 1) / 2.0;
  raster::EllipseRows outer(box, grow);
  raster::EllipseRows inner(box, grow - width);
  if (outer.empty()) return;
  int y0 = std::max(outer.top(), 0);
  int y1 = std::min(outer.bottom(), bitmap.height());
  for (int y = y0; y < y1; ++y) {
    auto o = outer.row(y);
    if (!o) continue;
    auto i = inner.row(y);
    if (!i) {
      ellipse_outline_span(bitmap, y, o->first, o->second, pixel, outer, range);
      continue;
    }
    ellipse_outline_span(bitmap, y, o->first, i->first - 1, pixel, outer, range);
    ellipse_outline_span(bitmap, y, i->second + 1, o->second, pixel, outer, range);
  }
}

void fill_ellipse(Bitmap& bitmap, const raster::EllipseSpans& spans, VisibleRows visible,
                  std::uint32_t pixel) {
  for (int y = visible.first; y < visible.end; ++y) {
    if (auto span = spans.row(y)) raster::span(bitmap, y, span->first, std::int64_t{span->second} + 1, pixel);
  }
}

// The frame of a box, `width` pixels thick, centred on the outermost pixel
// rows and columns of the box.
void wide_frame(Bitmap& bitmap, const Rect& r, int width, std::uint32_t pixel) {
  // For width 3 on columns [10, 20), back is 1 and the outer columns are [9, 21): the side bands
  // 9..11 and 18..20 are centred on 10 and 19. A box too thin to leave an inside is filled whole.
  std::int64_t back = (width - 1) / 2;
  std::int64_t ol = r.left - back, ot = r.top - back;
  std::int64_t orr = std::int64_t{r.right} - 1 - back + width;
  std::int64_t ob = std::int64_t{r.bottom} - 1 - back + width;
  std::int64_t il = ol + width, it = ot + width, ir = orr - width, ib = ob - width;
  if (il >= ir || it >= ib) {
    raster::fill_box(bitmap, ol, ot, orr, ob, pixel);
    return;
  }
  raster::fill_box(bitmap, ol, ot, orr, it, pixel);
  raster::fill_box(bitmap, ol, ib, orr, ob, pixel);
  raster::fill_box(bitmap, ol, it, il, ib, pixel);
  raster::fill_box(bitmap, ir, it, orr, ib, pixel);
}

}  // namespace

// Copies the pen, brush, font, copy mode and pen position, but not the target.
void Canvas::take_settings(const Canvas& other) {
  pen_ = other.pen_;
  brush_ = other.brush_;
  font_ = other.font_;
  copy_mode_ = other.copy_mode_;
  pen_pos_ = other.pen_pos_;
}

void Canvas::line_to(int x, int y) {
  Point to{x, y};
  raster::ThinPen thin = thin_pen(pen_, brush_);
  // The stroke starts at the pen position, and the pen then moves to the end point.
  stroke(*target_, pen_pos_, to, effective_width(pen_), thin);
  pen_pos_ = to;
}

void Canvas::polyline(std::span<const Point> points) {
  int width = effective_width(pen_);
  raster::ThinPen thin = thin_pen(pen_, brush_);
  // The pen position is left as it was, and fewer than two points draw nothing.
  for (std::size_t i = 1; i < points.size(); ++i) stroke(*target_, points[i - 1], points[i], width, thin);
}

void Canvas::rectangle(int left, int top, int right, int bottom) {
  // The corners are normalised, so an empty box draws nothing. The fill covers the whole box, and
  // the outline then covers its outermost pixels.
  Rect r = raster::normalized(left, top, right, bottom);
  if (r.empty()) return;
  int width = effective_width(pen_);
  std::uint32_t pen = to_pixel(pen_.color);
  if (brush_.style() == BrushStyle::solid) {
    raster::fill_box(*target_, r.left, r.top, r.right, r.bottom, to_pixel(brush_.color()));
  }
  if (width > 1) {
    wide_frame(*target_, r, width, pen);
  } else if (pen_.style == PenStyle::dot) {
    raster::ThinPen thin = thin_pen(pen_, brush_);
    // A dotted one-pixel frame is four thin lines through the corner pixels, sharing one dot
    // pattern. For a 1 by 1 box its single pixel is also plotted in the pen colour.
    Point corners[] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1},
                       {r.left, r.bottom - 1}, {r.left, r.top}};
    for (int i = 1; i < 5; ++i) raster::thin_line(*target_, corners[i - 1], corners[i], thin);
    if (r.width() == 1 && r.height() == 1) raster::plot(*target_, r.left, r.top, pen);
  } else {
    // With width 1, back is 0, so the frame is exactly the box's outermost rows and columns.
    wide_frame(*target_, r, 1, pen);
  }
}

void Canvas::fill_rect(const Rect& r) {
  // The box is used as given, not normalised, and only a solid brush draws.
  if (r.empty() || brush_.style() != BrushStyle::solid) return;
  raster::fill_box(*target_, r.left, r.top, r.right, r.bottom, to_pixel(brush_.color()));
}

void Canvas::ellipse(int left, int top, int right, int bottom) {
  Rect box = raster::normalized(left, top, right, bottom);
  if (box.empty()) return;
  // The fill and a one-pixel outline share the rows, each worked out once.
  raster::EllipseRows rows(box, 0.0);
  VisibleRows visible = visible_rows(rows, *target_);
  // The spans extend one row beyond the visible rows on each side, because outline pixels compare
  // against their neighbour rows.
  raster::EllipseSpans spans(rows, visible.first - 1, visible.end + 1);
  if (brush_.style() == BrushStyle::solid) fill_ellipse(*target_, spans, visible, to_pixel(brush_.color()));
  int width = effective_width(pen_);
  if (width == 1) {
    thin_ellipse_outline(*target_, rows, spans, visible, to_pixel(pen_.color), nullptr);
  } else {
    wide_ellipse_outline(*target_, box, width, to_pixel(pen_.color), nullptr);
  }
}

void Canvas::arc(int left, int top, int right, int bottom, int start_x, int start_y, int end_x,
                 int end_y) {
  Rect box = raster::normalized(left, top, right, bottom);
  if (box.empty()) return;
  // The centre of the pixel box: columns [0, 10) give 4.5.
  double cx = box.left + (static_cast<double>(box.right) - box.left - 1) / 2.0;
  double cy = box.top + (static_cast<double>(box.bottom) - box.top - 1) / 2.0;
  AngleRange range;
  range.start = std::atan2(cy - start_y, start_x - cx);
  double end = std::atan2(cy - end_y, end_x - cx);
  // The sweep runs counter-clockwise from the start ray to the end ray. Equal rays leave a sweep
  // of about 0, which becomes the whole ellipse.
  range.sweep = std::fmod(end - range.start + 4 * std::numbers::pi, 2 * std::numbers::pi);
  if (range.sweep <= 1e-12) range.sweep = 2 * std::numbers::pi;
  int width = effective_width(pen_);
  if (width == 1) {
    raster::EllipseRows rows(box, 0.0);
    if (rows.empty()) return;
    VisibleRows visible = visible_rows(rows, *target_);
    raster::EllipseSpans spans(rows, visible.first - 1, visible.end + 1);
    thin_ellipse_outline(*target_, rows, spans, visible, to_pixel(pen_.color), &range);
  } else {
    wide_ellipse_outline(*target_, box, width, to_pixel(pen_.color), &range);
  }
}

void Canvas::polygon(std::span<const Point> points) {
  if (points.size() < 2) return;
  // Two points give only the closing stroke, drawn there and back. With three or more, the region
  // is filled first, and the modulo joins the last point to the first.
  if (points.size() >= 3) fill_region(PolygonRegion(points));
  int width = effective_width(pen_);
  raster::ThinPen thin = thin_pen(pen_, brush_);
  for (std::size_t i = 0; i < points.size(); ++i) {
    stroke(*target_, points[i], points[(i + 1) % points.size()], width, thin);
  }
}

void Canvas::fill_region(const PolygonRegion& region) {
  if (brush_.style() != BrushStyle::solid) return;
  Rect b = region.bounds();
  std::uint32_t pixel = to_pixel(brush_.color());
  std::vector<std::pair<int, int>> spans;
  // Rows are clipped to the bitmap, and row_spans gives half-open spans that go straight to
  // raster::span.
  int y0 = std::max(b.top, 0);
  int y1 = std::min(b.bottom, target_->height());
  for (int y = y0; y < y1; ++y) {
    spans.clear();
    region.row_spans(y, spans);
    for (auto [from, to] : spans) raster::span(*target_, y, from, to, pixel);
  }
}

// Reads and writes of single pixels go straight to the target bitmap.
TColor Canvas::pixel(int x, int y) const { return target_->pixel(x, y); }

void Canvas::set_pixel(int x, int y, TColor color) { target_->set_pixel(x, y, color); }

}  // namespace platform
