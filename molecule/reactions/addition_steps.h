#pragma once
// The reaction steps of the addition engine and what they share: the work
// of one call (the molecule copy, the centres holding the picked bond, the
// labels of the new atoms). Each step returns false to refuse; the engine
// then drops the copy. Slot numbers are counted from 0.

#include <optional>
#include <span>

#include "molecule/model/molecule_store.h"
#include "molecule/reactions/addition.h"
#include "molecule/reactions/substituent_walkers.h"

namespace molecule {

struct AdditionWork {
  Molecule& molecule;  // the working copy
  std::span<TOGLObject* const> objects;
  int m = 0;
  AdditionKind kind = AdditionKind::bond_breaking;
  int a = -1, ka = -1;  // first centre holding the bond (lower index) and its slot
  int b = -1, kb = -1;  // second centre and its slot; -1 for a bond to a terminal atom
  // H-X and H-OH across a carbon-carbon multiple bond put the H on the
  // carbon holding more hydrogens; set when that is the second centre.
  bool hydrogen_on_second = false;
  AtomLabel new_atom[2]{};
  BondLabel new_bond[2]{};

  Centre& centre(int i) { return molecule.centres[static_cast<std::size_t>(i)]; }
  BondSlot& slot(int i, int k) { return centre(i).slots[static_cast<std::size_t>(k)]; }
  std::span<Centre> centres() { return molecule.centres; }
  int count() const { return molecule.centres_in_use(); }
  SubstituentWalk walk() { return {molecule.centres, count(), objects}; }
  void clear_marks() { clear_visited_marks(molecule.centres, count()); }
};

// The new-atom directions a double-bond step hands to the tail: unit
// vectors from the first and from the second centre.
struct NewAtomDirections {
  Point3f first;
  Point3f second;
};

// One new atom: its element and its length from the carbon.
struct NewAtom {
  std::int32_t atomic_number;
  float length;
  const char* symbol;  // "Cl" or "Br" for a halogen, nullptr for H
};
inline constexpr NewAtom kNewHydrogen{kHydrogen, 10.7f, nullptr};
inline constexpr NewAtom kNewChlorine{kChlorine, 17.6f, "Cl"};
inline constexpr NewAtom kNewBromine{kBromine, 19.4f, "Br"};

// The atoms a kind puts on the first and the second centre (H-OH puts an H
// on the second, which becomes the hydroxyl group).
NewAtom first_new_atom(AdditionKind kind);
NewAtom second_new_atom(AdditionKind kind);

// Writes a new atom into a slot: element, order 1, position centre +
// length * direction, the label and bond label (the label in halogen form
// for Cl and Br); the marks stay.
void write_new_atom(BondSlot& slot, NewAtom atom, Point3f centre, Point3f direction, const AtomLabel& label,
                    const BondLabel& bond_label);
// Writes the kind's two new atoms into slot sa of the first centre and slot
// sb of the second along the given directions (the H of H-X or H-OH on the
// centre `hydrogen_on_second` names) and builds H-OH's hydroxyl group.
// False when the hydroxyl group cannot be built.
bool place_new_atoms(AdditionWork& work, int sa, Point3f direction_a, int sb, Point3f direction_b);
// Turns the hydrogen in slot k of centre c into a hydroxyl group (a new O
// centre at the count, which grows by 1). False when the molecule is full or
// the builder refuses.
bool make_hydroxyl(AdditionWork& work, int c, int k);
// Replaces the hydrogen of the newest O centre by Cl (mode 2) or Br (mode 3).
bool make_hypohalite(AdditionWork& work, int mode);

// The unit vector of v, or nothing for a zero or non-finite v.
std::optional<Point3f> unit_of(Point3f v);
// q turned about the line through pivot along axis by angle.
Point3f turn(Point3f q, Point3f pivot, Point3f axis, float angle);
// The first centre labelled `label`, or -1.
int centre_named(AdditionWork& work, const AtomLabel& label);
// The last slot of centre c whose bond label equals `bond`, or -1.
int slot_with_bond(const Centre& c, const BondLabel& bond);
// The number of slots of order 2.
int double_bond_count(const Centre& c);
// True when the label begins with H or X (a hydrogen or a halogen atom).
bool is_single_atom(const AtomLabel& label);

// The steps.
bool break_single_bond(AdditionWork& work);
std::optional<NewAtomDirections> reshape_isolated_double_bond(AdditionWork& work);
// The cumulated end bond: T the terminal centre (one double bond), K the
// central one; `ketene_t_first` gives the order of the ketene plane points.
std::optional<NewAtomDirections> reshape_cumulated_double_bond(AdditionWork& work, int t, int st, int k, int sk,
                                                               bool ketene_t_first);
std::optional<NewAtomDirections> reshape_cumulated_middle_bond(AdditionWork& work);
bool complete_double_bond_addition(AdditionWork& work, NewAtomDirections directions);
bool add_across_triple_bond(AdditionWork& work);
bool add_to_carbonyl_bond(AdditionWork& work);
bool add_to_cumulated_carbonyl(AdditionWork& work);

}  // namespace molecule
