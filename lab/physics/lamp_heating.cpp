/*
 * Works out each step which lit lamps heat which objects and how their flames are shaped, and
 * detects flames touching wires, matches and spoons. set_rq_heat clears the heat marks, lets every
 * lit lamp scan the bench through heat_from, then passes a heated gauze stand's heat on to what
 * rests on it. heat_from matches each other object against the lamp's row table by kind, size,
 * horizontal reach and a height window. check_flame_contact sends each wire, match or spoon to its
 * own box test against lamp or tube-end positions. All distances are bench pixels scaled by the
 * zoom.
 */
#include "lab/physics/lamp_heating.h"

#include <array>
#include <cmath>
#include <span>

#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "lab/physics/bench_geometry.h"

namespace lab {
namespace {

constexpr int kUnchanged = -1;

bool lit(const RONGQI& lamp) { return lamp[LampSlots::capped] != 1; }
// Only an iron stand whose ring slot holds 2 carries gauze; a stand without it finds no row, so it
// is never heated and passes no heat on.
bool stand_with_gauze(const RONGQI& rq) { return rq.kind == kIronStand && rq[StandSlots::ring] == 2; }

// How an object above a lamp is heated and how it shapes the flame.
struct HeatRow {
  int kind;
  int size;           // -1: any size
  double shift;       // horizontal test on |dx + shift z|
  double half_width;  // fixed half width (times z), or 0: the picture's half width less `margin`
  double margin;
  int k;  // bottom raised by k px; -1: the stand's ring height
  double d_low, d_high;
  bool has_flame;        // the row gives a flame height
  int e_k;               // the k of D in the flame formula
  double e_cut;          // e = 2 D - e_cut z
  bool gauze_compare;    // height z > e (gauze) instead of e < height
  double height_offset;  // new height = e / z + offset
  int form;              // kUnchanged keeps form and slot 9
};

// Where k or e_k holds this value, the height comes from the stand's ring_height slot instead; it
// equals kUnchanged, which only the form field reads.
constexpr int kRing = -1;

// Rows are tried in order and the first match by kind and size wins, so the test tube rows split
// tubes by size 0, 45 and 97; a test tube of any other size finds no row and is not heated.
constexpr std::array<HeatRow, 9> kAlcoholRows{{
    {kIronStand, -1, 0, 25, 0, kRing, 12, 38, true, kRing, 22, true, -3, 0},
    {kTestTube, 0, 0, 0, 2, 0, 6, 25, false, 0, 0, false, 0, 1},
    {kTestTube, 45, -29, 10, 0, 0, 6, 25, true, 0, 2, false, 5, 3},
    {kTestTube, 97, -15, 25, 0, 0, 6, 25, true, 8, 2, false, -6, 2},
    {kBeaker, -1, 0, 0, 10, 0, 6, 28, true, 0, 2, false, -3, 0},
    {kConicalFlask, -1, 0, 0, 10, 0, 6, 28, true, 0, 2, false, -3, 0},
    {kHardGlassTube, -1, 0, 0, 10, 1, 6, 28, true, 1, 2, false, -3, 0},
    {kEvaporatingDish, -1, 0, 0, 10, 6, 6, 32, true, 6, 2, false, -3, 0},
    {kRoundFlask, -1, 0, 0, 10, 0, 6, 29, false, 0, 0, false, 0, kUnchanged},
}};

constexpr std::array<HeatRow, 4> kBlastRows{{
    {kIronStand, -1, 6, 25, 0, kRing, 12, 50, true, kRing, 15, true, -3, 0},
    {kHardGlassTube, -1, 6, 0, 10, 1, 6, 50, true, 1, 0, false, -2, 0},
    {kEvaporatingDish, -1, 6, 0, 10, 6, 6, 50, true, 6, 2, false, -3, 0},
    {kRoundFlask, -1, 0, 0, 10, 0, 10, 50, false, 0, 0, false, 0, kUnchanged},
}};

// The flat-bottom flask is heated like the round one.
int row_kind(int kind) { return kind == kFlatFlask ? kRoundFlask : kind; }

// Returns null for a stand without gauze or a kind with no row; a flat flask is looked up under
// the round flask's row.
const HeatRow* find_row(std::span<const HeatRow> rows, const RONGQI& o) {
  if (o.kind == kIronStand && !stand_with_gauze(o)) return nullptr;
  const int kind = row_kind(o.kind);
  for (const HeatRow& row : rows) {
    if (row.kind == kind && (row.size < 0 || row.size == o.size)) return &row;
  }
  return nullptr;
}

// The height of the lamp's reference line above O's bottom raised by k.
double height_above(double y_ref, const Extent& o, int k) { return y_ref - (o.y + o.h * 0.5 * o.z - k * o.z); }

// Resets the lamp to flame form 1 with its default heating and flame height before testing the
// other objects. Each object that matches gets heat_kind 1 (alcohol) or 2 (blast) and may reshape
// the flame; several matches can each rewrite the flame height, with later objects in the list
// acting last.
void heat_from(Lab& lab, int l) {
  RONGQI& lamp = lab.allrq[static_cast<std::size_t>(l)];
  const bool alcohol = lamp.kind == kAlcoholLamp;
  const double z = lab.zoom;
  lamp[LampSlots::flame_form] = 1;
  lamp[LampSlots::heating] = alcohol ? 36 : 0;
  lamp[LampSlots::flame_height] = alcohol ? 36 : 50;
  // A smaller y is higher on the bench, so D in the tests below grows as an object's bottom rises
  // above this line.
  const double y_ref = lamp.y - (alcohol ? 12 : 45) * z;
  const std::span<const HeatRow> rows =
      alcohol ? std::span<const HeatRow>(kAlcoholRows) : std::span<const HeatRow>(kBlastRows);
  for (int j = 0; j < lab.rq_count(); ++j) {
    if (j == l) continue;
    RONGQI& o = lab.allrq[static_cast<std::size_t>(j)];
    const HeatRow* row = find_row(rows, o);
    if (!row) continue;
    const Extent e = extent_of(lab, j);
    const double dx = o.x - lamp.x;
    // Example with z = 1 and a beaker 60 px wide: reach = 30 - 10 = 20, so its x must lie within
    // 20 px of the lamp's x.
    const double reach = row->half_width > 0 ? row->half_width * z : e.w * 0.5 * z - row->margin * z;
    if (!(std::fabs(dx + row->shift * z) < reach)) continue;
    const int k = row->k == kRing ? o[StandSlots::ring_height] : row->k;
    const double D = height_above(y_ref, e, k);
    // Example: an alcohol lamp at y 400 gives y_ref 388; a beaker whose bottom is at y 370 has D =
    // 18, inside (6, 28), so it is heated.
    if (!(row->d_low * z < D && D < row->d_high * z)) continue;
    // Read before this row can change the form: while it is 1, the flame height below is replaced
    // whatever the comparison says.
    const int form_before = lamp[LampSlots::flame_form];
    if (row->form != kUnchanged) {
      lamp[LampSlots::flame_form] = row->form;
      lamp[LampSlots::heating] = 36;
    }
    o.heat_kind = alcohol ? 1 : 2;
    if (!row->has_flame) continue;
    const int e_k = row->e_k == kRing ? o[StandSlots::ring_height] : row->e_k;
    // Continuing the beaker example: e_value = 2 * 18 - 2 = 34; the default height 36 gives 34 <
    // 36, so the flame height becomes 34 - 3 = 31.
    const double e_value = to_pixel(2 * height_above(y_ref, e, e_k) - row->e_cut * z, 0);
    const int height = lamp[LampSlots::flame_height];
    // The gauze rows compare the zoomed flame height with e; the other rows compare e with the
    // unzoomed height.
    const bool holds = row->gauze_compare ? height * z > e_value : e_value < height;
    if (holds || form_before == 1) lamp[LampSlots::flame_height] = to_pixel(e_value / z + row->height_offset, height);
  }
}

// Clears in_flame, then sets it if the tip lies within 7 px of some alcohol lamp's x and 18 to 35
// px above it, the wire's burn_effect is nonzero, and that lamp is lit with flame form 1.
void glow_platinum_wire(Lab& lab, int i) {
  RONGQI& wire = lab.allrq[static_cast<std::size_t>(i)];
  const double z = lab.zoom;
  wire[PlatinumWireSlots::in_flame] = 0;
  const double tx = wire.x + z * wire[PlatinumWireSlots::tip.x];
  const double ty = wire.y + z * wire[PlatinumWireSlots::tip.y];
  for (const RONGQI& lamp : lab.allrq) {
    if (lamp.kind != kAlcoholLamp) continue;
    const bool in_flame = lamp.x - 7 * z < tx && tx < lamp.x + 7 * z && lamp.y - 35 * z < ty && ty < lamp.y - 18 * z;
    if (in_flame && wire.burn_effect != 0 && lit(lamp) && lamp[LampSlots::flame_form] == 1)
      wire[PlatinumWireSlots::in_flame] = 1;
  }
}

// The box is the match's leftmost 10 px, reaching 5 px past the picture above and below; a tube
// end of kind 0 inside it gets flame_end 1 or 2, and end 1 wins when both ends qualify.
void strike_match(Lab& lab, int i) {
  const Extent e = extent_of(lab, i);
  const double z = e.z;
  const double left = e.x - e.w * 0.5 * z, right = e.x - (e.w * 0.5 - 10) * z;
  const double top = e.y - (e.h * 0.5 + 5) * z, bottom = e.y + (e.h * 0.5 + 5) * z;
  const auto touches = [&](int x, int y) { return left < x && x < right && top < y && y < bottom; };
  for (DAOGUAN& t : lab.alldg) {
    if (touches(t.x1, t.y1) && t.end1_kind == 0) {
      t[TubeSlots::flame_end] = 1;
    } else if (touches(t.x2, t.y2) && t.end2_kind == 0) {
      t[TubeSlots::flame_end] = 2;
    }
  }
}

void light_spoon(Lab& lab, int i) {
  RONGQI& spoon = lab.allrq[static_cast<std::size_t>(i)];
  const Extent e = extent_of(lab, i);
  const double z = e.z;
  const double bottom = e.y + e.h * 0.5 * z;
  const double bowl = e.y + (e.h * 0.5 - 10) * z;
  for (const RONGQI& lamp : lab.allrq) {
    if (lamp.kind != kAlcoholLamp || !lit(lamp)) continue;
    if (spoon.x - 5 * z < lamp.x && lamp.x < spoon.x && lamp.y - 18 * z > bottom && lamp.y - 45 * z < bowl)
      spoon[SpoonSlots::ignited] = 1;
  }
}

}  // namespace

// Only stands and reagent holders have heat_kind cleared; the gauze pass below must run after
// every lamp, as it reads the stand's heat_kind that heat_from sets.
void set_rq_heat(Lab& lab) {
  for (RONGQI& rq : lab.allrq) {
    if (rq.kind == kIronStand || is_reagent_holder(rq.kind)) rq.heat_kind = 0;
  }
  for (int l = 0; l < lab.rq_count(); ++l) {
    const RONGQI& lamp = lab.allrq[static_cast<std::size_t>(l)];
    if ((lamp.kind == kAlcoholLamp || lamp.kind == kBlastLamp) && lit(lamp)) heat_from(lab, l);
  }
  for (RONGQI& rq : lab.allrq) {
    // A holder takes heat_kind 1 or 2 from its support only when find_rq finds that support and it
    // is a stand with gauze.
    if (!is_reagent_holder(rq.kind) || rq.support_name.empty()) continue;
    const int s = lab.find_rq(rq.support_name);
    if (s < 0) continue;
    const RONGQI& stand = lab.allrq[static_cast<std::size_t>(s)];
    if (stand_with_gauze(stand) && (stand.heat_kind == 1 || stand.heat_kind == 2)) rq.heat_kind = stand.heat_kind;
  }
}

void check_flame_contact(Lab& lab) {
  for (int i = 0; i < lab.rq_count(); ++i) {
    switch (lab.allrq[static_cast<std::size_t>(i)].kind) {
      case kPlatinumWire:
        glow_platinum_wire(lab, i);
        break;
      case kMatch:
        strike_match(lab, i);
        break;
      case kCombustionSpoon:
        light_spoon(lab, i);
        break;
      default:
        break;
    }
  }
}

}  // namespace lab
