/*
 * Draws the connecting tubes and what happens at their ends. Variants 1 to 4 turn the stored
 * points into a path of one or two axis-aligned legs. That path is stroked wide in the tube colour
 * and then narrow in white, so only the walls stay coloured, and sleeves are added over ends
 * joined to another tube. A sloped tube (variant 5) has no path and is drawn as two shaded glass
 * lines joined by plain caps. While the experiment runs, draw_dg_end adds either a liquid stream
 * from the tube's flowing end down to the receiving vessel's surface or a flame at a burning end.
 */
#include "lab/render/tube_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "lab/render/stream_drawing.h"
#include "platform/canvas/picture_helpers.h"

namespace lab {
namespace {

constexpr int kRed = 0x0000FF;
constexpr int kSleeveColour = 150;
// A line whose two ends both lie beyond this coordinate on one axis is not drawn at all.
constexpr float kVisibleLimit = 1200;
constexpr double kPi = 3.14159265358979323846;
// Longer walks than this are cut (only their visible part is walked anyway).
constexpr float kLongestWalk = 4e9f;

// Variant 1 starts with its vertical leg (x1,y1)-(x1,y2), and variant 4 is that single vertical
// leg; variant 2 ends with the vertical leg (x2,y1)-(x2,y2).
bool first_leg_vertical(int variant) { return variant == 1 || variant == 4; }
bool last_leg_vertical(int variant) { return variant == 2 || variant == 4; }

// Either the lab's current selection is this tube, or the tube's own flag marks it selected.
bool tube_selected(const Lab& lab, const DAOGUAN& dg, int i) {
  return (lab.sel_type == kTubeKind && lab.sel_index == i) || dg.selected == 1;
}

// The path must hold at least one point, because its first point is read without a check.
void stroke(platform::Canvas& canvas, const std::vector<platform::Point>& path) {
  canvas.move_to(path[0].x, path[0].y);
  for (std::size_t k = 1; k < path.size(); ++k) canvas.line_to(path[k].x, path[k].y);
}

// ---- Glass line -------------------------------------------------------------

class GlassShade {
 public:
  // Builds a 256-step ramp from the colour to a lighter one: each channel gains 100, but a channel
  // above 154 goes straight to 255. For a channel of 50 the light end is 150, and entry 128 gives
  // 50 + 128*100/255, about 100.
  explicit GlassShade(int colour) {
    const int base[3] = {platform::red_of(colour), platform::green_of(colour), platform::blue_of(colour)};
    int light[3];
    for (int n = 0; n < 3; ++n) light[n] = base[n] > 154 ? 255 : base[n] + 100;
    for (int k = 0; k < 256; ++k) {
      int c[3];
      for (int n = 0; n < 3; ++n) c[n] = real_to_int(k * (light[n] - base[n]) / 255.0 + base[n]);
      ramp_[static_cast<std::size_t>(k)] = {c[0], c[1], c[2]};
    }
  }

  // Ramp entry `entry` mixed with white by weight v (0.9 above 1).
  int mixed(int entry, double v) const {
    if (v > 1) v = 0.9;
    const auto& e = ramp_[static_cast<std::size_t>(std::clamp(entry, 0, 255))];
    // Weight v keeps that much of the ramp colour and fills the rest with white; weights above 1
    // are cut to 0.9.
    auto ch = [&](int c) { return real_to_int((1 - v) * 255 + v * c); };
    return platform::rgb(ch(e[0]), ch(e[1]), ch(e[2]));
  }
  // Coverage w runs from 0 to 1. Full coverage picks entry 0, the base colour, at weight 1.1,
  // which mixed cuts to 0.9. No coverage picks the light end at weight 0.1, which is nearly white.
  int covered(double w) const { return mixed(real_to_int(255 - 255 * w), w + 0.1); }

 private:
  std::array<std::array<int, 3>, 256> ramp_{};
};

void plain_line(platform::Bitmap& target, float x1, float y1, float x2, float y2, int colour) {
  platform::Canvas& canvas = target.canvas();
  // The pen colour is put back afterwards, so callers keep their own pen.
  const int kept = canvas.pen().color;
  canvas.pen().color = colour;
  canvas.move_to(real_to_int(x1), real_to_int(y1));
  canvas.line_to(real_to_int(x2), real_to_int(y2));
  canvas.pen().color = kept;
}

// The steps k (1.. last) of a line walk whose running coordinate
// start + k * dir stays near the target (-2 .. size + 1).
std::pair<long long, long long> visible_steps(float start, int dir, long long last, int size) {
  // Example: rising steps from start -10 on a target 100 wide give first = 8 (coordinate -2) and
  // last at most 111 (coordinate 101). Steps outside that range are skipped rather than walked.
  long long first = 1;
  if (dir > 0) {
    first = std::max(first, static_cast<long long>(std::floor(-2.0 - start)));
    last = std::min(last, static_cast<long long>(std::ceil(size + 1.0 - start)));
  } else {
    first = std::max(first, static_cast<long long>(std::floor(start - size - 1.0)));
    last = std::min(last, static_cast<long long>(std::ceil(start + 2.0)));
  }
  return {first, last};
}

}  // namespace

// ---- Segments ------------------------------------------------------------------

std::vector<platform::Point> tube_path(const DAOGUAN& dg) {
  switch (dg.variant) {
    case 1: return {{dg.x1, dg.y1}, {dg.x1, dg.y2}, {dg.x2, dg.y2}};
    case 2: return {{dg.x1, dg.y1}, {dg.x2, dg.y1}, {dg.x2, dg.y2}};
    case 3: return {{dg.x1, dg.y1}, {dg.x2, dg.y1}};
    case 4: return {{dg.x1, dg.y1}, {dg.x1, dg.y2}};
    default: return {};
  }
}

std::optional<Sleeve> tube_sleeve(const DAOGUAN& dg, int end, double zoom) {
  const int kind = end == 1 ? dg.end1_kind : dg.end2_kind;
  if (kind != kTubeKind && kind != kTubeEnd2Kind) return std::nullopt;
  const std::vector<platform::Point> path = tube_path(dg);
  // A sleeve needs a first or last segment longer than its 5*zoom reach, and it lies along that
  // segment starting at the end point.
  if (path.size() < 2) return std::nullopt;
  const platform::Point e = end == 1 ? path.front() : path.back();
  const platform::Point o = end == 1 ? path[1] : path[path.size() - 2];
  const double length = std::hypot(static_cast<double>(o.x) - e.x, static_cast<double>(o.y) - e.y);
  const double reach = 5 * zoom;
  if (!(length > reach)) return std::nullopt;
  const double dx = (o.x - e.x) / length;
  const double dy = (o.y - e.y) / length;
  // A vertical segment's second sleeve starts at its stored second point.
  const platform::Point from = dg.variant == 4 && end == 2 ? platform::Point{dg.x2, dg.y2} : e;
  return Sleeve{from, {real_to_int(from.x + dx * reach), real_to_int(from.y + dy * reach)}};
}

void draw_glass_line(platform::Bitmap& target, float x1, float y1, float x2, float y2, int colour) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  // This check drops lines that lie wholly left of or above the target.
  if (!(x1 >= 0 || x2 >= 0) || !(y1 >= 0 || y2 >= 0)) return;
  if ((x1 > kVisibleLimit && x2 > kVisibleLimit) || (y1 > kVisibleLimit && y2 > kVisibleLimit)) return;
  // A line within half a pixel of horizontal or vertical gets no shading and is drawn as a plain
  // pen line.
  if (std::fabs(x1 - x2) < 0.5f || std::fabs(y1 - y2) < 0.5f) {
    plain_line(target, x1, y1, x2, y2, colour);
    return;
  }
  const GlassShade shade(colour);
  // At each end point, the four pixels around it share the coverage according to the fractional
  // parts fx and fy.
  for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
    const float fx = x - std::trunc(x);
    const float fy = y - std::trunc(y);
    target.set_pixel(real_to_int(x), real_to_int(y + 0.5f), shade.covered(fx * fy));
    target.set_pixel(real_to_int(x), real_to_int(y), shade.covered(fx * (1 - fy)));
    target.set_pixel(real_to_int(x + 0.5f), real_to_int(y + 0.5f), shade.covered((1 - fx) * (1 - fy)));
    target.set_pixel(real_to_int(x + 0.5f), real_to_int(y), shade.covered((1 - fx) * fy));
  }
  const float ax = std::fabs(x2 - x1);
  const float ay = std::fabs(y2 - y1);
  // The walk runs along the longer axis, one pixel per step, and splits each step between two
  // neighbouring pixels on the other axis. The fractional part f decides how much of the colour
  // each of the two pixels gets.
  if (ay <= ax) {
    const int dir = x2 > x1 ? 1 : -1;
    // The walk stops short of the far end point, whose pixels were already set above.
    const long long n = static_cast<long long>(std::min(std::ceil(ax), kLongestWalk)) - 1;  // k < |x2 - x1|
    auto [first, last] = visible_steps(x1, dir, n, target.width());
    for (long long k = first; k <= last && k < ax; ++k) {
      const float X = x1 + static_cast<float>(k * dir);
      const float Y = y1 + static_cast<float>(k) * (y2 - y1) / ax;
      const float f = Y - std::trunc(Y);
      target.set_pixel(real_to_int(X), real_to_int(Y + 1), shade.mixed(real_to_int(255 - 255 * f), f + 0.1));
      target.set_pixel(real_to_int(X), real_to_int(Y), shade.mixed(real_to_int(255 * f), (1 - f) + 0.1));
    }
  } else {
    const int dir = y2 > y1 ? 1 : -1;
    // For mostly vertical lines the walk goes up to and including floor(ay).
    const long long n = static_cast<long long>(std::min(std::floor(ay), kLongestWalk));  // k <= |y2 - y1|
    auto [first, last] = visible_steps(y1, dir, n, target.height());
    for (long long k = first; k <= last; ++k) {
      const float Y = y1 + static_cast<float>(k * dir);
      const float X = x1 + static_cast<float>(k) * (x2 - x1) / ay;
      const float f = X - std::trunc(X);
      target.set_pixel(real_to_int(X), real_to_int(Y), shade.mixed(real_to_int(255 - 255 * f), f + 0.1));
      target.set_pixel(real_to_int(X - 1), real_to_int(Y), shade.mixed(real_to_int(255 * f), (1 - f) + 0.1));
    }
  }
}

// The tube is t pixels thick; a thickness of 1 or less is a single shaded line.
void draw_glass_tube(platform::Bitmap& target, int t, float x1, float y1, float x2, float y2, int colour) {
  if (t <= 1) {
    draw_glass_line(target, x1, y1, x2, y2, colour);
    return;
  }
  // An exactly horizontal or vertical tube is drawn as two plain walls t apart, closed by two
  // plain caps.
  if (y1 == y2) {
    plain_line(target, x1, y1, x2, y2, colour);
    plain_line(target, x1, y1 + t, x2, y2 + t, colour);
    plain_line(target, x1, y1, x1, y1 + t, colour);
    plain_line(target, x2, y2, x2, y2 + t, colour);
    return;
  }
  if (x1 == x2) {
    plain_line(target, x1, y1, x2, y2, colour);
    plain_line(target, x1 + t, y1, x2 + t, y2, colour);
    plain_line(target, x1, y1, x1 + t, y1, colour);
    plain_line(target, x2, y2, x2 + t, y2, colour);
    return;
  }
  // a is the angle from the vertical, atan(|dx|/|dy|), so (c, s) is a perpendicular offset of
  // length t. For dx 30 and dy 40, a is about 36.9 degrees, and t = 3 gives c = 2.4 and s = 1.8.
  const double a = std::atan(1.0 / (std::fabs(y1 - y2) / std::fabs(x1 - x2)));
  const float c = static_cast<float>(t * std::cos(a));
  const float s = static_cast<float>(t * std::sin(a));
  // The second wall lies above and left of the first, except that a tube
  // rising to the left has it below and one falling to the right has it to
  // the right (the half pixel rounds those outward).
  const bool rises = y2 < y1, goes_right = x2 > x1;
  auto wall_point = [&](float x, float y) -> std::pair<float, float> {
    if (rises && !goes_right) return {x - c, y + s + 0.5f};
    if (!rises && goes_right) return {x + c + 0.5f, y - s};
    return {x - c, y - s};
  };
  const auto [p1x, p1y] = wall_point(x1, y1);
  const auto [p2x, p2y] = wall_point(x2, y2);
  draw_glass_line(target, x1, y1, x2, y2, colour);
  draw_glass_line(target, p1x, p1y, p2x, p2y, colour);
  plain_line(target, x1, y1, p1x, p1y, colour);
  plain_line(target, p2x, p2y, x2, y2, colour);
}

// The result is 0 when the end lies straight above the other point and -90 when it lies straight
// to its right. These match the upright and rightward cases of the axis-aligned legs.
double sloped_flame_degrees(int ex, int ey, int ox, int oy) {
  return std::atan2(static_cast<double>(oy) - ey, static_cast<double>(ex) - ox) * 180 / kPi - 90;
}

std::optional<TubeFlame> tube_flame_corner(int variant, int end, int ex, int ey, int ox, int oy, int w, int h) {
  if (variant >= 1 && variant <= 4) {
    const bool vertical = end == 1 ? first_leg_vertical(variant) : last_leg_vertical(variant);
    if (vertical) {
      // The bulb end lies above the rest of the leg, so the flame stands unturned with its top 20
      // pixels higher. An end below the rest gets the flame turned 180 degrees.
      if (ey < oy) return TubeFlame{0, false, {ex - 2, ey - 20}};
      if (ey > oy) return TubeFlame{180, true, {ex - 3, ey}};
      return std::nullopt;
    }
    // A horizontal leg ending on the left turns the flame 90 degrees and places it 20 pixels to
    // the left.
    if (ex < ox) return TubeFlame{90, true, {ex - 20, ey - 3}};
    if (ex > ox) return TubeFlame{-90, true, {ex, ey - 1}};
    return std::nullopt;
  }
  if (variant != 5) return std::nullopt;
  const double a = sloped_flame_degrees(ex, ey, ox, oy);
  // For a sloped tube the corner depends on which quadrant the end lies in, relative to the other
  // point. It also uses the picture size w and h, so it must be the size after turning. Coinciding
  // points give no flame.
  if (ex >= ox && ey < oy) return TubeFlame{a, true, {ex, ey - h}};
  if (ex < ox && ey < oy) return TubeFlame{a, true, {ex - w + 1, ey - h - 1}};
  if (ex < ox && ey >= oy) return TubeFlame{a, true, {ex - w, ey - 1}};
  if ((ex > ox && ey >= oy) || (ex == ox && ey > oy)) return TubeFlame{a, true, {ex, ey}};
  return std::nullopt;
}

namespace {

void draw_outflow_stream(DrawContext& dc, const DAOGUAN& dg) {
  if (dg.flow_end != 1 && dg.flow_end != 2) return;
  const std::string& name = dg.flow_end == 1 ? dg.end1_name : dg.end2_name;
  const int x = dg.flow_end == 1 ? dg.x1 : dg.x2;
  const int y = dg.flow_end == 1 ? dg.y1 : dg.y2;
  const int r = dc.lab.find_rq(name);
  if (r < 0) return;
  RONGQI& receiver = dc.lab.allrq[static_cast<std::size_t>(r)];
  if (receiver.state != kUpright) return;
  // The surface row is the vessel's bottom (centre plus half height, zoomed) raised by the liquid
  // height.
  const double surface = dc.lab.rq_height(r) * 0.5 * dc.zoom + receiver.y - receiver.liquid_height * dc.zoom;
  // A stream is drawn only when the tube end lies above the liquid surface.
  if (!(y < surface)) return;
  draw_stream_figure(dc.canvas(), x, y, real_to_int(surface), dg[TubeSlots::flow_look], receiver.rq_int_end);
  // Noting the receiver lets step_stream_phases advance the phase read above, which makes the dots
  // move between redraws.
  note_stream(dc.res, r);
}

void draw_burning_end(DrawContext& dc, const DAOGUAN& dg) {
  // The tube burns only after more than 0.001 of gas has passed, and only while the flame-end slot
  // matches the flowing end.
  if (!(dg.gas_passed > 0.001) || dg[TubeSlots::flame_end] != dg.flow_end) return;
  if (dg.flow_end != 1 && dg.flow_end != 2) return;
  const bool at_one = dg.flow_end == 1;
  const int ex = at_one ? dg.x1 : dg.x2, ey = at_one ? dg.y1 : dg.y2;
  const int ox = at_one ? dg.x2 : dg.x1, oy = at_one ? dg.y2 : dg.y1;
  platform::Bitmap flame(6, 20);
  platform::draw_flame(0, 0, 6, 20, 0xFFD1A3, 0xFFC88E, 0xF5BE7D, platform::kWhite, flame.canvas(), 0.5, 1,
                       dc.res.flame());
  // The turned picture's size decides the corner of sloped flames.
  const std::optional<TubeFlame> first = tube_flame_corner(dg.variant, dg.flow_end, ex, ey, ox, oy, 6, 20);
  if (!first) return;
  platform::Bitmap turned;
  const platform::Bitmap* shown = &flame;
  if (first->turned) {
    platform::rotate_bitmap(flame, turned, first->degrees);
    shown = &turned;
  }
  const std::optional<TubeFlame> place =
      tube_flame_corner(dg.variant, dg.flow_end, ex, ey, ox, oy, shown->width(), shown->height());
  if (!place) return;
  dc.canvas().bit_blt(place->corner.x, place->corner.y, shown->width(), shown->height(), *shown, 0, 0,
                      platform::SRCCOPY);
}

}  // namespace

void draw_dg_end(DrawContext& dc, int i) {
  if (i < 0 || i >= dc.lab.dg_count()) return;
  DAOGUAN& dg = dc.lab.alldg[static_cast<std::size_t>(i)];
  if (dg.flow_kind == 1) {
    draw_outflow_stream(dc, dg);
    return;
  }
  // Outside the stream and flame cases the flame-end slot is reset to 0, so no flame shows until
  // that slot is set to the flowing end again. A stream tube keeps its slot as it is.
  if (dg.flow_kind != 3 || dg[TubeSlots::flow_look] != 1) {
    dg[TubeSlots::flame_end] = 0;
    return;
  }
  draw_burning_end(dc, dg);
}

void draw_dg(DrawContext& dc) {
  platform::Canvas& canvas = dc.canvas();
  for (int i = 0; i < dc.lab.dg_count() && i < kMaxTubes; ++i) {
    // Tubes left out by the drag filter, or whose piece is not chosen, are skipped before any
    // drawing.
    if (!passes_tube_drag_filter(dc.lab, i)) continue;
    const int piece = piece_of(PieceFamily::tube, i);
    if (!dc.res.pieces.chosen(piece)) continue;
    // The scope is given the flame draw count before the tube is drawn and again after it, through
    // scope.end.
    PieceScope scope(dc.bench, dc.res.pieces, dc.res.flame().draws(), piece);
    const DAOGUAN& dg = dc.lab.alldg[static_cast<std::size_t>(i)];
    const int colour = tube_selected(dc.lab, dg, i) ? kRed : platform::kBlack;
    const std::vector<platform::Point> path = tube_path(dg);
    if (!path.empty()) {
      canvas.pen().color = colour;
      // The wide coloured stroke is overdrawn by a narrow white one, so the tube shows as two
      // walls with a light bore.
      canvas.pen().width = round_to_int(3 * dc.zoom);
      stroke(canvas, path);
      canvas.pen().color = platform::kWhite;
      canvas.pen().width = round_to_int(dc.zoom);
      stroke(canvas, path);
      for (int end = 1; end <= 2; ++end) {
        if (const std::optional<Sleeve> sleeve = tube_sleeve(dg, end, dc.zoom)) {
          canvas.pen().color = kSleeveColour;
          canvas.pen().width = round_to_int(5 * dc.zoom);
          canvas.move_to(sleeve->from.x, sleeve->from.y);
          canvas.line_to(sleeve->to.x, sleeve->to.y);
        }
      }
    } else if (dg.variant == 5) {
      canvas.pen().width = 1;
      // A sloped tube is drawn three pixels thick straight onto the bench bitmap with the shaded
      // glass lines.
      draw_glass_tube(dc.bench, 3, static_cast<float>(dg.x1), static_cast<float>(dg.y1), static_cast<float>(dg.x2),
                      static_cast<float>(dg.y2), colour);
    }
    if (dc.lab.run_state == kRunning) draw_dg_end(dc, i);
    scope.end(dc.res.flame().draws());
  }
  // The pen width is left at 1 for whatever draws after the tubes.
  canvas.pen().width = 1;
}

}  // namespace lab
