/*
 * Decides what a press on the bench grabs by running hit passes in a fixed priority order, each of
 * which writes sel_type, sel_index and adjust_key through select() and fills the BenchGrab with
 * the offset of the press from the grabbed part. The first pass that hits ends the search, so
 * earlier passes win where regions overlap. The exported region tests are shared building blocks
 * of these passes. The zoomed tests read the zoom through zoom_of; buttons, curve objects and
 * control marks are tested unzoomed. The left-click test keeps the selection only for a control
 * mark of the already selected object and clears it before any other pass.
 */
#include "lab/bench/hit_testing.h"

#include <cmath>

#include "lab/bench/pixel_math.h"
#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "lab/physics/attached_moves.h"
#include "lab/physics/weight_box.h"

namespace lab {
namespace {

// Also the grow applied to buttons, wooden blocks and picture objects when corners are tested, so
// a corner just outside the box can still be grabbed.
constexpr int kEndReach = 4;  // a tube end or a corner within 4 px
// A curve object is hit anywhere inside a 240 px square around its centre, whatever the zoom.
constexpr int kCurveReach = 120;
// Px of slack for a slanted rod: the point's two distances to the rod's ends may exceed the rod's
// length by at most this much.
constexpr double kRodReach = 2.0;

// No range check; every caller keeps i within 0..rq_count() - 1.
const RONGQI& rq_at(const Lab& lab, int i) { return lab.allrq[static_cast<std::size_t>(i)]; }

// Open interval: with p = 10 and reach 4, integer v from 7 to 13 hits, but 6 and 14 do not.
bool within(double v, double p, double reach) { return p - reach < v && v < p + reach; }

double zoom_of(const Lab& lab) { return checked_zoom(lab.zoom); }

// One control mark row: top and bottom relative to the picture's top
// (from_top) or bottom.
struct MarkRow {
  int kind;
  bool from_top;
  // Up to three {top, bottom} offsets; only the first `count` rows are read.
  int rows[3][2];
  int count;
};

// Example: an acid burette at y = 200 with height 160 has its base at 280, so mark 1 spans 210 < y
// < 230.
constexpr MarkRow kMarkRows[] = {
    {kDropper, true, {{0, 20}, {23, 43}, {0, 0}}, 2},
    {kAcidBurette, false, {{-70, -50}, {-47, -27}, {-24, -4}}, 3},
    {kBaseBurette, false, {{-70, -50}, {-47, -27}, {-24, -4}}, 3},
    {kSeparatingFunnel, true, {{0, 20}, {23, 43}, {46, 66}}, 3},
};

// Sets the three selection fields together so none is left from an earlier selection.
void select(Lab& lab, int type, int index, int key) {
  lab.sel_type = type;
  lab.sel_index = index;
  lab.adjust_key = key;
}

// The grab holds the press minus the reference point: a press at x = 105 on an object centred at
// 100 gives dx = 5.
void grab_from(BenchGrab& grab, int x, int y, double rx, double ry) {
  grab.dx = round_px(x - rx);
  grab.dy = round_px(y - ry);
}

void select_object(Lab& lab, BenchGrab& grab, int i, int key, int x, int y) {
  const RONGQI& rq = rq_at(lab, i);
  select(lab, rq.kind, i, key);
  grab_from(grab, x, y, rq.x, rq.y);
}

// Stands, blocks, picture objects and slanted rods have passes of their own and are left out of
// the general body, label and carried-object tests.
bool body_pass_kind(const Lab& lab, int i) {
  const int kind = rq_at(lab, i).kind;
  return kind != kIronStand && kind != kWoodBlock && kind != kPictureObject && !is_slanted_rod(lab, i);
}

// ---- Passes of the left-click test; each returns true on a hit. ----

bool pass_control_marks(Lab& lab, BenchGrab& grab, int x, int y) {
  // Runs against the current selection, so it must come before anything clears it; on a hit the
  // selection is kept and only adjust_key changes.
  const int i = selected_object(lab);
  if (i < 0 || control_mark_at(lab, i, x, y) == 0) return false;
  lab.adjust_key = 2;
  grab_from(grab, x, y, rq_at(lab, i).x, rq_at(lab, i).y);
  return true;
}

bool pass_tube_ends(Lab& lab, BenchGrab& grab, int x, int y) {
  // Table order decides between tubes, and end 1 is tried before end 2 of the same tube.
  for (int t = 0; t < lab.dg_count(); ++t) {
    const DAOGUAN& dg = lab.alldg[static_cast<std::size_t>(t)];
    if (within(x, dg.x1, kEndReach) && within(y, dg.y1, kEndReach)) {
      select(lab, kTubeKind, t, 1);
      grab_from(grab, x, y, dg.x1, dg.y1);
      return true;
    }
    if (within(x, dg.x2, kEndReach) && within(y, dg.y2, kEndReach)) {
      select(lab, kTubeKind, t, 2);
      grab_from(grab, x, y, dg.x2, dg.y2);
      return true;
    }
  }
  return false;
}

bool pass_tube_bodies(Lab& lab, BenchGrab& grab, int x, int y) {
  const int t = find_dg_at(lab, x, y);
  if (t < 0) return false;
  const DAOGUAN& dg = lab.alldg[static_cast<std::size_t>(t)];
  select(lab, kTubeKind, t, 0);
  // The grab is taken from end 1 for a press anywhere along the tube.
  grab_from(grab, x, y, dg.x1, dg.y1);
  return true;
}

bool pass_stand_parts(Lab& lab, BenchGrab& grab, int x, int y) {
  const double z = zoom_of(lab);
  for (int i = 0; i < lab.rq_count(); ++i) {
    const RONGQI& rq = rq_at(lab, i);
    // A stand carrying an object under the press is skipped, so a vessel on its ring or clamp is
    // later hit by pass_bodies rather than the stand part.
    if (rq.kind != kIronStand || carried_object_at(lab, i, x, y)) continue;
    const double h = lab.rq_height(i);
    if (in_stand_clamp(lab, i, x, y)) {
      select(lab, kIronStand, i, 1);
      // Only the vertical offset is recorded, and with the opposite sign to grab_from: the clamp's
      // y minus the press.
      grab.dy = round_px(rq.y + z * (h / 2 - rq[StandSlots::clamp_height]) - y);
      return true;
    }
    if (in_stand_ring(lab, i, x, y)) {
      select(lab, kIronStand, i, 2);
      grab.dy = round_px(rq.y + z * (h / 2 - rq[StandSlots::ring_height]) - y);
      return true;
    }
  }
  return false;
}

bool pass_slanted_rods(Lab& lab, BenchGrab& grab, int x, int y) {
  for (int i = 0; i < lab.rq_count(); ++i) {
    if (!on_slanted_rod(lab, i, x, y)) continue;
    select_object(lab, grab, i, 0, x, y);
    return true;
  }
  return false;
}

void anchor_button(const BUTTON& b, BenchGrab& grab) {
  grab.width = b.btn_width;
  grab.height = b.btn_height;
  grab.x = b.x;
  grab.y = b.y;
}

// With corners the box grows by 4 px and a press near a corner gives key 1..4; inside but away
// from any corner, or on a right click, the key is 0.
bool pass_buttons(Lab& lab, BenchGrab& grab, int x, int y, bool corners) {
  const int count = lab.button_count();
  for (int k = 0; k < count; ++k) {
    if (!in_button(lab, k, x, y, corners ? kEndReach : 0)) continue;
    const BUTTON& b = lab.allbutton[static_cast<std::size_t>(k)];
    const int bw2 = b.btn_width / 2, bh2 = b.btn_height / 2;
    const int key = corners ? corner_at(b.x - bw2, b.y - bh2, b.x + bw2, b.y + bh2, x, y) : 0;
    select(lab, kButtonKind, k, key);
    anchor_button(b, grab);
    grab_from(grab, x, y, b.x, b.y);
    return true;
  }
  return false;
}

// What rests on or hangs in another object is hit before the object that
// carries it, whatever their order in the table.
bool pass_bodies(Lab& lab, BenchGrab& grab, int x, int y, bool left_click) {
  // Two sweeps, carried objects first, so a thing on a support is hit before its support even when
  // the support comes earlier in the table.
  for (const bool carried : {true, false}) {
    for (int i = 0; i < lab.rq_count(); ++i) {
      const RONGQI& rq = rq_at(lab, i);
      if ((rq.support_kind != kSupportNone) != carried) continue;
      if (!body_pass_kind(lab, i) || !in_body(lab, i, x, y)) continue;
      // On a left click balances and weight boxes are left to pass_balances, and an alkali metal
      // whose support_kind is nonzero is skipped; a right click selects them here as a whole.
      if (left_click) {
        if (rq.kind == kBalance || rq.kind == kWeightBox) continue;
        if (rq.kind == kAlkaliMetal && rq.support_kind != 0) continue;
      }
      select_object(lab, grab, i, 0, x, y);
      return true;
    }
  }
  return false;
}

// Wooden blocks and picture objects: corners on the zoomed box, the
// picture's unscaled size as anchor.
bool pass_resizable(Lab& lab, BenchGrab& grab, int x, int y, int kind, bool corners) {
  const double z = zoom_of(lab);
  for (int i = 0; i < lab.rq_count(); ++i) {
    const RONGQI& rq = rq_at(lab, i);
    if (rq.kind != kind || !in_body(lab, i, x, y, corners ? kEndReach : 0)) continue;
    const double w = lab.rq_width(i), h = lab.rq_height(i);
    const int key =
        corners ? corner_at(rq.x - z * w / 2, rq.y - z * h / 2, rq.x + z * w / 2, rq.y + z * h / 2, x, y) : 0;
    select_object(lab, grab, i, key, x, y);
    grab.width = lab.rq_width(i);
    grab.height = lab.rq_height(i);
    grab.x = rq.x;
    grab.y = rq.y;
    return true;
  }
  return false;
}

// Comes after stand parts and bodies, so a clamp, a ring and anything the stand carries all win
// over the stand's body.
bool pass_stand_bodies(Lab& lab, BenchGrab& grab, int x, int y) {
  for (int i = 0; i < lab.rq_count(); ++i) {
    if (rq_at(lab, i).kind != kIronStand || !in_body(lab, i, x, y)) continue;
    select_object(lab, grab, i, 0, x, y);
    return true;
  }
  return false;
}

bool pass_labels(Lab& lab, BenchGrab& grab, int x, int y) {
  const double z = zoom_of(lab);
  for (int i = 0; i < lab.rq_count(); ++i) {
    if (!has_label_hit(lab, i) || !in_label(lab, i, x, y)) continue;
    const RONGQI& rq = rq_at(lab, i);
    select(lab, rq.kind, i, 1);
    // Label offsets are relative to the centre and scaled by zoom; the grab is taken from the
    // label's zoomed top-left.
    grab.dx = round_px(x - z * rq.label.x);
    grab.dy = round_px(y - z * rq.label.y);
    return true;
  }
  return false;
}

bool in_picture_around(const Lab& lab, int slot, int px, int py, int x, int y) {
  const double z = zoom_of(lab);
  const double w = lab.picture_width(slot), h = lab.picture_height(slot);
  // A slot with no positive size never hits.
  if (w <= 0 || h <= 0) return false;
  return px - z * w / 2 < x && x < px + z * w / 2 && py - z * h / 2 < y && y < py + z * h / 2;
}

// The weight of a weight box under (x, y): 1..6, or 0.
int weight_at(const Lab& lab, int box, int x, int y) {
  const RONGQI& rq = rq_at(lab, box);
  // The first weight whose picture contains the press wins; a weight placed neither in its box nor
  // on a pan is never hit.
  for (std::size_t k = 0; k < kWeights.size(); ++k) {
    const BoxWeight& w = kWeights[k];
    const int place = rq[w.place];
    int slot = -1;
    if (place == kWeightBox) slot = w.picture_slot - 5;  // the in-box picture
    if (place == kSupportLeftPan || place == kSupportRightPan) slot = w.picture_slot;
    if (slot < 0) continue;
    const int px = rq[w.centre.x];
    const int py = rq[w.centre.y];
    if (in_picture_around(lab, slot, px, py, x, y)) return static_cast<int>(k) + 1;
  }
  return 0;
}

// A weight box or balance is selected only where it is hit (a miss goes on
// with the next object and leaves the selection alone).
bool pass_balances(Lab& lab, BenchGrab& grab, int x, int y) {
  for (int i = 0; i < lab.rq_count(); ++i) {
    const RONGQI& rq = rq_at(lab, i);
    // A weight is tried before the box body, so a press on a weight picks that weight (key k)
    // rather than the box.
    if (rq.kind == kWeightBox) {
      const int k = weight_at(lab, i, x, y);
      if (k > 0) {
        const BoxWeight& w = kWeights[static_cast<std::size_t>(k - 1)];
        select(lab, kWeightBox, i, k);
        grab_from(grab, x, y, rq[w.centre.x], rq[w.centre.y]);
        return true;
      }
      if (in_body(lab, i, x, y)) {
        select_object(lab, grab, i, 0, x, y);
        return true;
      }
    } else if (rq.kind == kBalance) {
      // The rider's picture is in slot kExtraSlot + i and is tried before the balance's body; the
      // rider keeps only a horizontal grab, taken against rider_place.
      if (in_picture_around(lab, kExtraSlot + i, rq[BalanceSlots::rider.x], rq[BalanceSlots::rider.y], x, y)) {
        select(lab, kBalance, i, 1);
        grab.dx = sub_px(x, rq[BalanceSlots::rider_place]);
        return true;
      }
      if (in_body(lab, i, x, y)) {
        select_object(lab, grab, i, 0, x, y);
        return true;
      }
    }
  }
  return false;
}

// The annotation's box runs from its top-left (x, y) over its zoomed width and height.
bool pass_annotations(Lab& lab, BenchGrab& grab, int x, int y) {
  const int count = lab.zhu_shi_s_count();
  for (int k = 0; k < count; ++k) {
    if (!in_annotation(lab, k, x, y)) continue;
    const ZHU_SHI_S& a = lab.allzhushi[static_cast<std::size_t>(k)];
    select(lab, kAnnotationKind, k, 0);
    grab_from(grab, x, y, a.x, a.y);
    return true;
  }
  return false;
}

bool pass_curves(Lab& lab, BenchGrab& grab, int x, int y) {
  const int count = lab.fun_graph_count();
  for (int k = 0; k < count; ++k) {
    if (!in_curve(lab, k, x, y)) continue;
    const FUN_GRAPH& g = lab.allgraph[static_cast<std::size_t>(k)];
    select(lab, kCurveKind, k, 0);
    grab_from(grab, x, y, g.x, g.y);
    return true;
  }
  return false;
}

}  // namespace

int selected_object(const Lab& lab) {
  // Only types strictly between 100 and 1000 count, and the kind test turns down a selection whose
  // slot now holds another kind.
  if (lab.sel_type <= 100 || lab.sel_type >= 1000) return -1;
  if (lab.sel_index < 0 || lab.sel_index >= lab.rq_count()) return -1;
  if (rq_at(lab, lab.sel_index).kind != lab.sel_type) return -1;
  return lab.sel_index;
}

int control_mark_at(const Lab& lab, int i, int x, int y) {
  if (i < 0 || i >= lab.rq_count()) return 0;
  const RONGQI& rq = rq_at(lab, i);
  for (const MarkRow& row : kMarkRows) {
    if (row.kind != rq.kind) continue;
    // The mark column uses the unzoomed width and height; a press outside it returns 0 without
    // trying the rows.
    const int w2 = lab.rq_width(i) / 2, h2 = lab.rq_height(i) / 2;
    const double left = static_cast<double>(rq.x) + w2 + 10, right = static_cast<double>(rq.x) + w2 + 45;
    if (!(left < x && x < right)) return 0;
    const double base = row.from_top ? static_cast<double>(rq.y) - h2 : static_cast<double>(rq.y) + h2;
    for (int m = 0; m < row.count; ++m) {
      if (base + row.rows[m][0] < y && y < base + row.rows[m][1]) return m + 1;
    }
    return 0;
  }
  return 0;
}

bool in_body(const Lab& lab, int i, int x, int y, int grow) {
  if (i < 0 || i >= lab.rq_count()) return false;
  const RONGQI& rq = rq_at(lab, i);
  const double z = zoom_of(lab);
  // The grow is added after zooming, so it counts screen pixels: zoom 1.5 and width 40 give hw =
  // 30 + grow.
  const double hw = z * lab.rq_width(i) / 2 + grow, hh = z * lab.rq_height(i) / 2 + grow;
  return rq.x - hw < x && x < rq.x + hw && rq.y - hh < y && y < rq.y + hh;
}

bool carried_object_at(const Lab& lab, int support, int x, int y) {
  if (support < 0 || support >= lab.rq_count()) return false;
  const std::string& name = rq_at(lab, support).name;
  for (int i = 0; i < lab.rq_count(); ++i) {
    const RONGQI& rq = rq_at(lab, i);
    // Carried objects are matched by their support_name against the support's name, not by index.
    if (i == support || rq.support_kind == kSupportNone || rq.support_name != name) continue;
    if (body_pass_kind(lab, i) && in_body(lab, i, x, y)) return true;
  }
  return false;
}

bool in_stand_clamp(const Lab& lab, int i, int x, int y) {
  if (i < 0 || i >= lab.rq_count()) return false;
  const RONGQI& rq = rq_at(lab, i);
  // Only a clamp flag of exactly 1 counts, and only sizes 0 and 1 have a clamp box; any other size
  // never hits.
  if (rq.kind != kIronStand || rq[StandSlots::clamp] != 1) return false;
  const double z = zoom_of(lab);
  const int w2 = lab.rq_width(i) / 2, h2 = lab.rq_height(i) / 2;
  const double top = rq.y + z * (h2 - rq[StandSlots::clamp_height]);
  if (rq.size == 0) {
    return rq.x - z * w2 < x && x < rq.x + z * (w2 - 24) && top < y &&
           y < rq.y + z * (h2 - rq[StandSlots::clamp_height] + 15);
  }
  if (rq.size == 1) {
    return rq.x - z * (w2 - 14) < x && x < rq.x - z * (w2 - 36) && top < y &&
           y < rq.y + z * (h2 - rq[StandSlots::clamp_height] + 22);
  }
  return false;
}

bool in_stand_ring(const Lab& lab, int i, int x, int y) {
  if (i < 0 || i >= lab.rq_count()) return false;
  const RONGQI& rq = rq_at(lab, i);
  // A band 4 to 12 zoomed px below the ring's height line, from the left edge to 4 px short of the
  // right edge.
  if (rq.kind != kIronStand || rq[StandSlots::ring] == 0) return false;
  const double z = zoom_of(lab);
  const double w = lab.rq_width(i), h = lab.rq_height(i);
  return rq.x - z * w / 2 < x && x < rq.x + z * (w / 2 - 4) &&
         rq.y + z * (h / 2 - rq[StandSlots::ring_height] + 4) < y &&
         y < rq.y + z * (h / 2 - rq[StandSlots::ring_height] + 12);
}

bool is_slanted_rod(const Lab& lab, int i) {
  if (i < 0 || i >= lab.rq_count()) return false;
  const RONGQI& rq = rq_at(lab, i);
  return rq.kind == kGlassRod && rq.size == 2;
}

// The rod's end offsets are unzoomed, like every offset the drawing uses.
bool on_slanted_rod(const Lab& lab, int i, int x, int y) {
  if (!is_slanted_rod(lab, i)) return false;
  const RONGQI& rq = rq_at(lab, i);
  const double z = zoom_of(lab);
  const double p1x = rq.x + z * rq[GlassRodSlots::upper_end.x], p1y = rq.y + z * rq[GlassRodSlots::upper_end.y];
  const double p2x = rq.x + z * rq[GlassRodSlots::lower_end.x], p2y = rq.y + z * rq[GlassRodSlots::lower_end.y];
  // Zero on the segment and growing away from it: for a 100 px rod a press 10 px off the middle
  // gives 2 × hypot(50, 10) − 100 ≈ 1.98, still a hit, while beyond an end the slack is only 2 px.
  const double d = std::hypot(x - p1x, y - p1y) + std::hypot(x - p2x, y - p2y) - std::hypot(p1x - p2x, p1y - p2y);
  return d <= kRodReach;
}

bool has_label_hit(const Lab& lab, int i) { return i >= 0 && i < lab.rq_count() && body_pass_kind(lab, i); }

bool in_label(const Lab& lab, int i, int x, int y) {
  if (i < 0 || i >= lab.rq_count()) return false;
  const RONGQI& rq = rq_at(lab, i);
  const double z = zoom_of(lab);
  const double left = rq.x + z * rq.label.x, top = rq.y + z * rq.label.y;
  return left < x && x < left + rq.label.width && top < y && y < top + z * rq.label.height;
}

bool in_button(const Lab& lab, int k, int x, int y, int grow) {
  // Bounded by the slot count rather than button_count, so every slot is addressable; an unused
  // slot never hits.
  if (k < 0 || k >= kButtonSlots) return false;
  const BUTTON& b = lab.allbutton[static_cast<std::size_t>(k)];
  if (b.in_use == 0) return false;
  const int bw2 = b.btn_width / 2, bh2 = b.btn_height / 2;
  const double gx = static_cast<double>(bw2) + grow, gy = static_cast<double>(bh2) + grow;
  return b.x - gx < x && x < b.x + gx && b.y - gy < y && y < b.y + gy;
}

bool in_annotation(const Lab& lab, int k, int x, int y) {
  if (k < 0 || k >= kAnnotationSlots) return false;
  const ZHU_SHI_S& a = lab.allzhushi[static_cast<std::size_t>(k)];
  if (a.in_use == 0) return false;
  const double z = zoom_of(lab);
  return a.x < x && x < a.x + z * a.width && a.y < y && y < a.y + z * a.height;
}

bool in_curve(const Lab& lab, int k, int x, int y) {
  if (k < 0 || k >= kCurveSlots) return false;
  const FUN_GRAPH& g = lab.allgraph[static_cast<std::size_t>(k)];
  if (g.in_use == 0) return false;
  // Square test around the centre, unlike the box tests around the centre of other objects.
  return within(x, g.x, kCurveReach) && within(y, g.y, kCurveReach);
}

int corner_at(double left, double top, double right, double bottom, int x, int y) {
  // Each test overwrites the key: in a box narrower than 8 px, left = 100 and right = 104, a press
  // at x = 102 near the top matches both corners and 2 wins over 1.
  int key = 0;
  if (within(x, left, kEndReach) && within(y, top, kEndReach)) key = 1;
  if (within(x, right, kEndReach) && within(y, top, kEndReach)) key = 2;
  if (within(x, left, kEndReach) && within(y, bottom, kEndReach)) key = 3;
  if (within(x, right, kEndReach) && within(y, bottom, kEndReach)) key = 4;
  return key;
}

void mousedown_left_uncreate(Lab& lab, BenchGrab& grab, int x, int y) {
  if (pass_control_marks(lab, grab, x, y)) return;
  // Cleared only after the control marks; every later pass starts from an empty selection.
  select(lab, 0, 0, 0);
  if (pass_tube_ends(lab, grab, x, y)) return;
  if (pass_tube_bodies(lab, grab, x, y)) return;
  if (pass_stand_parts(lab, grab, x, y)) return;
  if (pass_slanted_rods(lab, grab, x, y)) return;
  if (pass_buttons(lab, grab, x, y, true)) return;
  if (pass_bodies(lab, grab, x, y, true)) return;
  if (pass_resizable(lab, grab, x, y, kWoodBlock, true)) return;
  if (pass_stand_bodies(lab, grab, x, y)) return;
  if (pass_labels(lab, grab, x, y)) return;
  if (pass_balances(lab, grab, x, y)) return;
  if (pass_annotations(lab, grab, x, y)) return;
  if (pass_curves(lab, grab, x, y)) return;
  if (pass_resizable(lab, grab, x, y, kPictureObject, true)) return;
  // Nothing hit: type -1 starts a rubber band, with index and key left at 0 from the clearing
  // above.
  lab.sel_type = -1;
}

bool right_click_hit(Lab& lab, BenchGrab& grab, int x, int y) {
  // The passes short-circuit in the left-click order, minus tube ends, control marks and the
  // balance pass.
  select(lab, 0, 0, 0);
  return pass_tube_bodies(lab, grab, x, y) || pass_stand_parts(lab, grab, x, y) ||
         pass_slanted_rods(lab, grab, x, y) || pass_buttons(lab, grab, x, y, false) ||
         pass_bodies(lab, grab, x, y, false) || pass_resizable(lab, grab, x, y, kWoodBlock, false) ||
         pass_stand_bodies(lab, grab, x, y) || pass_labels(lab, grab, x, y) || pass_annotations(lab, grab, x, y) ||
         pass_curves(lab, grab, x, y) || pass_resizable(lab, grab, x, y, kPictureObject, false);
}

}  // namespace lab
