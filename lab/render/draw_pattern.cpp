/*
 * Holds the shared drawing helpers. The checked conversions keep pixel values inside ±kPixelLimit.
 * The drag filters choose what each layer of a drag pass draws. The slot accessors find or create
 * an object's picture, mask and composed bitmaps. The zoom, mix and blit steps put a composed
 * picture onto the bench, centred on the object. draw_pattern_kind chains them in order: the
 * picture is copied to the composed slot, the prepare hook runs, the result is zoomed and laid on
 * the bench, then the after hook runs and the selection frame is drawn.
 */
#include "lab/render/draw_pattern.h"

#include <cmath>

#include "platform/canvas/picture_helpers.h"

namespace lab {

// ---- Checked conversions ----------------------------------------------------

int real_to_int(double value) {
  // NaN fails both range comparisons, so it is caught first. Truncation means real_to_int(-2.7) is
  // -2, and round_to_int gives 3 for 2.5 and -2 for -2.7 (via -2.2).
  if (std::isnan(value)) return 0;
  if (value >= kPixelLimit) return kPixelLimit;
  if (value <= -kPixelLimit) return -kPixelLimit;
  return static_cast<int>(value);
}

int round_to_int(double value) { return real_to_int(value + 0.5); }

double ratio_or_zero(double numerator, double denominator) {
  if (!std::isfinite(numerator) || !std::isfinite(denominator) || denominator <= 0) return 0;
  double r = numerator / denominator;
  // A quotient that overflows, such as 1e308 / 1e-10, is infinite and gives 0.
  return std::isfinite(r) ? r : 0;
}

double cube_root_or_zero(double ratio) {
  if (!std::isfinite(ratio) || ratio < 0) return 0;
  return std::cbrt(ratio);
}

// A zoom of 0.995 counts as one; a zoom of 1.02 does not.
bool zoom_is_one(double zoom) { return std::fabs(zoom - 1.0) < 0.01; }

// ---- Resources --------------------------------------------------------------

RenderResources::RenderResources(const platform::Services& services, EngineFlavour flavour_in)
    : flavour(flavour_in),
      own_random_(1),
      clock_(services.clock ? services.clock : &own_clock_),
      random_(services.random ? services.random : &own_random_),
      flame_(*clock_, *random_) {
  // Zoomed pictures land in the scratch bitmap, whose white pixels show the bench.
  work_bitmap.set_transparent(true);
  work_bitmap.set_transparent_color(platform::kWhite);
}

DrawContext::DrawContext(Lab& lab_in, platform::Bitmap& bench_in, RenderResources& resources)
    : lab(lab_in), bench(bench_in), res(resources), zoom(lab_in.zoom) {
  // NaN, infinite, zero or negative zooms are all drawn at 1.
  if (!std::isfinite(zoom) || zoom <= 0) zoom = 1.0;
}

// ---- Filters --------------------------------------------------------------

namespace {

bool marked_layer_filter(const Lab& lab, int mark_index, int filter_index) {
  // Outside a drag everything passes; during one, a mark index out of range draws in neither
  // layer.
  if (lab.dragging == 0) return true;
  if (mark_index < 0 || mark_index >= kMoveMarkSlots) return false;
  return passes_layer_filter(lab, lab.move_mark[static_cast<std::size_t>(mark_index)], filter_index);
}

// The index must lie below both the lab's count and the fixed table size.
bool valid_object(const Lab& lab, int i) { return i >= 0 && i < lab.rq_count() && i < kMaxObjects; }

}  // namespace

bool passes_layer_filter(const Lab& lab, int mark, int filter_index) {
  if (lab.dragging == 0) return true;
  const int filter = lab.move_mark[static_cast<std::size_t>(filter_index)];
  // During a drag, any filter value other than 0 or 1 draws nothing.
  return (filter == 1 && mark == 0) || (filter == 0 && mark == 1);
}

bool passes_drag_filter(const Lab& lab, int i) {
  if (i < 0 || i >= kMaxObjects) return false;
  return marked_layer_filter(lab, i, kObjectDrawFilter);
}

bool passes_tube_drag_filter(const Lab& lab, int i) {
  if (i < 0 || i >= kMaxTubes) return false;
  return marked_layer_filter(lab, kTubeMoveMark + i, kTubeDrawFilter);
}

// ---- Picture slots ------------------------------------------------------------

platform::Bitmap* picture_bitmap(Lab& lab, int i) {
  return valid_object(lab, i) ? slot_bitmap(lab, kPictureSlot + i) : nullptr;
}

platform::Bitmap* mask_bitmap(Lab& lab, int i) {
  return valid_object(lab, i) ? slot_bitmap(lab, kMaskSlot + i) : nullptr;
}

platform::Bitmap* composed_bitmap(Lab& lab, int i) {
  if (!valid_object(lab, i)) return nullptr;
  const int slot = kComposedSlot + i;
  // A bitmap already in the slot is returned as it is, whatever its size.
  if (platform::Bitmap* held = slot_bitmap(lab, slot)) return held;
  // The composed slot's recorded size is used first; if there is none, the picture's size is used.
  int w = lab.picture_width(slot);
  int h = lab.picture_height(slot);
  if (w <= 0 || h <= 0) {
    w = lab.picture_width(kPictureSlot + i);
    h = lab.picture_height(kPictureSlot + i);
  }
  if (w <= 0 || h <= 0) return nullptr;
  platform::Bitmap* made = create_slot_bitmap(lab, slot);
  if (!made || !made->set_size(w, h)) return nullptr;
  made->fill(platform::kWhite);
  return made;
}

platform::Bitmap* copy_picture_to_composed(Lab& lab, int i) {
  platform::Bitmap* composed = composed_bitmap(lab, i);
  if (!composed) return nullptr;
  composed->set_transparent(true);
  const platform::Bitmap* picture = picture_bitmap(lab, i);
  // A picture of another size leaves the rest white.
  if (!picture || picture->width() != composed->width() || picture->height() != composed->height())
    composed->fill(platform::kWhite);
  if (picture)
    composed->canvas().bit_blt(0, 0, composed->width(), composed->height(), *picture, 0, 0, platform::SRCCOPY);
  return composed;
}

// ---- Zoom, mix and blit ------------------------------------------------------

platform::Bitmap& zoomed_picture(DrawContext& dc, platform::Bitmap& picture) {
  if (dc.unzoomed()) return picture;
  // A nonzero result from scaling means it was refused, and the unzoomed picture is shown.
  if (platform::scale_bitmap(picture, dc.res.work_bitmap, static_cast<float>(dc.zoom)) != 0) return picture;
  return dc.res.work_bitmap;
}

platform::Point centred_corner(int x, int y, int width, int height) {
  // Integer halving puts a 5-pixel-wide picture centred at x 10 at corner 8.
  return {x - width / 2, y - height / 2};
}

void mix_with_bench(DrawContext& dc, platform::Bitmap& picture, int x, int y, double factor) {
  if (picture.empty()) return;
  // Pixels over no bench are left as they are, as over a white bench.
  const platform::Point at = centred_corner(x, y, picture.width(), picture.height());
  platform::compose_bitmap(at.x, at.y, dc.bench, picture, factor);
}

void blit_centred(DrawContext& dc, const platform::Bitmap& picture, int x, int y) {
  const platform::Point at = centred_corner(x, y, picture.width(), picture.height());
  dc.canvas().bit_blt(at.x, at.y, picture.width(), picture.height(), picture, 0, 0, platform::SRCCOPY);
}

void lay_on_bench(DrawContext& dc, const platform::Bitmap& picture, int x, int y, double factor) {
  const platform::Point at = centred_corner(x, y, picture.width(), picture.height());
  platform::compose_onto(dc.bench, at.x, at.y, picture, factor);
}

void put_on_bench(DrawContext& dc, platform::Bitmap& composed, int x, int y, double factor) {
  const platform::Bitmap& shown = zoomed_picture(dc, composed);
  // Only the composed picture that is shown itself needs white set as its see-through colour; the
  // scratch bitmap already has it.
  if (&shown == &composed) composed.set_transparent_color(platform::kWhite);
  lay_on_bench(dc, shown, x, y, factor);
}

void draw_outline(DrawContext& dc, platform::TColor color, const platform::Rect& box) {
  platform::Canvas& canvas = dc.canvas();
  canvas.pen().color = color;
  canvas.brush().set_style(platform::BrushStyle::clear);
  canvas.rectangle(box);
}

platform::Rect block_outline(const DrawContext& dc, int i) {
  const RONGQI& rq = dc.lab.allrq[static_cast<std::size_t>(i)];
  const double w = dc.lab.rq_width(i) * 0.5 * dc.zoom;
  const double h = dc.lab.rq_height(i) * 0.5 * dc.zoom;
  // For example, a width of 40 at zoom 1 centred at x 100 spans 80 to 121.
  return {real_to_int(rq.x - w), real_to_int(rq.y - h), real_to_int(rq.x + w + 1), real_to_int(rq.y + h)};
}

void draw_selection_frame(DrawContext& dc, int i, int kind) {
  if (!valid_object(dc.lab, i)) return;
  const bool chosen = dc.lab.sel_type == kind && dc.lab.sel_index == i;
  if (!chosen && dc.lab.allrq[static_cast<std::size_t>(i)].selected != 1) return;
  draw_outline(dc, 0x0000FF, block_outline(dc, i));
}

void draw_pattern_kind(DrawContext& dc, int kind, const PatternHook& prepare, const PatternHook& after) {
  for_each_drawn(dc, {kind}, [&](int i) {
    platform::Bitmap* composed = copy_picture_to_composed(dc.lab, i);
    if (!composed) return;
    // The hook works on the unzoomed composed copy, before put_on_bench zooms it.
    if (prepare) prepare(dc, i);
    const RONGQI& rq = dc.lab.allrq[static_cast<std::size_t>(i)];
    put_on_bench(dc, *composed, rq.x, rq.y);
    if (after) after(dc, i);
    draw_selection_frame(dc, i, kind);
  });
}

}  // namespace lab
