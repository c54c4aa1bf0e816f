// The bench's mouse hot paths on a full bench: the hit test of a press, the
// cursor of every move, a drag step of a selection with tubes, and the band
// marks rebuilt while a band is drawn.

#include <benchmark/benchmark.h>

#include <memory>

#include "lab/bench/hit_testing.h"
#include "lab/bench/mouse_cursor.h"
#include "lab/bench/move_marks.h"
#include "lab/bench/moving.h"
#include "lab/bench/select_band.h"
#include "lab/model/lab.h"

namespace {

// 100 objects in rows with a tube plugged into each, and 60 annotations.
std::unique_ptr<lab::Lab> full_bench() {
  auto lab = std::make_unique<lab::Lab>();
  for (int i = 0; i < lab::kMaxObjects; ++i) {
    const int x = 60 + (i % 10) * 90, y = 80 + (i / 10) * 90;
    const int k = lab->create_rq(lab::kBeaker, 100, x, y);
    lab->allbitmap[lab::kComposedSlot + k] = std::make_unique<lab::SizedPicture>(50, 60);
    const int t = lab->create_dg(x, y - 20, x + 40, y - 50, 1);
    lab->alldg[t].end1_name = lab->allrq[k].name;
    lab->alldg[t].end1_kind = lab::kBeaker;
  }
  for (int k = 0; k < 60; ++k) {
    lab::ZHU_SHI_S& a = lab->allzhushi[k];
    a.in_use = 1;
    a.x = 20 + k * 13;
    a.y = 950;
    a.width = 40;
    a.height = 16;
  }
  return lab;
}

void BM_LeftClickHitTest(benchmark::State& state) {
  auto lab = full_bench();
  lab::BenchGrab grab;
  int n = 0;
  for (auto _ : state) {
    // Misses run every pass; every fourth click hits the last object.
    const bool hit = (n++ & 3) == 0;
    lab::mousedown_left_uncreate(*lab, grab, hit ? 870 : 1500, hit ? 890 : 1500);
    benchmark::DoNotOptimize(lab->sel_type);
  }
}
BENCHMARK(BM_LeftClickHitTest);

void BM_CursorOverEmptyBench(benchmark::State& state) {
  auto lab = full_bench();
  for (auto _ : state) benchmark::DoNotOptimize(lab::set_mouse_cursor(*lab, 1500, 1500));
}
BENCHMARK(BM_CursorOverEmptyBench);

void BM_DragStepWithPluggedTube(benchmark::State& state) {
  auto lab = full_bench();
  lab::BenchGrab grab;
  lab::mousedown_left_uncreate(*lab, grab, 60, 80);
  lab::mark_movers(*lab);
  int x = 60;
  for (auto _ : state) {
    x = x == 60 ? 70 : 60;
    lab::move_adjust_key(*lab, grab, x, 80);
  }
}
BENCHMARK(BM_DragStepWithPluggedTube);

void BM_BandMarks(benchmark::State& state) {
  auto lab = full_bench();
  lab->select_band = {0, 0, 500, 500};
  for (auto _ : state) {
    lab::set_can_move(*lab, 1);
    benchmark::DoNotOptimize(lab->move_mark[0]);
  }
}
BENCHMARK(BM_BandMarks);

}  // namespace
