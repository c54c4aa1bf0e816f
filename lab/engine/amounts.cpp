#include "lab/engine/amounts.h"

#include <algorithm>
#include <cmath>

#include "lab/engine/engine_messages.h"
#include "lab/engine/substances.h"
#include "lab/model/rongqi_slots.h"
#include "platform/number_text.h"

namespace lab {
namespace {

constexpr double kNegativeLimit = -1e-10;

double volume_of_mass(double mass, double density) { return density > 0 ? mass / density : 0.0; }

// The value the document stores for `v` (15 significant digits) read back.
double as_stored(double v) { return platform::parse_real(platform::format_real(v)).value_or(v); }

}  // namespace

double mass_for_amount(double stored_mass, double mol, double molar_mass) {
  const double mass = mol * molar_mass;
  // Documents and snapshots keep 15 digits: a round trip moves the amount
  // by a few parts in 1e15, a reaction by far more.
  if (std::isfinite(stored_mass) && std::fabs(stored_mass - mass) <= 1e-12 * std::fabs(mass)) return stored_mass;
  return mass;
}

void count_rq_totals(Lab& lab, int i) {
  if (!valid_rq(lab, i)) return;
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  rq.liquid_ml = rq.gas_mol = rq.gas_ml = rq.solid_ml = 0;
  int n = substance_count(rq);
  for (int k = 0; k < n; ++k) {
    const YAOPIN* e = substance_entry(rq, k);
    if (!e) continue;
    auto kk = static_cast<std::size_t>(k);
    double mol = rq.yp_mol[kk];
    rq.yp_mass[kk] = mass_for_amount(rq.yp_mass[kk], mol, e->molar_mass);
    // While the bench is edited, amounts and masses hold exactly what the
    // document stores, so that what is computed from them (the free volume
    // the document also stores) is the same before saving and after reading
    // back: Run then Stop gives the document back to the last digit. A
    // running step leaves them whole; Stop brings back the stored ones.
    if (lab.run_state == kStopped && std::isfinite(mol) && std::isfinite(rq.yp_mass[kk])) {
      mol = rq.yp_mol[kk] = as_stored(mol);
      rq.yp_mass[kk] = as_stored(rq.yp_mass[kk]);
    }
    if (mol < kNegativeLimit) {
      halt_run(lab, msg::kNegativeAmount);
      return;
    }
    switch (e->state) {
      case kSolid:
        rq.yp_volume[kk] = volume_of_mass(rq.yp_mass[kk], e->density);
        rq.solid_ml += rq.yp_volume[kk];
        break;
      case kLiquid:
        rq.yp_volume[kk] = volume_of_mass(rq.yp_mass[kk], e->density);
        rq.liquid_ml += rq.yp_volume[kk];
        break;
      case kGas:
        rq.yp_volume[kk] = mol * kGasMlPerMol;
        rq.gas_mol += mol;
        break;
      default:
        break;
    }
  }
  rq.gas_ml = rq.gas_mol * kGasMlPerMol;
  rq[VesselSlots::free_ml] = rq.capacity - rq.liquid_ml;
  if (!(rq[VesselSlots::free_ml] >= 1e-20)) rq[VesselSlots::free_ml] = 0;
}

void count_all_rq_totals(Lab& lab) {
  for (int i = 0; i < lab.rq_count(); ++i) {
    int kind = lab.allrq[static_cast<std::size_t>(i)].kind;
    if (kind > 100 && kind < 300) count_rq_totals(lab, i);
  }
}

double speed_factor(int slider) {
  int s = std::clamp(slider, 1, 19);
  if (s == 10) return 1.0;
  if (s > 10) return s - 9.0;
  return 0.1 * s;
}

}  // namespace lab
