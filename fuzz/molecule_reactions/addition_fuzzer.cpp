// The addition engine on models read from untrusted files: the first bytes
// choose up to six reactions (centre, slot, kind) on molecule 0, the rest is
// a model file. A refused reaction leaves the store byte for byte as it
// was, and a reaction never writes a value that is not finite.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "molecule/build/builder_support.h"
#include "molecule/model/model_file.h"
#include "molecule/reactions/addition.h"
#include "platform/line_list.h"
#include "fuzz/support/model_from_bytes.h"

namespace {

// The scene the view would show: a sphere per atom label, a cylinder per
// bond label.
struct Scene {
  std::vector<std::unique_ptr<molecule::TOGLObject>> owned;
  std::vector<molecule::TOGLObject*> table;

  explicit Scene(const molecule::MoleculeStore& store) {
    std::set<std::string> named;
    auto add = [&](std::uint8_t kind, const std::string& name, molecule::Point3f a, molecule::Point3f b) {
      if (name.empty() || !named.insert(name).second) return;
      const molecule::Point3f points[2] = {a, b};
      auto object = std::make_unique<molecule::TOGLObject>(kind, kind == molecule::object_kind::sphere ? 1 : 2, points);
      object->set_name(name);
      table.push_back(object.get());
      owned.push_back(std::move(object));
    };
    for (int m = 0; m < store.molecules_in_use(); ++m) {
      const molecule::Molecule& molecule = store.molecules[static_cast<std::size_t>(m)];
      for (int c = 0; c < molecule.centres_in_use(); ++c) {
        const molecule::Centre& centre = molecule.centres[static_cast<std::size_t>(c)];
        add(molecule::object_kind::sphere, centre.label.str(), centre.position(), centre.position());
        for (const molecule::BondSlot& s : centre.slots) {
          add(molecule::object_kind::sphere, s.label.str(), s.position(), s.position());
          add(molecule::object_kind::cylinder, s.bond_label.str(), centre.position(), s.position());
        }
      }
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kSteps = 6, kStepBytes = 3;
  if (size < kSteps * kStepBytes) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data) + kSteps * kStepBytes, size - kSteps * kStepBytes);
  const auto read = fuzz_support::model_from_bytes(bytes);
  if (!read) return 0;
  molecule::MoleculeStore& store = read->store;
  if (store.molecule_count < 1 || !molecule::all_finite(store)) return 0;

  for (std::size_t step = 0; step < kSteps; ++step) {
    const std::uint8_t* op = data + step * kStepBytes;
    const molecule::Molecule& first = store.molecules[0];
    if (first.centres_in_use() == 0) return 0;
    const int centre = op[0] % first.centres_in_use();
    const int slot = op[1] % molecule::kSlotsPerCentre;
    const auto kind = static_cast<molecule::AdditionKind>(op[2] % 7);
    const std::string picked = first.centres[static_cast<std::size_t>(centre)].slots[static_cast<std::size_t>(slot)].bond_label.str();
    Scene scene(store);
    auto before = std::make_unique<molecule::MoleculeStore>(store);
    const molecule::AdditionOutcome outcome = molecule::react_addition(store, scene.table, picked, kind);
    if (outcome != molecule::AdditionOutcome::reacted && std::memcmp(before.get(), &store, sizeof store) != 0) {
      std::fprintf(stderr, "step %zu: a refused reaction changed the store\n", step);
      std::abort();
    }
    if (!molecule::all_finite(store)) {
      std::fprintf(stderr, "step %zu: centre %d, slot %d, kind %d wrote a value that is not finite\n", step, centre,
                   slot, static_cast<int>(kind));
      std::abort();
    }
  }
  return 0;
}
