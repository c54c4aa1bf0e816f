#pragma once
// Deleting a carbon centre: every neighbour that held it is capped or
// rebuilt with hydrogens, and the centre stays in its molecule as a hole
// (index -1, label, position and slots cleared; slot count and marks kept),
// so no other centre changes its index and the count stays.

#include <span>

#include "molecule/model/atom_clash.h"
#include "molecule/model/molecule_store.h"

namespace molecule {

// records: the molecule's centres; centre: the one to delete; count: the
// molecule's centre count. False, leaving the records exactly as they were,
// for a ring carbon, an O, N or S centre, a hole, and whenever a neighbour
// could not be rebuilt soundly (so no slot ever names a deleted centre).
// When the deletion cuts the molecule in pieces whose new hydrogens would
// sit on each other, each piece moves 1 angstrom straight away from the
// deleted carbon; refused if they still would.
bool delete_carbon(std::span<Centre> records, int centre, int count);

enum class DeleteOutcome {
  deleted,
  refused,  // not a chain carbon, or a neighbour could not be rebuilt soundly
  crowded,  // new or moved atoms would sit on atoms of this molecule or of `others`
};

// The same, with the atoms of the store's other molecules in `others`: the
// new hydrogens and the moved pieces must keep clear of them too. Anything
// but deleted leaves the records exactly as they were.
DeleteOutcome delete_carbon(std::span<Centre> records, int centre, int count, std::span<const AtomSite> others);

// True when the centre has a double bond, its first slot (in the order 0,
// 2, 3, 1) whose direction equals (x, y, z) within 0.0001 per component
// exists, and another of its slots holds a single bond.
bool has_matching_bond(const Centre& centre, float x, float y, float z);

}  // namespace molecule
