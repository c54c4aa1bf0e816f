#include "lab/engine/equation_kinetics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lab/engine/substances.h"

namespace lab {
namespace {

constexpr double kTiny = 1e-100;
constexpr double kMarkMol = 1e-10;

double& mol_of(RONGQI& rq, const Participant& p) { return rq.yp_mol[static_cast<std::size_t>(p.index)]; }
double mol_of(const RONGQI& rq, const Participant& p) { return rq.yp_mol[static_cast<std::size_t>(p.index)]; }

// Finds the participants of one side by full name; one the vessel does not
// hold stays unresolved (index -1).
bool resolve_side(const RONGQI& rq, int n, const std::array<std::string, kMaxEquationSide>& names,
                  const std::array<int, kMaxEquationSide>& coefs, std::array<Participant, kMaxEquationSide>& out) {
  for (int j = 0; j < n; ++j) {
    auto u = static_cast<std::size_t>(j);
    Participant& p = out[u];
    p.index = rq.find_yp_in_rq(names[u]);
    p.coef = coefs[u];
    if (p.coef < 1) return false;
    p.suffix_state = state_of_suffix(get_yp_state(names[u]));
    p.state = p.index < 0 ? 0 : substance_state(rq, p.index);
  }
  return true;
}

bool resolve_sides(const RONGQI& rq, const FANGCHENGSHI& eq, ResolvedEquation& out) {
  if (eq.nr < 0 || eq.nr > kMaxEquationSide || eq.np < 0 || eq.np > kMaxEquationSide) return false;
  out.nr = eq.nr;
  out.np = eq.np;
  return resolve_side(rq, eq.nr, eq.reactants, eq.rcoef, out.reactants) &&
         resolve_side(rq, eq.np, eq.products, eq.pcoef, out.products);
}

// Removes `amount` of a participant; a solid that precipitated in the
// liquid shrinks its precipitate sums with it, the floating part first,
// then what has settled.
void consume(RONGQI& rq, const Participant& p, double amount) {
  auto k = static_cast<std::size_t>(p.index);
  rq.yp_mol[k] -= amount;
  if (p.suffix_state != kSolid) return;
  if (rq.new_solid[k] > 0) {
    const double floating = std::min(rq.new_solid[k], amount);
    rq.new_solid[k] -= floating;
    rq.deposited[k] -= floating;
    amount -= floating;
  }
  rq.settled[k] = std::max(0.0, rq.settled[k] - amount);
}

// Adds `amount` of a participant: a solid made under the liquid feeds the
// precipitate (one made on a solid reactant lies loose on the bottom at
// once), a gas feeds the bubbles.
void produce(RONGQI& rq, const Participant& p, double amount, bool solid_sums, bool gas_sums) {
  auto k = static_cast<std::size_t>(p.index);
  rq.yp_mol[k] += amount;
  if (p.state == kSolid && rq.liquid_height > 1) {
    if (solid_sums) {
      rq.new_solid[k] += amount;
      rq.deposited[k] += amount;
    } else {
      rq.settled[k] += amount;
    }
  }
  if (p.state == kGas && gas_sums) rq.gas_made += amount;
}

// The smallest amount / coefficient over a side (+infinity for an empty
// side) and the index on the side where it lies (-1 for an empty side).
double smallest_ratio(const RONGQI& rq, const std::array<Participant, kMaxEquationSide>& side, int n, int& at) {
  double best = std::numeric_limits<double>::infinity();
  at = -1;
  for (int j = 0; j < n; ++j) {
    const Participant& p = side[static_cast<std::size_t>(j)];
    double ratio = mol_of(rq, p) / p.coef;
    if (at < 0 || ratio < best) {
      best = ratio;
      at = j;
    }
  }
  return best;
}

// The volume (ml) a participant's concentration is measured in, 0 when it
// has none: its suffix names no phase, or it is a solid product while the
// solids fill 1e-10 ml or less. False when its phase fills less than 1e-20 ml.
bool concentration_volume(const PhaseVolumes& volumes, const Participant& p, bool product, double& v) {
  v = 0;
  double phase = 0;
  switch (p.suffix_state) {
    case kDissolved:
    case kIon:
    case kLiquid: phase = volumes.liquid; break;
    case kGas: phase = volumes.gas; break;
    case kSolid: phase = volumes.solid; break;
    default: return true;
  }
  if (product && p.suffix_state == kSolid && !(volumes.solid > 1e-10)) return true;
  if (phase < 1e-20) return false;
  v = phase;
  return true;
}

bool side_concentrations(const RONGQI& rq, const std::array<Participant, kMaxEquationSide>& side, int n,
                         const PhaseVolumes& volumes, bool products, std::array<double, kMaxEquationSide>& c,
                         std::array<bool, kMaxEquationSide>& known) {
  for (int j = 0; j < n; ++j) {
    auto u = static_cast<std::size_t>(j);
    const Participant& p = side[u];
    known[u] = false;
    if (p.index < 0) continue;  // not in the vessel (yet)
    double v = 0;
    if (!concentration_volume(volumes, p, products, v)) return false;
    if (v == 0) continue;
    c[u] = mol_of(rq, p) / v * 1000;
    known[u] = true;
    if (std::fabs(c[u]) > 1e200) return false;
  }
  return true;
}

// c to a whole power by multiplication (coefficients are small).
double whole_power(double c, int n) {
  double r = c;
  for (int k = 1; k < n; ++k) r *= c;
  return r;
}

// The quotients of one equation in one vessel during the reversible
// passes. The phase volumes do not change during the passes (yp_volume is
// only updated by count_rq_totals), so each participant's volume, and a
// failure from a phase below 1e-20 ml, are settled once.
class QuotientModel {
 public:
  QuotientModel(const RONGQI& rq, const ResolvedEquation& eq, const PhaseVolumes& volumes) : rq_(rq), eq_(eq) {
    usable_ = settle_side(eq.reactants, eq.nr, volumes, false, reactant_volumes_) &&
              settle_side(eq.products, eq.np, volumes, true, product_volumes_);
    distinct_ = distinct_participants(eq);
  }
  bool usable() const { return usable_; }
  // No substance takes part twice: moving the extent then moves each
  // amount once, by exactly the shift quotients() adds to it.
  bool distinct() const { return distinct_; }

  // Qr and Qp with every amount moved forward by `extent` per unit
  // coefficient (negative: backward); false when a concentration exceeds
  // 1e200 in absolute value.
  bool quotients(double extent, double& qr, double& qp) const {
    return side_quotient(eq_.reactants, eq_.nr, reactant_volumes_, -extent, qr) &&
           side_quotient(eq_.products, eq_.np, product_volumes_, extent, qp);
  }

 private:
  // A volume of 0 marks a participant without a concentration.
  static bool settle_side(const std::array<Participant, kMaxEquationSide>& side, int n, const PhaseVolumes& volumes,
                          bool products, std::array<double, kMaxEquationSide>& out) {
    for (int j = 0; j < n; ++j)
      if (!concentration_volume(volumes, side[static_cast<std::size_t>(j)], products, out[static_cast<std::size_t>(j)]))
        return false;
    return true;
  }

  bool side_quotient(const std::array<Participant, kMaxEquationSide>& side, int n,
                     const std::array<double, kMaxEquationSide>& volumes, double shift, double& q) const {
    q = 1;
    for (int j = 0; j < n; ++j) {
      auto u = static_cast<std::size_t>(j);
      if (volumes[u] == 0) continue;
      const Participant& p = side[u];
      double c = (mol_of(rq_, p) + p.coef * shift) / volumes[u] * 1000;
      if (std::fabs(c) > 1e200) return false;
      q *= whole_power(c, p.coef);
    }
    return true;
  }

  static bool distinct_participants(const ResolvedEquation& eq) {
    std::array<int, std::size_t{2} * kMaxEquationSide> seen{};
    int n = 0;
    auto add = [&](const Participant& p) {
      for (int j = 0; j < n; ++j)
        if (seen[static_cast<std::size_t>(j)] == p.index) return false;
      seen[static_cast<std::size_t>(n++)] = p.index;
      return true;
    };
    for (int j = 0; j < eq.nr; ++j)
      if (!add(eq.reactants[static_cast<std::size_t>(j)])) return false;
    for (int j = 0; j < eq.np; ++j)
      if (!add(eq.products[static_cast<std::size_t>(j)])) return false;
    return true;
  }

  const RONGQI& rq_;
  const ResolvedEquation& eq_;
  std::array<double, kMaxEquationSide> reactant_volumes_{};
  std::array<double, kMaxEquationSide> product_volumes_{};
  bool usable_ = true;
  bool distinct_ = true;
};

// Whether the quotient after moving `tail` further (forward or backward)
// still lies on the same side of the equilibrium and outside its
// tolerance. The quotient moves monotonically with the extent, so then no
// pass of the remaining halving series could end the passes or turn back,
// and the series can be applied as one move.
// qr and qp are the quotients after that move (when true).
bool tail_keeps_side(const QuotientModel& model, double k, double tail, bool forward, double& qr, double& qp) {
  if (!model.quotients(forward ? tail : -tail, qr, qp)) return false;
  if (!std::isfinite(qr) || !std::isfinite(qp) || qr < kTiny) return false;
  double r = qp / qr;
  if (!std::isfinite(r) || std::fabs(r - k) < 1e-4 * k) return false;
  return forward ? r < k : r > k;
}

// The amounts of all participants, to tell whether a pass changed any.
struct Snapshot {
  std::array<double, std::size_t{2} * kMaxEquationSide> mol;
};

Snapshot amounts_of(const RONGQI& rq, const ResolvedEquation& eq) {
  Snapshot s;
  for (int j = 0; j < eq.nr; ++j) s.mol[static_cast<std::size_t>(j)] = mol_of(rq, eq.reactants[static_cast<std::size_t>(j)]);
  for (int j = 0; j < eq.np; ++j)
    s.mol[static_cast<std::size_t>(kMaxEquationSide + j)] = mol_of(rq, eq.products[static_cast<std::size_t>(j)]);
  return s;
}

// Whether the participants hold what `before` recorded (only the entries
// amounts_of filled are compared).
bool same_amounts(const Snapshot& before, const RONGQI& rq, const ResolvedEquation& eq) {
  for (int j = 0; j < eq.nr; ++j)
    if (before.mol[static_cast<std::size_t>(j)] != mol_of(rq, eq.reactants[static_cast<std::size_t>(j)])) return false;
  for (int j = 0; j < eq.np; ++j)
    if (before.mol[static_cast<std::size_t>(kMaxEquationSide + j)] != mol_of(rq, eq.products[static_cast<std::size_t>(j)]))
      return false;
  return true;
}

// Where moving `w` (forward or backward) leaves the quotient: short of the
// equilibrium, within its tolerance, or past it. A reactant side that
// vanishes counts as an endless quotient; a quotient that cannot be
// computed counts as short, so that the caller's own checks decide.
enum class Reach { short_of, at, past };

Reach reach_after(const QuotientModel& model, double k, double w, bool forward) {
  double qr = 0, qp = 0;
  if (!model.quotients(forward ? w : -w, qr, qp)) return Reach::short_of;
  if (!std::isfinite(qr) || !std::isfinite(qp)) return Reach::short_of;
  const double r = qr < kTiny ? std::numeric_limits<double>::infinity() : qp / qr;
  if (std::isnan(r)) return Reach::short_of;
  if (std::fabs(r - k) < 1e-4 * k) return Reach::at;
  return (forward ? r > k : r < k) ? Reach::past : Reach::short_of;
}

// The part of a rate-limited pass of `limit` that does not carry the
// quotient past the equilibrium: all of it when it falls short, else an
// extent that meets the equilibrium (found by halving; the quotient moves
// monotonically with the extent). A rate-limited step thus moves towards
// the equilibrium at most up to it, and a reaction at rest stays at rest
// instead of being thrown to the other side every step.
double extent_up_to_balance(const QuotientModel& model, double k, double limit, bool forward) {
  if (reach_after(model, k, limit, forward) != Reach::past) return limit;
  double lo = 0, hi = limit;
  for (int n = 0; n < 200; ++n) {
    const double mid = lo + (hi - lo) / 2;
    if (!(mid > lo && mid < hi)) break;
    switch (reach_after(model, k, mid, forward)) {
      case Reach::at: return mid;
      case Reach::past: hi = mid; break;
      case Reach::short_of: lo = mid; break;
    }
  }
  return lo;
}

// Products left stranded: a reactant has run out (another equation used it
// up) and the products are far out of the proportion this equation makes
// them in, because their partner was taken too. Such leftovers (a hydroxo
// ion whose parent ion a metal reduced and whose H+ the metal dissolved in)
// rest until the reactant returns: pulled back, each step would take the
// trace of their partner that other equilibria keep making (the water's
// H+), draining it without end and leaving its counter-ion (OH-) behind.
constexpr double kStrandedShare = 1e-3;

// Liquids (the water) and solids are phases of their own and pair with
// nothing, so only solutes, ions and gases are compared.
bool stranded_products(const RONGQI& rq, const ResolvedEquation& eq) {
  bool reactant_gone = false;
  for (int j = 0; j < eq.nr; ++j)
    reactant_gone = reactant_gone || !(mol_of(rq, eq.reactants[static_cast<std::size_t>(j)]) > kMarkMol);
  if (!reactant_gone) return false;
  int paired = 0;
  double least = std::numeric_limits<double>::infinity(), most = 0;
  for (int j = 0; j < eq.np; ++j) {
    const Participant& p = eq.products[static_cast<std::size_t>(j)];
    if (p.suffix_state == kLiquid || p.suffix_state == kSolid) continue;
    ++paired;
    const double per_coef = mol_of(rq, p) / p.coef;
    least = std::min(least, per_coef);
    most = std::max(most, per_coef);
  }
  return paired >= 2 && least < kStrandedShare * most;
}

// Moves w per unit coefficient forward (reactants to products) or backward.
void move_extent(RONGQI& rq, const ResolvedEquation& eq, double w, bool forward) {
  for (int j = 0; j < eq.nr; ++j) {
    const Participant& p = eq.reactants[static_cast<std::size_t>(j)];
    if (forward)
      consume(rq, p, p.coef * w);
    else
      produce(rq, p, p.coef * w, true, true);
  }
  for (int j = 0; j < eq.np; ++j) {
    const Participant& p = eq.products[static_cast<std::size_t>(j)];
    if (forward)
      produce(rq, p, p.coef * w, true, true);
    else
      consume(rq, p, p.coef * w);
  }
}

}  // namespace

bool resolve_equation(const RONGQI& rq, const FANGCHENGSHI& eq, ResolvedEquation& out) {
  if (!resolve_sides(rq, eq, out)) return false;
  const auto held = [](const Participant& p) { return p.index >= 0; };
  return std::all_of(out.reactants.begin(), out.reactants.begin() + out.nr, held) &&
         std::all_of(out.products.begin(), out.products.begin() + out.np, held);
}

PhaseVolumes phase_volumes(const RONGQI& rq) {
  PhaseVolumes v;
  int n = substance_count(rq);
  for (int k = 0; k < n; ++k) {
    double ml = rq.yp_volume[static_cast<std::size_t>(k)];
    switch (substance_state(rq, k)) {
      case kLiquid: v.liquid += ml; break;
      case kGas: v.gas += ml; break;
      case kSolid: v.solid += ml; break;
      default: break;
    }
  }
  return v;
}

bool equation_concentrations(const RONGQI& rq, const ResolvedEquation& eq, const PhaseVolumes& volumes,
                             Concentrations& out) {
  return side_concentrations(rq, eq.reactants, eq.nr, volumes, false, out.reactants, out.reactant_known) &&
         side_concentrations(rq, eq.products, eq.np, volumes, true, out.products, out.product_known);
}

void one_way_step(RONGQI& rq, const ResolvedEquation& eq, double extent) {
  bool solid_mark = false;
  bool gas_mark = false;
  for (int j = 0; j < eq.nr && !solid_mark && !gas_mark; ++j) {
    const Participant& p = eq.reactants[static_cast<std::size_t>(j)];
    if (!(mol_of(rq, p) > kMarkMol)) continue;
    solid_mark = p.suffix_state == kSolid;
    gas_mark = p.suffix_state == kGas;
  }
  double xi = extent;
  bool limited = false;
  for (int j = 0; j < eq.nr; ++j) {
    const Participant& p = eq.reactants[static_cast<std::size_t>(j)];
    if (p.coef * xi > mol_of(rq, p)) limited = true;
  }
  if (limited) {
    int at = -1;
    xi = smallest_ratio(rq, eq.reactants, eq.nr, at);
  }
  if (!(xi > 0) || !std::isfinite(xi)) return;
  for (int j = 0; j < eq.nr; ++j) {
    const Participant& p = eq.reactants[static_cast<std::size_t>(j)];
    consume(rq, p, p.coef * xi);
  }
  for (int j = 0; j < eq.np; ++j) {
    const Participant& p = eq.products[static_cast<std::size_t>(j)];
    produce(rq, p, p.coef * xi, !solid_mark, !gas_mark);
  }
}

void reversible_step(RONGQI& rq, const ResolvedEquation& eq, double equilibrium, double limit) {
  reversible_step(rq, eq, equilibrium, limit, phase_volumes(rq));
}

void reversible_step(RONGQI& rq, const ResolvedEquation& eq, double equilibrium, double limit,
                     const PhaseVolumes& volumes) {
  const double k = equilibrium;
  const QuotientModel model(rq, eq, volumes);
  if (!model.usable()) return;
  double s = 0;
  bool check_tail = true;
  bool was_forward = false;
  // The quotients the look ahead found where the amounts now stand, when
  // the tail was applied: this pass starts from them.
  bool quotients_known = false;
  double known_qr = 0, known_qp = 0;
  for (int pass = 0; pass < kMaxReversiblePasses; ++pass) {
    double qr = known_qr, qp = known_qp;
    if (!quotients_known && !model.quotients(0, qr, qp)) return;
    quotients_known = false;
    if (!std::isfinite(qr) || !std::isfinite(qp)) return;
    if (qr < kTiny && qp < kTiny) return;
    bool forward = false;
    const bool by_ratio = qr >= kTiny;
    if (by_ratio) {
      double r = qp / qr;
      if (!std::isfinite(r)) return;
      if (std::fabs(r - k) < 1e-4 * k) return;
      if (r == k) return;
      forward = r < k;
    }
    if (!forward && stranded_products(rq, eq)) return;
    if (s < kTiny || forward != was_forward) check_tail = true;  // a new series, or the direction turned
    was_forward = forward;
    if (s >= kTiny) {
      s = s / 2;
    } else if (forward) {
      int at = -1;
      double xf = smallest_ratio(rq, eq.reactants, eq.nr, at);
      if (xf < kTiny) xf = mol_of(rq, eq.reactants[static_cast<std::size_t>(at)]);
      s = 0.1 * xf;
    } else {
      int at = -1;
      double xb = smallest_ratio(rq, eq.products, eq.np, at);
      if (xb < kTiny) xb = mol_of(rq, eq.products[static_cast<std::size_t>(at)]);
      s = 0.5 * xb;
    }
    bool last = s > limit;
    double w = last ? extent_up_to_balance(model, k, limit, forward) : s;
    if (!(w > 0) || !std::isfinite(w)) return;  // no extent left: nothing could change
    const Snapshot before = amounts_of(rq, eq);
    move_extent(rq, eq, w, forward);
    if (last) return;
    // The passes still to come in this series add up to s. When they are too
    // small to change any amount, or cannot reach the equilibrium, they are
    // done at once and the next pass starts a new series from the full
    // fraction, as it would after them. While the direction holds, the end of
    // the series stays where it was, so one look ahead per series and
    // direction is enough.
    if (same_amounts(before, rq, eq)) {
      s = 0;
    } else if (by_ratio && check_tail) {
      if (tail_keeps_side(model, k, s, forward, known_qr, known_qp)) {
        move_extent(rq, eq, s, forward);
        s = 0;
        quotients_known = model.distinct();
      } else {
        check_tail = false;
      }
    }
  }
}

bool fcs_concentrations(const Lab& lab, int i, const FANGCHENGSHI& eq, Concentrations& out) {
  if (!valid_rq(lab, i)) return false;
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  ResolvedEquation resolved;
  if (!resolve_sides(rq, eq, resolved)) return false;
  return equation_concentrations(rq, resolved, phase_volumes(rq), out);
}

namespace {

const FANGCHENGSHI* vessel_equation(const Lab& lab, int i, int e) {
  if (!valid_rq(lab, i)) return nullptr;
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  if (e < 0 || e >= rq.fcs_count || e >= kMaxObjectEquations) return nullptr;
  return &rq.fcs[static_cast<std::size_t>(e)];
}

}  // namespace

void run_fcs_one_way(Lab& lab, int i, int e, double x) {
  const FANGCHENGSHI* eq = vessel_equation(lab, i, e);
  if (!eq) return;
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  ResolvedEquation resolved;
  if (!resolve_equation(rq, *eq, resolved)) return;
  one_way_step(rq, resolved, x * eq->rate * lab.step_dt);
}

void run_fcs_reversible(Lab& lab, int i, int e, double x) {
  const FANGCHENGSHI* eq = vessel_equation(lab, i, e);
  if (!eq) return;
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  ResolvedEquation resolved;
  if (!resolve_equation(rq, *eq, resolved)) return;
  reversible_step(rq, resolved, eq->equilibrium, x * eq->rate * lab.step_dt);
}

}  // namespace lab
