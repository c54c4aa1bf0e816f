// An isolated C=C bond: both trigonal centres folded to tetrahedral places
// and the direction of each centre's new atom found.

#include "molecule/model/vector_helpers.h"
#include "molecule/reactions/addition_steps.h"
#include "molecule/reactions/angles.h"

namespace molecule {
namespace {

using namespace reaction_angle;

// Per bond slot: the slots tested for emptiness, in order, and the pair of
// substituents each empty one gives.
struct EmptySlotTest {
  int empty;
  int first;
  int second;
};
// Indexed by the bond slot k. prepare needs exactly one of a row's three tested slots to be empty,
// and takes that entry's first and second as the substituent slots.
constexpr EmptySlotTest kTests[4][3] = {
    {{2, 1, 3}, {3, 1, 2}, {1, 2, 3}},
    {{2, 0, 3}, {3, 0, 2}, {0, 2, 3}},
    {{0, 1, 3}, {3, 0, 1}, {1, 0, 3}},
    {{2, 0, 1}, {0, 1, 2}, {1, 0, 2}},
};

struct Substituent {
  int slot = -1;
  int centre = -1;  // -1: a single atom
  // The substituent centre's slot that holds the same bond label, found by slot_with_bond.
  int entry = -1;
};

struct TrigonalCentre {
  int c = -1;
  Point3f d;  // towards the partner
  Substituent first, second;
  // g1 and g2 are points along the two substituent directions from the centre; n is their plane
  // normal, filled in by reshape_isolated_double_bond.
  Point3f g1, g2;
  Point3f n;
};

std::optional<Substituent> substituent(AdditionWork& work, int c, int slot) {
  Substituent found{slot};
  const BondSlot& held = work.slot(c, slot);
  found.centre = centre_named(work, held.label);
  // A label naming no centre is a single atom and keeps entry -1. A named centre without a
  // matching bond label refuses the whole centre.
  if (found.centre < 0) return found;
  found.entry = slot_with_bond(work.centre(found.centre), held.bond_label);
  if (found.entry < 0) return std::nullopt;
  return found;
}

// The substituent pair of a centre with exactly one empty slot besides its
// bond; nothing for any other centre.
std::optional<TrigonalCentre> prepare(AdditionWork& work, int c, int k) {
  TrigonalCentre t;
  t.c = c;
  // Set before the checks below, so the order stays 1 in work even when this returns nothing.
  work.slot(c, k).bond_order = 1;
  t.d = work.slot(c, k).direction();
  int empties = 0;
  const EmptySlotTest* chosen = nullptr;
  for (const EmptySlotTest& test : kTests[k]) {
    if (!work.slot(c, test.empty).empty()) continue;
    ++empties;
    chosen = &test;
  }
  // Zero empty tested slots, or two or more, refuse. With exactly one, chosen points at that
  // entry.
  if (empties != 1) return std::nullopt;
  if (work.slot(c, chosen->first).empty() || work.slot(c, chosen->second).empty()) return std::nullopt;
  const auto first = substituent(work, c, chosen->first);
  const auto second = substituent(work, c, chosen->second);
  if (!first || !second) return std::nullopt;
  t.first = *first;
  t.second = *second;
  const Point3f centre = work.centre(c).position();
  // Only the directions of g1 and g2 from the centre feed the turns and the plane normal, so the
  // 10.7 scale does not change the results.
  t.g1 = centre + 10.7f * work.slot(c, t.first.slot).direction();
  t.g2 = centre + 10.7f * work.slot(c, t.second.slot).direction();
  return t;
}

void turn_single_atom(AdditionWork& work, const TrigonalCentre& t, int slot, Point3f p) {
  const Point3f centre = work.centre(t.c).position();
  BondSlot& held = work.slot(t.c, slot);
  held.set_position(p);
  // A zero-length offset leaves the slot's old direction in place.
  if (const auto u = unit_of(p - centre)) held.set_direction(*u);
}

std::optional<Point3f> fold(AdditionWork& work, const TrigonalCentre& t) {
  const Point3f c = work.centre(t.c).position();
  const auto trial = unit_of(turn(t.g1, c, t.n, kFold) - c);
  if (!trial) return std::nullopt;
  // The fold's sign flips when the trial direction lies at or beyond kFoldThreshold from the bond
  // direction d.
  const float phi = vector_angle(t.d, *trial) >= kFoldThreshold ? -kFold : kFold;
  // The new atom's direction is g1 folded by phi about n, then turned by -kTurn60 about d.
  const auto direction = unit_of(turn(turn(t.g1, c, t.n, phi), c, t.d, -kTurn60) - c);
  if (!direction) return std::nullopt;

  if (t.first.centre >= 0) {
    // Each rotate_subtree call leaves visited marks, which enter would treat as already visited,
    // so they are cleared before the next walk.
    rotate_subtree(work.walk(), t.first.centre, t.first.entry, t.n, phi, c);
    work.clear_marks();
    rotate_subtree(work.walk(), t.first.centre, t.first.entry, t.d, kTurn60, c);
    work.clear_marks();
  } else {
    const Point3f p = work.slot(t.c, t.first.slot).position();
    // A single atom gets the same two turns as a subtree, applied straight to its slot position.
    turn_single_atom(work, t, t.first.slot, turn(turn(p, c, t.n, phi), c, t.d, kTurn60));
  }
  if (t.second.centre >= 0) {
    rotate_subtree(work.walk(), t.second.centre, t.second.entry, t.n, -phi, c);
    work.clear_marks();
  } else {
    const Point3f p = work.slot(t.c, t.second.slot).position();
    turn_single_atom(work, t, t.second.slot, turn(p, c, t.n, -phi));
  }
  return direction;
}

}  // namespace

std::optional<NewAtomDirections> reshape_isolated_double_bond(AdditionWork& work) {
  auto first = prepare(work, work.a, work.ka);
  auto second = prepare(work, work.b, work.kb);
  // Both centres are prepared before either is folded, so a refusal here comes before any atom
  // moves, though after prepare has set the bond orders.
  if (!first || !second) return std::nullopt;
  for (TrigonalCentre* t : {&*first, &*second}) {
    t->n = plane_normal(t->g1, work.centre(t->c).position(), t->g2);
    if (!unit_of(t->n)) return std::nullopt;
  }
  const auto on_first = fold(work, *first);
  if (!on_first) return std::nullopt;
  // If the second fold fails, the first fold's moves stay in work.
  const auto on_second = fold(work, *second);
  if (!on_second) return std::nullopt;
  return NewAtomDirections{*on_first, *on_second};
}

}  // namespace molecule
