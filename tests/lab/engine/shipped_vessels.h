#pragma once
// Heated beakers of water with the shipped reagent and equation libraries,
// each holding the reactants of three different library equations: the
// step benchmark's bench and the tests that check its step.

#include <filesystem>
#include <string>

#include "lab/engine/amounts.h"
#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"

namespace lab::testing {

// Loads res/allyp.txt and res/allfcs.txt from the build's data folder; false
// when the build has not generated them.
inline bool load_shipped_libraries(Lab& lab, const std::filesystem::path& data_dir) {
  const std::filesystem::path res = data_dir / "res";
  if (!std::filesystem::exists(res / "allyp.txt") || !std::filesystem::exists(res / "allfcs.txt")) return false;
  return lab.load_allyp(res / "allyp.txt").ok() && lab.load_allfcs(res / "allfcs.txt").ok() && lab.allfcs.count() > 0;
}

// `vessels` heated beakers of 100 g water with ionic reactions on, the lab
// running with 10 ms steps.
inline void fill_reacting_vessels(Lab& lab, int vessels) {
  lab.set_water_entry();
  lab.run_state = kRunning;
  lab.step_dt = 0.01;
  const int count = lab.allfcs.count();
  for (int v = 0; v < vessels; ++v) {
    int i = lab.create_rq(kBeaker, 250, 100 + 60 * v, 300);
    RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
    rq.capacity = 250;
    rq.heat_kind = 1;
    rq.temperature = 300;
    rq.liquid_height = 40;
    rq[ReactionSlots::ionic] = 1;
    auto put = [&](const std::string& name, double mol) {
      YpRef e = lab.allyp.find_ref(name);
      if (!e || rq.find_yp_in_rq(name) >= 0) return;
      int k = rq.add_yp(e);
      if (k >= 0) rq.yp_mol[static_cast<std::size_t>(k)] = mol;
    };
    put("H2O(液体)", 100.0 / 18);
    for (int n = 0; n < 3; ++n) {
      const FANGCHENGSHI& eq = lab.allfcs[(v * 37 + n * 101) % count];
      for (int j = 0; j < eq.nr; ++j) put(eq.reactants[static_cast<std::size_t>(j)], 0.5);
    }
    count_rq_totals(lab, i);
  }
}

}  // namespace lab::testing
