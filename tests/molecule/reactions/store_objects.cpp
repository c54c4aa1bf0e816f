/*
 * Turns a store into the named scene objects the reactions look up: one sphere per distinct atom
 * label and one cylinder per distinct bond label, found by walking every centre and its filled
 * slots. `owned` holds the objects and `table` holds raw pointers to them in the same order. Both
 * are cleared first, so pointers taken from an earlier call no longer refer to live objects.
 */
#include "store_objects.h"

#include <set>
#include <string>

namespace molecule::testing {

void make_store_objects(const MoleculeStore& store, std::vector<std::unique_ptr<TOGLObject>>& owned,
                        std::vector<TOGLObject*>& table) {
  owned.clear();
  table.clear();
  std::set<std::string> named;
  auto add = [&](std::uint8_t kind, const std::string& name, std::vector<Point3f> points) {
    // Empty names and names already added are skipped, so the first sighting wins: a bond seen
    // from both of its centres gets one cylinder, running from the centre visited first.
    if (name.empty() || !named.insert(name).second) return;
    auto object = std::make_unique<TOGLObject>(kind, static_cast<int>(points.size()), points);
    object->set_name(name);
    table.push_back(object.get());
    owned.push_back(std::move(object));
  };
  for (int m = 0; m < store.molecules_in_use(); ++m) {
    const Molecule& mol = store.molecules[static_cast<std::size_t>(m)];
    for (int c = 0; c < mol.centres_in_use(); ++c) {
      const Centre& centre = mol.centres[static_cast<std::size_t>(c)];
      // An index of -1 marks a centre that is not in use, and it gets no objects.
      if (centre.index == -1) continue;
      add(object_kind::sphere, centre.label.str(), {centre.position()});
      for (const BondSlot& slot : centre.slots) {
        if (slot.empty()) continue;
        // A neighbour's sphere can come from a slot before its own centre is reached, and is then
        // placed at the slot's copy of its position.
        add(object_kind::sphere, slot.label.str(), {slot.position()});
        add(object_kind::cylinder, slot.bond_label.str(), {centre.position(), slot.position()});
      }
    }
  }
}

}  // namespace molecule::testing
