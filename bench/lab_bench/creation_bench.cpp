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
  bool libraries_loaded = false;
  BenchLab() {
    lab.services = services.services();
    lab.app_path = CORVANE_DATA_DIR;
    lab.set_picture_set(1);
    libraries_loaded = lab.load_libraries().ok();
    context.pictures = &pictures;
  }
};

// A click that failed (a picture that would not load, a full table) says so
// in a message box; timing such clicks would time work not done.
bool refused(benchmark::State& state, const BenchLab& b) {
  if (!b.libraries_loaded) {
    state.SkipWithError("the shipped libraries are not in the data folder");
    return true;
  }
  if (!b.services.messages.shown.empty()) {
    state.SkipWithError(("a click was refused: " + b.services.messages.shown.front().text).c_str());
    return true;
  }
  return false;
}

void BM_CreateObjects(benchmark::State& state) {
  BenchLab b;
  if (refused(state, b)) return;
  const int kinds[][2] = {{102, 100}, {103, 250}, {301, 0}, {302, 0}, {212, 1000}, {305, 0}};
  int k = 0;
  bool created = true;
  for (auto _ : state) {
    if (b.lab.rq_count() > 90) b.lab.new_all_data();
    b.lab.tool_type = kinds[k % 6][0];
    b.lab.tool_size = kinds[k % 6][1];
    ++k;
    created = lab::mousedown_left_create(b.lab, b.context, 100 + k % 500, 300) && created;
  }
  if (!refused(state, b) && !created) state.SkipWithError("a click created nothing");
}
BENCHMARK(BM_CreateObjects);

void BM_PasteVessel(benchmark::State& state) {
  BenchLab b;
  b.lab.tool_type = lab::kWaterTrough;
  b.lab.tool_size = 1000;
  if (refused(state, b)) return;
  if (!lab::mousedown_left_create(b.lab, b.context, 300, 300)) {
    if (!refused(state, b)) state.SkipWithError("the vessel to copy was not created");
    return;
  }
  lab::MemoryClipboard clipboard;
  lab::copy_selected(b.lab, clipboard);
  bool pasted = true;
  for (auto _ : state) {
    if (b.lab.rq_count() >= lab::kMaxObjects) {
      b.lab.new_all_data();
      b.lab.copy_type = lab::kWaterTrough;
    }
    pasted = lab::paste(b.lab, clipboard, 200, 200, lab::EngineFlavour::editor()) && pasted;
  }
  if (!refused(state, b) && !pasted) state.SkipWithError("a paste failed");
}
BENCHMARK(BM_PasteVessel);

}  // namespace
