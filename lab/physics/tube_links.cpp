#include "lab/physics/tube_links.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "lab/physics/attached_moves.h"
#include "lab/physics/bench_geometry.h"
#include "lab/physics/tube_end.h"

namespace lab {
namespace {

// The kinds of port a tube end can enter.
enum class PortKind {
  kTopMouth,     // an upright vessel entered from above
  kBottomMouth,  // an inverted vessel entered from below
  kSideRight,    // a side nozzle facing right
  kSideLeft,     // a side nozzle facing left
  kMouth45,      // the mouth of a test tube held at 45 degrees (upper right)
  kTubeEnds,     // both open ends of a horizontal hard-glass tube
  kValve,        // the nozzle of a Kipp valve: side port facing right, ends snap in
};

// An open interval relative to the object's centre, in unzoomed pixels.
struct Span {
  double lo = 0;
  double hi = 0;
  bool holds(double v, double centre, double z) const { return centre + lo * z < v && v < centre + hi * z; }
};

struct Port {
  PortKind kind;
  Span window{};                 // mouths: where the entering end's x must lie
  Span second_window{};          // a second mouth (U drying tube); empty when lo == hi
  Span box_x{}, box_y{};         // side ports: where the entering end must lie
  double bound = 0;              // side ports: the other end's x lies beyond centre + bound
  double axis_deg = 0;           // side ports: slanted segments enter along this axis; 0: they don't
  bool other_y_in_box = false;   // side ports: a horizontal segment's other end stays level with the box
  Span box_x_end2{};             // side ports: box x for a slanted segment entering with end 2 (when set)
};

struct PortEntry {
  int kind;
  int state;  // -1: any
  int size;   // -1: any
  Port port;
};

Port top(double lo, double hi) { return Port{PortKind::kTopMouth, {lo, hi}}; }
Port bottom(double lo, double hi) { return Port{PortKind::kBottomMouth, {lo, hi}}; }

// The ports of the apparatus kinds. Kinds not listed have none; a row with a
// state applies only in that state, so tilted vessels have no mouth.
const std::vector<PortEntry>& port_table() {
  static const std::vector<PortEntry> table = [] {
    const Port flask100 = top(-5, 5);
    const Port flask250 = top(-7, 7);
    Port drying = top(-22, -11);
    drying.second_window = {11, 22};
    Port side97{PortKind::kSideRight};
    side97.box_x = {-45, 40};
    side97.box_y = {-6, 6};
    side97.bound = 43;
    side97.axis_deg = 4;
    side97.other_y_in_box = true;
    Port condenser{PortKind::kSideLeft};
    condenser.box_x = {-90, -76};
    condenser.box_y = {-22, -16};
    condenser.bound = -92;
    condenser.axis_deg = 13;
    condenser.box_x_end2 = {-90, -78};
    Port valve{PortKind::kValve};
    valve.box_x = {5, 10};
    valve.box_y = {-1, 4};
    valve.bound = 10;
    return std::vector<PortEntry>{
        {kTestTube, kUpright, 0, top(-5, 5)},
        {kTestTube, kUpright, 45, Port{PortKind::kMouth45}},
        {kTestTube, kUpright, 97, side97},
        {kTestTube, kInverted, -1, bottom(-5, 5)},
        {kBeaker, kUpright, 100, top(-14, 18)},
        {kBeaker, kUpright, 200, top(-19, 25)},
        {kBeaker, kUpright, 500, top(-30, 35)},
        {kBeaker, kInverted, 100, bottom(-18, 14)},
        {kBeaker, kInverted, 200, bottom(-25, 19)},
        {kBeaker, kInverted, 500, bottom(-35, 30)},
        {kConicalFlask, -1, 100, flask100},
        {kConicalFlask, -1, 250, flask250},
        {kRoundFlask, kUpright, -1, top(-6, 6)},
        {kFlatFlask, kUpright, -1, top(-6, 6)},
        {kRoundFlask, kInverted, -1, bottom(-6, 6)},
        {kFlatFlask, kInverted, -1, bottom(-6, 6)},
        {kHardGlassTube, -1, -1, Port{PortKind::kTubeEnds}},
        {kGasJar, kUpright, -1, top(-8, 8)},
        {kGasJar, kInverted, -1, bottom(-8, 8)},
        {kDryingTube, -1, -1, drying},
        {kCondenser, -1, -1, condenser},
        {kKippValve, -1, -1, valve},
    };
  }();
  return table;
}

const Port* port_of(const RONGQI& rq) {
  for (const PortEntry& e : port_table()) {
    if (e.kind == rq.kind && (e.state < 0 || e.state == rq.state) && (e.size < 0 || e.size == rq.size)) {
      return &e.port;
    }
  }
  return nullptr;
}

// One segment tested against one object's port.
class PortTest {
 public:
  PortTest(DAOGUAN& t, const RONGQI& rq, const Extent& e, const Port& port)
      : t_(t), rq_(rq), e_(e), port_(port), z_(e.z) {}

  // True when an end was fitted into a Kipp valve.
  bool run() {
    switch (port_.kind) {
      case PortKind::kTopMouth:
      case PortKind::kBottomMouth:
        mouth();
        return false;
      case PortKind::kSideRight:
      case PortKind::kSideLeft:
      case PortKind::kValve:
        return side();
      case PortKind::kMouth45:
        mouth45();
        return false;
      case PortKind::kTubeEnds:
        tube_ends();
        return false;
    }
    return false;
  }

 private:
  void bind(int end) {
    const TubeEnd e = tube_end(t_, end);
    e.kind = rq_.kind;
    e.name = rq_.name;
  }

  bool in_window(double x) const {
    const Span& two = port_.second_window;
    return port_.window.holds(x, e_.x, z_) || (two.lo != two.hi && two.holds(x, e_.x, z_));
  }

  // An end enters when it lies inside the picture and the other end lies
  // beyond the mouth (above a top mouth, below a bottom mouth).
  void mouth() {
    const bool from_above = port_.kind == PortKind::kTopMouth;
    const double top = e_.top();
    const double bottom = e_.bottom();
    const auto inside = [&](double y) { return top < y && y < bottom; };
    const auto beyond = [&](double y) { return from_above ? y < top : y > bottom; };
    switch (t_.variant) {
      case 1:
        if (in_window(t_.x1) && inside(t_.y1) && beyond(t_.y2)) bind(1);
        break;
      case 2:
        if (in_window(t_.x2) && inside(t_.y2) && beyond(t_.y1)) bind(2);
        break;
      case 4:
      case 5:
        if (!in_window(t_.x1) || (t_.variant == 5 && !in_window(t_.x2))) break;
        if (inside(t_.y1) && beyond(t_.y2)) bind(1);
        if (inside(t_.y2) && beyond(t_.y1)) bind(2);
        break;
      default:
        break;
    }
  }

  bool in_box(const Span& box_x, double x, double y) const {
    return box_x.holds(x, e_.x, z_) && port_.box_y.holds(y, e_.y, z_);
  }
  bool beyond_bound(double x) const {
    const double bound = e_.x + port_.bound * z_;
    return port_.kind == PortKind::kSideLeft ? x < bound : x > bound;
  }
  // The other end of a slanted segment lies near the port's axis. The
  // offset is already a canvas distance and is scaled by the zoom once more.
  bool on_axis(double xo, double yo) const {
    const double slope = std::tan(port_.axis_deg * std::numbers::pi / 180.0);
    return std::fabs(yo - (e_.y + (xo - e_.x) * z_ * slope)) < 12 * z_;
  }

  // An end enters a side port when it lies in the port's box and the other
  // end lies beyond the bound. Returns true when a Kipp valve was fitted.
  bool side() {
    const bool valve = port_.kind == PortKind::kValve;
    bool fitted = false;
    const auto try_end = [&](int end, const Span& box_x, bool (PortTest::*extra)(double, double) const) {
      const TubeEnd e = tube_end(t_, end);
      const TubeEnd o = tube_end(t_, other_end(end));
      if (!in_box(box_x, e.x, e.y) || !beyond_bound(o.x)) return;
      if (extra != nullptr && !(this->*extra)(o.x, o.y)) return;
      bind(end);
      if (valve) {
        // The end snaps into the nozzle (canvas pixels, whatever the zoom).
        e.x = add_clamped(rq_.x, 8);
        e.y = add_clamped(rq_.y, 2);
        if (t_.variant == 3) o.y = e.y;
        fitted = true;
      }
    };
    switch (t_.variant) {
      case 1:
        try_end(2, port_.box_x, nullptr);
        break;
      case 2:
        try_end(1, port_.box_x, nullptr);
        break;
      case 3: {
        const auto level = port_.other_y_in_box ? &PortTest::level_with_box : nullptr;
        // The valve tests end 2 first; end 1 then sees the snapped points.
        for (int end : valve ? std::array<int, 2>{2, 1} : std::array<int, 2>{1, 2}) {
          try_end(end, port_.box_x, level);
        }
        break;
      }
      case 5:
        if (valve || port_.axis_deg == 0) break;
        for (int end : {1, 2}) {
          const bool own_box = end == 2 && port_.box_x_end2.lo != port_.box_x_end2.hi;
          try_end(end, own_box ? port_.box_x_end2 : port_.box_x, &PortTest::on_axis);
        }
        break;
      default:
        break;
    }
    return fitted;
  }

  bool level_with_box(double /*xo*/, double yo) const { return port_.box_y.holds(yo, e_.y, z_); }

  // The mouth of a 45-degree test tube, for straight segments only.
  void mouth45() {
    if (t_.variant != 5) return;
    const auto enters = [&](double xa, double ya, double xb, double yb) {
      const double cx = e_.x, cy = e_.y, z = z_;
      return cx - 30 * z < xa && xa < cx + 29 * z && xb > cx + 32 * z &&
             std::fabs(ya - (cy - (xa - cx) * z)) < 8 * z && std::fabs(yb - (cy - (xb - cx) * z)) < 10 * z;
    };
    if (enters(t_.x1, t_.y1, t_.x2, t_.y2)) bind(1);
    if (enters(t_.x2, t_.y2, t_.x1, t_.y1)) bind(2);
  }

  // The open ends of a hard-glass tube.
  void tube_ends() {
    const double half = e_.w * z_ / 2;
    const auto in_band = [&](double y) { return std::fabs(y - e_.y) < 7 * z_; };
    const auto on_tube = [&](double x) { return e_.x - half < x && x < e_.x + half; };
    const auto outside = [&](double x) { return x < e_.x - half || x > e_.x + half; };
    switch (t_.variant) {
      case 1:
        if (in_band(t_.y2) && on_tube(t_.x2) && outside(t_.x1)) bind(2);
        break;
      case 2:
        if (in_band(t_.y1) && on_tube(t_.x1) && outside(t_.x2)) bind(1);
        break;
      case 3:
      case 5:
        if (!in_band(t_.y1) || !in_band(t_.y2)) break;
        if (on_tube(t_.x1) && outside(t_.x2)) bind(1);
        if (on_tube(t_.x2) && outside(t_.x1)) bind(2);
        break;
      default:
        break;
    }
  }

  DAOGUAN& t_;
  const RONGQI& rq_;
  const Extent& e_;
  const Port& port_;
  double z_;
};

void clear_ends(Lab& lab) {
  for (DAOGUAN& t : lab.alldg) {
    t.end1_kind = t.end1_mark = t.end2_kind = t.end2_mark = 0;
    t.end1_name.clear();
    t.end2_name.clear();
  }
}

void bind_ports(Lab& lab) {
  // Ports and extents do not change during the pass: look them up once.
  struct Candidate {
    int index;
    const Port* port;
    Extent extent;
    bool valve_fitted = false;
  };
  std::vector<Candidate> candidates;
  for (int j = 0; j < lab.rq_count(); ++j) {
    if (const Port* port = port_of(lab.allrq[j])) candidates.push_back({j, port, extent_of(lab, j)});
  }
  for (DAOGUAN& t : lab.alldg) {
    for (Candidate& c : candidates) {
      if (PortTest(t, lab.allrq[c.index], c.extent, *c.port).run()) c.valve_fitted = true;
    }
  }
  for (const Candidate& c : candidates) {
    if (lab.allrq[c.index].kind == kKippValve) lab.allrq[c.index][KippSlots::tube_fitted] = c.valve_fitted ? 1 : 0;
  }
}

// Free ends that meet are joined: each end records the partner's name and
// which of the partner's ends it touches (1001 end 1, 1002 end 2). Where
// three or more ends meet, the earlier segment names the last partner. An end
// joins at most one end of each partner: a segment just started has both
// ends on one point, and joining both would later drag the other segment
// onto its far end.
void join_free_ends(Lab& lab) {
  const double reach = 5 * lab.zoom;
  const auto meet = [&](const TubeEnd& a, const TubeEnd& b) {
    return static_cast<double>(distance(a.x, b.x)) < reach && static_cast<double>(distance(a.y, b.y)) < reach;
  };
  for (int i = 0; i < lab.dg_count(); ++i) {
    for (int e : {1, 2}) {
      if (tube_end(lab.alldg[i], e).kind != 0) continue;
      for (int j = 0; j < lab.dg_count(); ++j) {
        if (j == i) continue;
        for (int f : {1, 2}) {
          DAOGUAN& a = lab.alldg[i];
          DAOGUAN& b = lab.alldg[j];
          const TubeEnd ea = tube_end(a, e);
          const TubeEnd eb = tube_end(b, f);
          if (eb.kind != 0 || !meet(ea, eb)) continue;
          ea.kind = f == 1 ? kTubeKind : kTubeEnd2Kind;
          ea.name = b.name;
          eb.kind = e == 1 ? kTubeKind : kTubeEnd2Kind;
          eb.name = a.name;
          move_dg_with_dg(lab, b.name);
          break;
        }
      }
    }
  }
}

}  // namespace

void set_dg_link(Lab& lab) {
  clear_ends(lab);
  bind_ports(lab);
  join_free_ends(lab);
}

std::string find_dg_chain_end(Lab& lab, ChainWalk& walk, int i, int end, std::string_view name) {
  std::string joined_name(name);
  while (i >= 0 && i < lab.dg_count()) {
    DAOGUAN& t = lab.alldg[i];
    t[TubeSlots::visited] = 1;
    walk.last_index = i;
    const TubeEnd e = tube_end(t, end);
    if (in_object_port(e.kind)) {
      walk.last_name = t.name;
      walk.last_end = end;
      return e.name;
    }
    const int j = joined_to_tube(e.kind) ? lab.find_dg(joined_name) : -1;
    if (j < 0) {  // a free end, or a partner that no longer exists
      walk.last_name = t.name;
      walk.last_end = end;
      return std::string(kChainOpen);
    }
    if (lab.alldg[j][TubeSlots::visited] == 1) return std::string(kChainSealed);
    // Joined to the partner's end 1: the walk leaves through its end 2.
    end = e.kind == kTubeKind ? 2 : 1;
    i = j;
    joined_name = tube_end(lab.alldg[j], end).name;
  }
  return std::string(kChainOpen);
}

}  // namespace lab
