// One reaction step of a 20-vessel bench: react_rq for every vessel, with
// the shipped libraries when the build has generated them, and with a
// synthetic library of 1000 equations; and a 30-vessel bench with the
// shipped libraries, whose "tick_percent" is its step's share of the
// program's 5 ms tick (the goal: at most 1 %). That bench packs every
// vessel with the reactants of three library equations, so that hundreds
// of ionic equilibria are live; beside it, 30 vessels as the shipped
// examples hold them while they react.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lab/engine/amounts.h"
#include "lab/engine/equation_participants.h"
#include "lab/engine/reaction_engine.h"
#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "lab/run/run_loop.h"
#include "platform/folders.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "tests/lab/engine/shipped_vessels.h"

namespace {

constexpr int kVessels = 20;
constexpr double kTickSeconds = 0.005;

lab::YAOPIN reagent(const std::string& name, int state, double molar_mass) {
  lab::YAOPIN e;
  e.key_name = e.full_name = name;
  e.molar_mass = molar_mass;
  e.state = state;
  e.text_a = std::string(lab::suffix_of_state(state));
  e.density = state == lab::kDissolved || state == lab::kIon ? 0 : 1.5;
  e.solubility = state == lab::kSolid ? 10 : 0;
  return e;
}

// 300 reagents and 1000 equations of one to three reactants and products.
void synthetic_libraries(lab::Lab& lab) {
  platform::LcgRandom random(42);
  const int states[] = {lab::kSolid, lab::kDissolved, lab::kDissolved, lab::kGas, lab::kIon};
  std::vector<std::string> names;
  lab.allyp.append(reagent("H2O(液体)", lab::kLiquid, 18));
  for (int k = 0; k < 300; ++k) {
    int state = states[k % 5];
    std::string name = "R" + std::to_string(k) + std::string(lab::suffix_of_state(state));
    lab.allyp.append(reagent(name, state, 10 + k));
    names.push_back(name);
  }
  auto pick = [&] { return names[static_cast<std::size_t>(platform::rnd(random, static_cast<int>(names.size())))]; };
  for (int f = 0; f < 1000; ++f) {
    lab::FANGCHENGSHI eq;
    eq.id = "方程式" + std::to_string(f);
    int nr = 1 + platform::rnd(random, 3);
    int np = 1 + platform::rnd(random, 3);
    for (int j = 0; j < nr; ++j) eq.add_reactant(pick(), 1 + platform::rnd(random, 2));
    for (int j = 0; j < np; ++j) eq.add_product(pick(), 1 + platform::rnd(random, 2));
    eq.condition = f % 4 == 0 ? "加热" : "";
    eq.rate = 0.001;
    eq.equilibrium = 2;
    eq.mode = f % 10 == 0 ? "可逆" : "单向";
    eq.type = "普通";
    lab.allfcs.append(eq);
  }
}

bool shipped_libraries(lab::Lab& lab) { return lab::testing::load_shipped_libraries(lab, CORVANE_DATA_DIR); }

void fill_bench(lab::Lab& lab, int vessels) { lab::testing::fill_reacting_vessels(lab, vessels); }

// Steps every vessel of the lab `warm_up` times (the first gathers the
// equations), then times one step of all vessels from that state, restored
// before every iteration.
void time_steps(benchmark::State& state, std::unique_ptr<lab::Lab> lab, int warm_up) {
  const int vessels = lab->rq_count();
  lab::ReactionEngine engine;
  for (int step = 0; step < warm_up; ++step)
    for (int i = 0; i < vessels; ++i) engine.react_rq(*lab, i);
  std::vector<std::vector<double>> amounts;
  for (const lab::RONGQI& rq : lab->allrq) amounts.emplace_back(rq.yp_mol.begin(), rq.yp_mol.end());
  int equations = 0;
  for (const lab::RONGQI& rq : lab->allrq) equations += rq.fcs_count;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < vessels; ++i)
      std::copy(amounts[static_cast<std::size_t>(i)].begin(), amounts[static_cast<std::size_t>(i)].end(),
                lab->allrq[static_cast<std::size_t>(i)].yp_mol.begin());
    state.ResumeTiming();
    for (int i = 0; i < vessels; ++i) engine.react_rq(*lab, i);
    benchmark::ClobberMemory();
  }
  state.counters["library_equations"] = lab->allfcs.count();
  state.counters["vessel_equations"] = equations;
  state.counters["tick_percent"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTickSeconds / 100,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void run_bench(benchmark::State& state, bool shipped, int warm_up, int vessels = kVessels) {
  auto lab = std::make_unique<lab::Lab>();
  if (shipped) {
    if (!shipped_libraries(*lab)) {
      state.SkipWithError("the generated libraries are not in the data folder");
      return;
    }
  } else {
    synthetic_libraries(*lab);
  }
  fill_bench(*lab, vessels);
  time_steps(state, std::move(lab), warm_up);
}

// The vessels of the shipped examples that hold equations two seconds
// into their run (the real run loop with its 1 ms timer): what a lesson's
// vessels hold while they react, after pouring, dripping and gas flow.
// A tilted vessel is pouring and takes no reaction step. Empty when an
// example is missing or does not run.
std::vector<lab::RONGQI> reacting_example_vessels(double& step_dt) {
  constexpr int kRunMs = 2000;
  const char* const names[] = {"hydrogen",      "neutralisation", "copper_sulfate", "oxygen",       "carbon_dioxide",
                               "chlorine",      "indicators",     "precipitation",  "displacement", "sodium_water",
                               "starch_iodine", "combustion",     "kipp",           "balance",      "titration_curve"};
  std::vector<lab::RONGQI> vessels;
  for (const char* name : names) {
    const std::filesystem::path document = std::filesystem::path(CORVANE_DATA_DIR) / "examples" / (std::string(name) + ".cvn");
    platform::TestServices services;
    platform::ManualTimer timer;
    lab::Lab lab;
    lab.services = services.services();
    lab.app_path = CORVANE_DATA_DIR;
    if (!std::filesystem::exists(document) || !lab.load_libraries().ok() || !lab.open_file(document.string(), 1).ok())
      return {};
    lab::ReactionEngine engine;
    lab::RunLoop loop(lab, engine, lab::RunFlavour::editor, {}, &timer);
    loop.run();
    for (int ms = 0; ms < kRunMs && lab.run_state == lab::kRunning; ++ms) {
      services.clock.advance(1);
      timer.tick();
    }
    if (lab.run_state != lab::kRunning) return {};
    step_dt = lab.step_dt;
    for (const lab::RONGQI& rq : lab.allrq)
      if (rq.fcs_count > 0 && rq.state != lab::kTilted) vessels.push_back(rq);
  }
  return vessels;
}

// 30 vessels taken in turn from those of the shipped examples.
void example_bench(benchmark::State& state) {
  double step_dt = 0;
  const std::vector<lab::RONGQI> taken = reacting_example_vessels(step_dt);
  auto lab = std::make_unique<lab::Lab>();
  if (taken.empty() || !shipped_libraries(*lab)) {
    state.SkipWithError("the shipped examples or libraries are not in the data folder, or an example did not run");
    return;
  }
  lab->set_water_entry();
  lab->run_state = lab::kRunning;
  lab->step_dt = step_dt;
  for (std::size_t v = 0; v < 30; ++v) lab->allrq.push_back(taken[v % taken.size()]);
  state.counters["example_vessels"] = static_cast<double>(taken.size());
  time_steps(state, std::move(lab), 1);
}

// A running experiment: two seconds into the run.
void BM_ReactStepShippedLibraries(benchmark::State& state) { run_bench(state, true, 200); }
void BM_ReactStepSyntheticLibrary(benchmark::State& state) { run_bench(state, false, 200); }
// The first steps after Run, far from every equilibrium (worst case).
void BM_ReactFirstStepShippedLibraries(benchmark::State& state) { run_bench(state, true, 1); }
void BM_ReactFirstStepSyntheticLibrary(benchmark::State& state) { run_bench(state, false, 1); }
void BM_ReactStepThirtyVesselsShippedLibraries(benchmark::State& state) { run_bench(state, true, 200, 30); }
// What a lesson puts on the bench: 30 vessels as the shipped examples'
// reacting vessels hold them two seconds into their run.
void BM_ReactStepThirtyExampleVessels(benchmark::State& state) { example_bench(state); }

BENCHMARK(BM_ReactStepShippedLibraries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReactStepSyntheticLibrary)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReactFirstStepShippedLibraries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReactFirstStepSyntheticLibrary)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReactStepThirtyVesselsShippedLibraries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReactStepThirtyExampleVessels)->Unit(benchmark::kMicrosecond);

}  // namespace
