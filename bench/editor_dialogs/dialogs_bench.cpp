// The per-step view of an open vessel dialog on a full vessel (100
// substances, 50 equations), and the formula lookup of the add-reagent
// dialog over the shipped reagent library.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "editor/dialogs/add_reagent_model.h"
#include "editor/dialogs/vessel_run_view.h"
#include "lab/model/lab.h"

namespace {

// Fills a lab for the vessel dialog: kMaxSubstances dissolved reagents named "X0(溶解)", "X1(溶解)"…
// with molar mass 10 + i, one beaker holding all of them, kMaxObjectEquations one-way equations,
// and that beaker selected.
void full_vessel(lab::Lab& lab) {
  for (int i = 0; i < lab::kMaxSubstances; ++i) {
    lab::YAOPIN y;
    y.full_name = "X" + std::to_string(i) + "(溶解)";
    y.state = lab::kDissolved;
    y.molar_mass = 10 + i;
    lab.allyp.append(y);
  }
  const int v = lab.create_rq(lab::kBeaker, 100, 100, 100);
  lab::RONGQI& rq = lab.allrq[static_cast<std::size_t>(v)];
  for (int i = 0; i < lab::kMaxSubstances; ++i) {
    const int k = rq.add_yp(lab.allyp.ref(i));
    // Each substance gets 0.001·(i + 1)/3 mol and that amount times its molar mass as mass; for i
    // = 2 that is 0.001 mol and 0.012 g.
    rq.yp_mol[static_cast<std::size_t>(k)] = 0.001 * (i + 1) / 3.0;
    rq.yp_mass[static_cast<std::size_t>(k)] = rq.yp_mol[static_cast<std::size_t>(k)] * (10 + i);
  }
  // Equation e uses reagents e, e + 1 and e + 2, so the library must hold at least
  // kMaxObjectEquations + 2 entries.
  for (int e = 0; e < lab::kMaxObjectEquations; ++e) {
    lab::FANGCHENGSHI f;
    f.add_reactant(lab.allyp[e].full_name, 1);
    f.add_reactant(lab.allyp[e + 1].full_name, 2);
    f.add_product(lab.allyp[e + 2].full_name, 1);
    f.rate = 0.001;
    f.mode = "单向";
    rq.add_fcs(f);
  }
  lab.sel_type = lab::kBeaker;
  lab.sel_index = v;
}

void BM_VesselRunView(benchmark::State& state) {
  lab::Lab lab;
  full_vessel(lab);
  for (auto _ : state) benchmark::DoNotOptimize(editor::vessel_run_view(lab, 3));
}
BENCHMARK(BM_VesselRunView);

void BM_FindYpSymbol(benchmark::State& state) {
  lab::ReagentLibrary library;
  // Without the library every lookup would search an empty table, so the benchmark stops instead
  // of timing that.
  if (!library.load(std::filesystem::path(CORVANE_DATA_DIR) / "res" / "allyp.txt")) {
    state.SkipWithError("no reagent library");
    return;
  }
  for (auto _ : state) {
    // Two lookups per iteration, each a lowercase formula with a state suffix.
    benchmark::DoNotOptimize(editor::find_yp_symbol(library, "na", "(固体)"));
    benchmark::DoNotOptimize(editor::find_yp_symbol(library, "kmno4", "(溶解)"));
  }
}
BENCHMARK(BM_FindYpSymbol);

}  // namespace
