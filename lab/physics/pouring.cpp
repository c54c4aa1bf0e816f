/*
 * Moves liquid and solids between objects each step of a run, in the order pour_step fixes. Glass
 * rods are first marked as standing in a vessel or not; tilted vessels and the condenser then pour
 * from a mouth point, and after count_all_rq_totals droppers, burettes, funnels and rods drain
 * through their outlets. A target is picked by geometry only: each kind has a window where the
 * stream point must fall and a reference line, and of all hits the one where the point lies
 * deepest below its line wins. A slanted rod under a mouth stream takes it first. Amounts are
 * fixed rates times step_dt.
 */
#include "lab/physics/pouring.h"

#include <array>
#include <cmath>
#include <span>

#include "lab/engine/amounts.h"
#include "lab/engine/liquid_colour.h"
#include "lab/engine/transfers.h"
#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "lab/physics/bench_geometry.h"

namespace lab {
namespace {

constexpr double kPourRate = 25.0;   // ml per second from a mouth
constexpr double kDrainRate = 20.0;  // ml per second from an outlet
constexpr double kRodLoad = 100.0;   // ml a rod hands on per step

struct Offset {
  int dx, dy;
};

// Outlines in unzoomed pixels around the object's centre, tested only for rod tips, so a rod
// leaning into the body of a flask, jar or bottle, or into the funnel cone, still counts as
// inside.
constexpr std::array<Offset, 6> kFlask100{{{-5, -26}, {-5, -14}, {-19, 18}, {19, 18}, {5, -14}, {5, -26}}};
constexpr std::array<Offset, 6> kFlask250{{{-7, -33}, {-7, -20}, {-27, 29}, {27, 29}, {7, -20}, {7, -33}}};
constexpr std::array<Offset, 8> kJar{
    {{-8, -27}, {-8, -17}, {-17, -14}, {-17, 24}, {17, 24}, {17, -14}, {8, -17}, {8, -27}}};
constexpr std::array<Offset, 8> kBottle{
    {{-7, -25}, {-7, -16}, {-14, -13}, {-14, 22}, {14, 22}, {14, -13}, {7, -16}, {7, -25}}};
constexpr std::array<Offset, 3> kFunnelCone{{{-20, -28}, {0, 0}, {20, -28}}};

// p inside the polygon of offsets around the object's centre, filled in
// alternate (even-odd) mode.
bool inside_polygon(const Extent& e, std::span<const Offset> shape, BenchPoint p) {
  bool inside = false;
  const std::size_t n = shape.size();
  // Even-odd ray casting: each edge whose y span straddles p.y and whose crossing lies right of p
  // flips the result; j trails k so the last vertex joins the first.
  for (std::size_t k = 0, j = n - 1; k < n; j = k++) {
    const double xk = to_pixel(e.x + shape[k].dx * e.z, 0), yk = to_pixel(e.y + shape[k].dy * e.z, 0);
    const double xj = to_pixel(e.x + shape[j].dx * e.z, 0), yj = to_pixel(e.y + shape[j].dy * e.z, 0);
    if ((yk > p.y) != (yj > p.y) && p.x < (xj - xk) * (p.y - yk) / (yj - yk) + xk) inside = !inside;
  }
  return inside;
}

// Where a stream may enter an object: whether p does, and the line its
// depth is measured from.
struct Window {
  // A default Window is a miss, so returning {} rejects a candidate.
  bool hit = false;
  double ref = 0;
};

Window window(bool hit, double ref) { return Window{hit, ref}; }

// The default band under an opening: from 50 px above the top to 3 px above
// the bottom, with `half` the half height used for top and bottom.
bool default_band(const Extent& e, double half, BenchPoint p) {
  // Example with z = 1, centre y 200 and half 30: p.y must fall between 120 and 227.
  return between(p.y, e.y - half * e.z - 50 * e.z, e.y + half * e.z - 3 * e.z);
}

bool around_x(const Extent& e, BenchPoint p, double d) { return between(p.x, e.x - d * e.z, e.x + d * e.z); }
bool x_from(const Extent& e, BenchPoint p, double lo, double hi) {
  return between(p.x, e.x + lo * e.z, e.x + hi * e.z);
}

// The inside test: a rod's tip or an outlet dripping into object j.
Window inside_window(const Lab& lab, int j, BenchPoint p, bool rod_tip) {
  // rod_tip widens the hit area for flasks, jars, bottles and funnels and changes some reference
  // lines; test tubes hit only at size 0, volumetric flasks only at sizes 50, 100 and 250.
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(j)];
  const Extent e = extent_of(lab, j);
  const double z = e.z;
  const double real_half = e.h * 0.5;
  const double div_half = e.half_h();
  const double ref = e.top() - 50 * z;
  const double div_ref = e.y - div_half * z - 50 * z;
  switch (rq.kind) {
    case kTestTube:
      return window(rq.size == 0 && around_x(e, p, 7) && default_band(e, real_half, p), ref);
    case kBeaker:
      return window(between(p.x, e.left() + 7 * z, e.right() - 1 * z) && default_band(e, real_half, p), ref);
    case kConicalFlask: {
      const bool small = rq.size == 100;
      bool x_ok = around_x(e, p, small ? 5 : 7);
      if (rod_tip && !x_ok) x_ok = small ? inside_polygon(e, kFlask100, p) : inside_polygon(e, kFlask250, p);
      return window(x_ok && default_band(e, div_half, p), ref);
    }
    case kRoundFlask:
    case kFlatFlask:
      return window(around_x(e, p, 7) && default_band(e, real_half, p), ref);
    case kGasJar:
    case kWideBottle:
    case kNarrowBottle: {
      const bool jar = rq.kind == kGasJar;
      const double d = rq.kind == kNarrowBottle ? 5 : 7;
      // A rod tip inside the jar or bottle outline hits whatever its height, measured from the
      // top-based ref.
      if (rod_tip && inside_polygon(e, jar ? std::span<const Offset>(kJar) : std::span<const Offset>(kBottle), p))
        return window(true, ref);
      return window(around_x(e, p, d) && default_band(e, div_half, p), rod_tip ? ref : div_ref);
    }
    case kEvaporatingDish:
      return window(between(p.x, e.left(), e.right()) && default_band(e, real_half, p), ref);
    case kAcidBurette:
    case kBaseBurette:
      return window(x_from(e, p, -19, -7) && between(p.y, e.top() - 50 * z, e.top() + 15 * z), ref);
    case kFunnel:
      if (rod_tip) {
        const bool in = inside_polygon(e, kFunnelCone, p) ||
                        (around_x(e, p, 18) && between(p.y, e.top() - 50 * z, e.top() + 5 * z));
        // Measuring from 25 px above the top instead of 50 makes a rod in a funnel score 25 px
        // less depth than a candidate using the usual ref at the same point.
        return window(in, e.top() - 25 * z);
      }
      return window(around_x(e, p, 18) && between(p.y, e.top() - 50 * z, e.top() + 5 * z), ref);
    case kLongFunnel:
      if (rod_tip) {
        return window(around_x(e, p, 12) && between(p.y, e.top() - 50 * z, e.top() + 21 * z), e.top() - 29 * z);
      }
      return window(around_x(e, p, 10) && between(p.y, e.top() - 50 * z, e.top() + 5 * z), ref);
    case kVolumetricFlask: {
      int right = 0, lower = 0;
      if (rq.size == 50) {
        right = 4, lower = 15;
      } else if (rq.size == 100) {
        right = 5, lower = 35;
      } else if (rq.size == 250) {
        right = 6, lower = 60;
      } else {
        return {};
      }
      return window(x_from(e, p, -3, right) && between(p.y, e.top() - 10 * z, e.y - lower * z), e.top() - 20 * z);
    }
    default:
      return {};
  }
}

// A slanted glass rod whose tip stands in a vessel, with p on it.
bool on_rod(const Lab& lab, int j, BenchPoint p) {
  // Only a slanted rod (size 2) already marked in_vessel can catch a stream.
  const RONGQI& rod = lab.allrq[static_cast<std::size_t>(j)];
  if (rod.size != 2 || rod[GlassRodSlots::in_vessel] != 1) return false;
  const double z = lab.zoom;
  const double x1 = to_pixel(rod.x + rod[GlassRodSlots::upper_end.x] * z, rod.x),
               y1 = to_pixel(rod.y + rod[GlassRodSlots::upper_end.y] * z, rod.y);
  const double x2 = to_pixel(rod.x + rod[GlassRodSlots::lower_end.x] * z, rod.x),
               y2 = to_pixel(rod.y + rod[GlassRodSlots::lower_end.y] * z, rod.y);
  const auto dist = [](double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); };
  // The two distances to the ends exceed the rod's length by this much; allowing at most 1 zoomed
  // px keeps p in a thin ellipse around the rod.
  const double off = dist(p.x, p.y, x1, y1) + dist(p.x, p.y, x2, y2) - dist(x1, y1, x2, y2);
  return std::fabs(off) <= 1 * z;
}

// The mouth test: a stream from a tilted vessel's mouth entering object j.
Window mouth_window(const Lab& lab, int j, BenchPoint p) {
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(j)];
  const Extent e = extent_of(lab, j);
  const double z = e.z;
  const double ref = e.top() - 50 * z;
  // band(a, b) runs from a to b zoomed px relative to the top; the default spans 50 px above the
  // top to 5 px below it.
  const auto band = [&](double upper, double lower) { return between(p.y, e.top() + upper * z, e.top() + lower * z); };
  const bool default_band = band(-50, 5);
  switch (rq.kind) {
    case kTestTube:
      // Upright tubes (size 0) take the stream around their centre, size 45 tubes only in a strip
      // 24 to 36 px right of it, other sizes never.
      if (rq.size == 0) return window(around_x(e, p, 7) && default_band, ref);
      if (rq.size == 45) return window(x_from(e, p, 24, 36) && band(-50, 13), ref);
      return {};
    case kBeaker:
    case kFilterPaper:
      return window(between(p.x, e.left() + 7 * z, e.right() - 2 * z) && default_band, ref);
    case kConicalFlask:
      return window(around_x(e, p, rq.size == 100 ? 5 : 7) && default_band, ref);
    case kRoundFlask:
    case kFlatFlask:
    case kNarrowBottle:
      return window(around_x(e, p, 5) && default_band, ref);
    case kGasJar:
    case kWideBottle:
      return window(around_x(e, p, 7) && default_band, ref);
    case kEvaporatingDish:
      return window(between(p.x, e.left(), e.right()) && default_band, ref);
    case kAcidBurette:
    case kBaseBurette:
      return window(x_from(e, p, -19, -7) && band(-50, -5), ref);
    case kFunnel:
      return window(around_x(e, p, 18) && default_band, ref);
    case kLongFunnel:
      return window(around_x(e, p, 10) && default_band, ref);
    case kMeasuringCylinder: {
      if (rq.size == 50) return window(x_from(e, p, -19, -1) && band(-50, 0), ref);
      if (rq.size == 100) return window(x_from(e, p, -24, -5) && band(-50, 0), ref);
      if (rq.size == 250) return window(x_from(e, p, -25, -4) && band(-50, 0), ref);
      return {};
    }
    default:
      return {};
  }
}

// The deepest window wins: depth d = p.y - ref must exceed the whole part
// of the best depth so far (0 at first).
template <typename Test>
int deepest(const Lab& lab, BenchPoint p, Test test) {
  // Inverted and tilted objects never receive. best starts at 0, so a hit must lie below its
  // reference line; an equal depth keeps the earlier object.
  int target = -1;
  double best = 0;
  for (int j = 0; j < lab.rq_count(); ++j) {
    const RONGQI& rq = lab.allrq[static_cast<std::size_t>(j)];
    if (rq.state == kInverted || rq.state == kTilted) continue;
    const Window w = test(j);
    if (!w.hit) continue;
    const double d = p.y - w.ref;
    if (d > best) {
      target = j;
      // Truncating lets a later hit win by less than a pixel: a first d of 12.7 stores 12, and a
      // later d of 12.3 still replaces it.
      best = std::trunc(d);
    }
  }
  return target;
}

// Less than 1e-10 ml counts as empty, so rounding residue does not keep solids from following the
// liquid.
bool has_no_liquid(const Lab& lab, int i) { return lab.allrq[static_cast<std::size_t>(i)].liquid_ml < 1e-10; }

// The y of the liquid surface in object t where a rod's stream ends.
int rod_stream_surface(const Lab& lab, int t) {
  // Heights are unzoomed px above the bottom, scaled by zoom at the end; without a positive
  // capacity or with a non-finite volume the bottom is returned, and the volume is capped at
  // capacity.
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(t)];
  const Extent e = extent_of(lab, t);
  const double c = rq.capacity;
  double v = std::min(rq.liquid_ml, c);
  const double H = e.h;
  double h = 0;
  if (!(c > 0) || !std::isfinite(v)) return to_pixel(e.bottom(), rq.y);
  switch (rq.kind) {
    case kTestTube:
    case kBeaker:
    case kGasJar:
    case kEvaporatingDish:
    case kWideBottle:
    case kNarrowBottle:
      h = v / c * H;
      break;
    case kConicalFlask:
    case kRoundFlask:
    case kFlatFlask:
    case kVolumetricFlask:
      // Flasks fill by a cube-root law: c = 100 and v = 87.5 give cbrt(0.125) = 0.5, so h = H / 2.
      h = H - H * std::cbrt((c - v) / c);
      break;
    case kFunnel:
      // At most 50 ml counts in a funnel; with 50 ml the root is 1 and h = 55.
      v = std::min(v, 50.0);
      h = std::cbrt((c - (50 - v)) / c) * 25 + 30;
      break;
    case kLongFunnel:
      h = 0.4 * v + 76;
      break;
    default:  // a burette: the stream ends at its top
      return to_pixel(e.top(), rq.y);
  }
  return to_pixel(e.bottom() - h * e.z, rq.y);
}

// Step 1: which rods stand with their tip in a vessel.
void find_rod_tips(Lab& lab) {
  // Must run before pouring, because find_mouth_target lets only a rod with in_vessel set catch a
  // stream; burettes do not count as vessels here.
  for (int i = 0; i < lab.rq_count(); ++i) {
    RONGQI& rod = lab.allrq[static_cast<std::size_t>(i)];
    if (rod.kind != kGlassRod) continue;
    rod[GlassRodSlots::in_vessel] = 0;
    const BenchPoint tip{to_pixel(rod.x + rod[GlassRodSlots::lower_end.x] * lab.zoom, rod.x),
                         to_pixel(rod.y + rod[GlassRodSlots::lower_end.y] * lab.zoom, rod.y)};
    if (find_outlet_target(lab, tip, true, false) >= 0) rod[GlassRodSlots::in_vessel] = 1;
  }
}

// Step 2: tilted vessels and the condenser pour from their mouths.
void pour_from_mouths(Lab& lab) {
  // Example: a step_dt of 0.04 s moves 25 * 0.04 = 1 ml per step.
  const double amount = kPourRate * lab.step_dt;
  for (int i = 0; i < lab.rq_count(); ++i) {
    const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
    // The condenser pours in any state; other kinds only while tilted.
    if (rq.state != kTilted && rq.kind != kCondenser) continue;
    BenchPoint m;
    if (!mouth_point(lab, i, m)) continue;
    const int t = find_mouth_target(lab, m);
    // With no target, or the source found as its own target, nothing moves.
    if (t < 0 || t == i) continue;
    RONGQI& target = lab.allrq[static_cast<std::size_t>(t)];
    if (target.kind == kGlassRod) {
      target[GlassRodSlots::stream_contact.x] = m.x;
      target[GlassRodSlots::stream_contact.y] = m.y;
    }
    transfer_liquid(lab, i, t, amount);
    // Solids follow only once the source holds no liquid.
    if (has_no_liquid(lab, i)) transfer_solid(lab, i, t, amount);
  }
}

// Outlets drain only while neither inverted nor tilted and with tap_closed other than 1.
bool drains(const RONGQI& rq) {
  switch (rq.kind) {
    case kDropper:
    case kAcidBurette:
    case kBaseBurette:
    case kFunnel:
    case kLongFunnel:
    case kSeparatingFunnel:
    case kGlassRod:
      return rq.state != kInverted && rq.state != kTilted && rq[VesselSlots::tap_closed] != 1;
    default:
      return false;
  }
}

BenchPoint outlet_point(const Lab& lab, int i) {
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  const Extent e = extent_of(lab, i);
  // A rod drains at its lower end, a burette at its bottom 13 zoomed px left of centre, any other
  // outlet at its bottom centre.
  if (rq.kind == kGlassRod)
    return {to_pixel(rq.x + rq[GlassRodSlots::lower_end.x] * e.z, rq.x),
            to_pixel(rq.y + rq[GlassRodSlots::lower_end.y] * e.z, rq.y)};
  const int bottom = to_pixel(e.bottom(), rq.y);
  if (rq.kind == kAcidBurette || rq.kind == kBaseBurette) return {to_pixel(e.x - 13 * e.z, rq.x), bottom};
  return {rq.x, bottom};
}

// Step 4: outlets drip or drain, rods hand on what they carry.
void drain_outlets(Lab& lab, const EngineFlavour& flavour) {
  for (int i = 0; i < lab.rq_count(); ++i) {
    if (!drains(lab.allrq[static_cast<std::size_t>(i)])) continue;
    const bool rod = lab.allrq[static_cast<std::size_t>(i)].kind == kGlassRod;
    // Both rod marks are cleared first and set again only if the tip finds a target.
    if (rod)
      lab.allrq[static_cast<std::size_t>(i)][GlassRodSlots::in_vessel] =
          lab.allrq[static_cast<std::size_t>(i)][GlassRodSlots::draining] = 0;
    // Unlike find_rod_tips, this search lets burettes receive.
    const int t = find_outlet_target(lab, outlet_point(lab, i), rod, true);
    if (t < 0 || t == i) continue;
    if (rod) {
      RONGQI& r = lab.allrq[static_cast<std::size_t>(i)];
      r[GlassRodSlots::in_vessel] = r[GlassRodSlots::draining] = 1;
      // The rod keeps its solution colour from rq_solution_color and the surface line where its
      // stream ends in the target.
      r.burn_effect = rq_solution_color(lab, i, 1, flavour);
      r[GlassRodSlots::surface_mark] = rod_stream_surface(lab, t);
      // A rod asks for kRodLoad each step regardless of step_dt, unlike the timed rates.
      transfer_liquid(lab, i, t, kRodLoad);
      if (has_no_liquid(lab, i)) transfer_solid(lab, i, t, kRodLoad);
    } else {
      transfer_liquid(lab, i, t, kDrainRate * lab.step_dt);
    }
    const RONGQI& src = lab.allrq[static_cast<std::size_t>(i)];
    // A funnel without filter paper passes solids at the pour rate once its liquid is gone.
    if (src.kind == kFunnel && src[VesselSlots::filter_paper] == 0 && has_no_liquid(lab, i))
      transfer_solid(lab, i, t, kPourRate * lab.step_dt);
  }
}

}  // namespace

int find_mouth_target(const Lab& lab, BenchPoint p) {
  int rod_target = -1;
  for (int j = 0; j < lab.rq_count(); ++j) {
    const RONGQI& rq = lab.allrq[static_cast<std::size_t>(j)];
    // The last rod in object order that carries p wins.
    if (rq.kind == kGlassRod && rq.state != kInverted && rq.state != kTilted && on_rod(lab, j, p)) rod_target = j;
  }
  if (rod_target >= 0) return rod_target;
  return deepest(lab, p, [&](int j) { return mouth_window(lab, j, p); });
}

int find_outlet_target(const Lab& lab, BenchPoint p, bool rod_tip, bool burettes) {
  return deepest(lab, p, [&](int j) {
    const int kind = lab.allrq[static_cast<std::size_t>(j)].kind;
    if (!burettes && (kind == kAcidBurette || kind == kBaseBurette)) return Window{};
    return inside_window(lab, j, p, rod_tip);
  });
}

bool mouth_point(const Lab& lab, int i, BenchPoint& out) {
  // out is written only when true is returned. from_corner measures right from the left edge and
  // up from the bottom, from_centre from the centre, both in zoomed px; kinds without a mouth and
  // volumetric flasks of other sizes return false.
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  const Extent e = extent_of(lab, i);
  const double z = e.z;
  const auto from_corner = [&](double dx, double dy) {
    out = {to_pixel(e.left() + dx * z, rq.x), to_pixel(e.bottom() - dy * z, rq.y)};
    return true;
  };
  const auto from_centre = [&](double dx, double dy) {
    out = {to_pixel(e.x + dx * z, rq.x), to_pixel(e.y + dy * z, rq.y)};
    return true;
  };
  switch (rq.kind) {
    case kTestTube:
    case kEvaporatingDish:
    case kFilterPaper:
      return from_corner(0, 0);
    case kBeaker:
    case kHardGlassTube:
      return from_corner(1, 1);
    case kConicalFlask:
      return rq.size == 100 ? from_corner(12, 14) : from_corner(16, 20);
    case kRoundFlask:
      return from_corner(9, 15);
    case kFlatFlask:
      return from_corner(9, 14);
    case kGasJar:
      return from_corner(1, 5);
    case kWideBottle:
    case kNarrowBottle:
      return from_corner(2, 7);
    case kMeasuringCylinder:
      return from_corner(2, 1);
    case kVolumetricFlask:
      if (rq.size == 50) return from_centre(-24, 29);
      if (rq.size == 100) return from_centre(-39, 43);
      if (rq.size == 250) return from_centre(-55, 63);
      return false;
    case kCondenser:
      return from_centre(90, 30);
    default:
      return false;
  }
}

// The order matters: pouring reads the rod marks that find_rod_tips sets, and drain_outlets
// rebuilds them after count_all_rq_totals runs.
void pour_step(Lab& lab, const EngineFlavour& flavour) {
  find_rod_tips(lab);
  pour_from_mouths(lab);
  count_all_rq_totals(lab);
  drain_outlets(lab, flavour);
}

}  // namespace lab
