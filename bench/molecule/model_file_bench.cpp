// Writing and reading a model at the store's capacity: 10 molecules of 100
// centres and 4 library structures of 2000 atoms and 2000 bonds.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "molecule/build/new_molecules.h"
#include "molecule/model/model_file.h"

namespace {

// Starting from a methane molecule per slot, spaced 30 apart on x, every centre past the first
// becomes a copy of centre 0 shifted by (0.37i, −1.1i, 0.05i), filling kMaxCentres.
std::unique_ptr<molecule::Model> full_model() {
  auto model = std::make_unique<molecule::Model>();
  for (int m = 0; m < molecule::kMaxMolecules; ++m) {
    molecule::add_methane_molecule(*model, 30.0f * m, 7.5f);
    molecule::Molecule& molecule = model->store.molecules[m];
    for (int i = 1; i < molecule::kMaxCentres; ++i) {
      molecule::Centre& c = molecule.centres[i];
      c = molecule.centres[0];
      c.index = i;
      c.set_position(c.position() + molecule::Point3f{0.37f * i, -1.1f * i, 0.05f * i});
    }
    molecule.centre_count = molecule::kMaxCentres;
  }
  // Each of the kMaxStructures structures gets exactly kMaxStructureAtoms atoms and
  // kMaxStructureBonds bonds with positions varying by index.
  for (int s = 0; s < molecule::kMaxStructures; ++s) {
    molecule::ShowStruct structure;
    structure.name = "结构 " + std::to_string(s);
    for (int i = 0; i < molecule::kMaxStructureAtoms; ++i)
      structure.atoms.push_back({"C(" + std::to_string(i) + ")", 1.7f, 0.6f, 0.1f * i, -0.2f * i, 0.3f, {0.25f, 0.21f, 0.15f}, {}});
    for (int i = 0; i < molecule::kMaxStructureBonds; ++i)
      structure.bonds.push_back({"B", 0.1f * i, 0.2f, 0.3f, 0.4f, 0.5f * i, 0.6f, {0.55f, 0.73f, 0.15f}, 0.2f, {}});
    model->structures.push_back(std::move(structure));
  }
  return model;
}

void BM_ModelFileLines(benchmark::State& state) {
  auto model = full_model();
  for (auto _ : state) benchmark::DoNotOptimize(molecule::model_file_lines(*model));
}
BENCHMARK(BM_ModelFileLines)->Unit(benchmark::kMillisecond);

void BM_ReadModelLines(benchmark::State& state) {
  auto model = full_model();
  // The lines are produced once outside the loop, so only parsing back into the same model is
  // timed.
  platform::LineList lines = molecule::model_file_lines(*model);
  for (auto _ : state) benchmark::DoNotOptimize(molecule::read_model_lines(lines, *model));
  state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_ReadModelLines)->Unit(benchmark::kMillisecond);

// Each iteration writes the whole model to one temporary file and reopens it into the same model.
void BM_WriteAndOpenModelFile(benchmark::State& state) {
  auto model = full_model();
  auto path = std::filesystem::temp_directory_path() / "model_file_bench.cv3";
  for (auto _ : state) {
    if (!molecule::write_model_file(path, *model)) state.SkipWithError("write failed");
    if (!molecule::open_model_file(*model, path)) state.SkipWithError("read failed");
  }
  // The temporary file is removed once timing ends.
  std::filesystem::remove(path);
}
BENCHMARK(BM_WriteAndOpenModelFile)->Unit(benchmark::kMillisecond);

}  // namespace
