#pragma once
// The substituent walkers: everything that begins at centre i of a molecule
// and lies beyond it, seen away from its entry slot k (the slot through
// which the walk arrived, on the side that stays), shifted or turned.
//
// Links between centres are found by label only: a slot naming a centre's
// label leads to that centre. The store walkers move a centre only while the
// scene holds an object named after it (the scene built before the edit).
// Empty labels never match.
//
// Every walk needs the visited marks (slot selected marks) of the molecule
// clear when it starts and leaves marks set on the centres it visited; the
// caller clears them afterwards (clear_visited_marks). A centre that already
// carries a visited mark is not entered again, so a ring in the substituent
// is walked once and a walk never comes back through its first entry slot.

#include <span>

#include "molecule/model/molecule_store.h"
#include "molecule/scene/ogl_object.h"

namespace molecule {

struct SubstituentWalk {
  std::span<Centre> centres;             // the molecule's records
  int count = 0;                         // its centre count: the bound of the link search
  std::span<TOGLObject* const> objects;  // the scene's drawable-object table
};

// Moves centre i and the neighbour positions of its slots other than k by
// `shift`, then every centre beyond with all four of its slot positions.
void shift_substituent(const SubstituentWalk& walk, int i, int k, Point3f shift);
// As shift_substituent, with the position in slot k of i moved as well.
void shift_subtree(const SubstituentWalk& walk, int i, int k, Point3f shift);
// Turns the substituent about the line through `pivot` along `axis` by
// `angle` (right-handed); every slot of the molecule naming a turned atom
// receives its new position.
void rotate_subtree(const SubstituentWalk& walk, int i, int k, Point3f axis, float angle, Point3f pivot);
// Moves the scene objects of the substituent (spheres and cylinders named
// after its atoms and bonds, except the bond of slot k of i) by `shift`,
// each once: only objects whose selected flag is clear move, and every
// matching object is left selected. The store is not changed.
void shift_subtree_objects(const SubstituentWalk& walk, int i, int k, Point3f shift);

// Clears the visited marks of all four slots of centres 0 to count - 1.
void clear_visited_marks(std::span<Centre> centres, int count);

}  // namespace molecule
