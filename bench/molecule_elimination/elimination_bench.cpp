// One H-H elimination at the start of a long chain: the copy of the
// molecule, the bond search over every slot, the slot roles and the two
// substituent walks of the whole chain behind the second end.

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "molecule/build/attach_group.h"
#include "molecule/build/group_kind.h"
#include "molecule/build/new_molecules.h"
#include "molecule/reactions/elimination/elimination.h"

namespace {

using namespace molecule;

// A methane grown into a chain of `length` carbons.
std::unique_ptr<Model> alkane_chain(int length) {
  auto model = std::make_unique<Model>();
  add_methane_molecule(*model, 0, 0);
  for (int i = 1; i < length; ++i) {
    Molecule& m = model->store.molecules[0];
    Centre& last = m.centres[static_cast<std::size_t>(m.centre_count - 1)];
    for (BondSlot& s : last.slots)
      if (s.atomic_number == kHydrogen) {
        s.selected_mark = 1;
        break;
      }
    attach_group(model->store, static_cast<std::uint8_t>(GroupKind::methyl), 0, m.centre_count - 1, true);
  }
  return model;
}

void BM_EliminationAtTheStartOfAChain(benchmark::State& state) {
  const auto chain = alkane_chain(static_cast<int>(state.range(0)));
  const Molecule& m = chain->store.molecules[0];
  std::string bond;
  for (const BondSlot& s : m.centres[0].slots)
    if (s.label == m.centres[1].label) bond = s.bond_label.str();
  std::vector<std::unique_ptr<TOGLObject>> owned;
  std::vector<TOGLObject*> table;
  std::set<std::string> named;
  for (int c = 0; c < m.centre_count; ++c) {
    const Centre& centre = m.centres[static_cast<std::size_t>(c)];
    if (!named.insert(centre.label.str()).second) continue;
    const Point3f at[1] = {centre.position()};
    owned.push_back(std::make_unique<TOGLObject>(object_kind::sphere, 1, at));
    owned.back()->set_name(centre.label.str());
    table.push_back(owned.back().get());
  }
  auto store = std::make_unique<MoleculeStore>();
  for (auto _ : state) {
    *store = chain->store;
    benchmark::DoNotOptimize(react_elimination(*store, table, bond, EliminationKind::hydrogen));
  }
}
BENCHMARK(BM_EliminationAtTheStartOfAChain)->Arg(10)->Arg(50)->Arg(99);

}  // namespace
