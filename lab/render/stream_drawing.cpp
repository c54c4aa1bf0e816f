/*
 * Finds where liquid leaves an object and which upright object catches it, then draws the falling
 * stream each frame. A tilted vessel or condenser pours from spout_point. An upright outlet such
 * as a dropper, burette, funnel or rod drips from drip_outlet. pour_receiver and drip_receiver
 * test each candidate with a per-kind window and keep the best score through best_receiver.
 * stream_surface_row finds where the stream ends in the receiver. Every stream drawn is counted
 * with note_stream. step_stream_phases turns those counts into steps of each object's rq_int_end
 * phase, which shifts the dotted highlight lines.
 */
#include "lab/render/stream_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "lab/engine/liquid_colour.h"
#include "lab/engine/substances.h"
#include "lab/model/rongqi_slots.h"
#include "lab/render/liquid_drawing.h"
#include "platform/canvas/polygon_region.h"

namespace lab {
namespace {

constexpr double kLiquidFloor = 1e-10;
// Used to slide a stream's end back along the rod: moving the end up by d px also moves it left by
// d × tan 20°.
constexpr double kTan20 = 0.36397023426620234;  // the slant of the rod picture

// An object's box on the bench.
struct Box {
  double cx = 0, cy = 0, w = 0, h = 0, z = 1;
  double top() const { return cy - h / 2 * z; }
  double bottom() const { return cy + h / 2 * z; }
  // With the whole-number half height.
  int half_whole() const { return static_cast<int>(h) / 2; }
  double top_whole() const { return cy - half_whole() * z; }
  double bottom_whole() const { return cy + half_whole() * z; }
};

Box box_of(const Lab& lab, int i, double zoom) {
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  return {static_cast<double>(rq.x), static_cast<double>(rq.y), static_cast<double>(lab.rq_width(i)),
          static_cast<double>(lab.rq_height(i)), zoom};
}

// Strict on both sides, so a point exactly on an edge counts as outside.
bool inside(double v, double low, double high) { return v > low && v < high; }

// Example: with half = 7 at zoom 2, n must lie strictly between cx − 14 and cx + 14.
bool centred(double n, const Box& b, double half) { return inside(n, b.cx - half * b.z, b.cx + half * b.z); }

// ---- Rods -------------------------------------------------------------------

struct RodEnds {
  double ux, uy, lx, ly;
};

// Both ends are offsets stored in the rod's slots, measured from its centre and scaled by the
// zoom.
RodEnds rod_ends(const RONGQI& rod, double z) {
  return {rod.x + rod[GlassRodSlots::upper_end.x] * z, rod.y + rod[GlassRodSlots::upper_end.y] * z,
          rod.x + rod[GlassRodSlots::lower_end.x] * z, rod.y + rod[GlassRodSlots::lower_end.y] * z};
}

bool touches_rod(const RONGQI& rod, platform::Point p, double z) {
  // Only a size-2 rod that stands in a vessel can catch a stream.
  if (rod.kind != kGlassRod || rod.size != 2 || rod[GlassRodSlots::in_vessel] != 1) return false;
  const RodEnds e = rod_ends(rod, z);
  auto dist = [](double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); };
  // A point counts as touching when its summed distance to the two ends exceeds the rod's length
  // by at most z. This makes a thin ellipse with the ends as foci. Example: a point 3 px off the
  // middle of a 40-px rod gives 2·√409 − 40 ≈ 0.45, which is inside at zoom 1.
  const double off = dist(p.x, p.y, e.ux, e.uy) + dist(p.x, p.y, e.lx, e.ly) - dist(e.ux, e.uy, e.lx, e.ly);
  return std::fabs(off) <= z;
}

// ---- Receivers ---------------------------------------------------------------

// Acceptance and score of one candidate; score < 0 when it does not accept.
struct Candidate {
  bool accepts = false;
  double score = 0;
};

Candidate standard(bool accepts, platform::Point p, const Box& b) { return {accepts, p.y - (b.top() - 50 * b.z)}; }

// A kind or size not listed, such as a size-97 test tube, returns the default candidate, which
// never accepts.
Candidate pour_window(const RONGQI& rq, platform::Point p, const Box& b) {
  const double n = p.x, w = p.y, z = b.z;
  const bool mouth = inside(w, b.top() - 50 * z, b.top() + 5 * z);
  switch (rq.kind) {
    case kTestTube:
      if (rq.size == 0) return standard(centred(n, b, 7) && mouth, p, b);
      // The size-45 tube's mouth lies right of centre, from 24z to 36z, and its band reaches 13z
      // below the top.
      if (rq.size == 45)
        return standard(inside(n, b.cx + 24 * z, b.cx + 36 * z) && inside(w, b.top() - 50 * z, b.top() + 13 * z), p, b);
      return {};
    case kBeaker:
      // The band runs from 7z inside the beaker's left edge to 2z inside its right edge.
      return standard(inside(n, b.cx - b.w / 2 * z + 7 * z, b.cx + b.w / 2 * z - 2 * z) && mouth, p, b);
    case kConicalFlask:
      if (rq.size == 100) return standard(centred(n, b, 5) && mouth, p, b);
      if (rq.size == 250) return standard(centred(n, b, 7) && mouth, p, b);
      return {};
    case kRoundFlask: case kFlatFlask: case kNarrowBottle:
      return standard(centred(n, b, 5) && mouth, p, b);
    case kGasJar: case kWideBottle:
      return standard(centred(n, b, 7) && mouth, p, b);
    case kEvaporatingDish:
      return standard(centred(n, b, b.w / 2) && mouth, p, b);
    case kAcidBurette: case kBaseBurette:
      // Burettes catch a pour only to the left of centre, from 19z to 7z, and only from 50z above
      // the top down to 5z above it.
      return standard(inside(n, b.cx - 19 * z, b.cx - 7 * z) && inside(w, b.top() - 50 * z, b.top() - 5 * z), p, b);
    case kFunnel:
      return standard(centred(n, b, 18) && mouth, p, b);
    case kLongFunnel:
      return standard(centred(n, b, 10) && mouth, p, b);
    case kMeasuringCylinder: {
      // A measuring cylinder's band stops at its top. Each size has its own span to the left of
      // centre, and any other size accepts nothing.
      const bool neck = inside(w, b.top() - 50 * z, b.top());
      if (rq.size == 50) return standard(inside(n, b.cx - 19 * z, b.cx - z) && neck, p, b);
      if (rq.size == 100) return standard(inside(n, b.cx - 24 * z, b.cx - 5 * z) && neck, p, b);
      if (rq.size == 250) return standard(inside(n, b.cx - 25 * z, b.cx - 4 * z) && neck, p, b);
      return {};
    }
    default:
      return {};
  }
}

// The corners are unzoomed offsets from the box centre. They are scaled, converted with
// real_to_int, and tested with the platform polygon region.
bool in_polygon(platform::Point p, const Box& b, std::span<const std::array<int, 2>> corners) {
  std::vector<platform::Point> points;
  points.reserve(corners.size());
  for (const auto& c : corners) points.push_back({real_to_int(b.cx + c[0] * b.z), real_to_int(b.cy + c[1] * b.z)});
  return platform::PolygonRegion(points).contains(p.x, p.y);
}

// These are the outlines a rod may drip into: kP100 and kP250 for the two conical flasks, kP107
// for the gas jar, kP201 for both bottles, and the kP209 triangle for the funnel, with its apex at
// the centre.
constexpr std::array<std::array<int, 2>, 6> kP100{{{-5, -26}, {-5, -14}, {-19, 18}, {19, 18}, {5, -14}, {5, -26}}};
constexpr std::array<std::array<int, 2>, 6> kP250{{{-7, -33}, {-7, -20}, {-27, 29}, {27, 29}, {7, -20}, {7, -33}}};
constexpr std::array<std::array<int, 2>, 8> kP107{
    {{-8, -27}, {-8, -17}, {-17, -14}, {-17, 24}, {17, 24}, {17, -14}, {8, -17}, {8, -27}}};
constexpr std::array<std::array<int, 2>, 8> kP201{
    {{-7, -25}, {-7, -16}, {-14, -13}, {-14, 22}, {14, 22}, {14, -13}, {7, -16}, {7, -25}}};
constexpr std::array<std::array<int, 2>, 3> kP209{{{-20, -28}, {0, 0}, {20, -28}}};

Candidate drip_window(const RONGQI& rq, bool from_rod, platform::Point p, const Box& b) {
  const double n = p.x, w = p.y, z = b.z;
  // Drips are caught over the whole depth, from 50z above the top down to 3z above the bottom, and
  // not only at the mouth.
  const bool deep = inside(w, b.top() - 50 * z, b.bottom() - 3 * z);
  const bool deep_whole = inside(w, b.top_whole() - 50 * z, b.bottom_whole() - 3 * z);
  const double whole_score = w - (b.top_whole() - 50 * z);
  switch (rq.kind) {
    case kTestTube:
      return rq.size == 0 ? standard(centred(n, b, 7) && deep, p, b) : Candidate{};
    case kBeaker:
      return standard(inside(n, b.cx - b.w / 2 * z + 7 * z, b.cx + b.w / 2 * z - z) && deep, p, b);
    case kConicalFlask: {
      if (rq.size != 100 && rq.size != 250) return {};
      const double half = rq.size == 100 ? 5 : 7;
      if (!from_rod) return standard(centred(n, b, half) && deep, p, b);
      const bool shape = rq.size == 100 ? in_polygon(p, b, kP100) : in_polygon(p, b, kP250);
      // A rod's drip counts inside the flask outline or the neck band, but always within the
      // whole-pixel depth band.
      return standard((shape || centred(n, b, half)) && deep_whole, p, b);
    }
    case kRoundFlask: case kFlatFlask:
      return standard(centred(n, b, 7) && deep, p, b);
    case kGasJar:
      // A drip into a gas jar from anything other than a rod is scored against the whole-pixel top
      // rather than the exact one, not through standard().
      if (!from_rod) return {centred(n, b, 7) && deep_whole, whole_score};
      return standard(in_polygon(p, b, kP107) || (centred(n, b, 7) && deep_whole), p, b);
    case kEvaporatingDish:
      return standard(centred(n, b, b.w / 2) && deep, p, b);
    case kWideBottle: case kNarrowBottle: {
      const double half = rq.kind == kWideBottle ? 7 : 5;
      if (!from_rod) return {centred(n, b, half) && deep_whole, whole_score};
      return standard(in_polygon(p, b, kP201) || (centred(n, b, half) && deep_whole), p, b);
    }
    case kAcidBurette: case kBaseBurette:
      return standard(inside(n, b.cx - 19 * z, b.cx - 7 * z) && inside(w, b.top() - 50 * z, b.top() + 15 * z), p, b);
    case kFunnel: {
      const bool mouth = centred(n, b, 18) && inside(w, b.top() - 50 * z, b.top() + 5 * z);
      if (!from_rod) return standard(mouth, p, b);
      return {in_polygon(p, b, kP209) || mouth, w - (b.top() - 25 * z)};
    }
    case kLongFunnel:
      if (!from_rod) return standard(centred(n, b, 10) && inside(w, b.top() - 50 * z, b.top() + 5 * z), p, b);
      // From a rod, a long funnel takes a wider span (12 instead of 10) reaching 21z below the
      // top.
      return {centred(n, b, 12) && inside(w, b.top() - 50 * z, b.top() + 21 * z), w - (b.top() - 29 * z)};
    case kVolumetricFlask: {
      int right = 0, neck = 0;
      if (rq.size == 50) right = 4, neck = 15;
      else if (rq.size == 100) right = 5, neck = 35;
      else if (rq.size == 250) right = 6, neck = 60;
      else return {};
      // Volumetric flasks catch drips only in the neck: from 10z above the top down to neck × z
      // above the centre, and from 3z left of centre to `right` × z right of it.
      return {inside(n, b.cx - 3 * z, b.cx + right * z) && inside(w, b.top() - 10 * z, b.cy - neck * z),
              w - (b.top() - 20 * z)};
    }
    default:
      return {};
  }
}

// The best of the upright objects by strict improvement over the truncated best.
template <typename Window>
int best_receiver(const Lab& lab, double zoom, int source, Window window) {
  // Only upright objects other than the source are tried. A score of 0 or less never wins, and on
  // a tie the earlier object keeps the place.
  int found = -1;
  double best = 0;
  for (int j = 0; j < lab.rq_count() && j < kMaxObjects; ++j) {
    const RONGQI& rq = lab.allrq[static_cast<std::size_t>(j)];
    if (rq.state != kUpright || j == source) continue;
    const Candidate c = window(j, rq, box_of(lab, j, zoom));
    if (c.accepts && c.score > best) {
      found = j;
      // The kept score is truncated, so a later candidate wins with anything above that whole
      // number. Example: after 12.7 is kept as 12, a later 12.3 still wins.
      best = real_to_int(c.score);
    }
  }
  return found;
}

// Phases run from 0 to 7 and then wrap to 0; any value outside that range also restarts at 0.
int shifted_phase(int k) { return k >= 7 || k < 0 ? 0 : k + 1; }

void set_pen(platform::Canvas& canvas, int colour, int width, platform::PenStyle style) {
  canvas.pen().color = colour;
  canvas.pen().width = width;
  canvas.pen().style = style;
}

void line(platform::Canvas& canvas, int x1, int y1, int x2, int y2) {
  canvas.move_to(x1, y1);
  canvas.line_to(x2, y2);
}

// Each channel is scaled to 80%, so 200 becomes 160.
int dimmed(int c) {
  return platform::rgb(real_to_int(platform::red_of(c) * 0.8), real_to_int(platform::green_of(c) * 0.8),
                       real_to_int(platform::blue_of(c) * 0.8));
}

// A pour that runs down a slanted rod to the surface it stands in.
void draw_rod_stream(DrawContext& dc, platform::Point spout, RONGQI& source, RONGQI& rod, int colour) {
  const double z = dc.zoom;
  const int c = dimmed(colour);
  const RodEnds e = rod_ends(rod, z);
  const double mark = rod[GlassRodSlots::surface_mark];
  const int k = source.rq_int_end;
  // The dotted line ends 1z right of and 2z below the rod's lower end.
  const double dotted_x = rod.x + (rod[GlassRodSlots::lower_end.x] + 1) * z;
  const double dotted_y = rod.y + (rod[GlassRodSlots::lower_end.y] + 2) * z;
  // d is how far the lower end lies below the surface mark, and 0 when the mark is lower than the
  // end. Both lines stop where the rod meets the surface. Example: a mark 10 px above the end
  // lifts both ends by 10 and moves them about 3.6 px left.
  const double d = mark > e.ly ? 0 : e.ly - mark;
  platform::Canvas& canvas = dc.canvas();
  set_pen(canvas, c, 2, platform::PenStyle::solid);
  line(canvas, spout.x, spout.y, real_to_int(e.lx - kTan20 * d), real_to_int(e.ly - d));
  set_pen(canvas, stream_light_colour(c), 1, platform::PenStyle::dot);
  // The dotted line starts shifted by the phase k, so its dots move as the phase steps.
  line(canvas, spout.x + 1 + k / 2, spout.y + 2 + k, real_to_int(dotted_x - kTan20 * d), real_to_int(dotted_y - d));
  // The pen is set back to solid so the next drawing does not inherit the dotted style.
  canvas.pen().style = platform::PenStyle::solid;
}

void pour_pass(DrawContext& dc) {
  Lab& lab = dc.lab;
  for (int i = 0; i < lab.rq_count() && i < kMaxObjects; ++i) {
    // Only objects chosen as pieces are handled, each inside its own piece scope, which lasts for
    // the rest of the loop body.
    if (!dc.res.pieces.chosen(piece_of(PieceFamily::object, i))) continue;
    const PieceScope scope(dc.bench, dc.res.pieces, dc.res.flame().draws(), piece_of(PieceFamily::object, i));
    RONGQI& source = lab.allrq[static_cast<std::size_t>(i)];
    // Only tilted objects and condensers pour.
    if (source.state != kTilted && source.kind != kCondenser) continue;
    const std::optional<platform::Point> spout = spout_point(lab, i, dc.zoom);
    if (!spout) continue;
    const int r = pour_receiver(lab, *spout, dc.zoom);
    if (r < 0) continue;
    RONGQI& receiver = lab.allrq[static_cast<std::size_t>(r)];
    // The contact is recorded before the liquid check, so a rod learns where the spout meets it
    // even when nothing is flowing.
    if (receiver.kind == kGlassRod) {
      receiver[GlassRodSlots::stream_contact.x] = spout->x;  // where the spout touches the rod
      receiver[GlassRodSlots::stream_contact.y] = spout->y;
    }
    if (!(source.liquid_ml > kLiquidFloor)) continue;
    const int colour = rq_solution_color(lab, i, 1, dc.res.flavour);
    // Counting the draw here is what makes step_stream_phases advance this source's phase.
    note_stream(dc.res, i);
    if (receiver.kind == kGlassRod) {
      draw_rod_stream(dc, *spout, source, receiver, colour);
      continue;
    }
    // Any other receiver gets a vertical stream from the spout down to its surface row for a pour.
    draw_stream_figure(dc.canvas(), spout->x, spout->y, stream_surface_row(lab, r, dc.zoom, true), colour,
                       source.rq_int_end);
  }
}

void drip_pass(DrawContext& dc) {
  Lab& lab = dc.lab;
  for (int i = 0; i < lab.rq_count() && i < kMaxObjects; ++i) {
    if (!dc.res.pieces.chosen(piece_of(PieceFamily::object, i))) continue;
    const PieceScope scope(dc.bench, dc.res.pieces, dc.res.flame().draws(), piece_of(PieceFamily::object, i));
    const std::optional<DripOutlet> outlet = drip_outlet(lab, i, dc.zoom);
    if (!outlet) continue;
    const int r = drip_receiver(lab, i, outlet->tip, dc.zoom);
    if (r < 0) continue;
    RONGQI& source = lab.allrq[static_cast<std::size_t>(i)];
    const bool rod = source.kind == kGlassRod;
    // A rod keeps dripping while its draining flag is 1, even with no liquid left, and its stream
    // takes the colour held in burn_effect.
    if (!(source.liquid_ml > kLiquidFloor) && !(rod && source[GlassRodSlots::draining] == 1)) continue;
    const int colour = rod ? source.burn_effect : rq_solution_color(lab, i, 1, dc.res.flavour);
    const int t = stream_surface_row(lab, r, dc.zoom, false);
    // Nothing is drawn or counted when the outlet starts at or below the receiving surface.
    if (outlet->start_row < t) {
      draw_stream_figure(dc.canvas(), outlet->tip.x, outlet->start_row, t, colour, source.rq_int_end);
      note_stream(dc.res, i);
    }
  }
}

}  // namespace

int stream_light_colour(int c) {
  // Each channel becomes one part colour to two parts white: 0 becomes 170 and 255 stays 255.
  auto up = [](int v) { return (v + 510) / 3; };
  return platform::rgb(up(platform::red_of(c)), up(platform::green_of(c)), up(platform::blue_of(c)));
}

// Spouts are offsets from the box's lower-left corner, or from its centre for volumetric flasks
// and condensers. A size or kind not listed has no spout.
std::optional<platform::Point> spout_point(const Lab& lab, int i, double z) {
  if (!valid_rq(lab, i)) return std::nullopt;
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  const Box b = box_of(lab, i, z);
  const double left = b.cx - b.w / 2 * z;
  const double low = b.cy + b.h / 2 * z;
  auto at = [&](double n, double w) { return platform::Point{real_to_int(n), real_to_int(w)}; };
  switch (rq.kind) {
    case kTestTube: case kEvaporatingDish: return at(left, low);
    case kBeaker: case kHardGlassTube: return at(left + z, low - z);
    case kConicalFlask:
      if (rq.size == 100) return at(left + 12 * z, low - 14 * z);
      if (rq.size == 250) return at(left + 16 * z, low - 20 * z);
      return std::nullopt;
    case kRoundFlask: return at(left + 9 * z, low - 15 * z);
    case kFlatFlask: return at(left + 9 * z, low - 14 * z);
    case kGasJar: return at(left + z, low - 8 * z);
    case kWideBottle: case kNarrowBottle: return at(left + 2 * z, low - 7 * z);
    case kMeasuringCylinder: return at(left + 2 * z, low - z);
    case kVolumetricFlask:
      if (rq.size == 50) return at(b.cx - 24 * z, b.cy + 29 * z);
      if (rq.size == 100) return at(b.cx - 39 * z, b.cy + 43 * z);
      if (rq.size == 250) return at(b.cx - 55 * z, b.cy + 63 * z);
      return std::nullopt;
    case kCondenser: return at(b.cx + 90 * z, b.cy + 32 * z);
    default: return std::nullopt;
  }
}

int pour_receiver(const Lab& lab, platform::Point p, double zoom) {
  // A touched rod wins over every vessel, a later one over an earlier one.
  int rod = -1;
  for (int j = 0; j < lab.rq_count() && j < kMaxObjects; ++j) {
    const RONGQI& rq = lab.allrq[static_cast<std::size_t>(j)];
    if (rq.state == kUpright && touches_rod(rq, p, zoom)) rod = j;
  }
  if (rod >= 0) return rod;
  return best_receiver(lab, zoom, -1, [&](int, const RONGQI& rq, const Box& b) { return pour_window(rq, p, b); });
}

std::optional<DripOutlet> drip_outlet(const Lab& lab, int i, double z) {
  if (!valid_rq(lab, i)) return std::nullopt;
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  // Only an upright object whose tap slot is not 1 can drip.
  if (rq.state != kUpright || rq[VesselSlots::tap_closed] == 1) return std::nullopt;
  const Box b = box_of(lab, i, z);
  const int low = real_to_int(b.cy + b.h / 2 * z);
  // tip lies on the box's bottom row. start_row is where the drawn stream begins, which for the
  // funnels is inside the picture: 29z, 77z and 71z above the bottom.
  auto from = [&](int x, double start) { return DripOutlet{{x, low}, real_to_int(start)}; };
  switch (rq.kind) {
    case kDropper: return from(rq.x, low);
    case kAcidBurette: case kBaseBurette: return from(real_to_int(b.cx - 13 * z), low);
    case kFunnel: return from(rq.x, b.cy + (b.h / 2 - 29) * z);
    case kLongFunnel: return from(rq.x, b.cy + (b.h / 2 - 77) * z);
    case kSeparatingFunnel: return from(rq.x, b.cy + (b.h / 2 - 71) * z);
    case kGlassRod: {
      const platform::Point tip{real_to_int(rq.x + rq[GlassRodSlots::lower_end.x] * z),
                                real_to_int(rq.y + rq[GlassRodSlots::lower_end.y] * z)};
      // A rod drips from its lower end, so the stream starts right at the tip.
      return DripOutlet{tip, tip.y};
    }
    default: return std::nullopt;
  }
}

int drip_receiver(const Lab& lab, int source, platform::Point tip, double zoom) {
  // The source is excluded from the candidates, and a rod source gets the wider rod windows.
  const bool from_rod = valid_rq(lab, source) && lab.allrq[static_cast<std::size_t>(source)].kind == kGlassRod;
  return best_receiver(lab, zoom, source,
                       [&](int, const RONGQI& rq, const Box& b) { return drip_window(rq, from_rod, tip, b); });
}

int stream_surface_row(const Lab& lab, int r, double z, bool pour) {
  // An invalid index gives row 0.
  if (!valid_rq(lab, r)) return 0;
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(r)];
  const double cap = rq.capacity;
  const double h = lab.rq_height(r);
  // The level is the liquid's height in unzoomed px above the receiver's bottom, with the volume
  // capped at the capacity. The result is the bottom edge minus level × z.
  const double v = std::min(rq.liquid_ml, cap);
  double level = 0;
  switch (rq.kind) {
    case kTestTube: case kBeaker: case kGasJar: case kEvaporatingDish: case kWideBottle: case kNarrowBottle:
      level = h * ratio_or_zero(v, cap);
      break;
    case kConicalFlask: case kRoundFlask: case kFlatFlask:
      level = flask_fill_height(h, v, cap);
      break;
    case kVolumetricFlask:
      // A volumetric flask receiving a pour, a measuring cylinder receiving a drip, and any kind
      // not listed all keep level 0, which is the bottom edge.
      if (!pour) level = flask_fill_height(h, v, cap);
      break;
    case kAcidBurette: case kBaseBurette:
      level = ratio_or_zero(v, cap) * 221 + 16;
      break;
    case kFunnel:
      // At 50 ml or more this is the cube root of 1, giving a level of 55. With less liquid the
      // level falls toward 30, following the cube root of the remaining share.
      level = cube_root_or_zero(ratio_or_zero(cap - (50 - std::min(v, 50.0)), cap)) * 25 + 30;
      break;
    case kLongFunnel:
      level = v * 0.2 * 2 + 76;
      break;
    case kMeasuringCylinder:
      if (pour) level = (h - 8) * ratio_or_zero(v, cap) + 5;
      break;
    default:
      break;
  }
  return real_to_int(rq.y + h / 2 * z - z * level);
}

void note_stream(RenderResources& res, int i) {
  // Indices outside the per-object table are not counted.
  if (i >= 0 && i < kMaxObjects) ++res.stream_draws[static_cast<std::size_t>(i)];
}

void step_stream_phases(Lab& lab, RenderResources& res, double seconds) {
  for (int i = 0; i < lab.rq_count() && i < kMaxObjects; ++i) {
    const auto u = static_cast<std::size_t>(i);
    int& phase = lab.allrq[u].rq_int_end;
    // Each object's phase advances once per pace pass for every stream drawn for it. Example: two
    // passes with three draws shift it six times, wrapping through shifted_phase.
    const int shifts = res.stream_paces[u].passes(seconds) * res.stream_draws[u];
    for (int n = 0; n < shifts; ++n) phase = shifted_phase(phase);
  }
}

void draw_stream_figure(platform::Canvas& canvas, int x, int y0, int t, int colour, int phase) {
  const int k = phase;
  set_pen(canvas, colour, 2, platform::PenStyle::solid);
  line(canvas, x, y0, x, t);
  set_pen(canvas, stream_light_colour(colour), 1, platform::PenStyle::dot);
  // The two lighter dotted lines start lower by the phase, and the right one by 4 more, so
  // stepping the phase makes the dots appear to run down.
  line(canvas, x - 2, y0 + k, x - 2, t);
  line(canvas, x + 1, y0 + k + 4, x + 1, t);
  canvas.pen().style = platform::PenStyle::solid;
}

void draw_pour_stream(DrawContext& dc) {
  // No streams are drawn while the run state is not running or while something is being dragged.
  // Pours are drawn before drips.
  if (dc.lab.run_state != kRunning || dc.lab.dragging != 0) return;
  pour_pass(dc);
  drip_pass(dc);
}

}  // namespace lab
