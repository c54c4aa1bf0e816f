/*
 * Runs the bench devices that act on their own during a run, and gives the pH the card uses.
 * kipp_step pairs each Kipp funnel or valve with the body it is seated on and, after refreshing
 * pressures with set_rq_pressure, moves acid or gas between them. ph_paper_step turns liquid on a
 * size-1 card into one coloured deposit spot inside its drop spot, then empties the card.
 * cloth_step raises a cloth strip's channels while its supporting vessel holds a bleaching
 * substance.
 */
#include "lab/physics/devices.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "lab/engine/deposit_particles.h"
#include "lab/engine/substances.h"
#include "lab/engine/transfers.h"
#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "lab/physics/gas_paths.h"
#include "lab/physics/ph_chart.h"
#include "platform/random.h"

namespace lab {
namespace {

constexpr double kFunnelPressure = 1.2;
constexpr double kFunnelReserve = 5.0;  // ml the Kipp funnel always keeps
constexpr double kGasThreshold = 0.02;

RONGQI& at(Lab& lab, int i) { return lab.allrq[static_cast<std::size_t>(i)]; }

// The Kipp body a funnel or valve is seated on; -1 when it is not seated.
int seated_body(const Lab& lab, const RONGQI& part) {
  // Both the support kind and the named object's own kind must be the Kipp body.
  if (part.support_kind != kKippBody) return -1;
  const int k = lab.find_rq(part.support_name);
  return k >= 0 && lab.allrq[static_cast<std::size_t>(k)].kind == kKippBody ? k : -1;
}

void kipp_funnel(Lab& lab, int f, int k) {
  set_rq_pressure(lab, k);
  RONGQI& funnel = at(lab, f);
  funnel[VesselSlots::pressure] = kFunnelPressure;
  const RONGQI& body = at(lab, k);
  const double pk = body[VesselSlots::pressure];
  // Acid runs down while the body is below 1.2. With body free 30 ml, gas 24 ml and a 5.3 ml
  // funnel, the three bounds are 10, 0.5 and 0.3, so 0.3 ml moves.
  if (kFunnelPressure - pk > 1e-10 && funnel.liquid_height > 1e-10) {
    const double d =
        std::min({body[VesselSlots::free_ml] - body.gas_ml / kFunnelPressure, 0.5, funnel.liquid_ml - kFunnelReserve});
    transfer_liquid(lab, f, k, d);
  } else if (pk - kFunnelPressure > 1e-10 && body.liquid_height > 10) {
    const double d = std::min(body.gas_ml / kFunnelPressure - body[VesselSlots::free_ml], 0.3);
    transfer_liquid(lab, k, f, d);
  }
}

void kipp_valve(Lab& lab, int v, int k) {
  set_rq_pressure(lab, k);
  set_rq_pressure(lab, v);
  const RONGQI& valve = at(lab, v);
  const RONGQI& body = at(lab, k);
  const double gv = valve.gas_ml, fv = valve[VesselSlots::free_ml], gk = body.gas_ml, fk = body[VesselSlots::free_ml];
  const double sum = fk + fv;
  // A combined free volume that is not positive, or NaN, ends the step before the division.
  if (!(sum > 0)) return;
  const double opening = valve[KippSlots::opening];
  if (valve[VesselSlots::pressure] - body[VesselSlots::pressure] > kGasThreshold) {
    // The amount leaves a 0.02 pressure difference and is capped by the opening; towards the valve
    // the cap is five times the opening.
    const double m = std::min({(gv * fk - gk * fv - kGasThreshold * fk * fv) / sum, opening, gv});
    transfer_gas(lab, v, k, m);
  } else if (body[VesselSlots::pressure] - valve[VesselSlots::pressure] > kGasThreshold) {
    const double m = std::min({(gk * fv - gv * fk - kGasThreshold * fv * fk) / sum, opening * 5, gv});
    transfer_gas(lab, k, v, m);
  }
}

void empty_card(RONGQI& card) {
  for (int k = 0; k < kMaxSubstances; ++k) {
    auto kk = static_cast<std::size_t>(k);
    card.yp[kk].reset();
    card.yp_mol[kk] = card.yp_mass[kk] = card.yp_volume[kk] = 0;
  }
  card.yp_count = 0;
  card.liquid_ml = 0;
  card.fcs_count = 0;
}

// Without a random service the offset is 0, which puts the grains at the spot's top-left corner.
int random_below(Lab& lab, int n) { return lab.services.random ? platform::rnd(*lab.services.random, n) : 0; }

void spot_card(Lab& lab, int i) {
  RONGQI& card = at(lab, i);
  const int colour = get_ph_color(trunc_int(rq_ph(lab, i)));
  if (TDeposit* deposit = lab.alldeposit[static_cast<std::size_t>(i)].get()) {
    deposit->set_color(0xFFFFFF, lab.run_state);
    deposit->erase();
    deposit->clear();
    const int w = std::abs(card[PhCardSlots::drop_spot.left] - card[PhCardSlots::drop_spot.right]);
    const int h = std::abs(card[PhCardSlots::drop_spot.top] - card[PhCardSlots::drop_spot.bottom]);
    const int x = card[PhCardSlots::drop_spot.left] + random_below(lab, w);
    const int y = card[PhCardSlots::drop_spot.top] + random_below(lab, h);
    const std::array<int, 1> colours{colour};
    const std::array<float, 1> amounts{100.0f};
    deposit->add_grains(colours, amounts, x, y);
  }
  // The card is emptied even when it has no deposit.
  empty_card(card);
}

bool bleaches(const RONGQI& rq, int k) {
  const std::string_view name = substance_name(rq, k);
  // Names must match exactly, and the amount must exceed 1e-5 mol.
  return (name == "HClO(溶解)" || name == "SO2(气体)") && rq.yp_mol[static_cast<std::size_t>(k)] > 0.00001;
}

}  // namespace

double rq_ph(const Lab& lab, int i) {
  if (i < 0 || i >= lab.rq_count()) return 7.0;
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  const int h = rq.find_yp_in_rq("H+(离子)");
  if (h < 0) return 7.0;
  const int w = rq.find_yp_in_rq(kWaterName);
  const double water = w >= 0 ? rq.yp_volume[static_cast<std::size_t>(w)] : 0.0;
  if (!(water > 1e-20)) return 7.0;
  // Moles per millilitre of water times 1000 give moles per litre: 0.001 mol in 100 ml is 0.01,
  // which is pH 2.
  const double c = rq.yp_mol[static_cast<std::size_t>(h)] / water * 1000;
  if (!(c > 1e-100) || !std::isfinite(c)) return 7.0;
  return -std::log10(c);
}

void kipp_step(Lab& lab) {
  for (int i = 0; i < lab.rq_count(); ++i) {
    const RONGQI& rq = at(lab, i);
    // Objects are visited in index order, so a body with both a funnel and a valve is updated
    // twice per step.
    if (rq.kind != kKippFunnel && rq.kind != kKippValve) continue;
    const int k = seated_body(lab, rq);
    if (k < 0) continue;
    if (rq.kind == kKippFunnel) {
      kipp_funnel(lab, i, k);
    } else {
      kipp_valve(lab, i, k);
    }
  }
}

void ph_paper_step(Lab& lab) {
  for (int i = 0; i < lab.rq_count(); ++i) {
    const RONGQI& rq = at(lab, i);
    if (rq.kind == kPhPaper && rq.size == 1 && rq.liquid_ml > 0.01) spot_card(lab, i);
  }
}

void cloth_step(Lab& lab) {
  for (RONGQI& cloth : lab.allrq) {
    if (cloth.kind != kClothStrip || cloth.heat_kind >= 245 || cloth.support_kind == 0) continue;
    const int v = lab.find_rq(cloth.support_name);
    if (v < 0) continue;
    const RONGQI& vessel = at(lab, v);
    const int n = substance_count(vessel);
    for (int k = 0; k < n; ++k) {
      if (!bleaches(vessel, k)) continue;
      // Each bleaching substance adds 2, capped at 255, so the 245 stop can be passed: with one
      // such substance, 244 becomes 246.
      for (int* channel : {&cloth.burn_effect, &cloth.heat_kind, &cloth.auto_fcs})
        *channel = std::min(*channel + 2, 255);
    }
  }
}

}  // namespace lab
