// The two solvers that run after every edit of the bench, over a full bench
// of 100 objects and 100 tube segments.

#include <benchmark/benchmark.h>

#include <memory>

#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "lab/physics/support_solver.h"
#include "lab/physics/tube_links.h"

namespace {

int add(lab::Lab& lab, int kind, int size, int x, int y, int w, int h) {
  const int i = lab.create_rq(kind, size, x, y);
  lab.allbitmap[lab::kComposedSlot + i] = std::make_unique<lab::SizedPicture>(w, h);
  return i;
}

// Ten stations of ten objects: a stand holding a flask in its clamp and a
// beaker on its gauze, a test tube, a block with a bottle on it, a gas jar,
// a conical flask with a funnel, a hard-glass tube. Ten segments each: a
// chain from the flask to the beaker, one through the hard-glass tube and
// free pieces joined in pairs.
std::unique_ptr<lab::Lab> make_bench() {
  auto lab = std::make_unique<lab::Lab>();
  for (int s = 0; s < 10; ++s) {
    const int ox = (s % 5) * 500;
    const int oy = (s / 5) * 600;
    const int stand = add(*lab, lab::kIronStand, 0, ox + 200, oy + 300, 120, 300);
    lab->allrq[stand][lab::StandSlots::clamp] = 1;
    lab->allrq[stand][lab::StandSlots::ring] = 2;
    lab->allrq[stand][lab::StandSlots::clamp_height] = 140;
    lab->allrq[stand][lab::StandSlots::ring_height] = 72;
    add(*lab, lab::kRoundFlask, 0, ox + 205, oy + 340, 60, 80);
    add(*lab, lab::kBeaker, 100, ox + 200, oy + 355, 50, 60);
    add(*lab, lab::kTestTube, 0, ox + 300, oy + 300, 16, 100);
    add(*lab, lab::kWoodBlock, 0, ox + 400, oy + 430, 35, 30);
    add(*lab, lab::kWideBottle, 100, ox + 400, oy + 380, 50, 70);
    add(*lab, lab::kGasJar, 0, ox + 100, oy + 400, 40, 80);
    add(*lab, lab::kConicalFlask, 250, ox + 100, oy + 200, 60, 80);
    add(*lab, lab::kFunnel, 0, ox + 100, oy + 170, 40, 60);
    add(*lab, lab::kHardGlassTube, 0, ox + 300, oy + 500, 120, 20);

    lab->create_dg(ox + 205, oy + 320, ox + 205, oy + 150, 4);
    lab->create_dg(ox + 205, oy + 150, ox + 300, oy + 150, 3);
    lab->create_dg(ox + 300, oy + 150, ox + 300, oy + 290, 4);
    lab->create_dg(ox + 250, oy + 502, ox + 150, oy + 502, 3);
    for (int k = 0; k < 3; ++k) {
      lab->create_dg(ox + 20 + 40 * k, oy + 20, ox + 50 + 40 * k, oy + 50, 5);
      lab->create_dg(ox + 52 + 40 * k, oy + 51, ox + 60 + 40 * k, oy + 90, 5);
    }
  }
  return lab;
}

void BM_SupportThenTubeLinks(benchmark::State& state) {
  const auto lab = make_bench();
  for (auto _ : state) {
    lab::set_rq_support(*lab);
    lab::set_dg_link(*lab);
    benchmark::DoNotOptimize(lab->alldg.data());
  }
  state.counters["objects"] = lab->rq_count();
  state.counters["segments"] = lab->dg_count();
}
BENCHMARK(BM_SupportThenTubeLinks)->Unit(benchmark::kMicrosecond);

void BM_SupportSolver(benchmark::State& state) {
  const auto lab = make_bench();
  for (auto _ : state) {
    lab::set_rq_support(*lab);
    benchmark::DoNotOptimize(lab->allrq.data());
  }
}
BENCHMARK(BM_SupportSolver)->Unit(benchmark::kMicrosecond);

void BM_TubeLinks(benchmark::State& state) {
  const auto lab = make_bench();
  lab::set_rq_support(*lab);
  for (auto _ : state) {
    lab::set_dg_link(*lab);
    benchmark::DoNotOptimize(lab->alldg.data());
  }
}
BENCHMARK(BM_TubeLinks)->Unit(benchmark::kMicrosecond);

}  // namespace
