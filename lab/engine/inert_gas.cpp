/*
 * Tops up each reagent holder with the library's inert gas so that gases fill the room above the
 * liquid, then recounts that holder's totals.
 */
#include "lab/engine/inert_gas.h"

#include "lab/engine/amounts.h"
#include "lab/engine/substances.h"
#include "lab/model/rongqi_slots.h"

namespace lab {
namespace {

bool keeps_its_gas(const RONGQI& rq) {
  if (rq.kind == kKippBody) return rq[KippSlots::funnel_seated] == 1 && rq[KippSlots::valve_seated] == 1;
  if (rq[VesselSlots::stopper] != 0) return true;
  return rq.state == kInverted && rq.liquid_ml > 1e-10;
}

}  // namespace

void fill_inert_gas(Lab& lab) {
  YpRef inert = lab.allyp.find_ref(kInertGasName);
  if (!inert) return;
  for (int i = 0; i < lab.rq_count(); ++i) {
    RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
    if (rq.kind < 100 || rq.kind > 300) continue;
    // Only a running lab lets sealed vessels keep their gas; otherwise every holder is refilled.
    if (lab.run_state == kRunning && keeps_its_gas(rq)) continue;
    int g = find_or_append_substance(lab, i, inert);
    if (g < 0) continue;  // a full object: no room for the inert gas
    auto gg = static_cast<std::size_t>(g);
    rq.yp[gg] = inert;
    // Zeroed first, so the inert gas's old amount drops out of the gas sum below.
    rq.yp_mol[gg] = rq.yp_mass[gg] = rq.yp_volume[gg] = 0;
    const double free_ml = rq.capacity - rq.liquid_ml;
    if (free_ml < 0) return;
    double gas_ml = 0;
    for (int k = 0; k < substance_count(rq); ++k)
      if (substance_state(rq, k) == kGas) gas_ml += rq.yp_mol[static_cast<std::size_t>(k)] * kGasMlPerMol;
    // With 100 ml capacity, 40 ml liquid and other gases at 50 ml, 10 ml of inert gas is set;
    // gases already filling the room leave it at zero.
    if (gas_ml < free_ml) {
      rq.yp_mol[gg] = (free_ml - gas_ml) / kGasMlPerMol;
      rq.yp_mass[gg] = rq.yp_mol[gg] * inert->molar_mass;
    }
    count_rq_totals(lab, i);
  }
}

}  // namespace lab
