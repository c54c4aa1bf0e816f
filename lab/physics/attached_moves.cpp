#include "lab/physics/attached_moves.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "lab/model/lab.h"
#include "lab/physics/bench_geometry.h"
#include "lab/physics/tube_end.h"
#include "lab/physics/weight_box.h"

namespace lab {
namespace {

// Seats of an iron stand: its foot plate, clamp and ring (and "none").
bool is_stand_seat(int support_kind) {
  return support_kind == kSupportNone || support_kind == kSupportStandFoot ||
         support_kind == kSupportStandClamp || support_kind == kSupportStandRing;
}

// Whether an object supported by the moving one goes along, given the part
// of the moving object that was grabbed.
bool goes_along(int adjust_key, int support_kind) {
  switch (adjust_key) {
    case 0:
      return support_kind != kSupportNone;
    case 1:
      return support_kind == kSupportStandClamp || !is_stand_seat(support_kind);
    case 2:
      return support_kind == kSupportStandRing || !is_stand_seat(support_kind);
    default:
      return false;
  }
}

void carry_supported(Lab& lab, std::string_view name, int dx, int dy, std::vector<char>& moved) {
  for (int j = 0; j < lab.rq_count(); ++j) {
    RONGQI& rq = lab.allrq[j];
    if (rq.selected == 1 || moved[j]) continue;
    if (rq.support_name != name || !goes_along(lab.adjust_key, rq.support_kind)) continue;
    moved[j] = 1;
    rq.x = add_clamped(rq.x, dx);
    rq.y = add_clamped(rq.y, dy);
    carry_supported(lab, rq.name, dx, dy, moved);
    move_dg_with_rq(lab, rq.name, dx, dy);
  }
}

// A horizontal segment (variant 3) keeps both ends at the y of the end that
// moved, a vertical one (variant 4) at its x.
void keep_straight(DAOGUAN& t, int moved_end) {
  const TubeEnd moved = tube_end(t, moved_end);
  const TubeEnd other = tube_end(t, other_end(moved_end));
  if (t.variant == 3) other.y = moved.y;
  if (t.variant == 4) other.x = moved.x;
}

// After one end of t moved by (dx, dy): a free other end moves along, so
// the segment shifts whole; a bound other end stays (the segment stretches)
// and the segments joined to t follow.
void follow_moved_end(Lab& lab, DAOGUAN& t, int moved_end, int dx, int dy) {
  const TubeEnd other = tube_end(t, other_end(moved_end));
  if (other.kind == 0) {
    other.x = add_clamped(other.x, dx);
    other.y = add_clamped(other.y, dy);
    keep_straight(t, moved_end);
    return;
  }
  keep_straight(t, moved_end);
  move_dg_with_dg(lab, t.name);
}

bool near_vertical_leg(double x, double y, double leg_x, double ya, double yb) {
  return leg_x - 5 < x && x < leg_x + 5 && std::min(ya, yb) - 5 < y && y < std::max(ya, yb) + 5;
}

bool near_horizontal_leg(double x, double y, double leg_y, double xa, double xb) {
  return std::min(xa, xb) - 5 < x && x < std::max(xa, xb) + 5 && leg_y - 5 < y && y < leg_y + 5;
}

double length(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

bool tube_passes_near(const DAOGUAN& t, double x, double y) {
  const double x1 = t.x1, y1 = t.y1, x2 = t.x2, y2 = t.y2;
  switch (t.variant) {
    case 1:
      return near_vertical_leg(x, y, x1, y1, y2) || near_horizontal_leg(x, y, y2, x1, x2);
    case 2:
      return near_horizontal_leg(x, y, y1, x1, x2) || near_vertical_leg(x, y, x2, y1, y2);
    case 3:
      return near_horizontal_leg(x, y, y1, x1, x2);
    case 4:
      return near_vertical_leg(x, y, x1, y1, y2);
    case 5: {
      // The point lies near the segment when the path through it is barely
      // longer than the segment itself.
      const double d = length(x2 - x1, y2 - y1);
      const double a = length(x - x1, y - y1);
      const double b = length(x - x2, y - y2);
      return std::fabs(a + b - d) < 1;
    }
    default:
      return false;
  }
}

}  // namespace

void move_rq_on_support(Lab& lab, std::string_view name, int dx, int dy) {
  std::vector<char> moved(static_cast<std::size_t>(lab.rq_count()), 0);
  const int self = lab.find_rq(name);
  if (self >= 0) moved[self] = 1;
  carry_supported(lab, name, dx, dy, moved);
}

void move_dg_with_rq(Lab& lab, std::string_view name, int dx, int dy) {
  clear_end_marks(lab.alldg);
  for (DAOGUAN& t : lab.alldg) {
    if (t.selected == 1) continue;
    for (int e : {1, 2}) {
      const TubeEnd end = tube_end(t, e);
      if (!bound_to_object(end.kind) || end.name != name) continue;
      end.x = add_clamped(end.x, dx);
      end.y = add_clamped(end.y, dy);
      end.mark = 1;
      follow_moved_end(lab, t, e, dx, dy);
    }
  }
}

void move_dg_with_dg(Lab& lab, std::string_view name) {
  const int source = lab.find_dg(name);
  if (source < 0) return;
  for (int k = 0; k < lab.dg_count(); ++k) {
    DAOGUAN& t = lab.alldg[k];
    if (k == source || t.selected == 1) continue;
    if (lab.sel_type == kTubeKind && lab.sel_index == k) continue;
    for (int e : {1, 2}) {
      const TubeEnd end = tube_end(t, e);
      if (end.kind == 0 || end.name != name || end.mark != 0) continue;
      const int old_x = end.x;
      const int old_y = end.y;
      DAOGUAN& joined = lab.alldg[source];
      if (end.kind == kTubeKind) {
        end.x = joined.x1;
        end.y = joined.y1;
      } else if (end.kind == kTubeEnd2Kind) {
        end.x = joined.x2;
        end.y = joined.y2;
      }
      end.mark = 1;
      follow_moved_end(lab, t, e, sub_clamped(end.x, old_x), sub_clamped(end.y, old_y));
    }
  }
}

void move_balance_weights(Lab& lab, int index, int dx, int dy) {
  if (index < 0 || index >= lab.rq_count()) return;
  int box = -1;
  bool pans = false;
  if (lab.allrq[index].kind == kBalance) {
    box = weight_box_of_balance(lab, index);
    pans = true;
  } else if (lab.allrq[index].kind == kWeightBox) {
    box = index;
  }
  if (box < 0) return;
  RONGQI& rq = lab.allrq[box];
  for (std::size_t k = 0; k < kWeights.size(); ++k) {
    const int place = rq[kWeights[k].place];
    const bool on_pan = place == kSupportLeftPan || place == kSupportRightPan;
    if (pans ? !on_pan : place != kWeightBox) continue;
    int& wx = rq[kWeights[k].centre.x];
    int& wy = rq[kWeights[k].centre.y];
    wx = add_clamped(wx, dx);
    wy = add_clamped(wy, dy);
  }
}

int find_dg_at(const Lab& lab, int x, int y) {
  for (int k = 0; k < lab.dg_count(); ++k) {
    if (tube_passes_near(lab.alldg[k], x, y)) return k;
  }
  return -1;
}

}  // namespace lab
