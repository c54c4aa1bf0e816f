// The full redraw of the reference bench (30 objects with contents, 20 tube
// segments, 5 annotations, 2 curve objects) at zoom 1.0 and 1.5, stopped
// and running, beside a plain memcpy of a frame of the same size.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "lab/render/full_redraw.h"
#include "platform/services.h"
#include "tests/lab/render2/reference_bench.h"

namespace {

struct Bench {
  explicit Bench(double zoom)
      : resources(services.services()),
        frame(static_cast<int>(lab::reference::kBenchWidth * zoom),
              static_cast<int>(lab::reference::kBenchHeight * zoom)) {
    lab->services = services.services();
    lab->app_path = CORVANE_DATA_DIR;
    lab->set_picture_set(1);
    lab::reference::build(*lab, resources, pictures, zoom);
  }

  platform::TestServices services;
  std::unique_ptr<lab::Lab> lab = std::make_unique<lab::Lab>();
  lab::RenderResources resources;
  lab::BenchPictures pictures;
  platform::Bitmap frame;
};

double zoom_of(const benchmark::State& state) { return state.range(0) / 10.0; }

void BM_FullRedraw(benchmark::State& state) {
  Bench bench(zoom_of(state));
  bench.lab->run_state = static_cast<int>(state.range(1));
  lab::DrawContext dc(*bench.lab, bench.frame, bench.resources);
  for (auto _ : state) {
    bench.services.clock.advance(6);
    lab::redraw(dc, bench.pictures, {});
    benchmark::DoNotOptimize(bench.frame.row32(0));
  }
  state.SetLabel(state.range(1) == lab::kRunning ? "running" : "stopped");
}
BENCHMARK(BM_FullRedraw)
    ->ArgsProduct({{10, 15}, {lab::kStopped, lab::kRunning}})
    ->Unit(benchmark::kMicrosecond);

void BM_FrameMemcpy(benchmark::State& state) {
  const double zoom = zoom_of(state);
  const std::size_t bytes = static_cast<std::size_t>(lab::reference::kBenchWidth * zoom) *
                            static_cast<std::size_t>(lab::reference::kBenchHeight * zoom) * 4;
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
