/*
 * Draws iron stands as pictures held in per-stand slots: the body from the composed slot, and the
 * clamp, ring and gauze from the mask, picture and extra slots. StandFrame turns offsets measured
 * on the unzoomed stand picture into bench pixels, so every part is placed relative to the body's
 * left edge and its foot. Before a variant-1 clamp is drawn, its angle is worked out from what
 * hangs in it and stored in the stand. That angle then picks one of four clamp pictures, with
 * turned ones kept in a cache. Only stands of size 0 or 1 get pictures, but every stand can get a
 * selection frame.
 */
#include "lab/render/stand_drawing.h"

#include <cmath>

#include "lab/model/rongqi_slots.h"
#include "lab/render/part_placement.h"
#include "platform/canvas/picture_helpers.h"

namespace lab {
namespace {

constexpr int kRed = 0x0000FF;

// Example: unzoomed, a 41-px-wide body at x = 100 has half_w 20, so left(4) is 84. At zoom 2,
// half_w is 20.5, so left(4) is 100 − 16.5 × 2 = 67.
struct StandFrame {
  double x, y;            // centre
  double z;               // zoom
  double half_w, half_h;  // halves of the body picture (whole halves at zoom 1)
  // When this is set, the variant-1 clamp is drawn without going through the zoom cache.
  bool unzoomed;

  // Left edge of a part `offset` unzoomed pixels right of the body's left edge.
  double left(double offset) const { return x - (half_w - offset) * z; }
  // Top of a part whose top edge lies `height` unzoomed pixels above the foot.
  double top(double height) const { return y + (half_h - height) * z; }
};

// When dc.unzoomed() holds, the zoom is taken as exactly 1.0, whatever dc.zoom holds.
StandFrame stand_frame(const DrawContext& dc, int i) {
  const RONGQI& rq = dc.lab.allrq[static_cast<std::size_t>(i)];
  const int w = dc.lab.rq_width(i);
  const int h = dc.lab.rq_height(i);
  const bool unzoomed = dc.unzoomed();
  // Unzoomed, the picture is placed by its whole half; zoomed, by the exact half.
  const int whole_half_w = w / 2, whole_half_h = h / 2;
  return {static_cast<double>(rq.x),
          static_cast<double>(rq.y),
          unzoomed ? 1.0 : dc.zoom,
          unzoomed ? whole_half_w : w / 2.0,
          unzoomed ? whole_half_h : h / 2.0,
          unzoomed};
}

// Only stands of size 0 or 1 have their bodies and front parts drawn; stands of any other size get
// only a selection frame.
bool drawn_variant(const RONGQI& rq) { return rq.size == 0 || rq.size == 1; }

// Positions become pixels by rounding (variant-0 clamp and ring) or by
// truncation (the other parts).
void put_part(DrawContext& dc, ZoomCache& cache, int slot, double left, double top, bool rounded) {
  platform::Bitmap* part = slot_bitmap(dc.lab, slot);
  // A slot that holds no picture draws nothing.
  if (!part) return;
  const int l = rounded ? round_to_int(left) : real_to_int(left);
  const int t = rounded ? round_to_int(top) : real_to_int(top);
  put_opaque_at(dc, cache, zoom_key(slot), *part, l, t);
}

// The clamp picture of a variant-1 stand at its angle and its offset from
// the body's left edge; null for an angle that draws no clamp. A turned
// clamp is kept until the clamp picture changes.
const platform::Bitmap* turned_clamp(DrawContext& dc, int i, BenchPictures& pictures, int& offset) {
  // The angle is read back from the stand's slot, which draw_clamp_variant1 has just set. Each
  // comparison allows 0.1 of slack.
  const double angle = dc.lab.allrq[static_cast<std::size_t>(i)][StandSlots::clamp_angle];
  const platform::Bitmap* clamp = slot_bitmap(dc.lab, kMaskSlot + i);
  auto near = [&](double a) { return std::fabs(angle - a) < 0.1; };
  // At 97 a ready-made picture from the bench pictures is used, so this angle draws even when the
  // stand's own clamp slot is empty.
  if (near(97)) {
    offset = 18;
    return &pictures.clamp_97(dc.lab);
  }
  if (!clamp) return nullptr;
  if (near(0)) {
    offset = 17;
    return clamp;
  }
  // Both turned forms share one cache key. The angle is passed in as the cached picture's number,
  // next to the clamp picture it is made from.
  const int key = zoom_key(kMaskSlot + i, ZoomForm::turned);
  if (near(45)) {
    offset = 13;
    const double numbers[] = {45};
    return &dc.res.turned_parts
                .picture(key, *clamp, numbers,
                         [&](DerivedPictures::Made& made) { platform::rotate_bitmap(*clamp, made.picture, 45); })
                .picture;
  }
  if (near(90)) {
    offset = 14;
    const double numbers[] = {90};
    return &dc.res.turned_parts
                .picture(key, *clamp, numbers,
                         [&](DerivedPictures::Made& made) {
                           // At 90 the rows and columns are swapped: pixel (r, c) of the result is
                           // pixel (c, r) of the clamp, so a W × H clamp becomes H × W.
                           platform::Bitmap& out = made.picture;
                           out.set_size(clamp->height(), clamp->width());
                           for (int r = 0; r < out.height(); ++r)
                             for (int c = 0; c < out.width(); ++c) out.row32(r)[c] = clamp->row32(c)[r];
                         })
                .picture;
  }
  // Any angle other than 0, 45, 90 or 97 draws no clamp.
  return nullptr;
}

void draw_clamp_variant1(DrawContext& dc, int i, const StandFrame& f, BenchPictures& pictures) {
  RONGQI& stand = dc.lab.allrq[static_cast<std::size_t>(i)];
  // The angle must be written first, because turned_clamp reads it back from this slot; this is
  // how the clamp follows the object it holds.
  stand[StandSlots::clamp_angle] = clamp_angle(dc.lab, i);
  int offset = 0;
  const platform::Bitmap* turned = turned_clamp(dc, i, pictures, offset);
  // A missing or empty turned picture draws nothing.
  if (!turned || turned->empty()) return;
  const platform::Bitmap* shown = turned;
  if (!f.unzoomed) {
    // When zoomed, the turned picture is scaled through the zoom cache under the turned key. If
    // the cache returns nothing, the unscaled picture is used.
    if (platform::Bitmap* zoomed =
            pictures.zoom_cache.zoomed(zoom_key(kMaskSlot + i, ZoomForm::turned), *turned, dc.zoom))
      shown = zoomed;
  }
  // Dark pixels darken the bench, white ones leave it: no mixing.
  dc.canvas().bit_blt(real_to_int(f.left(offset)), real_to_int(f.top(stand[StandSlots::clamp_height])), shown->width(),
                      shown->height(), *shown, 0, 0, platform::SRCAND);
}

void draw_front_parts(DrawContext& dc, int i, BenchPictures& pictures) {
  const RONGQI& stand = dc.lab.allrq[static_cast<std::size_t>(i)];
  const StandFrame f = stand_frame(dc, i);
  ZoomCache& cache = pictures.zoom_cache;
  const int clamp = kMaskSlot + i, ring = kPictureSlot + i, gauze = kExtraSlot + i;
  // A ring value of 1 is a bare ring and 2 is a ring carrying a gauze. The gauze's top is 4
  // unzoomed px lower than the ring's.
  const bool has_ring = stand[StandSlots::ring] == 1 || stand[StandSlots::ring] == 2;
  const bool has_gauze = stand[StandSlots::ring] == 2;
  // Variant 0 puts the clamp and ring flush with the body's left edge, rounded, and the gauze 25
  // px in, truncated. Variant 1 puts the ring 4 px in and the gauze 6 px in.
  if (stand.size == 0) {
    if (stand[StandSlots::clamp] == 1)
      put_part(dc, cache, clamp, f.left(0), f.top(stand[StandSlots::clamp_height]), true);
    if (has_ring) put_part(dc, cache, ring, f.left(0), f.top(stand[StandSlots::ring_height]), true);
    if (has_gauze) put_part(dc, cache, gauze, f.left(25), f.top(stand[StandSlots::ring_height] - 4), false);
  } else {
    if (stand[StandSlots::clamp] == 1) draw_clamp_variant1(dc, i, f, pictures);
    if (has_ring) put_part(dc, cache, ring, f.left(4), f.top(stand[StandSlots::ring_height]), false);
    if (has_gauze) put_part(dc, cache, gauze, f.left(6), f.top(stand[StandSlots::ring_height] - 4), false);
  }
}

void draw_stand_frame(DrawContext& dc, int i) {
  const RONGQI& stand = dc.lab.allrq[static_cast<std::size_t>(i)];
  // Only the stand that is the current iron-stand selection, or one whose selected flag is 1, gets
  // a frame.
  if (!((dc.lab.sel_type == kIronStand && dc.lab.sel_index == i) || stand.selected == 1)) return;
  // Unlike StandFrame, the frame always uses the exact half size times dc.zoom, and it lies 2 px
  // outside the picture on every side.
  const double hw = dc.lab.rq_width(i) / 2.0 * dc.zoom;
  const double hh = dc.lab.rq_height(i) / 2.0 * dc.zoom;
  draw_outline(dc, kRed,
               {real_to_int(stand.x - hw - 2), real_to_int(stand.y - hh - 2), real_to_int(stand.x + hw + 2),
                real_to_int(stand.y + hh + 2)});
}

bool is_drawn_stand(const DrawContext& dc, int i) {
  return dc.lab.allrq[static_cast<std::size_t>(i)].kind == kIronStand && passes_drag_filter(dc.lab, i);
}

}  // namespace

// Scans every object for the first one hanging in this stand's clamp, matched by the stand's name.
// A held object of a kind not listed is passed over and the scan goes on. Example: a size-45 test
// tube gives 45, and a hard-glass tube gives 0.
double clamp_angle(const Lab& lab, int stand) {
  const RONGQI& s = lab.allrq[static_cast<std::size_t>(stand)];
  for (const RONGQI& held : lab.allrq) {
    if (held.support_kind != kSupportStandClamp || held.support_name != s.name) continue;
    if ((held.kind == kTestTube && held.size == 97) || held.kind == kCondenser) return 97;
    if (held.kind == kTestTube && held.size == 45) return 45;
    if ((held.kind == kTestTube && held.size == 0) || held.kind == kRoundFlask || held.kind == kFlatFlask) return 90;
    if (held.kind == kHardGlassTube) return 0;
  }
  return s[StandSlots::clamp_angle];
}

void draw_tiejt1(DrawContext& dc, BenchPictures& pictures) {
  for (int i = 0; i < dc.lab.rq_count() && i < kMaxObjects; ++i) {
    if (!is_drawn_stand(dc, i) || !drawn_variant(dc.lab.allrq[static_cast<std::size_t>(i)])) continue;
    draw_as_piece(dc, PieceFamily::object, i, [&] {
      const RONGQI& stand = dc.lab.allrq[static_cast<std::size_t>(i)];
      const StandFrame f = stand_frame(dc, i);
      // The body's top sits at y − half_h × z, placed by rounding, with the same half that the
      // front parts are measured from.
      put_part(dc, pictures.zoom_cache, kComposedSlot + i, f.left(0), stand.y - f.half_h * f.z, true);
    });
  }
}

void draw_tiejt2(DrawContext& dc, BenchPictures& pictures) {
  for (int i = 0; i < dc.lab.rq_count() && i < kMaxObjects; ++i) {
    // Every iron stand that passes the drag filter is considered here, so a stand of another size
    // still gets its selection frame.
    if (!is_drawn_stand(dc, i)) continue;
    draw_as_piece(dc, PieceFamily::object, i, [&] {
      if (drawn_variant(dc.lab.allrq[static_cast<std::size_t>(i)])) draw_front_parts(dc, i, pictures);
      draw_stand_frame(dc, i);
    });
  }
}

}  // namespace lab
