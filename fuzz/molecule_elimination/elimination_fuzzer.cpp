// The eliminations on models read from untrusted files: the first bytes
// choose up to six steps (kind, bond by its place among the store's bond
// labels), the rest is a model file. A refused step leaves the store exactly
// as it was, and no step writes a value that is not finite into a store
// whose values were finite and of moderate size.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "molecule/model/model_file.h"
#include "molecule/reactions/elimination/elimination.h"
#include "platform/line_list.h"
#include "fuzz/support/model_from_bytes.h"

namespace {

using namespace molecule;

bool moderate(Point3f p) { return is_finite(p) && std::fabs(p.x) < 1e6f && std::fabs(p.y) < 1e6f && std::fabs(p.z) < 1e6f; }

bool all_moderate(const MoleculeStore& store) {
  for (int m = 0; m < store.molecules_in_use(); ++m) {
    const Molecule& molecule = store.molecules[static_cast<std::size_t>(m)];
    for (int c = 0; c < molecule.centres_in_use(); ++c) {
      const Centre& centre = molecule.centres[static_cast<std::size_t>(c)];
      if (!moderate(centre.position())) return false;
      for (const BondSlot& s : centre.slots)
        if (!moderate(s.position()) || !moderate(s.direction())) return false;
    }
  }
  return true;
}

std::vector<std::string> bond_labels(const MoleculeStore& store) {
  std::set<std::string> labels;
  for (int m = 0; m < store.molecules_in_use(); ++m) {
    const Molecule& molecule = store.molecules[static_cast<std::size_t>(m)];
    for (int c = 0; c < molecule.centres_in_use(); ++c)
      for (const BondSlot& s : molecule.centres[static_cast<std::size_t>(c)].slots)
        if (!s.bond_label.empty()) labels.insert(s.bond_label.str());
  }
  return {labels.begin(), labels.end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kSteps = 6, kStepBytes = 2;
  if (size < kSteps * kStepBytes) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data) + kSteps * kStepBytes, size - kSteps * kStepBytes);
  const auto read = fuzz_support::model_from_bytes(bytes);
  if (!read) return 0;
  Model& model = *read;
  MoleculeStore& store = model.store;
  if (store.molecule_count < 1 || !all_moderate(store)) return 0;

  for (std::size_t step = 0; step < kSteps; ++step) {
    const std::uint8_t* op = data + step * kStepBytes;
    const auto kind = static_cast<EliminationKind>(op[0] % 5);
    const std::vector<std::string> bonds = bond_labels(store);
    if (bonds.empty()) return 0;
    const std::string& bond = bonds[op[1] % bonds.size()];
    // A sphere named after every centre, as the scene would hold.
    std::vector<std::unique_ptr<TOGLObject>> owned;
    std::vector<TOGLObject*> table;
    for (int m = 0; m < store.molecules_in_use(); ++m) {
      const Molecule& molecule = store.molecules[static_cast<std::size_t>(m)];
      for (int c = 0; c < molecule.centres_in_use(); ++c) {
        const Centre& centre = molecule.centres[static_cast<std::size_t>(c)];
        if (centre.label.empty()) continue;
        const Point3f at[1] = {centre.position()};
        owned.push_back(std::make_unique<TOGLObject>(object_kind::sphere, 1, at));
        owned.back()->set_name(centre.label.str());
        table.push_back(owned.back().get());
      }
    }
    const platform::LineList before = model_file_lines(model);
    const EliminationOutcome outcome = react_elimination(store, table, bond, kind);
    if (outcome != EliminationOutcome::done && model_file_lines(model) != before) std::abort();
    if (!all_moderate(store)) std::abort();
  }
  return 0;
}
