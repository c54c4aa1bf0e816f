// One addition on a long chain: the copy of the molecule, the lookup over
// every slot and the substituent walk of the whole chain behind the bond.

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "molecule/build/attach_group.h"
#include "molecule/build/group_kind.h"
#include "molecule/build/new_molecules.h"
#include "molecule/reactions/addition.h"

namespace {

using namespace molecule;

// A methane grown into a chain of `length` carbons ending in a C=C bond.
std::unique_ptr<Model> alkene_chain(int length) {
  auto model = std::make_unique<Model>();
  add_methane_molecule(*model, 0, 0);
  auto attach = [&](GroupKind kind) {
    Molecule& m = model->store.molecules[0];
    Centre& last = m.centres[static_cast<std::size_t>(m.centre_count - 1)];
    for (BondSlot& s : last.slots)
      if (s.atomic_number == kHydrogen) {
        s.selected_mark = 1;
        break;
      }
    attach_group(model->store, static_cast<std::uint8_t>(kind), 0, m.centre_count - 1, true);
  };
  for (int i = 2; i < length; ++i) attach(GroupKind::methyl);
  attach(GroupKind::alkenyl);
  return model;
}

void BM_AdditionAcrossTheEndOfAChain(benchmark::State& state) {
  const auto chain = alkene_chain(static_cast<int>(state.range(0)));
  const Molecule& m = chain->store.molecules[0];
  std::string bond;
  for (const BondSlot& s : m.centres[static_cast<std::size_t>(m.centre_count - 2)].slots)
    if (s.bond_order == 2) bond = s.bond_label.str();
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
    benchmark::DoNotOptimize(react_addition(*store, table, bond, AdditionKind::hydrogen_bromide));
  }
}
BENCHMARK(BM_AdditionAcrossTheEndOfAChain)->Arg(4)->Arg(30)->Arg(90);

}  // namespace
