/*
 * Applies one mouse-move step of a drag to the lab model. move_adjust_key dispatches on the
 * selection and lab.adjust_key: 0 moves the whole thing, and other values pick a grabbed part or
 * corner. mousemove_adjust_many and move_all_selected shift a rubber-band selection instead.
 * BenchGrab carries the mouse-to-grab offset (dx, dy) between steps and receives each step's
 * actual shift in move_dx and move_dy. Dependants follow through move_rq_on_support,
 * move_dg_with_rq, move_balance_weights and move_dg_with_dg.
 */
#include "lab/bench/moving.h"

#include <algorithm>

#include "lab/bench/hit_testing.h"
#include "lab/bench/pixel_math.h"
#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "lab/physics/attached_moves.h"
#include "lab/physics/weight_box.h"

namespace lab {
namespace {

bool carries_weights(int kind) { return kind == kBalance || kind == kWeightBox; }

void clear_end_marks(Lab& lab) {
  // Every segment's end marks are reset, not just the moved segment's.
  for (DAOGUAN& dg : lab.alldg) dg.end1_mark = dg.end2_mark = 0;
}

// What moves with object i after its own centre moved by (dx, dy).
void carry_along(Lab& lab, int i, int dx, int dy) {
  const std::string name = lab.allrq[static_cast<std::size_t>(i)].name;
  move_rq_on_support(lab, name, dx, dy);
  // Objects resting on i always follow. After that, balances and weight boxes move their weights
  // and every other kind moves its plugged-in segments.
  if (carries_weights(lab.allrq[static_cast<std::size_t>(i)].kind))
    move_balance_weights(lab, i, dx, dy);
  else
    move_dg_with_rq(lab, name, dx, dy);
}

// The new box of a corner resize, or false when a side would fall below
// the minimum. (w, h) the current size, (dx, dy) the mouse motion.
struct Resized {
  int w, h, x, y;
};

bool corner_resize(int key, int w, int h, int dx, int dy, const BenchGrab& grab, Resized& out) {
  const bool left = key == 1 || key == 3;
  const bool top = key == 1 || key == 2;
  // Left corners (1, 3) shrink the width as the mouse moves right and right corners grow it; top
  // corners (1, 2) do the same for the height.
  const int nw = left ? sub_px(w, dx) : add_px(w, dx);
  const int nh = top ? sub_px(h, dy) : add_px(h, dy);
  // A result below the minimum rejects the whole step, and both sides keep their old values.
  if (nw < kMinBoxSide || nh < kMinBoxSide) return false;
  out.w = nw;
  out.h = nh;
  // The centre shifts by half the change from the grab-time size, so the opposite corner stays
  // put. Example: a 100 x 60 box grabbed at centre (200, 150), dragged by key 4 by (+10, +6),
  // becomes 110 x 66 centred at (205, 153).
  const double half_dw = (static_cast<double>(grab.width) - nw) / 2;
  const double half_dh = (static_cast<double>(grab.height) - nh) / 2;
  out.x = round_px(left ? grab.x + half_dw : grab.x - half_dw);
  out.y = round_px(top ? grab.y + half_dh : grab.y - half_dh);
  return true;
}

void move_stand_part(Lab& lab, BenchGrab& grab, int i, int y) {
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  const double z = checked_zoom(lab.zoom);
  // adjust_key 1 drives the clamp height and 2 the ring height.
  int& height = lab.adjust_key == 1 ? rq[StandSlots::clamp_height] : rq[StandSlots::ring_height];
  const double h = lab.rq_height(i);
  // The height follows the mouse's distance above the stand's bottom edge (centre plus half the
  // zoomed height), converted to unzoomed units.
  const int wanted = round_px((z * h / 2 - y + rq.y - grab.dy) / z);
  const int old = height;
  height = std::clamp(wanted, kMinPartHeight, kMaxPartHeight);
  grab.move_dx = 0;
  // Carried objects shift by the height change times the zoom. For example, at zoom 1, raising the
  // height from 140 to 150 gives move_dy -10, and everything on the stand moves by that amount.
  grab.move_dy = round_px((static_cast<double>(old) - height) * z);
  move_rq_on_support(lab, rq.name, 0, grab.move_dy);
}

void resize_object(Lab& lab, BenchGrab& grab, int i, int x, int y, const PictureReload& reload, bool carries) {
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  // How far the centre implied by the grab offset has moved from the object's current centre.
  const int dx = sub_px(sub_px(x, grab.dx), rq.x);
  const int dy = sub_px(sub_px(y, grab.dy), rq.y);
  grab.move_dx = dx;
  grab.move_dy = dy;
  Resized r{};
  if (corner_resize(lab.adjust_key, lab.rq_width(i), lab.rq_height(i), dx, dy, grab, r)) {
    rq[PictureSlots::width] = r.w;
    rq[PictureSlots::height] = r.h;
    rq.x = r.x;
    rq.y = r.y;
    // Pictures are rebuilt only when the resize was accepted and a reload callback was given.
    if (reload) reload(lab, i);
  }
  // The offset is recomputed from the possibly new centre, so the next step measures its motion
  // from here whether or not the resize was accepted.
  grab.dx = sub_px(x, rq.x);
  grab.dy = sub_px(y, rq.y);
  // Wooden blocks carry their load and segments by the full mouse motion, not by the centre's
  // shift; picture objects carry nothing.
  if (!carries) return;
  const std::string name = rq.name;
  move_rq_on_support(lab, name, dx, dy);
  move_dg_with_rq(lab, name, dx, dy);
}

void move_object(Lab& lab, BenchGrab& grab, int i, int x, int y, const PictureReload& reload) {
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  const int px = sub_px(x, grab.dx), py = sub_px(y, grab.dy);
  const int key = lab.adjust_key;
  const double z = checked_zoom(lab.zoom);
  // Kind-specific keys are checked first. After them, key 1 on any other kind moves the object's
  // label, stored in unzoomed units.
  if (rq.kind == kIronStand && (key == 1 || key == 2)) return move_stand_part(lab, grab, i, y);
  if (rq.kind == kWoodBlock && key >= 1 && key <= 4) return resize_object(lab, grab, i, x, y, reload, true);
  if (rq.kind == kPictureObject && key >= 1 && key <= 4) return resize_object(lab, grab, i, x, y, reload, false);
  if (rq.kind == kWeightBox && key >= 1 && key <= 6) {
    // Keys 1 to 6 on a weight box pick the weight at index key - 1 in kWeights, and only that
    // weight's centre moves.
    const BoxWeight& w = kWeights[static_cast<std::size_t>(key - 1)];
    rq[w.centre.x] = px;
    rq[w.centre.y] = py;
    return;
  }
  if (rq.kind == kBalance && key == 1) {
    // The rider follows only the grab point's x, clamped to 0..kMaxRiderPlace; the mouse's y is
    // ignored.
    rq[BalanceSlots::rider_place] = std::clamp(px, 0, kMaxRiderPlace);
    return;
  }
  if (key == 1) {
    rq.label.x = round_px(px / z);
    rq.label.y = round_px(py / z);
    return;
  }
  if (key != 0) return;  // a control mark: nothing moves
  // The shift is measured before the centre changes, so carry_along receives the true
  // displacement.
  grab.move_dx = sub_px(px, rq.x);
  grab.move_dy = sub_px(py, rq.y);
  rq.x = px;
  rq.y = py;
  carry_along(lab, i, grab.move_dx, grab.move_dy);
}

void move_tube(Lab& lab, BenchGrab& grab, int t, int x, int y) {
  DAOGUAN& dg = lab.alldg[static_cast<std::size_t>(t)];
  const int px = sub_px(x, grab.dx), py = sub_px(y, grab.dy);
  const int key = lab.adjust_key;
  // Key 0 moves the whole segment by end 1's motion; keys 1 and 2 move only that end.
  if (key == 0) {
    grab.move_dx = sub_px(px, dg.x1);
    grab.move_dy = sub_px(py, dg.y1);
    dg.x1 = px;
    dg.y1 = py;
    dg.x2 = add_px(dg.x2, grab.move_dx);
    dg.y2 = add_px(dg.y2, grab.move_dy);
  } else if (key == 1 || key == 2) {
    int& ex = key == 1 ? dg.x1 : dg.x2;
    int& ey = key == 1 ? dg.y1 : dg.y2;
    grab.move_dx = sub_px(px, ex);
    grab.move_dy = sub_px(py, ey);
    // Variant 3 segments stay horizontal and variant 4 segments stay vertical. A dragged end moves
    // only along that axis, and end 2 is then squared to end 1 below.
    if (dg.variant == 3) {
      ex = px;
      grab.move_dy = 0;
    } else if (dg.variant == 4) {
      ey = py;
      grab.move_dx = 0;
    } else {
      ex = px;
      ey = py;
    }
  }
  if (dg.variant == 3) dg.y2 = dg.y1;
  if (dg.variant == 4) dg.x2 = dg.x1;
  clear_end_marks(lab);
  // Segments joined to this one follow through move_dg_with_dg after every step.
  move_dg_with_dg(lab, std::string(dg.name));
}

void move_button(Lab& lab, BenchGrab& grab, int k, int x, int y) {
  BUTTON& b = lab.allbutton[static_cast<std::size_t>(k)];
  const int px = sub_px(x, grab.dx), py = sub_px(y, grab.dy);
  grab.move_dx = sub_px(px, b.x);
  grab.move_dy = sub_px(py, b.y);
  // Buttons carry nothing, so key 0 is a plain move.
  if (lab.adjust_key == 0) {
    b.x = px;
    b.y = py;
    return;
  }
  if (lab.adjust_key < 1 || lab.adjust_key > 4) return;
  Resized r{};
  // The corner motion is measured from the button's current centre, and button sizes are never
  // zoomed.
  if (corner_resize(lab.adjust_key, b.btn_width, b.btn_height, grab.move_dx, grab.move_dy, grab, r)) {
    b.btn_width = r.w;
    b.btn_height = r.h;
    b.x = r.x;
    b.y = r.y;
  }
  grab.dx = sub_px(x, b.x);
  grab.dy = sub_px(y, b.y);
}

}  // namespace

void move_all_selected(Lab& lab, int dx, int dy) {
  for (int i = 0; i < lab.rq_count(); ++i) {
    RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
    if (rq.selected != 1) continue;
    rq.x = add_px(rq.x, dx);
    rq.y = add_px(rq.y, dy);
    // Each flagged object moves by exactly (dx, dy), and carry_along then moves what rests on it
    // or is plugged into it.
    carry_along(lab, i, dx, dy);
  }
  for (int t = 0; t < lab.dg_count(); ++t) {
    DAOGUAN& dg = lab.alldg[static_cast<std::size_t>(t)];
    if (dg.selected != 1) continue;
    dg.x1 = add_px(dg.x1, dx);
    dg.y1 = add_px(dg.y1, dy);
    dg.x2 = add_px(dg.x2, dx);
    dg.y2 = add_px(dg.y2, dy);
    clear_end_marks(lab);
    move_dg_with_dg(lab, std::string(dg.name));
  }
  for (ZHU_SHI_S& a : lab.allzhushi) {
    // Annotations and curves move only when they are in use and band-marked.
    if (a.in_use == 0 || a.band_mark != 1) continue;
    a.x = add_px(a.x, dx);
    a.y = add_px(a.y, dy);
  }
  for (FUN_GRAPH& g : lab.allgraph) {
    if (g.in_use == 0 || g.band_mark != 1) continue;
    g.x = add_px(g.x, dx);
    g.y = add_px(g.y, dy);
  }
}

bool mousemove_adjust_many(Lab& lab, BenchGrab& grab, int x, int y) {
  const int px = sub_px(x, grab.dx), py = sub_px(y, grab.dy);
  int rx = 0, ry = 0;
  const int i = selected_object(lab);
  const int index = lab.sel_index;
  // The grabbed thing's own position is the reference: an object's centre, a segment's end 1, or
  // an annotation's or curve's anchor. Objects and segments qualify only with adjust_key 0, so
  // grabbing a part or corner returns false and leaves the step to move_adjust_key.
  if (i >= 0 && lab.allrq[static_cast<std::size_t>(i)].selected == 1 && lab.adjust_key == 0) {
    rx = lab.allrq[static_cast<std::size_t>(i)].x;
    ry = lab.allrq[static_cast<std::size_t>(i)].y;
  } else if (lab.sel_type == kTubeKind && index >= 0 && index < lab.dg_count() &&
             lab.alldg[static_cast<std::size_t>(index)].selected == 1 && lab.adjust_key == 0) {
    rx = lab.alldg[static_cast<std::size_t>(index)].x1;
    ry = lab.alldg[static_cast<std::size_t>(index)].y1;
  } else if (lab.sel_type == kAnnotationKind && index >= 0 && index < kAnnotationSlots &&
             lab.allzhushi[static_cast<std::size_t>(index)].band_mark == 1) {
    rx = lab.allzhushi[static_cast<std::size_t>(index)].x;
    ry = lab.allzhushi[static_cast<std::size_t>(index)].y;
  } else if (lab.sel_type == kCurveKind && index >= 0 && index < kCurveSlots &&
             lab.allgraph[static_cast<std::size_t>(index)].band_mark == 1) {
    rx = lab.allgraph[static_cast<std::size_t>(index)].x;
    ry = lab.allgraph[static_cast<std::size_t>(index)].y;
  } else {
    return false;
  }
  // The reference point's offset to the mouse becomes the shift for the whole selection.
  grab.move_dx = sub_px(px, rx);
  grab.move_dy = sub_px(py, ry);
  move_all_selected(lab, grab.move_dx, grab.move_dy);
  return true;
}

void move_adjust_key(Lab& lab, BenchGrab& grab, int x, int y, const PictureReload& reload) {
  const int index = lab.sel_index;
  const int i = selected_object(lab);
  // An object selection takes precedence; segments, buttons, annotations and curves are then
  // chosen by sel_type with a range check.
  if (i >= 0) return move_object(lab, grab, i, x, y, reload);
  if (lab.sel_type == kTubeKind && index >= 0 && index < lab.dg_count()) return move_tube(lab, grab, index, x, y);
  // Button slots that are not in use are not moved.
  if (lab.sel_type == kButtonKind && index >= 0 && index < kButtonSlots &&
      lab.allbutton[static_cast<std::size_t>(index)].in_use != 0)
    return move_button(lab, grab, index, x, y);
  if (lab.sel_type == kAnnotationKind && index >= 0 && index < kAnnotationSlots) {
    ZHU_SHI_S& a = lab.allzhushi[static_cast<std::size_t>(index)];
    // Annotations and curves have no parts, so they follow the mouse whatever adjust_key holds.
    a.x = sub_px(x, grab.dx);
    a.y = sub_px(y, grab.dy);
    return;
  }
  if (lab.sel_type == kCurveKind && index >= 0 && index < kCurveSlots) {
    FUN_GRAPH& g = lab.allgraph[static_cast<std::size_t>(index)];
    g.x = sub_px(x, grab.dx);
    g.y = sub_px(y, grab.dy);
  }
}

}  // namespace lab
