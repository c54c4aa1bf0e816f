// The exports' hot paths: the VRML text of the largest scene (four library
// structures of 2000 atoms and 2000 bonds in ball-and-stick: 16,000 objects)
// and one recorded frame of a 1000 x 700 view written as a bitmap, which
// happens twice a second while recording.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "molecule/export/frame_recorder.h"
#include "molecule/export/vrml_writer.h"
#include "molecule/scene/molecule_scene.h"

namespace molecule {
namespace {

ShowStruct large_structure(int index) {
  ShowStruct s;
  s.name = "lattice" + std::to_string(index);
  for (int i = 0; i < kMaxStructureAtoms; ++i) {
    Atom a;
    a.label = "C";
    a.x = static_cast<float>(i % 20) * 15.3f;
    a.y = static_cast<float>((i / 20) % 10) * 15.3f + static_cast<float>(index) * 200;
    a.z = static_cast<float>(i / 200) * 15.3f;
    a.r1 = 12;
    a.r2 = 3;
    a.colour = {0.25f, 0.21f, 0.15f};
    s.atoms.push_back(a);
  }
  for (int i = 0; i < kMaxStructureBonds; ++i) {
    const Atom& from = s.atoms[static_cast<std::size_t>(i)];
    const Atom& to = s.atoms[static_cast<std::size_t>((i + 1) % kMaxStructureAtoms)];
    Bond b;
    b.x1 = from.x, b.y1 = from.y, b.z1 = from.z;
    b.x2 = to.x, b.y2 = to.y, b.z2 = to.z;
    b.radius = 1;
    b.colour = {0.55f, 0.73f, 0.15f};
    s.bonds.push_back(b);
  }
  return s;
}

void BM_VrmlOfFourLargeStructures(benchmark::State& state) {
  Model model;
  for (int i = 0; i < kMaxStructures; ++i) model.structures.push_back(large_structure(i));
  model.library_element_count = kMaxStructureAtoms + kMaxStructureBonds;
  MoleculeScene scene(model, 400, 600);
  scene.rebuild_scene();
  std::size_t lines = 0;
  for (auto _ : state) {
    platform::LineList text = vrml_lines(scene);
    lines = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_VrmlOfFourLargeStructures)->Unit(benchmark::kMillisecond);

void BM_RecordedFrame(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "molecule_export_bench_frames";
  FrameRecorder recorder(folder);
  recorder.start();
  platform::Bitmap frame(1000, 700);
  frame.fill(platform::rgb(10, 20, 30));
  for (auto _ : state) {
    if (recorder.frame_counter() >= 50) recorder.start();
    if (!recorder.write_frame(frame)) state.SkipWithError("frame not written");
  }
  recorder.start();
}
BENCHMARK(BM_RecordedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace molecule
