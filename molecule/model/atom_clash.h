#pragma once
// Atoms that would sit on top of each other: two atoms neither bonded nor
// held by one common neighbour that come closer than 0.6 times the sum of
// their van der Waals radii (1.44 angstrom for two hydrogens, 2.04 for two
// carbons). Commands that place or move atoms refuse, or turn their group
// until nothing is that close, so no model shows rings passing through each
// other or two hydrogens on one spot.

#include <span>
#include <vector>

#include "molecule/model/molecule_store.h"

namespace molecule {

// One atom of a molecule: a live centre, or an atom held only in a slot
// (a hydrogen, a halogen, the O of a carbonyl group).
struct AtomSite {
  AtomLabel label;
  Point3f at;
  std::int32_t atomic_number = kNoAtom;
};

std::vector<AtomSite> atom_sites(std::span<const Centre> centres, int count);

// True when an atom of `after` that is new or moved (no atom of `before`
// carries its label at its position) comes too close to another atom of
// `after` or to an atom of `others` (the store's other molecules).
bool moved_atoms_clash(std::span<const Centre> after, int after_count, std::span<const Centre> before,
                       int before_count, std::span<const AtomSite> others);

// The atoms of every molecule of the store but molecule `except`.
std::vector<AtomSite> atoms_outside(const MoleculeStore& store, int except);

// True when some pair of the molecule's atoms is too close (for checks over
// whole models).
bool any_clash(std::span<const Centre> centres, int count);

}  // namespace molecule
