#include "lab/physics/gas_paths.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "lab/engine/amounts.h"
#include "lab/engine/combustion_spoon.h"
#include "lab/engine/engine_messages.h"
#include "lab/engine/inert_gas.h"
#include "lab/engine/liquid_colour.h"
#include "lab/engine/substances.h"
#include "lab/engine/transfers.h"
#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "lab/physics/support_solver.h"
#include "lab/physics/tube_end.h"
#include "lab/physics/tube_links.h"

namespace lab {
namespace {

constexpr double kMaxGasMove = 20.0;      // ml per path and step
constexpr double kMaxLiquidMove = 0.1;    // ml per path and step
constexpr double kGasThreshold = 0.02;    // pressure difference that moves gas
constexpr double kLiquidThreshold = 0.1;  // pressure difference that moves liquid

bool liquid_phase(int state) { return state == kLiquid || state == kDissolved || state == kIon || state == kIndicator; }

// The substance of object b that receives `entry`: found by full name or
// appended; reaching 100 substances stops the run. -1 when b is full.
int receiving_substance(Lab& lab, int b, const YpRef& entry) {
  const int before = lab.allrq[static_cast<std::size_t>(b)].yp_count;
  const int k = find_or_append_substance(lab, b, entry);
  const int after = lab.allrq[static_cast<std::size_t>(b)].yp_count;
  if (k >= 0 && after > before && after >= kMaxSubstances) halt_run(lab, msg::kVesselFull);
  return k;
}

// Free volume and gas volume of an object as the totals left them.
double free_ml(const RONGQI& rq) { return rq[VesselSlots::free_ml]; }
double gas_ml(const RONGQI& rq) { return rq.gas_ml; }

// A computed move: nothing unless a positive number, then at most `cap`
// and at most what the giver holds.
double bounded_move(double x, double cap, double held) {
  if (!(x >= 1e-20) || !(held >= 1e-20)) return 0.0;
  return std::min({x, cap, held});
}

// Liquid surface of object a on the canvas, where tube ends are: the
// picture's half height (H div 2) less the liquid column, both unzoomed
// picture pixels, scaled by the zoom and measured from the object's centre.
double liquid_surface(const Lab& lab, int a) {
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(a)];
  const int half_h = lab.rq_height(a) / 2;
  return rq.y + (half_h - rq.liquid_height) * lab.zoom;
}

// The surface of the object named `name` lies above the point's y.
bool surface_above(const Lab& lab, const std::string& name, int y) {
  const int a = lab.find_rq(name);
  return a >= 0 && liquid_surface(lab, a) < y;
}

bool is_open(const RONGQI& rq) {
  if (rq.kind == kKippBody) return !(rq[KippSlots::funnel_seated] != 0 && rq[KippSlots::valve_seated] != 0);
  return rq[VesselSlots::stopper] == 0;
}

// Gas lost through the mouth by molar mass, or liquid pushed out of an
// inverted vessel that collects gas over another vessel's liquid.
void escape_by_state(Lab& lab, int i, double n, double mean_molar_mass, double free) {
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  const int count = substance_count(rq);
  const bool collects = (rq.kind == kGasJar || rq.kind == kTestTube || rq.kind == kBeaker) && rq.state == kInverted &&
                        find_rq_dipped_into(lab, i) >= 0;
  if (collects) {
    const double excess = n * kGasMlPerMol - free;
    if (!(rq.liquid_ml > 1e-10) || !(excess > 0)) return;
    const double share = excess / rq.liquid_ml;
    for (int k = 0; k < count; ++k) {
      const int state = substance_state(rq, k);
      if (state != kLiquid && state != kDissolved) continue;
      auto kk = static_cast<std::size_t>(k);
      rq.yp_mol[kk] -= rq.yp_mol[kk] * share;
      if (rq.yp_mol[kk] < 0 || rq.yp_mass[kk] < 0) rq.yp_mol[kk] = rq.yp_mass[kk] = 0;
    }
    return;
  }
  if (rq.state == kTilted) return;
  if (rq.state == kInverted && !(rq.liquid_ml < 1e-20)) return;
  for (int k = 0; k < count; ++k) {
    const YAOPIN* e = substance_entry(rq, k);
    if (!e || e->state != kGas) continue;
    const bool lost =
        rq.state == kUpright ? e->molar_mass < mean_molar_mass - 0.01 : e->molar_mass > mean_molar_mass + 0.01;
    if (lost) rq.yp_mol[static_cast<std::size_t>(k)] = 0;
  }
}

// Every gas of object i loses the same share of its amount.
void scale_gases(RONGQI& rq, double share) {
  const int count = substance_count(rq);
  for (int k = 0; k < count; ++k) {
    if (substance_state(rq, k) == kGas)
      rq.yp_mol[static_cast<std::size_t>(k)] -= rq.yp_mol[static_cast<std::size_t>(k)] * share;
  }
}

BIG_DG* path_at(Lab& lab, int p) {
  if (p < 0 || p >= static_cast<int>(lab.allbigdg.size())) return nullptr;
  return &lab.allbigdg[static_cast<std::size_t>(p)];
}

void set_flow(Lab& lab, int p, double x) {
  if (BIG_DG* path = path_at(lab, p)) path->flow = x;
}

// Gas of object v leaves into the air until 1.02 times its free volume is left.
double gas_to_air(Lab& lab, int v) {
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(v)];
  const double g = gas_ml(rq);
  const double x = bounded_move(g - 1.02 * free_ml(rq), kMaxGasMove, g);
  if (x <= 0) return 0;
  scale_gases(rq, x / g);
  count_rq_totals(lab, v);
  return x;
}

// Air (inert gas) enters object v until 0.98 times its free volume is filled.
double air_to_gas(Lab& lab, int v) {
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(v)];
  const double x = bounded_move(0.98 * free_ml(rq) - gas_ml(rq), kMaxGasMove, kMaxGasMove);
  if (x <= 0) return 0;
  YpRef inert = lab.allyp.find_ref(kInertGasName);
  const int k = inert ? receiving_substance(lab, v, inert) : -1;
  if (k < 0) return 0;  // no inert gas in the library, or a full vessel
  rq.yp_mol[static_cast<std::size_t>(k)] += x / kGasMlPerMol;
  count_rq_totals(lab, v);
  return x;
}

// Gas from object a to object b, leaving a pressure difference of 0.02.
double gas_between(Lab& lab, int a, int b) {
  RONGQI& ra = lab.allrq[static_cast<std::size_t>(a)];
  const RONGQI& rb = lab.allrq[static_cast<std::size_t>(b)];
  const double ga = gas_ml(ra), gb = gas_ml(rb);
  const double fa = free_ml(ra), fb = free_ml(rb);
  double x = 0;
  if (fa < ga && fb < 1e-20) {
    x = ga - fa;
  } else if (fa + fb > 1e-20) {
    x = (ga * fb - gb * fa - kGasThreshold * fa * fb) / (fa + fb);
  }
  x = bounded_move(x, kMaxGasMove, ga);
  if (x <= 0) return 0;
  const double share = x / ga;
  const int count = substance_count(ra);
  for (int k = 0; k < count; ++k) {
    if (substance_state(ra, k) != kGas) continue;
    auto kk = static_cast<std::size_t>(k);
    const double d = ra.yp_mol[kk] * share;
    const int t = receiving_substance(lab, b, ra.yp[kk]);
    if (t < 0) continue;  // a full vessel: the share stays with the giver
    lab.allrq[static_cast<std::size_t>(b)].yp_mol[static_cast<std::size_t>(t)] += d;
    ra.yp_mol[kk] -= d;
  }
  count_rq_totals(lab, b);
  count_rq_totals(lab, a);
  return x;
}

// Liquid of object v pushed out into the open: 0.1 ml a step.
double liquid_to_air(Lab& lab, int v) {
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(v)];
  const double x = bounded_move(gas_ml(rq) / 1.1 - free_ml(rq), kMaxLiquidMove, rq.liquid_ml);
  if (x <= 0) return 0;
  transfer_liquid(lab, v, -1, kMaxLiquidMove);
  return x;
}

// Liquid from object a to object b, pushed by the pressure difference.
double liquid_between(Lab& lab, int a, int b) {
  RONGQI& ra = lab.allrq[static_cast<std::size_t>(a)];
  RONGQI& rb = lab.allrq[static_cast<std::size_t>(b)];
  const double ga = gas_ml(ra), gb = gas_ml(rb);
  const double la = ra.liquid_ml;
  double x = 0;
  if (ga + gb > 1e-20) x = (ga * free_ml(rb) - gb * free_ml(ra)) / (ga + gb);
  x = bounded_move(x, kMaxLiquidMove, la);
  if (x <= 0) return 0;
  const double share = x / la;
  const int count = substance_count(ra);
  for (int k = 0; k < count; ++k) {
    auto kk = static_cast<std::size_t>(k);
    if (!liquid_phase(substance_state(ra, k)) || !(ra.yp_mol[kk] > kPresentMol)) continue;
    const double d = ra.yp_mol[kk] * share;
    const int t = receiving_substance(lab, b, ra.yp[kk]);
    if (t < 0) continue;
    rb.yp_mol[static_cast<std::size_t>(t)] += d;
    ra.yp_mol[kk] -= d;
  }
  count_rq_totals(lab, b);
  count_rq_totals(lab, a);
  const double lb = rb.liquid_ml;
  if (lb + x > 1e-10) rb.temperature = (ra.temperature * x + rb.temperature * lb) / (lb + x);
  return x;
}

// One segment end of a path shows what passed this step.
void mark(Lab& lab, int segment, double flow, double factor, int end, int kind) {
  if (segment < 0) return;
  DAOGUAN& t = lab.alldg[static_cast<std::size_t>(segment)];
  t.gas_passed += flow * factor;
  t.flow_end = end;
  t.flow_kind = kind;
}

void set_shown(Lab& lab, int segment, int value) {
  if (segment >= 0) lab.alldg[static_cast<std::size_t>(segment)][TubeSlots::flow_look] = value;
}

// Gas reaching a vessel holding oxygen through an end held in a flame
// ignites it; the segment shows whether the gas can burn.
void burn_at_end(Lab& lab, int segment, int end, int giver, int receiver) {
  if (!rq_has_o2(lab, receiver)) return;
  set_shown(lab, segment, rq_can_burn(lab, giver));
  const int flame_end = segment >= 0 ? lab.alldg[static_cast<std::size_t>(segment)][TubeSlots::flame_end] : -1;
  lab.allrq[static_cast<std::size_t>(receiver)][ReactionSlots::ignited] = end == flame_end ? 1 : 0;
}

struct PathEnds {
  const BIG_DG& path;
  int p;
  int a;  // start object
  int b;  // far object, -1 for the open air
  int s;  // start segment, -1 when missing
  int e;  // last segment, -1 when missing
};

double pressure(const Lab& lab, int i) { return lab.allrq[static_cast<std::size_t>(i)][VesselSlots::pressure]; }

void flow_to_air(Lab& lab, const PathEnds& q) {
  const double pa = pressure(lab, q.a);
  const std::string& A = q.path.rq1_name;
  if (q.path.kind == 11) {
    if (pa - 1 > kGasThreshold) {
      path_move_gas(lab, A, kOpenAir, q.p);
      mark(lab, q.e, q.path.flow, 30, q.path.dg2_end, 3);
      set_shown(lab, q.e, rq_can_burn(lab, q.a));
    } else if (1 - pa > kGasThreshold) {
      path_move_gas(lab, kOpenAir, A, q.p);
    }
  } else if (q.path.kind == 21) {
    if (pa - 1 > kLiquidThreshold) {
      path_move_liquid(lab, A, kOpenAir, q.p);
    } else if (1 - pa > kGasThreshold) {
      path_move_gas(lab, kOpenAir, A, q.p);
      mark(lab, q.s, q.path.flow, 30, q.path.dg1_end, 0);
    }
  }
}

void flow_between(Lab& lab, const PathEnds& q, const EngineFlavour& flavour) {
  const double pa = pressure(lab, q.a), pb = pressure(lab, q.b);
  const std::string& A = q.path.rq1_name;
  const std::string& B = q.path.rq2_name;
  const BIG_DG& path = q.path;
  switch (path.kind) {
    case 11:
      if (pa - pb > kGasThreshold) {
        path_move_gas(lab, A, B, q.p);
        mark(lab, q.e, path.flow, 30, path.dg2_end, 3);
        burn_at_end(lab, q.e, path.dg2_end, q.a, q.b);
      } else if (pb - pa > kGasThreshold) {
        path_move_gas(lab, B, A, q.p);
        mark(lab, q.s, path.flow, 30, path.dg1_end, 3);
        burn_at_end(lab, q.s, path.dg1_end, q.b, q.a);
      }
      break;
    case 12:
      if (pa - pb > kGasThreshold) {
        path_move_gas(lab, A, B, q.p);
        mark(lab, q.e, path.flow, 30, path.dg2_end, 0);
      } else if (pb - pa > kLiquidThreshold) {
        path_move_liquid(lab, B, A, q.p);
        mark(lab, q.s, path.flow, 150, path.dg1_end, 1);
        set_shown(lab, q.s, rq_solution_color(lab, q.b, 1, flavour));
      }
      break;
    case 21:
      if (pa - pb > kLiquidThreshold) {
        path_move_liquid(lab, A, B, q.p);
        mark(lab, q.e, path.flow, 150, path.dg2_end, 1);
        set_shown(lab, q.e, rq_solution_color(lab, q.a, 1, flavour));
      } else if (pb - pa > kGasThreshold) {
        path_move_gas(lab, B, A, q.p);
        mark(lab, q.s, path.flow, 30, path.dg1_end, 0);
      }
      break;
    case 22:
      if (pa - pb > kLiquidThreshold) {
        path_move_liquid(lab, A, B, q.p);
      } else if (pb - pa > kLiquidThreshold) {
        path_move_liquid(lab, B, A, q.p);
      }
      break;
    default:
      break;
  }
}

}  // namespace

void escape_gas(Lab& lab) {
  for (int i = 0; i < lab.rq_count(); ++i) {
    RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
    if (!is_reagent_holder(rq.kind) || !is_open(rq)) continue;
    const double free = std::max(0.0, rq.capacity - rq.liquid_ml);
    double n = 0, mass = 0;
    const int count = substance_count(rq);
    for (int k = 0; k < count; ++k) {
      const YAOPIN* e = substance_entry(rq, k);
      if (!e || e->state != kGas) continue;
      n += rq.yp_mol[static_cast<std::size_t>(k)];
      mass += rq.yp_mol[static_cast<std::size_t>(k)] * e->molar_mass;
    }
    if (!(n >= 1e-20)) continue;
    escape_by_state(lab, i, n, mass / n, free);
    count_rq_totals(lab, i);
    const double room = std::max(0.0, rq.capacity - rq.liquid_ml);
    const double v = rq.gas_ml;
    if (v > room && v > 1e-20) {
      scale_gases(rq, (v - room) / v);
      count_rq_totals(lab, i);
    }
  }
}

void clear_big_dg(Lab& lab) { lab.allbigdg.clear(); }

void set_rq_pressure(Lab& lab, int i) {
  if (i < 0 || i >= lab.rq_count()) return;
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  rq[VesselSlots::pressure] = 100000.0;
  const double f = rq.capacity - rq.liquid_ml;
  if (f > 1e-10) {
    rq[VesselSlots::pressure] = rq.gas_ml / f;
  } else if (f < 1e-10 && rq.gas_ml < 1e-10) {
    rq[VesselSlots::pressure] = 1.0;
  }
}

void set_gas_path(Lab& lab) {
  for (DAOGUAN& t : lab.alldg) {
    t[TubeSlots::fresh] = t[TubeSlots::visited] = t[TubeSlots::flow_look] = 0;
    t.gas_passed = 0;
    t.flow_kind = -1;
  }
  clear_big_dg(lab);
  ChainWalk walk;
  std::string A, B;
  for (int i = 0; i < lab.dg_count(); ++i) {
    if (lab.alldg[static_cast<std::size_t>(i)][TubeSlots::visited] == 1) continue;
    int sa = 0, sb = 0;
    // A walk from the end of i that sits in an object through its other
    // end; the start end's state and the far end's state.
    const auto walk_from = [&](int start_end) -> bool {
      const DAOGUAN& t = lab.alldg[static_cast<std::size_t>(i)];
      const TubeEnd start = tube_end(lab.alldg[static_cast<std::size_t>(i)], start_end);
      const int out = other_end(start_end);
      walk.first_index = i;
      A = start.name;
      walk.first_name = t.name;
      walk.last_name.clear();
      walk.first_end = start_end;
      walk.last_end = 0;
      const std::string far_name = tube_end(lab.alldg[static_cast<std::size_t>(i)], out).name;
      B = find_dg_chain_end(lab, walk, i, out, far_name);
      if (static_cast<int>(lab.allbigdg.size()) >= kMaxGasPaths) {
        lab.notice("您使用了太多的导管.");
        return false;
      }
      sa = surface_above(lab, A, start.y) ? 2 : 1;
      if (B == kChainSealed) {
        if (start_end == 1) sb = 0;
        return true;
      }
      sb = 1;
      const DAOGUAN& last = lab.alldg[static_cast<std::size_t>(walk.last_index)];
      if (joined_to_tube(last.end1_kind) && in_object_port(last.end2_kind) &&
          surface_above(lab, last.end2_name, last.y2))
        sb = 2;
      if (joined_to_tube(last.end2_kind) && in_object_port(last.end1_kind) &&
          surface_above(lab, last.end1_name, last.y1))
        sb = 2;
      return true;
    };
    const DAOGUAN& t = lab.alldg[static_cast<std::size_t>(i)];
    const bool end1_in = in_object_port(t.end1_kind);
    const bool end2_in = in_object_port(t.end2_kind);
    if (end1_in && !walk_from(1)) return;
    if (end2_in && !walk_from(2)) return;
    if (static_cast<int>(lab.allbigdg.size()) >= kMaxGasPaths) return;
    BIG_DG path;
    path.kind = (sa == 0 || sb == 0) ? 0 : sa * 10 + sb;
    path.rq1_name = A;
    path.rq2_name = B;
    path.dg1_name = walk.first_name;
    path.dg2_name = walk.last_name;
    path.dg1_end = walk.first_end;
    path.dg2_end = walk.last_end;
    lab.allbigdg.push_back(std::move(path));
  }
}

void path_move_gas(Lab& lab, std::string_view from, std::string_view to, int p) {
  double x = 0;
  const int a = from == kOpenAir ? -1 : lab.find_rq(from);
  const int b = to == kOpenAir ? -1 : lab.find_rq(to);
  if (to == kOpenAir && a >= 0) {
    x = gas_to_air(lab, a);
  } else if (from == kOpenAir && b >= 0) {
    x = air_to_gas(lab, b);
  } else if (a >= 0 && b >= 0 && a != b) {
    x = gas_between(lab, a, b);
  }
  set_flow(lab, p, x);
}

void path_move_liquid(Lab& lab, std::string_view from, std::string_view to, int p) {
  double x = 0;
  const int a = lab.find_rq(from);
  const int b = to == kOpenAir ? -1 : lab.find_rq(to);
  if (a >= 0 && to == kOpenAir) {
    x = liquid_to_air(lab, a);
  } else if (a >= 0 && b >= 0 && a != b) {
    x = liquid_between(lab, a, b);
  }
  set_flow(lab, p, x);
}

void flow_gas(Lab& lab, const EngineFlavour& flavour) {
  for (int p = 0; p < static_cast<int>(lab.allbigdg.size()); ++p) {
    const BIG_DG& path = lab.allbigdg[static_cast<std::size_t>(p)];
    if (path.kind == 0) continue;
    const int a = lab.find_rq(path.rq1_name);
    if (a < 0) continue;
    const bool to_air = path.rq2_name == kOpenAir;
    const int b = to_air ? -1 : lab.find_rq(path.rq2_name);
    if (!to_air && b < 0) continue;
    set_rq_pressure(lab, a);
    if (b >= 0) set_rq_pressure(lab, b);
    const PathEnds q{path, p, a, b, lab.find_dg(path.dg1_name), lab.find_dg(path.dg2_name)};
    if (to_air) {
      flow_to_air(lab, q);
    } else {
      flow_between(lab, q, flavour);
    }
  }
}

}  // namespace lab
