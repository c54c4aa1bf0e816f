/*
 * Carries out the button pressed beside the selected dropper, burette or separating funnel.
 * deal_control_button checks the selection and hands the dropper to dropper_button and the valve
 * kinds to valve_button. These test the tip or outlet against every object's extent through
 * draw_up_source, inverted_partner or drop_receiver, then move liquid with transfer_liquid. Before
 * a drop, drop_surface finds the line the drop falls to and falling_drop_frames turns the fall
 * into boxes for the painter.
 */
#include "lab/physics/control_buttons.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lab/engine/liquid_colour.h"
#include "lab/engine/substances.h"
#include "lab/engine/transfers.h"
#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "lab/physics/bench_geometry.h"

namespace lab {
namespace {

struct Point {
  int x = 0;
  int y = 0;
};

// The dropper's liquid: the volume of its liquids (state 2).
double dropper_liquid(const RONGQI& rq) {
  // Only substances in the kLiquid state count; the total is subtracted from kDropperLoad to give
  // the room a draw-up may fill.
  double v = 0;
  const int n = substance_count(rq);
  for (int k = 0; k < n; ++k) {
    if (substance_state(rq, k) == kLiquid) v += rq.yp_volume[static_cast<std::size_t>(k)];
  }
  return v;
}

// The zoomed liquid column is measured up from the bottom: with bottom 200, liquid_height 10 and z
// 1.5 the surface is at 185.
double surface_of(const Extent& e, const RONGQI& rq) { return e.bottom() - rq.liquid_height * e.z; }

// Measuring-cylinder openings by size: x from lo to hi around the centre.
bool cylinder_x(const RONGQI& rq, const Extent& e, double px, int lo50) {
  const double z = e.z;
  if (rq.size == 50) return between(px, e.x + lo50 * z, e.x - 1 * z);
  if (rq.size == 100) return between(px, e.x - 24 * z, e.x - 5 * z);
  if (rq.size == 250) return between(px, e.x - 25 * z, e.x - 4 * z);
  return false;
}

// The x range of the openings shared by the draw-up and the drop windows.
bool opening_x(const RONGQI& rq, const Extent& e, double px) {
  const double z = e.z;
  const auto around = [&](double d) { return between(px, e.x - d * z, e.x + d * z); };
  switch (rq.kind) {
    case kTestTube:
      return rq.size == 0 && around(7);
    case kBeaker:
      return between(px, e.left() + 7 * z, e.right() - 2 * z);
    case kConicalFlask:
      return rq.size == 100 ? around(5) : (rq.size == 250 && around(7));
    case kRoundFlask:
    case kFlatFlask:
    case kNarrowBottle:
      return around(5);
    case kGasJar:
    case kWideBottle:
      return around(7);
    default:
      return false;
  }
}

// "吸取" of an upright dropper: the first upright object whose liquid the
// tip dips into.
int draw_up_source(const Lab& lab, Point tip) {
  // Objects are tried in index order and the first match wins; the result is -1 when none
  // qualifies.
  for (int j = 0; j < lab.rq_count(); ++j) {
    const RONGQI& rq = lab.allrq[static_cast<std::size_t>(j)];
    if (rq.state != kUpright) continue;
    const Extent e = extent_of(lab, j);
    const bool x_ok = rq.kind == kMeasuringCylinder ? cylinder_x(rq, e, tip.x, -19) : opening_x(rq, e, tip.x);
    if (!x_ok) continue;
    // The tip must lie between the surface and a floor 5 zoomed pixels (cylinders) or 3 above the
    // bottom. With bottom 200, z 1 and a 20-pixel column, a beaker accepts tip y from 180 to 197.
    const double floor = e.bottom() - (rq.kind == kMeasuringCylinder ? 5 : 3) * e.z;
    if (between(tip.y, surface_of(e, rq), floor)) return j;
  }
  return -1;
}

// The inverted vessels an inverted dropper works with: the first one whose
// opening holds the tip and whose vertical range (from `upper` to 3 px
// above the bottom, or to the bottom) holds its y.
int inverted_partner(const Lab& lab, Point tip, bool from_surface) {
  for (int j = 0; j < lab.rq_count(); ++j) {
    const RONGQI& rq = lab.allrq[static_cast<std::size_t>(j)];
    if (rq.state != kInverted) continue;
    const Extent e = extent_of(lab, j);
    const double z = e.z;
    bool x_ok = false;
    if (rq.kind == kTestTube) x_ok = rq.size == 0 && between(tip.x, e.x - 7 * z, e.x + 7 * z);
    if (rq.kind == kRoundFlask) x_ok = between(tip.x, e.x - 5 * z, e.x + 5 * z);
    if (rq.kind == kGasJar) x_ok = between(tip.x, e.x - 7 * z, e.x + 7 * z);
    if (!x_ok) continue;
    // dropper_button passes true for a draw-up and false for a drop, so a drop may land anywhere
    // between top and bottom.
    const bool y_ok =
        from_surface ? between(tip.y, surface_of(e, rq), e.bottom() - 3 * z) : between(tip.y, e.top(), e.bottom());
    if (y_ok) return j;
  }
  return -1;
}

// The receiver of a drop from the outlet o: the candidate whose top lies
// highest above the outlet; ties keep the earlier object.
int drop_receiver(const Lab& lab, Point o, bool from_dropper) {
  int receiver = -1;
  double best = -std::numeric_limits<double>::infinity();
  for (int j = 0; j < lab.rq_count(); ++j) {
    const RONGQI& rq = lab.allrq[static_cast<std::size_t>(j)];
    const Extent e = extent_of(lab, j);
    const double z = e.z;
    const double top = e.top();
    double compared = 0, stored = 0;
    bool hit = false;
    switch (rq.kind) {
      case kTestTube:
      case kBeaker:
      case kConicalFlask:
      case kRoundFlask:
      case kFlatFlask:
      case kGasJar:
      case kWideBottle:
      case kNarrowBottle:
        hit = opening_x(rq, e, o.x) && between(o.y, top - 50 * z, e.bottom() - 3 * z);
        compared = stored = o.y - (top - 50 * z);
        break;
      case kAcidBurette:
      case kBaseBurette:
        // Burettes, measuring cylinders and pH paper only catch from a dropper; valve drops pass
        // from_dropper false.
        hit = from_dropper && between(o.x, e.x - 19 * z, e.x - 7 * z) && between(o.y, top - 50 * z, top + 15 * z);
        compared = stored = o.y - (top - 50 * z);
        break;
      case kMeasuringCylinder:
        hit = from_dropper && cylinder_x(rq, e, o.x, -18) && between(o.y, top - 50 * z, top + 15 * z);
        compared = stored = o.y - (top - 50 * z);
        break;
      case kVolumetricFlask: {
        int right = 0, lower = 0;
        if (rq.size == 50) right = 4, lower = 15;
        if (rq.size == 100) right = 5, lower = 40;
        if (rq.size == 250) right = 6, lower = 65;
        hit = right > 0 && between(o.x, e.x - 3 * z, e.x + right * z) && between(o.y, top - 20 * z, e.y - lower * z);
        // The kept value is 10 zoomed pixels below the compared one: with o.y 100, top 150 and z 1
        // it compares -30 but stores -40 for later candidates.
        compared = o.y - (top - 20 * z);
        stored = o.y - (top - 10 * z);
        break;
      }
      case kPhPaper:
        hit = from_dropper && between(o.x, e.left() + 1 * z, e.right() - 1 * z) &&
              between(o.y, top - 60 * z, top - 3 * z);
        compared = stored = o.y - (top - 60 * z);
        break;
      default:
        break;
    }
    if (hit && compared > best) {
      receiver = j;
      best = stored;
    }
  }
  return receiver;
}

// The surface line a drop falls to in receiver r; a pH test card also
// takes the drop's spot around the source's x.
int drop_surface(Lab& lab, int r, int source_x) {
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(r)];
  const Extent e = extent_of(lab, r);
  const double z = e.z;
  const double H = e.h;
  const double C = rq.capacity;
  const double R = std::min(rq.liquid_ml, C);
  const double fill = C > 0 && std::isfinite(R) ? R / C : 0.0;
  // Flask shapes rise by the cube root of the empty share: fill 0.875 gives f 0.5.
  const double f = std::cbrt(1 - fill);  // ((C - R) / C)^(1/3)
  double s = rq.y;
  switch (rq.kind) {
    case kTestTube:
    case kBeaker:
    case kGasJar:
    case kWideBottle:
    case kNarrowBottle:
      // Straight sides rise linearly: y 300, H 100 and fill 0.25 give 325.
      s = rq.y + H / 2 - H * fill;
      break;
    case kConicalFlask:
    case kRoundFlask:
    case kFlatFlask:
      // With f 0.5 the surface sits at the centre y.
      s = rq.y + H / 2 - (H - H * f);
      break;
    case kAcidBurette:
    case kBaseBurette:
      s = rq.y + H * z / 2 - z * (221 * fill + 16);
      break;
    case kMeasuringCylinder:
      s = rq.y + H * z / 2 - z * ((H - 8) * fill + 5);
      break;
    case kVolumetricFlask:
      s = rq.y + H * z / 2 - z * (H - H * f);
      break;
    case kPhPaper: {
      const double left = rq.x - e.w / 2.0;
      // The spot is a box 10 pixels wide around the source's x, measured from the card's left
      // edge, and 4 pixels tall around its half height.
      rq[PhCardSlots::drop_spot.left] = to_pixel(source_x - left - 5, rq[PhCardSlots::drop_spot.left]);
      rq[PhCardSlots::drop_spot.top] = to_pixel(H / 2 - 2, rq[PhCardSlots::drop_spot.top]);
      rq[PhCardSlots::drop_spot.right] = to_pixel(source_x - left + 5, rq[PhCardSlots::drop_spot.right]);
      rq[PhCardSlots::drop_spot.bottom] = to_pixel(H / 2 + 2, rq[PhCardSlots::drop_spot.bottom]);
      rq[PhCardSlots::wet] = 10.0;
      s = rq.y;
      break;
    }
    default:
      break;
  }
  return to_pixel(s, rq.y);
}

int halved_channels(int colour) {
  // Integer halving darkens each channel for the outline: (200, 100, 51) becomes (100, 50, 25).
  return make_colour(red_channel(colour) / 2, green_channel(colour) / 2, blue_channel(colour) / 2);
}

// One drop of `volume` from object i's outlet o into the receiver below it.
void drop(Lab& lab, int i, Point o, double volume, bool from_dropper, const EngineFlavour& flavour,
          DropPainter* painter) {
  // Without a receiver nothing happens, not even the transfer.
  const int r = drop_receiver(lab, o, from_dropper);
  if (r < 0) return;
  // The animation needs liquid in the giver, but transfer_liquid runs either way. drop_surface
  // runs even when painter is null, so a pH card still gets its spot.
  if (lab.allrq[static_cast<std::size_t>(i)].liquid_ml > 1e-10) {
    const int colour = rq_solution_color(lab, i, 1, flavour);
    const int surface = drop_surface(lab, r, lab.allrq[static_cast<std::size_t>(i)].x);
    if (painter) painter->paint_drop(falling_drop_frames(o.x, o.y, surface), colour, halved_channels(colour));
  }
  transfer_liquid(lab, i, r, volume);
}

void dropper_button(Lab& lab, int i, const EngineFlavour& flavour, DropPainter* painter) {
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  const Extent e = extent_of(lab, i);
  const double room = kDropperLoad - dropper_liquid(rq);
  if (rq.state == kUpright) {
    // An upright dropper's tip is its bottom; an inverted one's tip is its top.
    const Point tip{rq.x, to_pixel(e.bottom(), rq.y)};
    if (lab.adjust_key == 1) {
      const int source = draw_up_source(lab, tip);
      if (source >= 0 && room > 0) transfer_liquid(lab, source, i, room);
    } else if (lab.adjust_key == 2) {
      drop(lab, i, tip, kDropperDrop, true, flavour, painter);
    }
  } else if (rq.state == kInverted) {
    const Point tip{rq.x, to_pixel(e.top(), rq.y)};
    if (lab.adjust_key == 1) {
      const int source = inverted_partner(lab, tip, true);
      if (source >= 0 && room > 0) transfer_liquid(lab, source, i, room);
    } else if (lab.adjust_key == 2) {
      const int target = inverted_partner(lab, tip, false);
      // An inverted dropper's drop goes straight to its partner, without drop_receiver or
      // animation.
      if (target >= 0) transfer_liquid(lab, i, target, kDropperDrop);
    }
  }
}

void valve_button(Lab& lab, int i, const EngineFlavour& flavour, DropPainter* painter) {
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  const Extent e = extent_of(lab, i);
  // Key 1 opens the tap and key 2 closes it; key 3 closes it and lets one drop fall.
  switch (lab.adjust_key) {
    case 1:
      rq[VesselSlots::tap_closed] = 0;
      break;
    case 2:
      rq[VesselSlots::tap_closed] = 1;
      break;
    case 3: {
      rq[VesselSlots::tap_closed] = 1;
      const bool burette = rq.kind != kSeparatingFunnel;
      // A burette's outlet is 13 zoomed pixels left of centre at the bottom; the funnel's is at
      // the centre x, half the zoomed height below centre.
      const Point outlet = burette ? Point{to_pixel(e.x - 13 * e.z, rq.x), to_pixel(e.bottom(), rq.y)}
                                   : Point{rq.x, to_pixel(e.y + e.half_h() * e.z, rq.y)};
      drop(lab, i, outlet, burette ? kBuretteDrop : kSeparatingFunnelDrop, false, flavour, painter);
      break;
    }
    default:
      break;
  }
}

}  // namespace

std::vector<DropFrame> falling_drop_frames(int ox, int oy, int surface) {
  std::vector<DropFrame> frames;
  const double gap = static_cast<double>(surface) - oy;
  float t = 0;
  while (static_cast<int>(frames.size()) < kMaxDropFrames) {
    const double d = 0.1 * static_cast<double>(t) * static_cast<double>(t);
    frames.push_back({ox - 1, to_pixel(oy + d - 3, oy), ox + 2, to_pixel(oy + d + 2, oy)});
    // The frame is kept before the test, so there is always at least one frame and the last one
    // lies past the surface. A gap of 10 needs t above 10, reached after about 84 steps, for about
    // 85 frames; a negative gap gives one frame.
    if (gap < d) break;
    t += 0.12f;
  }
  return frames;
}

void deal_control_button(Lab& lab, const EngineFlavour& flavour, DropPainter* painter) {
  const int i = lab.sel_index;
  // A stale index, or a kind differing from sel_type, does nothing.
  if (i < 0 || i >= lab.rq_count()) return;
  const int kind = lab.allrq[static_cast<std::size_t>(i)].kind;
  if (kind != lab.sel_type) return;
  if (kind == kDropper) {
    dropper_button(lab, i, flavour, painter);
  } else if (kind == kAcidBurette || kind == kBaseBurette || kind == kSeparatingFunnel) {
    valve_button(lab, i, flavour, painter);
  }
}

}  // namespace lab
