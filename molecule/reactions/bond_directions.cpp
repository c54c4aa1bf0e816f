/*
 * Re-derives each slot's stored unit direction from its position relative to its centre. This runs
 * for a span of centres, for every molecule of a store, or only where the stored direction has
 * drifted. sync_slots_to_centre first copies a centre's position into every slot that names it,
 * then re-derives those slots' directions.
 */
#include "molecule/reactions/bond_directions.h"

#include <cmath>

namespace molecule {
namespace {

void refresh_direction(const Centre& centre, BondSlot& slot, float threshold) {
  const Point3f d = slot.position() - centre.position();
  const float l = length(d);
  // A slot no farther than threshold from its centre, or at a non-finite distance, keeps its old
  // direction.
  if (std::isfinite(l) && l > threshold) slot.set_direction(d / l);
}

}  // namespace

void update_bond_directions(std::span<Centre> centres, int count, float threshold) {
  for (int c = 0; c < count && c < static_cast<int>(centres.size()); ++c) {
    Centre& centre = centres[static_cast<std::size_t>(c)];
    for (BondSlot& slot : centre.slots) refresh_direction(centre, slot, threshold);
  }
}

void refresh_stale_directions(std::span<Centre> centres, int count) {
  constexpr float kStale = 1e-3f;
  for (int c = 0; c < count && c < static_cast<int>(centres.size()); ++c) {
    Centre& centre = centres[static_cast<std::size_t>(c)];
    // Centres whose stored index differs from their position are skipped, and so are empty slots.
    if (centre.index != c) continue;
    for (BondSlot& slot : centre.slots) {
      if (slot.empty()) continue;
      const Point3f d = slot.position() - centre.position();
      const float l = length(d);
      if (!std::isfinite(l) || l <= 0.0001f) continue;
      // A direction is rewritten only when it is off by more than 1e-3, so near-equal ones keep
      // their stored values.
      if (length(d / l - slot.direction()) > kStale) slot.set_direction(d / l);
    }
  }
}

void update_bond_directions(MoleculeStore& store, float threshold) {
  for (int m = 0; m < store.molecules_in_use(); ++m) {
    Molecule& molecule = store.molecules[static_cast<std::size_t>(m)];
    update_bond_directions(molecule.centres, molecule.centres_in_use(), threshold);
  }
}

void sync_slots_to_centre(std::span<Centre> centres, int count, int c) {
  const Centre& target = centres[static_cast<std::size_t>(c)];
  if (target.label.empty()) return;
  for (int h = 0; h < count && h < static_cast<int>(centres.size()); ++h) {
    Centre& holder = centres[static_cast<std::size_t>(h)];
    for (BondSlot& slot : holder.slots) {
      if (!(slot.label == target.label)) continue;
      slot.set_position(target.position());
      refresh_direction(holder, slot, 0.00001f);
    }
  }
}

}  // namespace molecule
