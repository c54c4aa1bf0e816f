// The full redraw at zoom 1.0 and 1.5, stopped and running, of the
// reference bench (30 objects with contents, 20 tube segments, 5
// annotations, 2 curve objects) and of a bench of 30 reacting vessels
// (stepped three times between frames while running, as a 16 ms frame
// holds three 5 ms steps), beside a plain memcpy of a frame of the same
// size. "copy_ratio" is the redraw's time over the frame copy's, both in
// processor time of this thread (so that other work on the machine counts
// less), measured in the same run (the goal: at most 2.5).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "lab/engine/reaction_engine.h"
#include "lab/render/drawing_signature.h"
#include "lab/render/full_redraw.h"
#include "lab/run/run_loop.h"
#include "platform/services.h"
#include "tests/lab/render2/reacting_bench.h"
#include "tests/lab/render2/reference_bench.h"

namespace {

enum Scene { kReference = 0, kReacting = 1 };

constexpr int kStepsPerFrame = 3;
constexpr int kStepMs = 6;  // just over the run loop's 5 ms gate

std::size_t frame_bytes(double zoom) {
  return static_cast<std::size_t>(lab::reference::kBenchWidth * zoom) *
         static_cast<std::size_t>(lab::reference::kBenchHeight * zoom) * 4;
}

// This thread's processor time in seconds.
double thread_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds one memcpy of a frame takes: the median of several batches.
double frame_copy_seconds(double zoom) {
  const std::size_t bytes = frame_bytes(zoom);
  std::vector<unsigned char> from(bytes, 0xFF), to(bytes);
  constexpr int kBatches = 9, kCopies = 20;
  std::array<double, kBatches> each{};
  for (double& seconds : each) {
    const double start = thread_seconds();
    for (int k = 0; k < kCopies; ++k) {
      from[static_cast<std::size_t>(k)] = static_cast<unsigned char>(k);
      std::memcpy(to.data(), from.data(), bytes);
      benchmark::DoNotOptimize(to.data());
      benchmark::ClobberMemory();
    }
    seconds = (thread_seconds() - start) / kCopies;
  }
  std::nth_element(each.begin(), each.begin() + kBatches / 2, each.end());
  return each[kBatches / 2];
}

struct Bench {
  Bench(Scene scene, double zoom)
      : resources(services.services()),
        frame(static_cast<int>(lab::reference::kBenchWidth * zoom),
              static_cast<int>(lab::reference::kBenchHeight * zoom)) {
    lab->services = services.services();
    lab->app_path = CORVANE_DATA_DIR;
    lab->set_picture_set(1);
    if (scene == kReference)
      lab::reference::build(*lab, resources, pictures, zoom);
    else
      lab::reacting::build(*lab, resources, pictures, zoom);
  }

  platform::TestServices services;
  std::unique_ptr<lab::Lab> lab = std::make_unique<lab::Lab>();
  lab::RenderResources resources;
  lab::BenchPictures pictures;
  platform::Bitmap frame;
};

double zoom_of(const benchmark::State& state) { return state.range(1) / 10.0; }

// A picture that could not be read, or a run that stopped, says so in a
// message box; a redraw without it would be timed as if it were whole.
bool refused(benchmark::State& state, const Bench& bench) {
  if (bench.services.messages.shown.empty()) return false;
  state.SkipWithError(bench.services.messages.shown.front().text.c_str());
  return true;
}

// The redraw's mean time over the frame copy's.
void report(benchmark::State& state, double redraw_seconds, double copy_seconds, bool running) {
  if (state.iterations() > 0 && copy_seconds > 0)
    state.counters["copy_ratio"] = redraw_seconds / static_cast<double>(state.iterations()) / copy_seconds;
  state.SetLabel(running ? "running" : "stopped");
}

void BM_FullRedraw(benchmark::State& state) {
  const auto scene = static_cast<Scene>(state.range(0));
  const bool running = state.range(2) == lab::kRunning;
  Bench bench(scene, zoom_of(state));
  lab::ReactionEngine engine;
  lab::RunLoop loop(*bench.lab, engine, lab::RunFlavour::editor);
  lab::DrawContext dc(*bench.lab, bench.frame, bench.resources);
  if (running && scene == kReacting) loop.run();
  bench.lab->run_state = static_cast<int>(state.range(2));
  if (refused(state, bench)) return;
  double redraw_seconds = 0;
  for (auto _ : state) {
    if (running && scene == kReacting) {
      state.PauseTiming();
      for (int step = 0; step < kStepsPerFrame; ++step) {
        bench.services.clock.advance(kStepMs);
        loop.tick();
      }
      state.ResumeTiming();
    } else {
      bench.services.clock.advance(kStepMs);
    }
    const double start = thread_seconds();
    lab::redraw(dc, bench.pictures, {});
    benchmark::DoNotOptimize(bench.frame.row32(0));
    redraw_seconds += thread_seconds() - start;
  }
  if (refused(state, bench)) return;
  report(state, redraw_seconds, frame_copy_seconds(zoom_of(state)), running);
}
BENCHMARK(BM_FullRedraw)
    ->ArgNames({"reacting", "zoom10", "run"})
    ->ArgsProduct({{kReference, kReacting}, {10, 15}, {lab::kStopped, lab::kRunning}})
    ->Unit(benchmark::kMicrosecond);

// The fingerprint that tells whether a frame could differ from the last one,
// taken once per frame: "redraw_percent" is its share of a full redraw of
// the same bench, "tick_percent" of the 5 ms simulation tick.
void BM_DrawingSignature(benchmark::State& state) {
  const auto scene = static_cast<Scene>(state.range(0));
  Bench bench(scene, 1.0);
  lab::ReactionEngine engine;
  lab::RunLoop loop(*bench.lab, engine, lab::RunFlavour::editor);
  lab::DrawContext dc(*bench.lab, bench.frame, bench.resources);
  if (scene == kReacting) loop.run();
  bench.lab->run_state = lab::kRunning;
  if (refused(state, bench)) return;
  double redraw_seconds = 0, signature_seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int step = 0; step < kStepsPerFrame && scene == kReacting; ++step) {
      bench.services.clock.advance(kStepMs);
      loop.tick();
    }
    double start = thread_seconds();
    lab::redraw(dc, bench.pictures, {});
    redraw_seconds += thread_seconds() - start;
    state.ResumeTiming();
    start = thread_seconds();
    benchmark::DoNotOptimize(lab::drawing_signature(*bench.lab));
    signature_seconds += thread_seconds() - start;
  }
  if (refused(state, bench)) return;
  if (redraw_seconds > 0) state.counters["redraw_percent"] = 100 * signature_seconds / redraw_seconds;
  if (state.iterations() > 0)
    state.counters["tick_percent"] = 100 * signature_seconds / static_cast<double>(state.iterations()) / 0.005;
}
BENCHMARK(BM_DrawingSignature)->ArgName("reacting")->Arg(kReference)->Arg(kReacting)->Unit(benchmark::kMicrosecond);

void BM_FrameMemcpy(benchmark::State& state) {
  const std::size_t bytes = frame_bytes(state.range(0) / 10.0);
  std::vector<unsigned char> from(bytes, 0xFF), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_FrameMemcpy)->Arg(10)->Arg(15)->Unit(benchmark::kMicrosecond);

}  // namespace
