/*
 * Paints a flame in three nested zones from fixed 95-point outlines. draw_flame fits the chosen
 * form's design into the box, builds the middle and inner cores from the form-1 outline, and
 * blends the three fill colours from the strength less a random flicker. The FlameState passed in
 * carries the shape offset between calls and renews it only after more than 50 ms, so flames drawn
 * close together move alike. Each outline is moved by that offset on its flicker ranges, the zones
 * are filled from the outside in so that each core covers the larger zone, and each then gets two
 * soft-edge polylines.
 */
#include "platform/canvas/flame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "platform/canvas/polygon_region.h"

namespace platform {

namespace {

// Form 1: the free upright flame, a narrow tongue with its tip at points 45 and 46.
constexpr FlameOutline kOutlineA = {{
    {42, 99}, {40, 97}, {38, 95}, {36, 93}, {36, 92}, {35, 91}, {34, 90}, {33, 89}, {33, 88},
    {32, 87}, {32, 83}, {31, 82}, {31, 81}, {30, 80}, {30, 78}, {29, 78}, {29, 65}, {30, 64},
    {30, 58}, {31, 57}, {31, 52}, {32, 51}, {32, 45}, {33, 44}, {33, 41}, {34, 40}, {34, 37},
    {35, 37}, {35, 34}, {36, 33}, {36, 32}, {37, 31}, {37, 29}, {38, 28}, {38, 26}, {39, 25},
    {40, 24}, {40, 23}, {41, 22}, {41, 20}, {42, 20}, {42, 18}, {43, 17}, {43, 16}, {44, 15},
    {45, 14}, {45, 14}, {46, 15}, {46, 17}, {47, 18}, {47, 19}, {48, 20}, {48, 23}, {49, 24},
    {49, 26}, {50, 27}, {51, 27}, {51, 28}, {52, 29}, {52, 31}, {53, 31}, {53, 33}, {54, 34},
    {54, 35}, {55, 36}, {55, 39}, {56, 40}, {56, 42}, {57, 43}, {57, 46}, {58, 47}, {58, 51},
    {59, 52}, {59, 57}, {60, 58}, {60, 66}, {61, 66}, {61, 79}, {60, 80}, {60, 83}, {59, 83},
    {59, 87}, {58, 87}, {58, 90}, {57, 90}, {57, 92}, {56, 92}, {56, 93}, {55, 94}, {55, 95},
    {54, 96}, {53, 97}, {52, 98}, {51, 99}, {42, 99},
}};

// Form 0: flattened under a vessel or gauze, spreading to a flat top at y 49.
constexpr FlameOutline kOutlineB = {{
    {35, 99}, {34, 97}, {34, 96}, {33, 94}, {33, 93}, {32, 91}, {32, 90}, {31, 88}, {30, 86},
    {30, 85}, {29, 83}, {29, 82}, {28, 80}, {28, 78}, {27, 77}, {27, 75}, {26, 74}, {26, 72},
    {26, 70}, {25, 69}, {25, 67}, {25, 66}, {24, 65}, {24, 64}, {24, 63}, {23, 63}, {23, 62},
    {22, 61}, {22, 60}, {21, 60}, {20, 59}, {20, 58}, {19, 57}, {18, 57}, {18, 56}, {17, 55},
    {16, 55}, {16, 54}, {15, 53}, {14, 53}, {14, 52}, {13, 51}, {12, 51}, {11, 50}, {11, 50},
    {10, 49}, {79, 49}, {78, 50}, {77, 50}, {77, 51}, {76, 52}, {75, 53}, {74, 54}, {73, 55},
    {72, 56}, {71, 57}, {71, 58}, {70, 59}, {69, 60}, {68, 61}, {68, 62}, {67, 63}, {66, 65},
    {66, 66}, {65, 67}, {65, 68}, {64, 69}, {64, 71}, {63, 72}, {63, 73}, {62, 74}, {62, 76},
    {62, 77}, {61, 78}, {61, 79}, {61, 81}, {60, 82}, {60, 83}, {60, 85}, {59, 86}, {59, 87},
    {59, 88}, {58, 90}, {58, 91}, {58, 92}, {58, 94}, {58, 95}, {57, 96}, {57, 98}, {57, 99},
    {57, 99}, {57, 99}, {57, 99}, {57, 99}, {35, 99},
}};

// Form 2: as form 0 with the top right corner lowered (a tube at 97 degrees).
constexpr FlameOutline kOutlineC = {{
    {35, 99}, {34, 97}, {34, 96}, {33, 94}, {33, 93}, {32, 91}, {32, 90}, {31, 88}, {30, 86},
    {30, 85}, {29, 83}, {29, 82}, {28, 80}, {28, 78}, {27, 77}, {27, 75}, {26, 74}, {26, 72},
    {26, 70}, {25, 69}, {25, 67}, {25, 66}, {24, 65}, {24, 64}, {24, 63}, {23, 63}, {23, 62},
    {22, 61}, {22, 60}, {21, 60}, {20, 59}, {20, 58}, {19, 57}, {18, 57}, {18, 56}, {17, 55},
    {16, 55}, {16, 54}, {15, 53}, {14, 53}, {14, 52}, {13, 51}, {12, 51}, {11, 50}, {11, 50},
    {10, 49}, {79, 52}, {78, 52}, {77, 52}, {77, 52}, {76, 52}, {75, 53}, {74, 54}, {73, 55},
    {72, 56}, {71, 57}, {71, 58}, {70, 59}, {69, 60}, {68, 61}, {68, 62}, {67, 63}, {66, 65},
    {66, 66}, {65, 67}, {65, 68}, {64, 69}, {64, 71}, {63, 72}, {63, 73}, {62, 74}, {62, 76},
    {62, 77}, {61, 78}, {61, 79}, {61, 81}, {60, 82}, {60, 83}, {60, 85}, {59, 86}, {59, 87},
    {59, 88}, {58, 90}, {58, 91}, {58, 92}, {58, 94}, {58, 95}, {57, 96}, {57, 98}, {57, 99},
    {57, 99}, {57, 99}, {57, 99}, {57, 99}, {35, 99},
}};

// Form 3: a ragged top with a tongue licking up the right side of a tube at 45 degrees.
constexpr FlameOutline kOutlineD = {{
    {35, 99}, {34, 97}, {34, 96}, {33, 94}, {33, 93}, {32, 91}, {32, 90}, {31, 88}, {30, 86},
    {30, 85}, {29, 83}, {29, 82}, {28, 80}, {28, 78}, {27, 77}, {27, 75}, {26, 74}, {26, 72},
    {26, 70}, {25, 69}, {25, 67}, {25, 54}, {26, 51}, {27, 48}, {28, 46}, {29, 43}, {31, 47},
    {33, 52}, {36, 54}, {39, 56}, {42, 58}, {45, 60}, {48, 60}, {50, 59}, {52, 58}, {53, 58},
    {60, 51}, {67, 44}, {74, 37}, {81, 30}, {81, 37}, {81, 37}, {81, 37}, {81, 37}, {81, 37},
    {81, 37}, {75, 52}, {75, 52}, {75, 52}, {75, 52}, {75, 52}, {75, 53}, {74, 54}, {73, 55},
    {72, 56}, {71, 57}, {71, 58}, {70, 59}, {69, 60}, {68, 61}, {68, 62}, {67, 63}, {66, 65},
    {66, 66}, {65, 67}, {65, 68}, {64, 69}, {64, 71}, {63, 72}, {63, 73}, {62, 74}, {62, 76},
    {62, 77}, {61, 78}, {61, 79}, {61, 81}, {60, 82}, {60, 83}, {60, 85}, {59, 86}, {59, 87},
    {59, 88}, {58, 90}, {58, 91}, {58, 92}, {58, 94}, {58, 95}, {57, 96}, {57, 98}, {57, 99},
    {57, 99}, {57, 99}, {57, 99}, {57, 99}, {35, 99},
}};

// Real to int by truncation, clamped to the int range (NaN gives 0).
int trunc_int(double v) {
  if (!(v == v)) return 0;
  // Clamping must come before the cast, because converting a double outside the int range to int
  // is undefined behaviour.
  v = std::clamp(v, static_cast<double>(std::numeric_limits<int>::min()),
                 static_cast<double>(std::numeric_limits<int>::max()));
  return static_cast<int>(v);
}

// The sum of two ints is exact in a double, so this saturates instead of wrapping: INT_MAX + 1
// gives INT_MAX.
int add_clamped(int a, int b) { return trunc_int(static_cast<double>(a) + b); }

// Truncates, then pins the value into 0..255, so out-of-range weights stay harmless: 300.7 gives
// 255, and -3.2 gives -3 and then 0.
int channel_of(double v) { return std::clamp(trunc_int(v), 0, 255); }

// Per channel: trunc(a * wa + b * wb).
TColor blend(TColor a, double wa, TColor b, double wb) {
  // The weights need not add up to 1. For example, red 200 and red 100 at 0.5 each give 150, and
  // red 255 at -0.1 with red 0 at 1.1 gives -25.5, which ends at 0.
  return rgb(channel_of(red_of(a) * wa + red_of(b) * wb),
             channel_of(green_of(a) * wa + green_of(b) * wb),
             channel_of(blue_of(a) * wa + blue_of(b) * wb));
}

// Inclusive indices into a 95-point outline.
struct PointRange {
  int first;
  int last;
};

// The points that follow the shape flicker, per form; the base stays put.
std::span<const PointRange> flicker_ranges(int form) {
  // Indices outside these ranges keep their place. Forms 0 and 2 leave out indices 45 and 46, the
  // two ends of their flat top. Every range ends at 79 or below.
  static constexpr PointRange kForm0[] = {{16, 44}, {47, 76}};
  static constexpr PointRange kForm1[] = {{16, 76}};
  static constexpr PointRange kForm2[] = {{16, 20}, {68, 79}};
  static constexpr PointRange kForm3[] = {{16, 20}, {40, 79}};
  // Falls back to form 1 for any other value, as flame_design does, so an outline and its ranges
  // always come from the same form.
  switch (form) {
    case 0:
      return kForm0;
    case 2:
      return kForm2;
    case 3:
      return kForm3;
    default:
      return kForm1;
  }
}

// Works on a copy, so the design tables are left unchanged. operator[] does no bounds check, so
// any new range must stay below kFlamePoints. Overlapping ranges would move a point twice.
FlameOutline shifted(const FlameOutline& outline, std::span<const PointRange> ranges, Point offset) {
  FlameOutline out = outline;
  for (PointRange r : ranges) {
    for (int i = r.first; i <= r.last; ++i) {
      Point& p = out[static_cast<std::size_t>(i)];
      p = {add_clamped(p.x, offset.x), add_clamped(p.y, offset.y)};
    }
  }
  return out;
}

struct Cores {
  FlameOutline inner;
  FlameOutline middle;
};

// A fifth of the width and a quarter of the height in the lower middle, and
// half size in the lower half, both shaped like form 1.
Cores make_cores(const FlameOutline& a, int left, int top, int width, int height) {
  Cores cores;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The offsets are taken in 64 bits so that subtracting the box corner cannot overflow. The
    // integer divisions then truncate toward zero.
    std::int64_t dx = std::int64_t{a[i].x} - left, dy = std::int64_t{a[i].y} - top;
    // The outline's offsets shrink in whole pixels, so the cores keep its steps.
    const std::int64_t inner_dx = dx / 5, inner_dy = dy / 4, middle_dx = dx / 2, middle_dy = dy / 2;
    // For a 100 x 100 box at (0, 0), the form-1 tip (45, 14) gives inner (40 + 9, 75 + 3) = (49,
    // 78) and middle (25 + 22, 50 + 7 + 5) = (47, 62). The + 5 lowers the middle core by 5 pixels.
    cores.inner[i] = {trunc_int(left + (width - width * 0.2) * 0.5 + static_cast<double>(inner_dx)),
                      trunc_int(top + (height - height * 0.25) + static_cast<double>(inner_dy))};
    cores.middle[i] = {trunc_int(left + (width - width * 0.5) * 0.5 + static_cast<double>(middle_dx)),
                       trunc_int(top + (height - height * 0.5) + static_cast<double>(middle_dy + 5))};
  }
  return cores;
}

void polyline_shifted(Canvas& canvas, std::span<const Point> points, int shift_x) {
  // Draws from a copy, so the caller's outline keeps its coordinates for the second ring.
  std::vector<Point> moved(points.begin(), points.end());
  for (Point& p : moved) p.x = add_clamped(p.x, shift_x);
  canvas.polyline(moved);
}

// Two soft outlines around a filled outline: the left part shifted out by 1
// and then 2 pixels, the right part in place and then 1 pixel out.
void soft_edges(Canvas& canvas, const FlameOutline& points, int left_last, int right_first,
                TColor outside, TColor fill) {
  std::span<const Point> all(points);
  // Needs left_last + 1 and right_first to be at most 95. The points between the two parts, and
  // the segments that touch them, get no soft edge.
  std::span<const Point> left_part = all.subspan(0, static_cast<std::size_t>(left_last) + 1);
  std::span<const Point> right_part = all.subspan(static_cast<std::size_t>(right_first));
  // For surround white and fill (200, 100, 0), this ring is (227, 177, 127). The outer ring at 0.8
  // / 0.2 is (244, 224, 204), so it is closer to the surround. The left part moves out to the
  // left, and the right part moves to the right.
  canvas.pen().color = blend(outside, 0.5, fill, 0.5);
  polyline_shifted(canvas, left_part, -1);
  polyline_shifted(canvas, right_part, 0);
  canvas.pen().color = blend(outside, 0.8, fill, 0.2);
  polyline_shifted(canvas, left_part, -2);
  polyline_shifted(canvas, right_part, 1);
}

void fill_outline(Canvas& canvas, const FlameOutline& points, TColor color) {
  // Setting the colour also makes the brush solid again, so a clear brush left by earlier drawing
  // cannot leave the zone unfilled.
  canvas.brush().set_color(color);
  canvas.fill_region(PolygonRegion(points));
}

}  // namespace

// Returns a reference into the constant tables, so the reference stays valid for the whole run.
const FlameOutline& flame_design(int form) {
  switch (form) {
    case 0:
      return kOutlineB;
    case 2:
      return kOutlineC;
    case 3:
      return kOutlineD;
    default:
      return kOutlineA;
  }
}

FlameOutline scaled_flame_outline(int form, int left, int top, int right, int bottom) {
  // Width and height are taken in doubles, so right - left cannot overflow.
  double width = static_cast<double>(right) - left;
  double height = static_cast<double>(bottom) - top;
  FlameOutline out;
  const FlameOutline& design = flame_design(form);
  for (std::size_t i = 0; i < design.size(); ++i) {
    // Design coordinates are percentages of the box. In the box (10, 20, 210, 120), the point (45,
    // 14) lands at (45 * 2 + 10, 14 * 1 + 20) = (100, 34).
    out[i] = {trunc_int(design[i].x * (width * 0.01) + left),
              trunc_int(design[i].y * (height * 0.01) + top)};
  }
  return out;
}

void draw_flame(int left, int top, int right, int bottom, TColor inner, TColor middle,
                TColor outer, TColor surround, Canvas& canvas, double strength, int form,
                FlameState& state) {
  // Normalised once, so the outline, the flicker ranges and the edge split below all agree on the
  // form.
  if (form < 0 || form > 3) form = 1;
  ++state.draws_;
  // Strength is not clamped to 0..1; weights outside that range are handled by channel_of's
  // clamping.
  double d = std::isfinite(strength) ? strength : 0.0;
  int width = trunc_int(static_cast<double>(right) - left);
  int height = trunc_int(static_cast<double>(bottom) - top);
  FlameOutline outline = scaled_flame_outline(form, left, top, right, bottom);
  // The cores always come from form 1, so forms 0, 2 and 3 share the same upright cores inside
  // their outer shape.
  Cores cores = make_cores(scaled_flame_outline(1, left, top, right, bottom), left, top, width, height);

  // Colour flicker, drawn anew for every flame.
  double f = rnd(state.random_, d > 0.8 ? 3 : 2) * 0.1;
  // At strength 1 with a flicker of 0.1, o is 0.9 outer plus 0.1 surround, while m and n are
  // exactly middle and inner. At strength 0, all three zones take the surround colour, so the
  // flame vanishes.
  TColor o = blend(outer, d - f, surround, 1 - (d - f));
  TColor m = blend(o, 1 - d, middle, d);
  TColor n = blend(m, 1 - d, inner, d);

  // Shape flicker, shared by every flame drawn within the same 50 ms.
  std::int64_t now = state.clock_.now_ms();
  // chosen_at_ starts at 0, so the first flame draws a new offset once the clock reads more than
  // 50.
  if (now - state.chosen_at_ > 50) {
    state.offset_.y = rnd(state.random_, 4);
    state.offset_.x = rnd(state.random_, 1);
    state.chosen_at_ = now;
  }
  FlameOutline outer_points = shifted(outline, flicker_ranges(form), state.offset_);
  // The cores are shaped like form 1, so they move on form 1's ranges whatever the outer form is.
  FlameOutline middle_points = shifted(cores.middle, flicker_ranges(1), state.offset_);
  FlameOutline inner_points = shifted(cores.inner, flicker_ranges(1), state.offset_);

  fill_outline(canvas, outer_points, o);
  fill_outline(canvas, middle_points, m);
  fill_outline(canvas, inner_points, n);

  // Form 3's ragged top changes the split: its left edge covers points 0..20 and its right edge
  // 22..94. The other forms split at 44 and 45.
  int left_last = form == 3 ? 20 : 44;
  int right_first = form == 3 ? 22 : 45;
  soft_edges(canvas, outer_points, left_last, right_first, surround, o);
  // Each core is edged toward the colour of the zone around it, so its rings blend into that zone.
  soft_edges(canvas, middle_points, 44, 45, o, m);
  soft_edges(canvas, inner_points, 44, 45, m, n);
}

}  // namespace platform
