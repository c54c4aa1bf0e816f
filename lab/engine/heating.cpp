/*
 * Moves the temperature of each heatable vessel one step of lab.step_dt: heat_kind 1 or 2 warms
 * it, 0 cools it, and any other value leaves it unchanged.
 */
#include "lab/engine/heating.h"

#include <algorithm>

#include "lab/engine/amounts.h"
#include "lab/model/rongqi_slots.h"

namespace lab {
namespace {

constexpr double kRoomTemperature = 20;
constexpr double kCoolingRate = 5;
constexpr double kWetMl = 0.001;

bool heats(int kind) { return (kind >= kTestTube && kind <= kHardGlassTube) || kind == kDryingTube || kind == kEvaporatingDish; }

void heat_one(RONGQI& rq, double dt) {
  const double x = speed_factor(rq[ReactionSlots::speed]);
  if (rq.heat_kind == 1 || rq.heat_kind == 2) {
    const bool wet = rq.liquid_ml > kWetMl;
    const bool blast = rq.heat_kind == 2;
    // A dry vessel over an alcohol lamp with x = 1 and dt = 0.1 gains 5 °C a step until capped at
    // 600.
    const double rate = wet ? (blast ? 10.0 : 5.0) : 50.0;
    const double cap = wet ? 100.0 : (blast ? 1000.0 : 600.0);
    rq.temperature = std::min(rq.temperature + x * dt * rate, cap);
  } else if (rq.heat_kind == 0) {
    rq.temperature -= x * dt * kCoolingRate;
    if (rq.temperature < kRoomTemperature) rq.temperature = kRoomTemperature;
  }
}

}  // namespace

void heat_rq(Lab& lab) {
  for (RONGQI& rq : lab.allrq)
    if (heats(rq.kind)) heat_one(rq, lab.step_dt);
}

}  // namespace lab
