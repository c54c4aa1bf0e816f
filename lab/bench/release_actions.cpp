/*
 * Applies the effects of releasing a dragged object on the bench. A click on a control mark of the
 * selected object sets lab.adjust_key and hands over to the control-button handling. A glass rod
 * whose tip lands in a beaker, conical flask or test tube liquid remembers that vessel in its
 * auto_fcs. When it is later released on a pH test card, a 0.1 ml drop from that vessel wets the
 * card, and the remembered vessel is then cleared. A platinum wire whose tip is in beaker liquid
 * takes that liquid's flame colour. button_at finds the button under a point.
 */
#include "lab/bench/release_actions.h"

#include "lab/bench/hit_testing.h"
#include "lab/bench/pixel_math.h"
#include "lab/engine/liquid_colour.h"
#include "lab/engine/transfers.h"
#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "lab/physics/control_buttons.h"

namespace lab {
namespace {

constexpr double kCardDrop = 0.1;  // ml a rod leaves on a pH test card
// The value stored in the card's wet slot when a drop lands.
constexpr double kCardWetMark = 10.0;

const RONGQI& rq_at(const Lab& lab, int i) { return lab.allrq[static_cast<std::size_t>(i)]; }

bool dippable(int kind) { return kind == kTestTube || kind == kBeaker || kind == kConicalFlask; }

struct Tip {
  double x, y;
};

// Whether a tip at `tip.y` lies in object j's liquid column, with `bottom`
// px kept clear above the picture's bottom and `surface` below the surface.
bool in_liquid_rows(const Lab& lab, int j, double ty, double surface, double bottom) {
  // The surface row is rq.y + z*(h/2 - liquid_height + surface). With rq.y 200, h 100,
  // liquid_height 30, z 1 and margins 0 and 1, a tip passes for 220 < ty < 249.
  const RONGQI& rq = rq_at(lab, j);
  const double z = checked_zoom(lab.zoom);
  const double h = lab.rq_height(j);
  return rq.y + z * (h / 2 - rq.liquid_height + surface) < ty && ty < rq.y + z * (h / 2 - bottom);
}

bool rod_dips_into(const Lab& lab, const RONGQI& rod, Tip t, int j) {
  const RONGQI& v = rq_at(lab, j);
  const double z = checked_zoom(lab.zoom);
  const double w = lab.rq_width(j);
  const bool vertical = rod.size == 1;
  // The beaker tests the tip's x with a 5 px inset on the left and 2 px on the right. The flask
  // and the tube require a vertical rod (size 1) and test rod.x rather than the tip's x.
  switch (v.kind) {
    case kBeaker:
      return v.x - z * (w / 2 - 5) < t.x && t.x < v.x + z * (w / 2 - 2) && in_liquid_rows(lab, j, t.y, 0, 1);
    case kConicalFlask: {
      if (!vertical || !in_liquid_rows(lab, j, t.y, 0, 1)) return false;
      // Only sizes 100 and 250 have a neck band; at zoom 2, size 100 accepts rod.x within (v.x -
      // 10, v.x + 12).
      if (v.size == 100) return v.x - 5 * z < rod.x && rod.x < v.x + 6 * z;
      if (v.size == 250) return v.x - 7 * z < rod.x && rod.x < v.x + 7 * z;
      return false;
    }
    case kTestTube:
      return vertical && v.state == kUpright && v.x - z * (w / 2 - 1) < rod.x && rod.x < v.x + z * (w / 2 - 1) &&
             in_liquid_rows(lab, j, t.y, 0, 2);
    default:
      return false;
  }
}

bool on_test_card(const Lab& lab, Tip t, int j) {
  const RONGQI& card = rq_at(lab, j);
  // Only a pH paper of size 1 counts as a test card; the tip must lie inside its picture, inset 2
  // px at the sides and 1 px at the top and bottom.
  if (card.kind != kPhPaper || card.size != 1) return false;
  const double z = checked_zoom(lab.zoom);
  const double w = lab.rq_width(j), h = lab.rq_height(j);
  return card.x - z * (w / 2 - 2) < t.x && t.x < card.x + z * (w / 2 - 2) && card.y - z * (h / 2 - 1) < t.y &&
         t.y < card.y + z * (h / 2 - 1);
}

void wet_test_card(Lab& lab, const RONGQI& rod, int vessel, int j) {
  transfer_liquid(lab, vessel, j, kCardDrop);
  RONGQI& card = lab.allrq[static_cast<std::size_t>(j)];
  const double w = lab.rq_width(j), h = lab.rq_height(j);
  // The spot centre is relative to the card's left and top edges. With rod.x 300, lower_end.x 10,
  // card.x 320 and w 40, u = 310 - 300 = 10, giving a 10 by 4 px box from 5 to 15.
  const int u = round_px(static_cast<double>(rod.x) + rod[GlassRodSlots::lower_end.x] - (card.x - w / 2));
  const int v = round_px(static_cast<double>(rod.y) + rod[GlassRodSlots::lower_end.y] - (card.y - h / 2));
  card[PhCardSlots::drop_spot.left] = u - 5;
  card[PhCardSlots::drop_spot.top] = v - 2;
  card[PhCardSlots::drop_spot.right] = u + 5;
  card[PhCardSlots::drop_spot.bottom] = v + 2;
  card[PhCardSlots::wet] = kCardWetMark;
}

}  // namespace

bool release_control_mark(Lab& lab, int x, int y, const EngineFlavour& flavour, DropPainter* painter) {
  const int i = selected_object(lab);
  if (i < 0) return false;
  const int mark = control_mark_at(lab, i, x, y);
  if (mark == 0) return false;
  lab.adjust_key = mark;
  deal_control_button(lab, flavour, painter);
  return true;
}

int remembered_vessel(const Lab& lab, int rod) {
  if (rod < 0 || rod >= lab.rq_count()) return -1;
  const int v = rq_at(lab, rod).auto_fcs;
  // Rejects a stale or bad auto_fcs: out of range, the rod itself, or a kind that cannot be
  // dipped.
  if (v < 0 || v >= lab.rq_count() || v == rod || !dippable(rq_at(lab, v).kind)) return -1;
  return v;
}

bool release_glass_rod(Lab& lab) {
  const int r = selected_object(lab);
  if (r < 0 || rq_at(lab, r).kind != kGlassRod) return false;
  // A copy, so later writes into lab.allrq leave the values read from the rod unchanged.
  const RONGQI rod = rq_at(lab, r);
  const double z = checked_zoom(lab.zoom);
  const Tip tip{rod.x + z * rod[GlassRodSlots::lower_end.x], rod.y + z * rod[GlassRodSlots::lower_end.y]};
  for (int j = 0; j < lab.rq_count(); ++j) {
    if (j == r) continue;
    // The first object in index order that the tip dips into wins, and it is remembered for a
    // later card.
    if (rod_dips_into(lab, rod, tip, j)) {
      lab.allrq[static_cast<std::size_t>(r)].auto_fcs = j;
      return true;
    }
    if (on_test_card(lab, tip, j)) {
      const int vessel = remembered_vessel(lab, r);
      // A card reached before any dip is skipped, and the search goes on through later objects.
      if (vessel < 0) continue;
      wet_test_card(lab, rod, vessel, j);
      break;
    }
  }
  // Every release that does not end in a dip forgets the vessel, including the one that wets a
  // card, so each drop needs a fresh dip.
  lab.allrq[static_cast<std::size_t>(r)].auto_fcs = -1;
  return false;
}

void release_platinum_wire(Lab& lab) {
  const int w = selected_object(lab);
  if (w < 0 || rq_at(lab, w).kind != kPlatinumWire) return;
  const double z = checked_zoom(lab.zoom);
  const RONGQI& wire = rq_at(lab, w);
  const Tip tip{wire.x + z * wire[PlatinumWireSlots::tip.x], wire.y + z * wire[PlatinumWireSlots::tip.y]};
  // Starts from the wire's current colour, so a tip outside every beaker keeps it.
  int colour = wire.burn_effect;
  for (int j = 0; j < lab.rq_count(); ++j) {
    const RONGQI& b = rq_at(lab, j);
    if (b.kind != kBeaker) continue;
    const double bw = lab.rq_width(j);
    // The tip must lie 2 px below the surface and 2 px above the bottom. No loop break means the
    // last matching beaker in index order decides the colour.
    if (b.x - z * (bw / 2 - 6) < tip.x && tip.x < b.x + z * (bw / 2 - 6) && in_liquid_rows(lab, j, tip.y, 2, 2))
      colour = rq_flame_color(lab, j);
  }
  lab.allrq[static_cast<std::size_t>(w)].burn_effect = colour;
}

int button_at(const Lab& lab, int x, int y) {
  const int count = lab.button_count();
  // The lowest-index button containing the point wins; the margin is 0.
  for (int k = 0; k < count; ++k)
    if (in_button(lab, k, x, y, 0)) return k;
  return -1;
}

}  // namespace lab
