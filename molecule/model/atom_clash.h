#pragma once
// Atoms that would sit on top of each other: two atoms neither bonded nor
// held by one common neighbour that come closer than 0.6 times the sum of
// their van der Waals radii (1.44 angstrom for two hydrogens, 2.04 for two
// carbons). Commands that place or move atoms refuse, or turn their group
// until nothing is that close, so no model shows rings passing through each
// other or two hydrogens on one spot.

#include <cstdint>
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

// One molecule's atoms, its bonds and the atoms around it, for trying one
// placement of some of its atoms after another (a group turned step by
// step, a molecule dragged, a substituent turned about a bond).
class ClashCheck {
 public:
  ClashCheck(std::span<const Centre> centres, int count, std::vector<AtomSite> others);

  // The molecule's atoms at their stored places, in a fixed order.
  const std::vector<AtomSite>& sites() const { return sites_; }
  const std::vector<AtomSite>& others() const { return others_; }
  std::vector<AtomSite>& others() { return others_; }

  // True when an atom flagged in `moved`, at its place in `at` (one entry
  // per site), comes too close to an atom of the molecule at its place in
  // `at` that is neither bonded to it nor shares a neighbour with it, or to
  // one of the others.
  bool clashes(std::span<const Point3f> at, std::span<const std::uint8_t> moved) const;

 private:
  bool near_in_graph(std::size_t a, std::size_t b) const;

  std::vector<AtomSite> sites_;
  std::vector<std::vector<std::size_t>> neighbours_;  // by site
  std::vector<AtomSite> others_;
};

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

// True when two atoms of the store are too close: two of one molecule as
// above, or two of different molecules.
bool any_clash(const MoleculeStore& store);

}  // namespace molecule
