#include "lab/render/simple_tools.h"

#include "lab/model/rongqi_slots.h"
#include "lab/render/solid_drawing.h"
#include "platform/canvas/picture_helpers.h"

namespace lab {
namespace {

constexpr int kMatchInner = 0x6464FF;
constexpr int kMatchMiddle = 0x64FAFA;
constexpr int kMatchOuter = 0xFFC8C8;

void flame_in_box(DrawContext& dc, const platform::Rect& box, int inner, int middle, int outer, int form) {
  platform::draw_flame(box.left, box.top, box.right, box.bottom, inner, middle, outer, platform::kWhite, dc.canvas(),
                       0.5, form, dc.res.flame());
}

void wire_flame(DrawContext& dc, int i) {
  const RONGQI& rq = dc.lab.allrq[static_cast<std::size_t>(i)];
  if (rq[PlatinumWireSlots::in_flame] != 1 || rq.burn_effect == 0) return;
  flame_in_box(dc, zoomed_flame_box(dc, rq.x, rq.y, -45, -15, 5, 35), rq.burn_effect, rq.burn_effect, rq.burn_effect,
               rq[PlatinumWireSlots::flame_shape]);
}

void match_flame(DrawContext& dc, int i) {
  const RONGQI& rq = dc.lab.allrq[static_cast<std::size_t>(i)];
  // At zoom 1 the flame ends 2 px above the centre line, zoomed on it.
  const platform::Rect box = dc.unzoomed() ? platform::Rect{rq.x - 22, rq.y - 20, rq.x - 2, rq.y - 2}
                                           : zoomed_flame_box(dc, rq.x, rq.y, -22, -18, -2, 0);
  flame_in_box(dc, box, kMatchInner, kMatchMiddle, kMatchOuter, 1);
}

// The solids on the paper, cut to the paper's outline and shaded by it.
void paper_with_solids(DrawContext& dc, int i) {
  platform::Bitmap* composed = composed_bitmap(dc.lab, i);
  if (!composed) return;
  draw_solid_pile(dc, *composed, i);
  // The paper over the solids is kept from frame to frame, as a vessel's
  // glass; a mask of the paper's size is laid by the memo as it compares.
  const platform::Bitmap* mask = mask_bitmap(dc.lab, i);
  const platform::Bitmap* picture = picture_bitmap(dc.lab, i);
  const bool mask_fits = mask && mask->width() == composed->width() && mask->height() == composed->height();
  if (mask && !(picture && mask_fits))
    composed->canvas().bit_blt(0, 0, composed->width(), composed->height(), *mask, 0, 0, platform::SRCPAINT);
  composed->canvas().set_copy_mode(platform::SRCCOPY);
  if (picture) dc.res.vessel_glass.lay(i, *picture, *composed, 1.0, mask_fits ? mask : nullptr);
}

}  // namespace

platform::Rect zoomed_flame_box(const DrawContext& dc, int x, int y, int l, int t, int r, int b) {
  if (dc.unzoomed()) return {x + l, y + t, x + r, y + b};
  return {real_to_int(x + l * dc.zoom), real_to_int(y + t * dc.zoom), real_to_int(x + r * dc.zoom),
          real_to_int(y + b * dc.zoom)};
}

void draw_bolb(DrawContext& dc) { draw_pattern_kind(dc, kGlassRod); }

void draw_blp(DrawContext& dc) { draw_pattern_kind(dc, kGlassSlide); }

void draw_bos(DrawContext& dc) { draw_pattern_kind(dc, kPlatinumWire, {}, wire_flame); }

void draw_hcb(DrawContext& dc) { draw_pattern_kind(dc, kMatch, {}, match_flame); }

void draw_Filter_Paper(DrawContext& dc) { draw_pattern_kind(dc, kFilterPaper, paper_with_solids); }

}  // namespace lab
