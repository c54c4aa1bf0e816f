// The building commands on a full molecule: a chain of 99 methyls, each
// attached through the dispatcher (builder, serial search over every
// record, re-centring of the store), one re-centring of a full store and
// one deletion inside it, and the clash check a dragged or turned molecule
// runs at every step.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "molecule/build/attach_group.h"
#include "molecule/build/delete_carbon.h"
#include "molecule/build/group_kind.h"
#include "molecule/build/new_molecules.h"
#include "molecule/model/atom_clash.h"

namespace molecule {
namespace {

int first_hydrogen(const Centre& c) {
  for (int s = 0; s < kSlotsPerCentre; ++s)
    if (c.slots[s].atomic_number == kHydrogen) return s;
  return -1;
}

void build_chain(Model& model) {
  add_methane_molecule(model, 0, 0);
  Molecule& molecule = model.store.molecules[0];
  for (int c = 0; c < 99; ++c) {
    molecule.centres[c].slots[first_hydrogen(molecule.centres[c])].selected_mark = 1;
    attach_group(model.store, static_cast<std::uint8_t>(GroupKind::methyl), 0, c, true);
  }
}

void BM_MethylChainOfOneHundredCarbons(benchmark::State& state) {
  for (auto _ : state) {
    auto model = std::make_unique<Model>();
    build_chain(*model);
    benchmark::DoNotOptimize(model->store.molecules[0].centre_count);
  }
}
BENCHMARK(BM_MethylChainOfOneHundredCarbons)->Unit(benchmark::kMillisecond);

void BM_RecentreFullMolecule(benchmark::State& state) {
  auto model = std::make_unique<Model>();
  build_chain(*model);
  float shift = 1;
  for (auto _ : state) {
    // Move it off the origin so every run has work to do.
    for (Centre& c : model->store.molecules[0].centres) c.x += shift;
    for (Centre& c : model->store.molecules[0].centres)
      for (BondSlot& s : c.slots) s.x += shift;
    recentre_model(model->store);
    shift = -shift;
  }
}
BENCHMARK(BM_RecentreFullMolecule);

// Deleting a carbon in the middle of the full chain: the neighbours' label
// scans run over all hundred records, on a copy of them.
void BM_DeleteMiddleOfFullChain(benchmark::State& state) {
  auto model = std::make_unique<Model>();
  build_chain(*model);
  const Molecule chain = model->store.molecules[0];
  for (auto _ : state) {
    Molecule& molecule = model->store.molecules[0];
    molecule = chain;
    benchmark::DoNotOptimize(delete_carbon(molecule.centres, 50, molecule.centre_count));
  }
}
BENCHMARK(BM_DeleteMiddleOfFullChain);

// One step of a drag: the full chain moved as a whole, checked against
// itself and nine benzenes around it (what a mouse move costs at most).
void BM_ClashCheckOfAFullChainAmongNineMolecules(benchmark::State& state) {
  auto model = std::make_unique<Model>();
  build_chain(*model);
  for (int m = 0; m < 9; ++m) add_benzene_molecule(*model, 400.0f + 60.0f * static_cast<float>(m), 400);
  const Molecule& chain = model->store.molecules[0];
  const ClashCheck check(chain.centres, chain.centres_in_use(), atoms_outside(model->store, 0));
  std::vector<Point3f> at;
  for (const AtomSite& site : check.sites()) at.push_back(site.at + Point3f{0.5f, 0, 0});
  const std::vector<std::uint8_t> moved(at.size(), 1);
  for (auto _ : state) benchmark::DoNotOptimize(check.clashes(at, moved));
}
BENCHMARK(BM_ClashCheckOfAFullChainAmongNineMolecules)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace molecule
