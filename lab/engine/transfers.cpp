/*
 * Each transfer checks the indices and a positive amount, clamps the request to the source phase
 * and turns it into a fraction of that phase. move_phase then takes that fraction of every present
 * substance in the phase from the source and, unless the target is kOutOfBench, adds it to the
 * target's substance of the same name. Liquid and solid transfers weight the target temperature by
 * the target's volume measured before the move. Every transfer then recomputes the totals of each
 * object it changed.
 */
#include "lab/engine/transfers.h"

#include <cmath>

#include "lab/engine/amounts.h"
#include "lab/engine/engine_messages.h"
#include "lab/engine/substances.h"

namespace lab {
namespace {

bool in_liquid_phase(int state) { return state == kLiquid || state == kDissolved || state == kIon || state == kIndicator; }

// The substance of b that receives `entry`: found by full name or appended.
// Reaching 100 substances stops the run; -1 when b is full.
int receiver(Lab& lab, int b, const YpRef& entry) {
  RONGQI& target = lab.allrq[static_cast<std::size_t>(b)];
  int k = target.find_yp_in_rq(entry->full_name);
  if (k >= 0) return k;
  k = append_substance(lab, b, entry);
  // append_substance halts only when it fails. This also halts when the append has just filled the
  // last slot, so the run stops at the substance that reaches 100.
  if (k >= 0 && target.yp_count >= kMaxSubstances) halt_run(lab, msg::kVesselFull);
  return k;
}

// Moves `fraction` of every substance of a in the phase (more than 1e-20
// mol) to b (or nowhere). `library_entry` takes the target's new entries
// from the library when it holds the name.
template <typename InPhase>
void move_phase(Lab& lab, int a, int b, double fraction, InPhase in_phase, bool library_entry) {
  RONGQI& source = lab.allrq[static_cast<std::size_t>(a)];
  // The bound is taken afresh on each pass.
  for (int k = 0; k < substance_count(source); ++k) {
    const YpRef& entry = source.yp[static_cast<std::size_t>(k)];
    double& mol = source.yp_mol[static_cast<std::size_t>(k)];
    if (!entry || !in_phase(entry->state) || !(mol > kPresentMol)) continue;
    // For example, 0.2 mol with fraction 0.25 moves 0.05 mol.
    double n = mol * fraction;
    if (b != kOutOfBench) {
      YpRef target_entry = entry;
      if (library_entry) {
        // For solids, the target receives the library's entry when the library knows the name,
        // else the source's own entry.
        if (YpRef lib = lab.allyp.find_ref(entry->full_name)) target_entry = lib;
      }
      int t = receiver(lab, b, target_entry);
      // With no room in the target, the continue also skips the subtraction below, so this
      // substance keeps its whole amount.
      if (t < 0) continue;
      // The target amount is indexed afresh after receiver, which may have appended to b.
      lab.allrq[static_cast<std::size_t>(b)].yp_mol[static_cast<std::size_t>(t)] += n;
    }
    mol -= n;
  }
}

bool usable_target(const Lab& lab, int a, int b, bool may_leave) {
  if (!valid_rq(lab, a)) return false;
  return (may_leave && b == kOutOfBench) || valid_rq(lab, b);
}

// b's temperature after x ml at a's temperature joined b's v ml.
void mix_temperature(Lab& lab, int a, int b, double v, double x) {
  // A combined volume of zero or NaN leaves the temperature unchanged rather than dividing by it.
  if (!(v + x > 1e-10)) return;
  RONGQI& target = lab.allrq[static_cast<std::size_t>(b)];
  const double ta = lab.allrq[static_cast<std::size_t>(a)].temperature;
  // For example, 100 ml at 20 joined by 50 ml at 80 gives (2000 + 4000) / 150 = 40.
  target.temperature = (v * target.temperature + x * ta) / (v + x);
}

}  // namespace

void transfer_gas(Lab& lab, int a, int b, double x) {
  if (!usable_target(lab, a, b, true) || !(x > 0)) return;
  const double total = lab.allrq[static_cast<std::size_t>(a)].gas_ml;
  if (!(total >= 1e-20)) return;
  // A request beyond the phase moves all of it: fraction 1.
  if (x > total) x = total;
  move_phase(lab, a, b, x / total, [](int s) { return s == kGas; }, false);
  if (b != kOutOfBench) count_rq_totals(lab, b);
  count_rq_totals(lab, a);
}

void transfer_liquid(Lab& lab, int a, int b, double x) {
  if (!usable_target(lab, a, b, true) || !(x > 0)) return;
  const double total = lab.allrq[static_cast<std::size_t>(a)].liquid_ml;
  if (!(total >= 1e-20)) return;
  if (x > total) x = total;
  double before = 0;
  if (b != kOutOfBench) {
    const RONGQI& target = lab.allrq[static_cast<std::size_t>(b)];
    // Measured before the move so the weight is the target's own volume, solids included.
    before = target.liquid_ml + target.solid_ml;
  }
  move_phase(lab, a, b, x / total, in_liquid_phase, false);
  if (b != kOutOfBench) {
    mix_temperature(lab, a, b, before, x);
    count_rq_totals(lab, b);
  }
  count_rq_totals(lab, a);
}

void transfer_solid(Lab& lab, int a, int b, double x) {
  // Solids cannot be sent out of the bench, since may_leave is false.
  if (!usable_target(lab, a, b, false) || !(x > 0)) return;
  const RONGQI& source = lab.allrq[static_cast<std::size_t>(a)];
  double total = 0;
  // The solid phase is summed from the volumes of solid substances, as no running total is read.
  for (int k = 0; k < substance_count(source); ++k)
    if (substance_state(source, k) == kSolid) total += source.yp_volume[static_cast<std::size_t>(k)];
  if (!(total >= 1e-20)) return;
  if (x > total) x = total;
  const RONGQI& target = lab.allrq[static_cast<std::size_t>(b)];
  const double before = target.liquid_ml + target.solid_ml;
  move_phase(lab, a, b, x / total, [](int s) { return s == kSolid; }, true);
  mix_temperature(lab, a, b, before, x);
  count_rq_totals(lab, a);
  count_rq_totals(lab, b);
}

}  // namespace lab
