/*
 * Advances and draws the devices whose look changes while a run goes on. step_device_particles
 * runs once per simulation step: a wet pH card soaks by moving its deposit grains and mixing them
 * into the card's picture, and a Kipp body or funnel updates its liquid column, after which the
 * body emits its owed bubbles and moves them. The draw passes walk their kinds through
 * for_each_drawn, rebuild each object's composed slot bitmap and lay it on the bench. Because
 * soaking writes into the card's picture, draw_ph shows it by copying that picture each frame.
 * Kipp parts share liquid_height and bubble_count in the object's RONGQI with the step.
 */
#include "lab/render/device_drawing.h"

#include <algorithm>
#include <cmath>

#include "lab/engine/bubble_particles.h"
#include "lab/engine/deposit_particles.h"
#include "lab/engine/substances.h"
#include "lab/model/rongqi_slots.h"
#include "lab/render/gas_drawing.h"
#include "lab/render/liquid_drawing.h"
#include "lab/render/part_placement.h"
#include "lab/render/particle_drawing.h"
#include "lab/render/solid_drawing.h"
#include "platform/canvas/flame.h"
#include "platform/canvas/picture_helpers.h"

namespace lab {
namespace {

// The share of the composed grains mixed into the card's picture on each pass, so the spot builds
// up over several passes.
constexpr double kSoakFactor = 0.2;
// The wetness used up per pass. For example, a wetness of 0.35 allows four passes (0.35, 0.25,
// 0.15 and 0.05 are all above 0.01).
constexpr double kSoakStep = 0.1;
// With 200000 per mol, a draw that makes 0.00002 mol of gas owes 4 bubbles.
constexpr double kBubblesPerMol = 200000;
constexpr double kMaxOwedBubbles = 10;

// A drop on a running test card: its grains move on the working picture,
// which then tints the card's picture a little more, once per pass of run
// time (so that the card soaks alike whatever the step length).
void soak(Lab& lab, int i, double seconds) {
  RONGQI& card = lab.allrq[static_cast<std::size_t>(i)];
  TDeposit* deposit = lab.alldeposit[static_cast<std::size_t>(i)].get();
  platform::Bitmap* composed = composed_bitmap(lab, i);
  platform::Bitmap* picture = picture_bitmap(lab, i);
  if (!deposit || !composed || !picture) return;
  // The pass count comes from the deposit's own run-time pace; the loop stops early once the card
  // is nearly dry.
  for (int n = deposit->passes_due(seconds); n > 0 && card[PhCardSlots::wet] > 0.01; --n) {
    // The order of steps matters: the grains move, their layer is drawn, they settle, the settled
    // layer is painted onto the composed bitmap, and only then is that bitmap mixed into the
    // picture.
    deposit->step();
    draw_grain_layer(*deposit);
    deposit->settle_once(lab.run_state);
    paint_settled_layer(*deposit, composed->canvas());
    platform::compose_bitmap(0, 0, *composed, *picture, kSoakFactor);
    card[PhCardSlots::wet] -= kSoakStep;
  }
}

void draw_kipp_bubbles(DrawContext& dc, int i, platform::Bitmap& composed) {
  const RONGQI& body = dc.lab.allrq[static_cast<std::size_t>(i)];
  TBuble* bubbles = dc.lab.allbuble[static_cast<std::size_t>(i)].get();
  // The height test is written as a negation, so during a drag a NaN height also hides the
  // bubbles, just as a column of 1 pixel or less does.
  if (!bubbles || (dc.lab.dragging == 1 && !(body.liquid_height > 1))) return;
  draw_buble(*bubbles, composed);
}

void draw_kipp_part(DrawContext& dc, ZoomCache& cache, int i) {
  Lab& lab = dc.lab;
  platform::Bitmap* composed = composed_bitmap(lab, i);
  if (!composed) return;
  RONGQI& part = lab.allrq[static_cast<std::size_t>(i)];
  // The composed bitmap is rebuilt from white on every frame, with white as its see-through
  // colour.
  composed->set_transparent(true);
  composed->fill(platform::kWhite);
  platform::Canvas& canvas = composed->canvas();
  canvas.pen().color = platform::kWhite;
  canvas.brush().set_color(platform::kWhite);

  // The height is zeroed before the indicator and the tint are drawn. The outline is drawn only if
  // the height then exceeds 1.
  part.liquid_height = 0;
  liquid_indicator_color(dc, *composed, i);
  draw_gas_tint(dc, *composed, i);
  if (part.liquid_height > 1) draw_liquid_outline(dc, *composed, i);
  draw_solid_pile(dc, *composed, i);
  if (lab.run_state != kStopped && part.kind == kKippBody) draw_kipp_bubbles(dc, i, *composed);

  // The glass over the contents is kept from frame to frame, as a vessel's
  // (the memo lays the mask while it compares).
  const platform::Bitmap* mask = mask_bitmap(lab, i);
  const platform::Bitmap* glass = picture_bitmap(lab, i);
  // With a mask but no glass picture, the mask is ORed over the contents. The copy mode is put
  // back to plain copy afterwards for every masked part.
  if (mask && !glass) {
    canvas.set_copy_mode(platform::SRCPAINT);
    canvas.copy_rect({0, 0, composed->width(), composed->height()}, *mask, {0, 0, mask->width(), mask->height()});
  }
  if (mask) canvas.set_copy_mode(platform::SRCCOPY);
  const platform::Bitmap& shown = glass ? dc.res.vessel_glass.lay(i, *glass, *composed, 1.0, mask) : *composed;
  lay_glass_on_bench(dc, cache, zoom_key(kComposedSlot + i), shown, part.x, part.y);
  // Selection types from 101 to 399 that name this index count as choosing the part, as does the
  // rubber band.
  if ((lab.sel_index == i && lab.sel_type > 100 && lab.sel_type < 400) || part.selected == 1)
    draw_clear_selection_frame(dc, i);
}

}  // namespace

void step_device_particles(Lab& lab, int i, const EngineFlavour& flavour, double seconds) {
  if (!valid_rq(lab, i) || lab.run_state == kStopped) return;
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  if (rq.kind == kPhPaper) {
    // Only a size-1 card soaks, and only while the run state is kRunning; any other state that is
    // not stopped leaves the card as it is.
    if (rq.size == 1 && lab.run_state == kRunning && rq[PhCardSlots::wet] > 0.01) soak(lab, i, seconds);
    return;
  }
  const platform::Bitmap* composed = composed_bitmap(lab, i);
  // Only a Kipp body or funnel that has a composed bitmap gets any further; the bitmap's size is
  // what the liquid update works in.
  if ((rq.kind != kKippBody && rq.kind != kKippFunnel) || !composed) return;
  // The acid's column decides whether the body reacts: it follows the step.
  rq.liquid_height = 0;
  update_liquid(lab, i, flavour, composed->width(), composed->height());
  TBuble* bubbles = lab.allbuble[static_cast<std::size_t>(i)].get();
  if (rq.kind != kKippBody || !bubbles) return;
  // The level is the surface row less 5. For example, a height of 200 with a column of 60.3 gives
  // 134.7, which truncates to 134.
  bubbles->set_level(real_to_int(composed->height() - rq.liquid_height - 5));
  rq.bubble_count = kipp_bubbles_owed(rq.bubble_count, rq.gas_made);
  // Once at least one bubble is owed, the truncated count is emitted at once and the count
  // restarts at 0; below 1, the fraction carries over to the next step.
  if (rq.bubble_count >= 1) {
    bubbles->emit(10, composed->width(), 37, real_to_int(rq.bubble_count), 1, 3, 0, 0, 0);
    rq.bubble_count = 0;
  }
  for (int n = bubbles->steps_due(seconds); n > 0; --n) bubbles->step();
}

double kipp_bubbles_owed(double carried, double gas_made) {
  double owed = carried + gas_made * kBubblesPerMol;
  // A NaN, infinite or negative total gives 0. For example, a carried 0.5 plus 0.00003 mol gives
  // 6.5, and 0.0001 mol gives 20.5, which is capped to 10.
  if (!std::isfinite(owed) || owed < 0) return 0;
  return std::min(owed, kMaxOwedBubbles);
}

void draw_ph(DrawContext& dc, BenchPictures& pictures) {
  for_each_drawn(dc, {kPhPaper}, [&](int i) {
    const RONGQI& card = dc.lab.allrq[static_cast<std::size_t>(i)];
    platform::Bitmap* composed = copy_picture_to_composed(dc.lab, i);
    if (!composed) return;
    put_glass_on_bench(dc, pictures.zoom_cache, zoom_key(kComposedSlot + i), *composed, card.x, card.y);
    draw_selection_frame(dc, i, kPhPaper);
  });
}

void draw_ysbt(DrawContext& dc, BenchPictures& pictures) {
  for_each_drawn(dc, {kClothStrip}, [&](int i) {
    const RONGQI& strip = dc.lab.allrq[static_cast<std::size_t>(i)];
    platform::Bitmap* composed = composed_bitmap(dc.lab, i);
    if (!composed) return;
    composed->set_transparent(true);
    // Each colour channel is the low byte of a strip field.
    const platform::TColor colour =
        platform::rgb(strip.burn_effect & 0xFF, strip.heat_kind & 0xFF, strip.auto_fcs & 0xFF);
    platform::Canvas& canvas = composed->canvas();
    canvas.pen().color = colour;
    canvas.brush().set_color(colour);
    // The rectangle covers the whole strip in that one colour.
    canvas.rectangle(0, 0, composed->width(), composed->height());
    put_glass_on_bench(dc, pictures.zoom_cache, zoom_key(kComposedSlot + i), *composed, strip.x, strip.y);
    if ((dc.lab.sel_type == kClothStrip && dc.lab.sel_index == i) || strip.selected == 1) {
      // Flush on the right, unlike the other frames.
      const double w = composed->width() * 0.5 * dc.zoom;
      const double h = composed->height() * 0.5 * dc.zoom;
      draw_outline(dc, 0x0000FF,
                   {real_to_int(strip.x - w), real_to_int(strip.y - h), real_to_int(strip.x + w),
                    real_to_int(strip.y + h)});
    }
  });
}

void draw_rshch(DrawContext& dc, BenchPictures& pictures) {
  for_each_drawn(dc, {kCombustionSpoon}, [&](int i) {
    platform::Bitmap* composed = copy_picture_to_composed(dc.lab, i);
    if (!composed) return;
    draw_solid_pile(dc, *composed, i);
    const RONGQI& spoon = dc.lab.allrq[static_cast<std::size_t>(i)];
    // The flame at the bowl is drawn in picture pixels and zoomed with the
    // spoon, so it shows at every zoom (it once showed at 1.0 only).
    if (spoon[SpoonSlots::ignited] == 1 && spoon.support_kind != 0) {
      platform::draw_flame(-3, 110, 18, 120, 0xFFFFFF, 0x6464FF, 0x64FAFA, 0xFFFFFF, composed->canvas(), 0.5, 1,
                           dc.res.flame());
    }
    put_glass_on_bench(dc, pictures.zoom_cache, zoom_key(kComposedSlot + i), *composed, spoon.x, spoon.y);
    draw_selection_frame(dc, i, kCombustionSpoon);
  });
}

void draw_kipp_generator(DrawContext& dc, BenchPictures& pictures) {
  for_each_drawn(dc, {kKippBody, kKippFunnel, kKippValve}, [&](int i) { draw_kipp_part(dc, pictures.zoom_cache, i); });
}

}  // namespace lab
