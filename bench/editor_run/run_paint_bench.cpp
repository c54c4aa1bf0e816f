// The running editor on each shipped example: the real run loop (a 1 ms
// timer, a step when more than 5 ms passed), the bench drawing and the
// window's share of a paint (the changed part of the bench copied to a
// screen picture), for a few simulated seconds. Prints the paints per
// simulated second and the CPU time as a share of one core; the examples
// that have nothing moving show what a still bench costs. Each example runs
// with frames drawn again only where pieces changed ("in part") and with
// every frame drawn whole, for comparison.
//
// The clock is driven by hand, one millisecond per timer tick, and the
// CPU time of the whole loop is compared with the simulated time; the
// machine's own speed decides the share of a core.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/core/editor.h"
#include "lab/session/bench_drawing.h"
#include "platform/services.h"
#include "platform/timer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSimulatedSeconds = 4;
constexpr int kViewWidth = 1260;  // the editor maximised on a 1280 x 1024 screen
constexpr int kViewHeight = 860;

const char* const kExamples[] = {"balance",        "carbon_dioxide", "chlorine",   "combustion",    "copper_sulfate",
                                 "displacement",   "hydrogen",       "indicators", "kipp",          "neutralisation",
                                 "oxygen",         "precipitation",  "sodium_water", "starch_iodine", "titration_curve"};

// What the window does with a changed bench: the changed boxes copied from
// the bench to the picture on screen.
void copy_boxes(const platform::Bitmap& bench, platform::Bitmap& screen, const std::vector<platform::Rect>& boxes) {
  if (screen.width() != bench.width() || screen.height() != bench.height()) screen.set_size(bench.width(), bench.height());
  for (const platform::Rect& r : boxes) {
    const int left = std::clamp(r.left, 0, bench.width());
    const int right = std::clamp(r.right, left, bench.width());
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, bench.height()); ++y)
      std::copy(bench.row32(y) + left, bench.row32(y) + right, screen.row32(y) + left);
  }
}

void BM_RunningExample(benchmark::State& state) {
  const std::string name = kExamples[state.range(0)];
  const bool in_part = state.range(1) != 0;
  state.SetLabel(name + (in_part ? " in part" : " whole"));
  // Without the example the loop would time an empty bench and print its
  // figures as if they were the example's.
  const fs::path document = fs::path(CORVANE_DATA_DIR) / "examples" / (name + ".cvn");
  if (!fs::exists(document)) {
    state.SkipWithError(("the example was not generated: " + document.string()).c_str());
    return;
  }
  double paints = 0;
  double cpu_seconds = 0;
  double simulated = 0;
  for (auto _ : state) {
    platform::TestServices ts;
    platform::ManualTimer timer;
    editor::EditorSeams seams;
    seams.services = ts.services();
    seams.run_timer = &timer;
    auto drawing = std::make_unique<lab::BenchDrawing>(seams.services, lab::EngineFlavour::editor());
    drawing->set_draw_in_part(in_part);
    editor::Editor editor(seams, std::move(drawing));
    platform::Bitmap screen;
    int painted = 0;
    editor.on_bench_changed = [&] {
      ++painted;
      copy_boxes(editor.bench(), screen, editor.changed_boxes());
    };
    editor.set_view_size(kViewWidth, kViewHeight);
    editor.start_up(CORVANE_DATA_DIR, document.string());
    editor.run();
    if (editor.lab().rq_count() == 0 || editor.lab().run_state != lab::kRunning) {
      state.SkipWithError("the example did not open and run");
      break;
    }
    painted = 0;
    const std::clock_t start = std::clock();
    for (int ms = 0; ms < kSimulatedSeconds * 1000; ++ms) {
      ts.clock.advance(1);
      timer.tick();
    }
    cpu_seconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    paints += painted;
    simulated += kSimulatedSeconds;
    editor.stop();
  }
  state.counters["paints_per_s"] = paints / simulated;
  state.counters["core_percent"] = 100.0 * cpu_seconds / simulated;
}

}  // namespace

BENCHMARK(BM_RunningExample)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 14, 1), {1, 0}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
