/*
 * Puts part pictures onto the bench canvas at the current zoom, and draws selection frames and
 * corner handles. Zoomed copies come from the ZoomCache under the caller's key. When the cache
 * refuses a zoom, the picture is used as it is. Glass pictures go through put_on_bench or
 * lay_on_bench with a mixing factor, while opaque parts are drawn as transparent bitmaps.
 */
#include "lab/render/part_placement.h"


namespace lab {
namespace {

constexpr platform::TColor kRed = 0x0000FF;

}  // namespace

platform::Bitmap& zoomed_part(DrawContext& dc, ZoomCache& cache, int key, platform::Bitmap& part) {
  platform::Bitmap* shown = &part;
  if (!dc.unzoomed()) {
    if (platform::Bitmap* zoomed = cache.zoomed(key, part, dc.zoom)) shown = zoomed;
  }
  // The transparency flags land on whichever bitmap is shown, which at zoom 1 is the slot's part
  // itself.
  shown->set_transparent(true);
  shown->set_transparent_color(platform::kWhite);
  return *shown;
}

// Laying an opaque part over the bench with the factor 1.0 keeps the part's
// own pixels and shows the bench where the part is white: the transparent
// draw does exactly that, without touching the slot's pixels.
void put_opaque_at(DrawContext& dc, ZoomCache& cache, int key, platform::Bitmap& part, int left, int top) {
  if (part.empty()) return;
  dc.canvas().draw(left, top, zoomed_part(dc, cache, key, part));
}

void put_opaque_centred(DrawContext& dc, ZoomCache& cache, int key, platform::Bitmap& part, int x, int y) {
  if (part.empty()) return;
  platform::Bitmap& shown = zoomed_part(dc, cache, key, part);
  // The corner is worked out from the zoomed size, so the part stays centred on (x, y) at any
  // zoom.
  const platform::Point at = centred_corner(x, y, shown.width(), shown.height());
  dc.canvas().draw(at.x, at.y, shown);
}

void put_glass_on_bench(DrawContext& dc, ZoomCache& cache, int key, platform::Bitmap& composed, int x, int y,
                        double factor) {
  if (composed.empty()) return;
  // At zoom 1 the working picture itself is mixed, with no cache lookup.
  if (dc.unzoomed()) {
    put_on_bench(dc, composed, x, y, factor);
    return;
  }
  lay_glass_on_bench(dc, cache, key, composed, x, y, factor);
}

void lay_glass_on_bench(DrawContext& dc, ZoomCache& cache, int key, const platform::Bitmap& picture, int x, int y,
                        double factor) {
  if (picture.empty()) return;
  const platform::Bitmap* zoomed = dc.unzoomed() ? nullptr : cache.zoomed(key, picture, dc.zoom);
  // Unzoomed, or a zoom the scaling refuses: the picture as it is.
  lay_on_bench(dc, zoomed ? *zoomed : picture, x, y, factor);
}

void draw_clear_selection_frame(DrawContext& dc, int i) {
  const RONGQI& rq = dc.lab.allrq[static_cast<std::size_t>(i)];
  // Worked: a width of 45 at zoom 2 gives a half of 22, so the frame's sides sit 46 pixels left
  // and right of x.
  const int half_w = dc.lab.rq_width(i) / 2;  // whole halves, as the picture is placed
  const int half_h = dc.lab.rq_height(i) / 2;
  draw_outline(dc, kRed,
               {real_to_int(rq.x - half_w * dc.zoom - 2), real_to_int(rq.y - half_h * dc.zoom - 2),
                real_to_int(rq.x + half_w * dc.zoom + 2), real_to_int(rq.y + half_h * dc.zoom + 2)});
}

void draw_block_handles(DrawContext& dc, int i) {
  const RONGQI& rq = dc.lab.allrq[static_cast<std::size_t>(i)];
  draw_outline(dc, kRed, block_outline(dc, i));
  // The handles use the unrounded zoomed box, not the rectangle from block_outline.
  const double xl = rq.x - dc.lab.rq_width(i) * 0.5 * dc.zoom;
  const double xr = rq.x + dc.lab.rq_width(i) * 0.5 * dc.zoom;
  const double yt = rq.y - dc.lab.rq_height(i) * 0.5 * dc.zoom;
  const double yb = rq.y + dc.lab.rq_height(i) * 0.5 * dc.zoom;
  draw_corner_handles(dc.canvas(), xl, yt, xr, yb);
}

void draw_corner_handles(platform::Canvas& canvas, double xl, double yt, double xr, double yb) {
  canvas.brush().set_color(platform::kWhite);
  canvas.pen().color = platform::kBlack;
  auto handle = [&](double l, double t, double r, double b) {
    canvas.rectangle(real_to_int(l), real_to_int(t), real_to_int(r), real_to_int(b));
  };
  // Each handle is 6 by 6 and reaches 4 pixels inside its corner and 2 outside, except that the
  // right-hand ones are centred on xr. The canvas keeps the white brush and black pen afterwards.
  handle(xl - 2, yt - 2, xl + 4, yt + 4);
  handle(xl - 2, yb - 4, xl + 4, yb + 2);
  handle(xr - 3, yt - 2, xr + 3, yt + 4);
  handle(xr - 3, yb - 4, xr + 3, yb + 2);
}

}  // namespace lab
