// What a click on the bench costs: creating an object of the armed tool
// with its pictures read from the data folder, and pasting a filled vessel
// from the copy buffer, on a bench that fills up to its 100 objects.

#include <benchmark/benchmark.h>

#include "lab/bench/clipboard.h"
#include "lab/bench/object_creation.h"
#include "lab/render/picture_tables.h"
#include "platform/services.h"

namespace {

struct BenchLab {
  platform::TestServices services;
  lab::Lab lab;
  lab::BenchPictures pictures;
  lab::CreationContext context;
  BenchLab() {
    lab.services = services.services();
    lab.app_path = CORVANE_DATA_DIR;
    lab.set_picture_set(1);
    // The shipped libraries; were they missing, every run below would say so.
    (void)lab.load_libraries();
    context.pictures = &pictures;
  }
};

void BM_CreateObjects(benchmark::State& state) {
  BenchLab b;
  const int kinds[][2] = {{102, 100}, {103, 250}, {301, 0}, {302, 0}, {212, 1000}, {305, 0}};
  int k = 0;
  for (auto _ : state) {
    if (b.lab.rq_count() > 90) b.lab.new_all_data();
    b.lab.tool_type = kinds[k % 6][0];
    b.lab.tool_size = kinds[k % 6][1];
    ++k;
    benchmark::DoNotOptimize(lab::mousedown_left_create(b.lab, b.context, 100 + k % 500, 300));
  }
}
BENCHMARK(BM_CreateObjects);

void BM_PasteVessel(benchmark::State& state) {
  BenchLab b;
  b.lab.tool_type = lab::kWaterTrough;
  b.lab.tool_size = 1000;
  lab::mousedown_left_create(b.lab, b.context, 300, 300);
  lab::MemoryClipboard clipboard;
  lab::copy_selected(b.lab, clipboard);
  for (auto _ : state) {
    if (b.lab.rq_count() >= lab::kMaxObjects) {
      b.lab.new_all_data();
      b.lab.copy_type = lab::kWaterTrough;
    }
    benchmark::DoNotOptimize(lab::paste(b.lab, clipboard, 200, 200, lab::EngineFlavour::editor()));
  }
}
BENCHMARK(BM_PasteVessel);

}  // namespace
