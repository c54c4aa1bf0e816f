#pragma once
// Bringing the stored unit directions of slots back in line with the stored
// positions after atoms have moved.

#include <span>

#include "molecule/model/molecule_store.h"

namespace molecule {

// Every slot of every centre in use (deleted centres and empty slots
// included): direction := (slot position - centre position) / length when
// the length exceeds `threshold`; otherwise the direction stays.
void update_bond_directions(MoleculeStore& store, float threshold = 0.0001f);
void update_bond_directions(std::span<Centre> centres, int count, float threshold = 0.0001f);

// Every slot of the live centres whose direction is off its bond by more
// than about 0.06 degrees points along the bond again; directions that
// agree keep their exact bits.
void refresh_stale_directions(std::span<Centre> centres, int count);

// Every slot of centres 0 to count - 1 naming centre c's label takes c's
// position, and its direction is recomputed (kept when the slot lies within
// 0.00001 of its own centre).
void sync_slots_to_centre(std::span<Centre> centres, int count, int c);

}  // namespace molecule
