/*
 * Tests which bench things a rubber band touches and marks them for moving. Every test works on a
 * copy of lab.select_band that ordered_band has sorted. Objects, annotations and curve objects are
 * compared as axis-aligned boxes. Tube segments count when an end lies strictly inside the band or
 * one of their drawn legs properly crosses a band edge. set_can_move first clears every mark and
 * then, in mode 1, sets the marks of what meets the band; tubes use the move_mark slots from
 * kTubeMoveMark on, after the objects.
 */
#include "lab/bench/select_band.h"

#include <utility>

#include "lab/model/lab.h"

namespace lab {
namespace {

// The square is 2 × 120 = 240 wide and is not multiplied by the zoom.
constexpr int kCurveHalf = 120;  // a curve object's square, unscaled

struct Box {
  double left, top, right, bottom;
};

// The index must already be checked by index_valid. Object halves are integer-divided, so a
// 31-wide object spans centre − 15 to centre + 15. An annotation's x, y is its top-left corner,
// while an object's or curve's x, y is its centre.
Box thing_box(const Lab& lab, int index, BandThing which) {
  switch (which) {
    case BandThing::object: {
      const RONGQI& rq = lab.allrq[static_cast<std::size_t>(index)];
      const int w2 = lab.rq_width(index) / 2;
      const int h2 = lab.rq_height(index) / 2;
      return {static_cast<double>(rq.x) - w2, static_cast<double>(rq.y) - h2, static_cast<double>(rq.x) + w2,
              static_cast<double>(rq.y) + h2};
    }
    case BandThing::annotation: {
      const ZHU_SHI_S& a = lab.allzhushi[static_cast<std::size_t>(index)];
      return {static_cast<double>(a.x), static_cast<double>(a.y), static_cast<double>(a.x) + a.width,
              static_cast<double>(a.y) + a.height};
    }
    case BandThing::curve: {
      const FUN_GRAPH& g = lab.allgraph[static_cast<std::size_t>(index)];
      return {static_cast<double>(g.x) - kCurveHalf, static_cast<double>(g.y) - kCurveHalf,
              static_cast<double>(g.x) + kCurveHalf, static_cast<double>(g.y) + kCurveHalf};
    }
  }
  // Only an enum value outside the three cases reaches this line; it gives an all-zero box.
  return {};
}

// Objects are bounded by the live count, but annotations and curves only by the fixed slot count.
// An unused slot therefore passes here, and callers check in_use themselves.
bool index_valid(const Lab& lab, int index, BandThing which) {
  if (index < 0) return false;
  switch (which) {
    case BandThing::object:
      return index < lab.rq_count();
    case BandThing::annotation:
      return index < kAnnotationSlots;
    case BandThing::curve:
      return index < kCurveSlots;
  }
  return false;
}

// This is the cross product of (A2 − A1) and (P − A1). It is positive on one side of the line
// through A1 and A2, negative on the other and zero on the line, and the result is rounded to
// float.
float side_of(double ax1, double ay1, double ax2, double ay2, double px, double py) {
  return static_cast<float>((ay1 - ay2) * px + (ax2 - ax1) * py + ay2 * ax1 - ay1 * ax2);
}

struct Leg {
  int x1, y1, x2, y2;
};

// b must be the ordered band. A leg lying wholly inside the band crosses no edge, so
// tube_meets_select_band tests the ends first. A leg that runs along an edge is collinear and does
// not count.
bool leg_crosses_band(const Leg& leg, const std::array<int, 4>& b) {
  const Leg edges[] = {
      {b[0], b[1], b[2], b[1]},  // top
      {b[0], b[3], b[2], b[3]},  // bottom
      {b[0], b[1], b[0], b[3]},  // left
      {b[2], b[1], b[2], b[3]},  // right
  };
  for (const Leg& e : edges) {
    if (segments_cross(static_cast<float>(leg.x1), static_cast<float>(leg.y1), static_cast<float>(leg.x2),
                       static_cast<float>(leg.y2), static_cast<float>(e.x1), static_cast<float>(e.y1),
                       static_cast<float>(e.x2), static_cast<float>(e.y2)))
      return true;
  }
  return false;
}

// A point on the border is not inside.
bool strictly_inside(const std::array<int, 4>& b, int x, int y) { return b[0] < x && x < b[2] && b[1] < y && y < b[3]; }

}  // namespace

void order_two_int(int& a, int& b) {
  if (a > b) std::swap(a, b);
}

// For example, a band dragged from (200, 150) to (50, 300) gives {50, 150, 200, 300}.
std::array<int, 4> ordered_band(const Lab& lab) {
  std::array<int, 4> b = lab.select_band;
  order_two_int(b[0], b[2]);
  order_two_int(b[1], b[3]);
  return b;
}

bool in_select_band(const Lab& lab, int x, int y) { return strictly_inside(ordered_band(lab), x, y); }

// This compares the raw stored corners, so the drag direction does not matter. A click without a
// drag has no area.
bool band_has_area(const Lab& lab) {
  return lab.select_band[0] != lab.select_band[2] && lab.select_band[1] != lab.select_band[3];
}

bool box_meets_select_band(const Lab& lab, int index, BandThing which) {
  if (!index_valid(lab, index, which)) return false;
  const std::array<int, 4> b = ordered_band(lab);
  const Box box = thing_box(lab, index, which);
  // The comparisons are strict, so a box that only touches an edge does not meet the band. With
  // band {0, 0, 100, 100}, a box whose left is 100 fails b[2] > 100.
  return b[0] < box.right && b[1] < box.bottom && b[2] > box.left && b[3] > box.top;
}

bool segments_cross(float ax1, float ay1, float ax2, float ay2, float bx1, float by1, float bx2, float by2) {
  const float s1 = side_of(ax1, ay1, ax2, ay2, bx1, by1);
  const float s2 = side_of(ax1, ay1, ax2, ay2, bx2, by2);
  // B's ends must lie strictly on opposite sides of A's line. A product of zero means an end
  // touches the line, which is rejected. The product is taken in double.
  if (static_cast<double>(s1) * static_cast<double>(s2) >= 0) return false;
  const float t1 = side_of(bx1, by1, bx2, by2, ax1, ay1);
  const float t2 = side_of(bx1, by1, bx2, by2, ax2, ay2);
  // The same test is made with A's ends against B's line; a proper crossing needs both.
  return static_cast<double>(t1) * static_cast<double>(t2) < 0;
}

bool tube_meets_select_band(const Lab& lab, int tube) {
  if (tube < 0 || tube >= lab.dg_count()) return false;
  const DAOGUAN& t = lab.alldg[static_cast<std::size_t>(tube)];
  const std::array<int, 4> b = ordered_band(lab);
  // This catches segments lying wholly within the band, which cross no edge.
  if (strictly_inside(b, t.x1, t.y1) || strictly_inside(b, t.x2, t.y2)) return true;
  // Variant 1 is drawn as an L: vertical at x1, then horizontal at y2, with the corner at (x1,
  // y2). Variant 2 runs horizontal at y1, then vertical at x2, with the corner at (x2, y1). Other
  // variants are one straight leg.
  if (t.variant == 1) {
    return leg_crosses_band({t.x1, t.y1, t.x1, t.y2}, b) || leg_crosses_band({t.x1, t.y2, t.x2, t.y2}, b);
  }
  if (t.variant == 2) {
    return leg_crosses_band({t.x1, t.y1, t.x2, t.y1}, b) || leg_crosses_band({t.x2, t.y1, t.x2, t.y2}, b);
  }
  return leg_crosses_band({t.x1, t.y1, t.x2, t.y2}, b);
}

// Clearing reaches only the first kTubeMoveMark objects, the first kMaxTubes tubes, and annotation
// and curve slots that are in use.
void set_can_move(Lab& lab, int mode) {
  for (int i = 0; i < lab.rq_count() && i < kTubeMoveMark; ++i) {
    lab.move_mark[static_cast<std::size_t>(i)] = 0;
    lab.allrq[static_cast<std::size_t>(i)].selected = 0;
  }
  for (int i = 0; i < lab.dg_count() && i < kMaxTubes; ++i) {
    lab.move_mark[static_cast<std::size_t>(kTubeMoveMark + i)] = 0;
    lab.alldg[static_cast<std::size_t>(i)].selected = 0;
  }
  for (ZHU_SHI_S& a : lab.allzhushi) {
    if (a.in_use == 0) continue;
    a.drag_mark = 0;
    a.band_mark = 0;
  }
  for (FUN_GRAPH& g : lab.allgraph) {
    if (g.in_use == 0) continue;
    g.drag_mark = 0;
    g.band_mark = 0;
  }
  // Any mode other than 1 ends here, after clearing.
  if (mode != 1) return;
  for (int i = 0; i < lab.rq_count() && i < kTubeMoveMark; ++i) {
    if (!box_meets_select_band(lab, i, BandThing::object)) continue;
    lab.move_mark[static_cast<std::size_t>(i)] = 1;
    lab.allrq[static_cast<std::size_t>(i)].selected = 1;
  }
  for (int i = 0; i < lab.dg_count() && i < kMaxTubes; ++i) {
    if (!tube_meets_select_band(lab, i)) continue;
    lab.move_mark[static_cast<std::size_t>(kTubeMoveMark + i)] = 1;
    lab.alldg[static_cast<std::size_t>(i)].selected = 1;
  }
  for (int k = 0; k < kAnnotationSlots; ++k) {
    ZHU_SHI_S& a = lab.allzhushi[static_cast<std::size_t>(k)];
    if (a.in_use == 0 || !box_meets_select_band(lab, k, BandThing::annotation)) continue;
    a.drag_mark = 1;
    a.band_mark = 1;
  }
  for (int k = 0; k < kCurveSlots; ++k) {
    FUN_GRAPH& g = lab.allgraph[static_cast<std::size_t>(k)];
    if (g.in_use == 0 || !box_meets_select_band(lab, k, BandThing::curve)) continue;
    g.drag_mark = 1;
    g.band_mark = 1;
  }
}

}  // namespace lab
