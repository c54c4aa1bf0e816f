/*
 * Picks the bench cursor for a mouse point by running grab-target tests in a fixed priority order
 * and returning the first match. The order is: control marks of the selected object, tube ends and
 * bodies, stand clamps and rings, slanted rods, buttons, plain object bodies, wooden blocks, stand
 * bodies and labels, annotations, curves, and last picture objects. Where things overlap, the
 * earlier test wins, so reordering the checks changes which cursor shows.
 */
#include "lab/bench/mouse_cursor.h"

#include "lab/bench/hit_testing.h"
#include "lab/bench/pixel_math.h"
#include "lab/model/lab.h"
#include "lab/physics/attached_moves.h"

namespace lab {
namespace {

constexpr int kReach = 4;

// The test is strict on both sides. With kReach 4 and a target at 10, points 7 to 13 match but 6
// and 14 do not.
bool near(int v, int p) { return p - kReach < v && v < p + kReach; }

BenchCursor corner_cursor(double left, double top, double right, double bottom, int x, int y) {
  // Corners 1 and 4 share the NW-SE sizing cursor and 2 and 3 the NE-SW one. Any other result
  // gives the hand, so a point inside the box but off its corners still shows a grab cursor.
  switch (corner_at(left, top, right, bottom, x, y)) {
    case 1:
    case 4:
      return BenchCursor::size_nwse;
    case 2:
    case 3:
      return BenchCursor::size_nesw;
    default:
      return BenchCursor::hand;
  }
}

bool any_object(const Lab& lab, bool (*test)(const Lab&, int, int, int), int x, int y) {
  for (int i = 0; i < lab.rq_count(); ++i)
    if (test(lab, i, x, y)) return true;
  return false;
}

// A segment counts when the point is within kReach of either end, or when find_dg_at reports a
// segment under it.
bool on_tube(const Lab& lab, int x, int y) {
  for (const DAOGUAN& dg : lab.alldg) {
    if ((near(x, dg.x1) && near(y, dg.y1)) || (near(x, dg.x2) && near(y, dg.y2))) return true;
  }
  return find_dg_at(lab, x, y) >= 0;
}

bool on_plain_body(const Lab& lab, int i, int x, int y) {
  const int kind = lab.allrq[static_cast<std::size_t>(i)].kind;
  return kind != kIronStand && kind != kWoodBlock && kind != kPictureObject && !is_slanted_rod(lab, i) &&
         in_body(lab, i, x, y);
}

bool on_stand_body(const Lab& lab, int i, int x, int y) {
  return lab.allrq[static_cast<std::size_t>(i)].kind == kIronStand && in_body(lab, i, x, y);
}

bool on_label(const Lab& lab, int i, int x, int y) { return has_label_hit(lab, i) && in_label(lab, i, x, y); }

bool on_stand_part(const Lab& lab, int i, int x, int y) {
  // Where carried_object_at reports something on stand i at this point, the clamp and ring are not
  // hit, so the carried thing is not shadowed by its stand.
  if (carried_object_at(lab, i, x, y)) return false;
  return in_stand_clamp(lab, i, x, y) || in_stand_ring(lab, i, x, y);
}

// Wooden blocks or picture objects: the cursor of the first one grown by
// 4 px that holds the point; false when none does.
bool resizable_cursor(const Lab& lab, int kind, int x, int y, BenchCursor& out) {
  const double z = checked_zoom(lab.zoom);
  for (int i = 0; i < lab.rq_count(); ++i) {
    const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
    // Objects are tested in index order with the body grown by kReach, so the sizing cursor
    // already appears up to 4 px outside the drawn box.
    if (rq.kind != kind || !in_body(lab, i, x, y, kReach)) continue;
    // Half sizes are scaled by the zoom. For example, a 35 x 30 block at zoom 2 spans 35 px either
    // side of its centre and 30 px above and below.
    const double hw = z * lab.rq_width(i) / 2, hh = z * lab.rq_height(i) / 2;
    out = corner_cursor(rq.x - hw, rq.y - hh, rq.x + hw, rq.y + hh, x, y);
    return true;
  }
  return false;
}

}  // namespace

BenchCursor set_mouse_cursor(const Lab& lab, int x, int y) {
  const int sel = selected_object(lab);
  if (sel >= 0 && control_mark_at(lab, sel, x, y) != 0) return BenchCursor::hand;
  if (on_tube(lab, x, y)) return BenchCursor::hand;
  if (any_object(lab, on_stand_part, x, y)) return BenchCursor::hand;
  if (any_object(lab, on_slanted_rod, x, y)) return BenchCursor::hand;
  const int buttons = lab.button_count();
  for (int k = 0; k < buttons; ++k) {
    if (!in_button(lab, k, x, y, kReach)) continue;
    const BUTTON& b = lab.allbutton[static_cast<std::size_t>(k)];
    // Button boxes are not zoomed, and integer halving drops an odd pixel: a 41 px wide button
    // reaches 20 px each side.
    const int bw2 = b.btn_width / 2, bh2 = b.btn_height / 2;
    // The first button within reach decides the cursor, even when the point lies off its corners.
    return corner_cursor(b.x - bw2, b.y - bh2, b.x + bw2, b.y + bh2, x, y);
  }
  // Plain bodies exclude stands, wooden blocks, picture objects and slanted rods, which each have
  // their own later test.
  if (any_object(lab, on_plain_body, x, y)) return BenchCursor::hand;
  BenchCursor cursor = BenchCursor::arrow;
  if (resizable_cursor(lab, kWoodBlock, x, y, cursor)) return cursor;
  if (any_object(lab, on_stand_body, x, y) || any_object(lab, on_label, x, y)) return BenchCursor::hand;
  for (int k = 0; k < lab.zhu_shi_s_count(); ++k)
    if (in_annotation(lab, k, x, y)) return BenchCursor::hand;
  for (int k = 0; k < lab.fun_graph_count(); ++k)
    if (in_curve(lab, k, x, y)) return BenchCursor::hand;
  if (resizable_cursor(lab, kPictureObject, x, y, cursor)) return cursor;
  return BenchCursor::arrow;
}

}  // namespace lab
