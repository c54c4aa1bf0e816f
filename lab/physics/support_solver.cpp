#include "lab/physics/support_solver.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <optional>

#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "lab/physics/attached_moves.h"
#include "lab/physics/bench_geometry.h"
#include "lab/physics/weight_box.h"

namespace lab {
namespace {

// One object O being placed against one candidate support S. Offsets are
// unzoomed pixels times z; all comparisons are strict.
struct Seat {
  const RONGQI& o;
  const RONGQI& s;
  Extent O;
  Extent S;
  double z;

  // Top edges of a stand's clamp and ring pictures.
  double clamp_y() const { return S.y + (S.h * 0.5 - s[StandSlots::clamp_height]) * z; }
  double ring_y() const { return S.y + (S.h * 0.5 - s[StandSlots::ring_height]) * z; }
  // The clamp edge measured from the integer half height of the stand.
  double clamp_edge(double offset) const { return S.y + (S.half_h() - s[StandSlots::clamp_height] + offset) * z; }
  // O lies within S widened by `margin` on both sides.
  bool x_inside(double margin) const {
    return O.left() > S.x - (S.w * 0.5 + margin) * z && O.right() < S.x + (S.w * 0.5 + margin) * z;
  }
  // O's centre lies between S's centre + lo and + hi.
  bool centre_between(double lo, double hi) const { return S.x + lo * z < O.x && O.x < S.x + hi * z; }
  // O's bottom edge lies between lo and hi (canvas pixels).
  bool bottom_between(double lo, double hi) const { return lo < O.bottom() && O.bottom() < hi; }
  // Horizontal fit on a stand's ring.
  bool over_ring() const {
    return O.left() > S.x - (S.w * 0.5 + 10) * z && O.right() < S.x + (S.w * 0.5 + 6) * z;
  }
  // A long piece held across the clamp of a stand.
  bool across_clamp() const { return O.left() < S.x - 8 * z && O.right() > S.x + 4 * z; }
  // The centre y that puts O's bottom edge at `bottom`.
  double y_for_bottom(double bottom) const { return bottom - O.h * 0.5 * z; }
};

bool kind_in(int kind, std::initializer_list<int> kinds) {
  for (int k : kinds) {
    if (k == kind) return true;
  }
  return false;
}

double sin_deg(double degrees) { return std::sin(degrees * std::numbers::pi / 180.0); }

// What an object passes on to the things it carries after it was snapped.
enum class Carry { kNone, kVertical, kHorizontal, kTubesOnly };

// A snap writes the new centre into (x, y); the caller truncates it.
using SnapFn = void (*)(const Seat&, double& x, double& y);

struct SeatRule {
  bool (*takes)(const RONGQI& o);   // the objects the rule places
  bool (*offers)(const RONGQI& s);  // the candidates that may hold them
  bool (*fits)(const Seat&);        // position tests
  SnapFn snap;                      // null: the object is not moved
  int code;                         // support_kind; 0: the candidate's kind
  Carry carry;
  std::optional<OptSlot> seated_flag{};  // of the candidate: 0 while examined, 1 when it seats O
};

bool is_stand(const RONGQI& s) { return s.kind == kIronStand; }
bool stand_with_gauze(const RONGQI& s) { return s.kind == kIronStand && s[StandSlots::ring] == 2; }
bool stand_with_bare_ring(const RONGQI& s) { return s.kind == kIronStand && s[StandSlots::ring] == 1; }
bool clamp_of_variant0(const RONGQI& s) { return s.kind == kIronStand && s[StandSlots::clamp] == 1 && s.size == 0; }
bool clamp_of_variant1(const RONGQI& s) { return s.kind == kIronStand && s[StandSlots::clamp] == 1 && s.size == 1; }
// Long and slanted pieces lie across the clamp of either stand at the same
// place: the first variant's clamp reaches there too, and a piece drawn
// across it must be held by it.
bool clamp_of_either_variant(const RONGQI& s) { return clamp_of_variant0(s) || clamp_of_variant1(s); }
bool is_block(const RONGQI& s) { return s.kind == kWoodBlock; }
bool is_kipp_body(const RONGQI& s) { return s.kind == kKippBody; }
bool open_beaker_or_jar(const RONGQI& s) {
  return (s.kind == kBeaker || s.kind == kGasJar) && s.state == kUpright;
}
bool is_beaker(const RONGQI& s) { return s.kind == kBeaker; }
bool plain_test_tube(const RONGQI& o) { return o.kind == kTestTube && o.size == 0; }

// Funnels standing in the mouth of a vessel. For each candidate kind: the
// window of the funnel's centre and, per funnel (209, 210, 211), how far
// above the vessel's bottom edge the funnel's lower end must stay.
struct FunnelMouth {
  int kind;
  int size;  // -1: any
  double x_lo, x_hi;
  std::array<int, 3> above_bottom;
};
constexpr std::array<FunnelMouth, 6> kFunnelMouths{{
    {kConicalFlask, 100, -4, 5, {25, 0, 0}},
    {kConicalFlask, 250, -6, 6, {39, 0, 0}},
    {kRoundFlask, -1, -4, 5, {56, 9, 14}},
    {kFlatFlask, -1, -4, 5, {53, 6, 11}},
    {kGasJar, -1, -7, 7, {28, 0, 0}},
    {kTestTube, 0, -4, 4, {42, 0, 0}},
}};

const FunnelMouth* funnel_mouth_of(const RONGQI& s) {
  for (const FunnelMouth& m : kFunnelMouths) {
    if (m.kind == s.kind && (m.size < 0 || m.size == s.size)) return &m;
  }
  return nullptr;
}

bool offers_funnel_mouth(const RONGQI& s) { return funnel_mouth_of(s) != nullptr; }

bool funnel_in_mouth(const Seat& t) {
  const FunnelMouth* m = funnel_mouth_of(t.s);
  if (m == nullptr || !t.centre_between(m->x_lo, m->x_hi)) return false;
  const int funnel = t.o.kind == kFunnel ? 0 : t.o.kind == kLongFunnel ? 1 : 2;
  // The plain funnel in a round-bottom flask measures from the integer half.
  const double half = (funnel == 0 && t.s.kind == kRoundFlask) ? t.S.half_h() : t.S.h * 0.5;
  return t.bottom_between(t.S.y - (half - 6) * t.z, t.S.y + (half - m->above_bottom[funnel]) * t.z);
}

bool spoon_in_vessel(const Seat& t) {
  const double z = t.z;
  const bool across = t.s.kind == kBeaker ? t.O.x - 7 * z > t.S.x - (t.S.w * 0.5 + 5) * z &&
                                                t.O.x + 2 * z < t.S.x + (t.S.w * 0.5 + 5) * z
                                          : t.O.x + 2 * z > t.S.x - 9 * z && t.O.x + 5 * z < t.S.x + 9 * z;
  return across && t.O.bottom() < t.S.y + t.S.half_h() * z &&
         t.O.y + (t.O.h * 0.5 - 10) * z > t.S.y - (t.S.half_h() - 3) * z;
}

// The alkali-metal piece floats on the liquid of a beaker, or lies on its
// bottom when the liquid is too shallow.
bool metal_in_beaker(const Seat& t) {
  const double z = t.z;
  const double r = t.o[AlkaliMetalSlots::radius];
  return t.O.left() > t.S.x - (t.S.w * 0.5 - 3) * z && t.O.x + r * z < t.S.x + (t.S.w * 0.5 - 1) * z &&
         t.O.y - r * z > t.S.top() && t.O.y + r * z < t.S.y + (t.S.h * 0.5 + 1) * z &&
         t.s.liquid_ml > 0.00001;
}

void metal_on_surface(const Seat& t, double& /*x*/, double& y) {
  const double r = t.o[AlkaliMetalSlots::radius];
  y = std::trunc(t.S.y + (t.S.h * 0.5 - t.s.liquid_height) * t.z);
  // This comparison takes the radius and the half height unzoomed.
  if (y + r > t.S.y + t.S.h * 0.5 - 1) y = t.S.y + (t.S.h * 0.5 - 1 - r) * t.z;
}

// The seat rules in the order they are tried; the first candidate (in table
// order) that passes a rule decides. The glass slide and the balance have
// rules of their own (seat_slide, seat_on_balance), tried after these; no
// rule here takes a slide or, apart from the wooden block, a balance.
const std::array<SeatRule, 22> kSeatRules{{
    // Vessels and lamps on the foot plate of a stand.
    {[](const RONGQI& o) {
       return kind_in(o.kind, {102, 103, 105, 107, 302, 315});
     },
     is_stand,
     [](const Seat& t) {
       return t.x_inside(10) &&
              t.bottom_between(t.S.y + (t.S.half_h() - 15) * t.z, t.S.y + (t.S.half_h() + 1) * t.z);
     },
     [](const Seat& t, double&, double& y) { y = t.S.y + (t.S.h * 0.5 - 7 - t.O.h * 0.5) * t.z; },
     kSupportStandFoot, Carry::kVertical},
    // Beaker or conical flask on a ring with asbestos gauze.
    {[](const RONGQI& o) { return o.kind == kBeaker || o.kind == kConicalFlask; }, stand_with_gauze,
     [](const Seat& t) {
       return t.over_ring() && t.bottom_between(t.ring_y() - 2 * t.z, t.ring_y() + 14 * t.z);
     },
     [](const Seat& t, double&, double& y) { y = t.y_for_bottom(t.ring_y() + 4 * t.z); }, kSupportStandRing,
     Carry::kVertical},
    // Funnel hanging in a bare ring.
    {[](const RONGQI& o) { return o.kind == kFunnel; }, stand_with_bare_ring,
     [](const Seat& t) {
       return t.over_ring() && t.bottom_between(t.ring_y() + 46 * t.z, t.ring_y() + 62 * t.z);
     },
     [](const Seat& t, double&, double& y) { y = t.y_for_bottom(t.ring_y() + 54 * t.z); }, kSupportStandRing,
     Carry::kVertical},
    // Evaporating dish on a bare ring.
    {[](const RONGQI& o) { return o.kind == kEvaporatingDish; }, stand_with_bare_ring,
     [](const Seat& t) {
       return t.over_ring() && t.bottom_between(t.ring_y() + 10 * t.z, t.ring_y() + 26 * t.z);
     },
     [](const Seat& t, double&, double& y) { y = t.y_for_bottom(t.ring_y() + 18 * t.z); }, kSupportStandRing,
     Carry::kVertical},
    // Inverted round-bottom flask resting in a bare ring.
    {[](const RONGQI& o) { return o.kind == kRoundFlask && o.state == kInverted; }, stand_with_bare_ring,
     [](const Seat& t) {
       return t.O.left() > t.S.x - (t.S.w * 0.5 - 4) * t.z && t.O.right() < t.S.x + (t.S.w * 0.5 - 4) * t.z &&
              t.bottom_between(t.ring_y() + 46 * t.z, t.ring_y() + 66 * t.z);
     },
     [](const Seat& t, double&, double& y) { y = t.y_for_bottom(t.ring_y() + 56 * t.z); }, kSupportStandRing,
     Carry::kVertical},
    // Round- or flat-bottom flask in the clamp of a variant-0 stand.
    {[](const RONGQI& o) { return o.kind == kRoundFlask || o.kind == kFlatFlask; }, clamp_of_variant0,
     [](const Seat& t) {
       return t.centre_between(3, 10) && t.clamp_y() - 26 * t.z < t.O.top() &&
              t.O.top() < t.clamp_y() + 2 * t.z;
     },
     [](const Seat& t, double& x, double&) { x = t.S.x + 7 * t.z; }, kSupportStandClamp, Carry::kHorizontal},
    // Test tube in the clamp of a variant-0 stand.
    {plain_test_tube, clamp_of_variant0,
     [](const Seat& t) {
       return t.centre_between(3, 10) && t.O.top() < t.clamp_edge(2) && t.O.bottom() > t.clamp_edge(15);
     },
     [](const Seat& t, double& x, double&) { x = t.S.x + 7 * t.z; }, kSupportStandClamp, Carry::kHorizontal},
    // Round- or flat-bottom flask in the clamp of a variant-1 stand.
    {[](const RONGQI& o) { return o.kind == kRoundFlask || o.kind == kFlatFlask; }, clamp_of_variant1,
     [](const Seat& t) {
       return t.centre_between(-8, 5) && t.clamp_y() - 26 * t.z < t.O.top() &&
              t.O.top() < t.clamp_y() + 2 * t.z;
     },
     [](const Seat& t, double& x, double&) { x = t.S.x - 2 * t.z; }, kSupportStandClamp, Carry::kHorizontal},
    // Test tube in the clamp of a variant-1 stand.
    {plain_test_tube, clamp_of_variant1,
     [](const Seat& t) {
       return t.centre_between(-8, 5) && t.O.top() < t.clamp_y() + 2 * t.z &&
              t.O.bottom() > t.clamp_y() + 15 * t.z;
     },
     [](const Seat& t, double& x, double&) { x = t.S.x - t.z; }, kSupportStandClamp, Carry::kHorizontal},
    // Hard-glass tube lying across the clamp of a stand.
    {[](const RONGQI& o) { return o.kind == kHardGlassTube; }, clamp_of_either_variant,
     [](const Seat& t) {
       return t.across_clamp() && t.O.top() < t.clamp_edge(8) && t.O.bottom() > t.clamp_edge(14);
     },
     [](const Seat& t, double&, double& y) { y = t.clamp_y() + 11 * t.z; }, kSupportStandClamp,
     Carry::kVertical},
    // Test tube tilted by 97 degrees in the clamp of a stand.
    {[](const RONGQI& o) { return o.kind == kTestTube && o.size == 97; }, clamp_of_either_variant,
     [](const Seat& t) {
       return t.across_clamp() && t.O.top() < t.clamp_y() + 8 * t.z && t.O.bottom() > t.clamp_y() + 14 * t.z;
     },
     [](const Seat& t, double&, double& y) { y = t.clamp_edge(12) + (t.O.x - t.S.x + 2 * t.z) * sin_deg(3); },
     kSupportStandClamp, Carry::kVertical},
    // Test tube at 45 degrees in the clamp of a stand. The window
    // test scales the slant offset by the zoom once more, the snap does not.
    {[](const RONGQI& o) { return o.kind == kTestTube && o.size == 45; }, clamp_of_either_variant,
     [](const Seat& t) {
       const double n = 1.38 * (t.O.x - t.S.x + 2 * t.z) * sin_deg(45);
       return t.across_clamp() && t.clamp_y() + 5 * t.z < t.O.y + n * t.z &&
              t.O.y + n * t.z < t.clamp_y() + 21 * t.z;
     },
     [](const Seat& t, double&, double& y) {
       const double n = 1.38 * (t.O.x - t.S.x + 2 * t.z) * sin_deg(45);
       y = t.clamp_y() + 13 * t.z - n;
     },
     kSupportStandClamp, Carry::kVertical},
    // Condenser in the clamp of a stand.
    {[](const RONGQI& o) { return o.kind == kCondenser; }, clamp_of_either_variant,
     [](const Seat& t) {
       return t.centre_between(-32, 28) && t.O.y - 17 * t.z < t.clamp_y() + 8 * t.z &&
              t.O.y + 14 * t.z > t.clamp_y() + 14 * t.z;
     },
     [](const Seat& t, double&, double& y) {
       y = t.clamp_edge(12) + (t.O.x - t.S.x + 2 * t.z) * sin_deg(10);
     },
     kSupportStandClamp, Carry::kVertical},
    // Things standing on a wooden block.
    {[](const RONGQI& o) {
       return kind_in(o.kind, {102, 103, 105, 107, 201, 202, 212, 213, 214, 287, 301, 302, 305, 315, 316});
     },
     is_block,
     [](const Seat& t) {
       return t.x_inside(15) &&
              t.bottom_between(t.S.y - (t.S.half_h() + 10) * t.z, t.S.y - (t.S.half_h() - 10) * t.z);
     },
     [](const Seat& t, double&, double& y) { y = t.y_for_bottom(t.S.y - t.S.h * 0.5 * t.z); }, kWoodBlock,
     Carry::kVertical},
    // Funnels standing in the mouth of a vessel.
    {[](const RONGQI& o) { return o.kind == kFunnel; }, offers_funnel_mouth, funnel_in_mouth, nullptr, 0,
     Carry::kNone},
    {[](const RONGQI& o) { return o.kind == kLongFunnel; }, offers_funnel_mouth, funnel_in_mouth, nullptr, 0,
     Carry::kNone},
    {[](const RONGQI& o) { return o.kind == kSeparatingFunnel; }, offers_funnel_mouth, funnel_in_mouth,
     nullptr, 0, Carry::kNone},
    // Combustion spoon hanging in an upright beaker or gas jar.
    {[](const RONGQI& o) { return o.kind == kCombustionSpoon; }, open_beaker_or_jar, spoon_in_vessel, nullptr,
     0, Carry::kNone},
    // Kipp funnel seated on its body.
    {[](const RONGQI& o) { return o.kind == kKippFunnel; }, is_kipp_body,
     [](const Seat& t) {
       return t.centre_between(1, 9) && t.S.y - (t.S.h * 0.5 + 4) * t.z < t.O.y - 14 * t.z &&
              t.O.y - 14 * t.z < t.S.y - (t.S.h * 0.5 - 4) * t.z;
     },
     [](const Seat& t, double& x, double& y) {
       x = t.S.x + 4 * t.z;
       y = t.S.y - (t.S.h * 0.5 - 17) * t.z;
     },
     kKippBody, Carry::kNone, KippSlots::funnel_seated},
    // Kipp valve seated on its body.
    {[](const RONGQI& o) { return o.kind == kKippValve; }, is_kipp_body,
     [](const Seat& t) {
       return t.centre_between(32, 42) && t.S.y - 33 * t.z < t.O.y && t.O.y < t.S.y - 23 * t.z;
     },
     [](const Seat& t, double& x, double& y) {
       x = t.S.x + 34 * t.z;
       y = t.S.y - 27 * t.z;
     },
     kKippBody, Carry::kTubesOnly, KippSlots::valve_seated},
    // Coloured cloth strip hanging in an upright beaker or gas jar.
    {[](const RONGQI& o) { return o.kind == kClothStrip; }, open_beaker_or_jar,
     [](const Seat& t) {
       return t.O.left() > t.S.x - (t.S.w * 0.5 - 2) * t.z && t.O.right() < t.S.x + (t.S.w * 0.5 - 2) * t.z &&
              t.O.top() > t.S.top() && t.O.bottom() < t.S.y + (t.S.h * 0.5 + 1) * t.z;
     },
     [](const Seat& t, double&, double& y) { y = t.y_for_bottom(t.S.y + (t.S.h * 0.5 - 1) * t.z); }, 0,
     Carry::kNone},
    // Alkali-metal piece in a beaker holding liquid.
    {[](const RONGQI& o) { return o.kind == kAlkaliMetal && o.support_kind == kSupportNone; }, is_beaker,
     metal_in_beaker, metal_on_surface, kBeaker, Carry::kNone},
}};

// Passes an object's change of position on to what it carries.
void carry_along(Lab& lab, const std::string& name, int dx, int dy, Carry carry) {
  switch (carry) {
    case Carry::kNone:
      return;
    case Carry::kVertical:
      dx = 0;
      break;
    case Carry::kHorizontal:
      dy = 0;
      break;
    case Carry::kTubesOnly:
      move_dg_with_rq(lab, name, dx, dy);
      return;
  }
  move_rq_on_support(lab, name, dx, dy);
  move_dg_with_rq(lab, name, dx, dy);
}

// Moves object i to the snapped centre (truncated) and carries the change.
void snap_to(Lab& lab, int i, double x, double y, Carry carry) {
  RONGQI& rq = lab.allrq[i];
  const int nx = to_pixel(x, rq.x);
  const int ny = to_pixel(y, rq.y);
  const int dx = sub_clamped(nx, rq.x);
  const int dy = sub_clamped(ny, rq.y);
  rq.x = nx;
  rq.y = ny;
  carry_along(lab, rq.name, dx, dy, carry);
}

// Tries one rule for object o; true when a candidate seated it. An object is
// never its own candidate.
bool try_rule(Lab& lab, int o, const SeatRule& rule) {
  if (!rule.takes(lab.allrq[o])) return false;
  const Extent placed = extent_of(lab, o);
  for (int s = 0; s < lab.rq_count(); ++s) {
    if (s == o) continue;
    RONGQI& candidate = lab.allrq[s];
    if (!rule.offers(candidate)) continue;
    if (rule.seated_flag) candidate[*rule.seated_flag] = 0;
    const Seat seat{lab.allrq[o], candidate, placed, extent_of(lab, s), lab.zoom};
    if (!rule.fits(seat)) continue;
    RONGQI& object = lab.allrq[o];
    object.support_kind = rule.code != 0 ? rule.code : candidate.kind;
    object.support_name = candidate.name;
    if (rule.seated_flag) candidate[*rule.seated_flag] = 1;
    if (rule.snap != nullptr) {
      double x = object.x;
      double y = object.y;
      rule.snap(seat, x, y);
      snap_to(lab, o, x, y, rule.carry);
    }
    return true;
  }
  return false;
}

// A glass slide either carries an inverted vessel standing on it, or lies on
// the mouth of an upright vessel. Either way an unstoppered vessel counts as
// covered (stopper 3).
bool seat_slide(Lab& lab, int o) {
  const double z = lab.zoom;
  const Extent slide = extent_of(lab, o);
  for (int s = 0; s < lab.rq_count(); ++s) {
    if (s == o) continue;
    RONGQI& vessel = lab.allrq[s];
    if (!kind_in(vessel.kind, {kTestTube, kBeaker, kGasJar})) continue;
    if (vessel[VesselSlots::stopper] == 3 || vessel[VesselSlots::stopper] == 4)
      vessel[VesselSlots::stopper] = 0;  // a stale cover mark
    const Extent v = extent_of(lab, s);
    const bool within =
        v.left() > slide.x - (slide.w * 0.5 + 15) * z && v.right() < slide.x + (slide.w * 0.5 + 15) * z;
    if (!within) continue;
    if (vessel.state == kInverted && slide.y - (slide.h * 0.5 + 3) * z < v.bottom() &&
        v.bottom() < slide.y - (slide.h * 0.5 - 3) * z) {
      vessel.support_kind = kSupportSlide;
      vessel.support_name = lab.allrq[o].name;
      if (vessel[VesselSlots::stopper] == 0) vessel[VesselSlots::stopper] = 3;
      snap_to(lab, s, v.x, slide.y - (v.h * 0.5 + slide.h * 0.5) * z, Carry::kVertical);
      return true;
    }
    if (vessel.state == kUpright && slide.y + (slide.half_h() - 3) * z < v.top() &&
        v.top() < slide.y + (slide.half_h() + 3) * z) {
      RONGQI& slide_rq = lab.allrq[o];
      slide_rq.support_kind = vessel.kind;
      slide_rq.support_name = vessel.name;
      if (vessel[VesselSlots::stopper] == 0) vessel[VesselSlots::stopper] = 3;
      snap_to(lab, o, slide.x, v.y - (slide.h * 0.5 + v.h * 0.5) * z, Carry::kVertical);
      return true;
    }
  }
  return false;
}

// A balance weighs the beakers, conical flasks and filter papers lying in
// its pans and places the weights of its box: on a pan, or back home.
void seat_on_balance(Lab& lab, int b) {
  const double z = lab.zoom;
  const RONGQI& balance = lab.allrq[b];
  const int wp = lab.picture_width(kMaskSlot + b);  // the pan picture
  const int hp = lab.picture_height(kMaskSlot + b);
  struct Pan {
    double x, y;
    int code;
  };
  const std::array<Pan, 2> pans{{{static_cast<double>(balance[BalanceSlots::left_pan.x]),
                                  static_cast<double>(balance[BalanceSlots::left_pan.y]), kSupportLeftPan},
                                 {static_cast<double>(balance[BalanceSlots::right_pan.x]),
                                  static_cast<double>(balance[BalanceSlots::right_pan.y]), kSupportRightPan}}};
  const double balance_y = balance.y;
  const auto pan_under = [&](double x, double y, int w, int h) -> const Pan* {
    const double bottom = y + h * 0.5 * z;
    for (const Pan& p : pans) {
      if (x - w * 0.5 * z > p.x - (wp * 0.5 - 2) * z && x + w * 0.5 * z < p.x + (wp * 0.5 - 2) * z &&
          bottom < p.y - (hp * 0.5 - 9) * z && bottom > balance_y - 26 * z) {
        return &p;
      }
    }
    return nullptr;
  };
  const auto y_in_pan = [&](const Pan& p, int h) { return p.y - (hp * 0.5 + h * 0.5 - 8) * z; };

  const std::string balance_name = balance.name;
  for (int s = 0; s < lab.rq_count(); ++s) {
    RONGQI& thing = lab.allrq[s];
    if (!kind_in(thing.kind, {kBeaker, kConicalFlask, kFilterPaper})) continue;
    const Extent e = extent_of(lab, s);
    if (const Pan* p = pan_under(e.x, e.y, e.w, e.h)) {
      thing.support_kind = p->code;
      thing.support_name = balance_name;
      thing.y = to_pixel(y_in_pan(*p, e.h), thing.y);
    }
  }

  const int box_index = weight_box_of_balance(lab, b);
  if (box_index < 0) return;
  RONGQI& box = lab.allrq[box_index];
  for (std::size_t k = 0; k < kWeights.size(); ++k) {
    const BoxWeight& weight = kWeights[k];
    int& wx = box[weight.centre.x];
    int& wy = box[weight.centre.y];
    const int w = lab.picture_width(weight.picture_slot);
    const int h = lab.picture_height(weight.picture_slot);
    if (const Pan* p = pan_under(wx, wy, w, h)) {
      box[weight.place] = p->code;
      wy = to_pixel(y_in_pan(*p, h), wy);
    } else {
      box[weight.place] = kWeightBox;
      wx = to_pixel(box.x + weight.home_dx * z, wx);
      wy = to_pixel(box.y + weight.home_dy * z, wy);
    }
  }
}

}  // namespace

void set_rq_support(Lab& lab) {
  for (RONGQI& rq : lab.allrq) {
    rq.support_kind = kSupportNone;
    rq.support_name.clear();
  }
  for (int o = 0; o < lab.rq_count(); ++o) {
    bool seated = false;
    for (const SeatRule& rule : kSeatRules) {
      if (try_rule(lab, o, rule)) {
        seated = true;
        break;
      }
    }
    if (seated) continue;
    if (lab.allrq[o].kind == kGlassSlide) {
      seat_slide(lab, o);
    } else if (lab.allrq[o].kind == kBalance) {
      seat_on_balance(lab, o);
    }
  }
}

SeatPreview seat_preview(const Lab& lab, int o) {
  if (o < 0 || o >= lab.rq_count()) return {};
  const RONGQI& object = lab.allrq[static_cast<std::size_t>(o)];
  const Extent placed = extent_of(lab, o);
  for (const SeatRule& rule : kSeatRules) {
    if (!rule.takes(object)) continue;
    for (int s = 0; s < lab.rq_count(); ++s) {
      const RONGQI& candidate = lab.allrq[static_cast<std::size_t>(s)];
      if (s == o || !rule.offers(candidate)) continue;
      if (rule.fits(Seat{object, candidate, placed, extent_of(lab, s), lab.zoom}))
        return {s, rule.code != 0 ? rule.code : candidate.kind};
    }
  }
  return {};
}

int find_rq_dipped_into(const Lab& lab, int i) {
  if (i < 0 || i >= lab.rq_count()) return -1;
  // Positions are canvas pixels; half sizes (integer halves), margins and
  // the liquid column are picture pixels and scale with the zoom, so that
  // the answer is the same at every zoom.
  const double z = lab.zoom;
  const RONGQI& dipping = lab.allrq[i];
  const double xi = dipping.x;
  // A gas jar dips with its mouth only, a band 8 pixels either side.
  const int half_wi = lab.rq_width(i) / 2;
  const int half_hi = lab.rq_height(i) / 2;
  const double reach = (dipping.kind == kGasJar ? 8 : half_wi) * z;
  const double lower_end = dipping.y + half_hi * z;
  for (int j = 0; j < lab.rq_count(); ++j) {
    if (j == i) continue;
    const RONGQI& vessel = lab.allrq[j];
    const int half_wj = lab.rq_width(j) / 2;
    const int half_hj = lab.rq_height(j) / 2;
    const double inner_half_wj = (half_wj - 3) * z;
    if (!(xi - reach > vessel.x - inner_half_wj && xi + reach < vessel.x + inner_half_wj)) continue;
    const double bottom_j = vessel.y + half_hj * z;
    if (!(lower_end < bottom_j)) continue;
    if (!(bottom_j - vessel.liquid_height * z < lower_end)) continue;
    return j;
  }
  return -1;
}

}  // namespace lab
