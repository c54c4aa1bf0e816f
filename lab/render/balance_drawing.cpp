/*
 * Draws weight boxes and balances, and computes a balance's moving parts from its beam angle.
 * draw_Balance walks the object table once, sending weight boxes through box_passes_filter and
 * balances through passes_drag_filter. Drawing a balance writes the beam, pan and rider positions,
 * in canvas pixels at the current zoom, back into the balance's slots and then calls
 * set_balance_pans. The needle and turned-beam pictures are derived pictures in
 * dc.res.turned_parts, matched on the needle tip or on the angle.
 */
#include "lab/render/balance_drawing.h"

#include <array>
#include <cmath>
#include <numbers>

#include "lab/model/rongqi_slots.h"
#include "lab/physics/balance.h"
#include "lab/render/part_placement.h"
#include "platform/canvas/picture_helpers.h"

namespace lab {
namespace {

constexpr platform::TColor kRed = 0x0000FF;
constexpr platform::TColor kNeedleColor = 0x141496;
constexpr platform::Point kNeedleBase{141, 116};
constexpr double kNeedleLength = 110;

// The weights of a box in drawing order (the 5 g weight ends on top).
struct Weight {
  std::size_t weight;  // index in WeightBoxSlots
  int key;             // adjust_key while it is grabbed
  int in_box;  // bitmap slot as it lies in the box
  int loose;   // bitmap slot out of the box
};

// The weights are drawn from the heaviest down, so lighter weights lie over heavier ones. The two
// 20 g weights share their bitmaps, and each key is the weight index + 1.
constexpr std::array<Weight, 6> kDrawOrder{{
    {5, 6, kWeightBitmapSlot + 4, kWeightBitmapSlot + 9},  // 100 g
    {4, 5, kWeightBitmapSlot + 3, kWeightBitmapSlot + 8},  // 50 g
    {3, 4, kWeightBitmapSlot + 2, kWeightBitmapSlot + 7},  // 20 g
    {2, 3, kWeightBitmapSlot + 2, kWeightBitmapSlot + 7},  // 20 g
    {1, 2, kWeightBitmapSlot + 1, kWeightBitmapSlot + 6},  // 10 g
    {0, 1, kWeightBitmapSlot + 0, kWeightBitmapSlot + 5},  // 5 g
}};

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

bool chosen(const Lab& lab, int i, int kind) {
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  // The frame shows for the lab's selection while no handle is being adjusted (adjust_key 0), or
  // whenever the object's own selected flag is 1.
  return (lab.sel_type == kind && lab.sel_index == i && lab.adjust_key == 0) || rq.selected == 1;
}

void draw_frame(DrawContext& dc, int i) { draw_outline(dc, kRed, block_outline(dc, i)); }

// A box is drawn with its balance: in the still layer only when neither is
// moving, in the moving layer when either is.
bool box_passes_filter(const Lab& lab, int i) {
  if (lab.dragging == 0) return true;
  // The bounds checks mean a box at the end of the table tests only its own mark; otherwise the
  // object at i + 1 counts as well.
  auto marked = [&](int k) { return k < kMaxObjects && lab.move_mark[static_cast<std::size_t>(k)] == 1; };
  const bool moving = marked(i) || (i + 1 < lab.rq_count() && marked(i + 1));
  return passes_layer_filter(lab, moving ? 1 : 0, kObjectDrawFilter);
}

void draw_weight_box(DrawContext& dc, ZoomCache& cache, int i) {
  Lab& lab = dc.lab;
  const RONGQI& box = lab.allrq[static_cast<std::size_t>(i)];
  if (platform::Bitmap* picture = slot_bitmap(lab, kComposedSlot + i))
    put_opaque_centred(dc, cache, zoom_key(kComposedSlot + i), *picture, box.x, box.y);
  for (const Weight& w : kDrawOrder) {
    // A weight being dragged out of this box (adjust_key equal to its key) is drawn with its loose
    // picture even while its place still says box.
    const bool grabbed = lab.adjust_key == w.key && lab.sel_index == i && lab.dragging == 1;
    const OptPoint centre = WeightBoxSlots::centre[w.weight];
    // A weight counts as in the box only while its place slot holds kWeightBox.
    const bool loose = box[WeightBoxSlots::place[w.weight]] != kWeightBox || grabbed;
    const int slot = loose ? w.loose : w.in_box;
    if (platform::Bitmap* picture = slot_bitmap(lab, slot))
      put_opaque_centred(dc, cache, zoom_key(slot), *picture, box[centre.x], box[centre.y]);
  }
  if (chosen(lab, i, kWeightBox)) draw_frame(dc, i);
}

void draw_balance(DrawContext& dc, ZoomCache& cache, int i) {
  Lab& lab = dc.lab;
  RONGQI& balance = lab.allrq[static_cast<std::size_t>(i)];
  using B = BalanceSlots;
  // A non-finite angle is drawn as a level beam.
  const double angle = std::isfinite(balance[B::beam_angle]) ? balance[B::beam_angle] : 0;
  const BalanceGeometry g = balance_geometry(balance.x, balance.y, angle, balance[B::rider_place], dc.zoom);
  balance[B::beam.x] = g.beam_x;
  balance[B::beam.y] = g.beam_y;
  balance[B::left_pan.x] = g.left_x;
  balance[B::left_pan.y] = g.left_y;
  balance[B::right_pan.x] = g.right_x;
  balance[B::right_pan.y] = g.right_y;
  balance[B::rider.x] = g.rider_x;
  balance[B::rider.y] = g.rider_y;
  // set_balance_pans runs after the slots are written, so it sees this draw's positions.
  set_balance_pans(lab, i);

  // The dial with its needle and the turned beam change only with the angle.
  if (const platform::Bitmap* base = slot_bitmap(lab, kComposedSlot + i)) {
    // The derived picture is matched on the tip's coordinates, so angles that give the same tip
    // pixel share one picture.
    const platform::Point tip = needle_tip(angle);
    const int key = zoom_key(kComposedSlot + i, ZoomForm::with_needle);
    const double numbers[] = {static_cast<double>(tip.x), static_cast<double>(tip.y)};
    // Copies the dial and draws the needle from kNeedleBase to the tip in the picture's own
    // pixels.
    platform::Bitmap& with_needle = dc.res.turned_parts.picture(key, *base, numbers, [&](DerivedPictures::Made& made) {
      made.picture = *base;
      platform::Canvas& c = made.picture.canvas();
      c.pen().color = kNeedleColor;
      c.pen().width = 1;
      c.move_to(kNeedleBase.x, kNeedleBase.y);
      c.line_to(tip.x, tip.y);
    }).picture;
    put_opaque_centred(dc, cache, key, with_needle, balance.x, balance.y);
  }
  if (const platform::Bitmap* beam = slot_bitmap(lab, kPictureSlot + i)) {
    const int key = zoom_key(kPictureSlot + i, ZoomForm::turned);
    // Matched on the angle itself, so each new angle rotates the beam picture afresh.
    const double numbers[] = {angle};
    platform::Bitmap& turned =
        dc.res.turned_parts
            .picture(key, *beam, numbers,
                     [&](DerivedPictures::Made& made) { platform::rotate_bitmap(*beam, made.picture, -angle); })
            .picture;
    put_opaque_centred(dc, cache, key, turned, g.beam_x, g.beam_y);
  }
  if (platform::Bitmap* pan = slot_bitmap(lab, kMaskSlot + i)) {
    // One pan picture is drawn at both pan positions.
    put_opaque_centred(dc, cache, zoom_key(kMaskSlot + i), *pan, g.left_x, g.left_y);
    put_opaque_centred(dc, cache, zoom_key(kMaskSlot + i), *pan, g.right_x, g.right_y);
  }
  if (platform::Bitmap* rider = slot_bitmap(lab, kExtraSlot + i))
    put_opaque_centred(dc, cache, zoom_key(kExtraSlot + i), *rider, g.rider_x, g.rider_y);
  if (chosen(lab, i, kBalance)) draw_frame(dc, i);
}

}  // namespace

BalanceGeometry balance_geometry(int x, int y, double angle, int rider, double z) {
  if (!std::isfinite(angle)) angle = 0;
  const double a = radians(angle);
  const double c = std::cos(a), s = std::sin(a), t = std::tan(a);
  auto px = [&](double offset) { return real_to_int(x + offset * z); };
  auto py = [&](double offset) { return real_to_int(y + offset * z); };
  const double along = rider - 51.0;
  // At x = 300, y = 200, angle 0, rider 51 and zoom 1: beam (311, 222), left pan (201, 222), right
  // pan (385, 222), rider (293, 235). The pans keep their x and move by 92 tan(angle), so at 45°
  // the left pan rises 92 and the right drops 92. The rider's offset along the beam is rider - 51,
  // turned by the angle.
  return {px(18 * c - 7),          py(18 * s + 22),         px(-99), py(22 - 92 * t), px(85), py(22 + 92 * t),
          px(along * c - 13 * s - 7), py(along * s + 13 * c + 22)};
}

platform::Point needle_tip(double angle) {
  if (!std::isfinite(angle)) angle = 0;
  const double a = radians(angle);
  // At 0° the tip is 110 px straight above (141, 116), at (141, 6); positive angles swing it
  // right.
  return {real_to_int(kNeedleBase.x + kNeedleLength * std::sin(a)),
          real_to_int(kNeedleBase.y - kNeedleLength * std::cos(a))};
}

void draw_Balance(DrawContext& dc, BenchPictures& pictures) {
  Lab& lab = dc.lab;
  // Stops at rq_count or kMaxObjects, whichever is smaller.
  for (int i = 0; i < lab.rq_count() && i < kMaxObjects; ++i) {
    const int kind = lab.allrq[static_cast<std::size_t>(i)].kind;
    if (kind == kWeightBox && box_passes_filter(lab, i))
      draw_as_piece(dc, PieceFamily::object, i, [&] { draw_weight_box(dc, pictures.zoom_cache, i); });
    if (kind == kBalance && passes_drag_filter(lab, i))
      draw_as_piece(dc, PieceFamily::object, i, [&] { draw_balance(dc, pictures.zoom_cache, i); });
  }
}

}  // namespace lab
