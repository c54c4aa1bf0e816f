// Additions across a bond of a chain of cumulated double bonds: an end bond
// (allene C=C=C or ketene C=C=O, with either centre first) and an inner
// bond (C=C=C=C, C=C=C=O).

#include "molecule/model/vector_helpers.h"
#include "molecule/reactions/addition_steps.h"
#include "molecule/reactions/angles.h"
#include "molecule/reactions/bond_directions.h"
#include "molecule/reactions/double_bond_reference.h"

namespace molecule {
namespace {

using namespace reaction_angle;

// Reference kept whenever find_double_bond_reference finds no answer.
constexpr Point3f kPresetReference{1, 0, 1};

// The centre and entry slot of a heavy neighbour held in slot s of c.
std::optional<std::pair<int, int>> neighbour_centre(AdditionWork& work, int c, int s) {
  // Both lookups must succeed: first the centre named by the slot, then that centre's slot
  // carrying the same bond label. Either miss gives nullopt.
  const BondSlot& held = work.slot(c, s);
  const int found = centre_named(work, held.label);
  if (found < 0) return std::nullopt;
  const int entry = slot_with_bond(work.centre(found), held.bond_label);
  if (entry < 0) return std::nullopt;
  return std::make_pair(found, entry);
}

// Folds T's single-bonded neighbours to tetrahedral places about the bond
// direction d; the first one in slots 0 to 2 is also turned by 60 degrees
// about the bond, and T's new atom goes 60 degrees the other way.
std::optional<Point3f> neighbour_pass(AdditionWork& work, int t, Point3f n, Point3f d) {
  const Point3f pt = work.centre(t).position();
  // w keeps its sign from one slot to the next. Once a fold would leave a neighbour more than
  // kFoldThreshold from d, w is negated for that neighbour and every later one.
  float w = kFold;
  std::optional<Point3f> new_atom;
  for (int s = 0; s < kSlotsPerCentre; ++s) {
    BondSlot& slot = work.slot(t, s);
    // Only order-1 bonds fold, so a bond still at order 2 (the one being reshaped) stays out of
    // the pass.
    if (slot.empty() || slot.bond_order != 1) continue;
    const Point3f p = slot.position();
    const auto trial = unit_of(turn(p, pt, n, w) - pt);
    if (!trial) return std::nullopt;
    if (vector_angle(d, *trial) > kFoldThreshold) w = -w;
    const Point3f v = turn(p, pt, n, w);
    // Only the first single-bonded slot among 0 to 2 gets the extra 60-degree turn and fixes the
    // new atom. If none qualifies, the pass returns nullopt and the caller refuses.
    const bool first = !new_atom && s <= 2;
    std::optional<std::pair<int, int>> heavy;
    if (!is_single_atom(slot.label)) {
      heavy = neighbour_centre(work, t, s);
      if (!heavy) return std::nullopt;
    }
    // A heavy neighbour moves its whole side with rotate_subtree, with marks cleared after each
    // walk so the next walk can revisit centres. A single-atom neighbour is moved in its own slot.
    if (heavy) {
      rotate_subtree(work.walk(), heavy->first, heavy->second, n, w, pt);
      work.clear_marks();
      if (first) {
        rotate_subtree(work.walk(), heavy->first, heavy->second, d, kTurn60, pt);
        work.clear_marks();
      }
    } else {
      const Point3f placed = first ? turn(v, pt, d, kTurn60) : v;
      slot.set_position(placed);
      if (const auto u = unit_of(placed - pt)) slot.set_direction(*u);
    }
    if (first) {
      // Taken from v before the 60-degree turn, so the new atom and the first neighbour end up 120
      // degrees apart about d.
      new_atom = unit_of(turn(v, pt, d, -kTurn60) - pt);
      if (!new_atom) return std::nullopt;
    }
  }
  return new_atom;
}

int oxygen_slot(const Centre& centre) {
  // The last double-bonded O wins; -1 when there is none, which selects the allene branch.
  int found = -1;
  for (int s = 0; s < kSlotsPerCentre; ++s) {
    const BondSlot& slot = centre.slots[static_cast<std::size_t>(s)];
    if (slot.bond_order == 2 && slot.label[0] == 'O') found = s;
  }
  return found;
}

// B's other slots in the order the inner-bond step takes them.
constexpr int kOtherSlots[4][3] = {{1, 2, 3}, {0, 2, 3}, {1, 0, 3}, {1, 2, 0}};

}  // namespace

std::optional<NewAtomDirections> reshape_cumulated_double_bond(AdditionWork& work, int t, int st, int k, int sk,
                                                               bool ketene_t_first) {
  // d is T's bond direction; it is the twist axis at K and the fold reference in neighbour_pass.
  Point3f d = work.slot(t, st).direction();
  const Point3f pt = work.centre(t).position();
  const Point3f pk = work.centre(k).position();
  const int oxygen = oxygen_slot(work.centre(k));
  Point3f reference = kPresetReference;
  find_double_bond_reference(work.centres(), k, work.count(), reference, sk);

  std::optional<Point3f> on_k;
  std::optional<Point3f> on_t;
  if (oxygen >= 0) {
    // The order of pt and pk sets which side n faces, and so the sense of every turn below.
    const Point3f n = ketene_t_first ? plane_normal(reference, pt, pk) : plane_normal(reference, pk, pt);
    if (!unit_of(n)) return std::nullopt;
    BondSlot& o = work.slot(k, oxygen);
    const Point3f turned = turn(o.position(), pk, n, kKeteneOxygen);
    const auto o_direction = unit_of(turned - pk);
    if (!o_direction) return std::nullopt;
    o.set_position(turned);
    o.set_direction(*o_direction);
    // K's new atom comes from the moved O, turned by kKeteneNewAtom in the plane and then by
    // kKeteneTwist about d.
    on_k = unit_of(turn(turn(turned, pk, n, kKeteneNewAtom), pk, d, kKeteneTwist) - pk);
    // The pass runs while both bond slots are still order 2, so the bond itself is not folded;
    // both drop to 1 only afterwards.
    on_t = neighbour_pass(work, t, n, d);
    work.slot(k, sk).bond_order = 1;
    work.slot(t, st).bond_order = 1;
  } else {
    const Point3f n = plane_normal(reference, pk, pt);
    if (!unit_of(n)) return std::nullopt;
    rotate_subtree(work.walk(), t, st, n, kTurn60, pk);
    work.clear_marks();
    // After T's side turns 60 degrees around K, directions are refreshed from positions so that d
    // can be re-read from the moved slot.
    update_bond_directions(work.centres(), work.count());
    work.slot(k, sk).bond_order = 1;
    on_k = unit_of(turn(work.slot(k, sk).position(), pk, n, -kTurn120) - pk);
    d = work.slot(t, st).direction();
    // st stays at order 2 through the pass and becomes single only after it.
    on_t = neighbour_pass(work, t, n, d);
    work.slot(t, st).bond_order = 1;
  }
  if (!on_k || !on_t) return std::nullopt;
  // first is T's new atom and second is K's.
  return NewAtomDirections{*on_t, *on_k};
}

std::optional<NewAtomDirections> reshape_cumulated_middle_bond(AdditionWork& work) {
  const int a = work.a, b = work.b;
  const Point3f pa = work.centre(a).position();
  Point3f reference = kPresetReference;
  find_double_bond_reference(work.centres(), a, work.count(), reference, work.ka);
  const Point3f n = plane_normal(reference, pa, work.centre(b).position());
  if (!unit_of(n)) return std::nullopt;
  // B's side turns 60 degrees around A. The refresh that follows is needed because B's bond
  // direction later serves as a twist axis.
  rotate_subtree(work.walk(), b, work.kb, n, kTurn60, pa);
  work.clear_marks();
  update_bond_directions(work.centres(), work.count());

  work.slot(a, work.ka).bond_order = 1;
  // A's new atom is A's bond slot position turned -120 about n around A.
  const auto on_a = unit_of(turn(work.slot(a, work.ka).position(), pa, n, -kTurn120) - pa);
  work.slot(b, work.kb).bond_order = 1;
  const Point3f pb = work.centre(b).position();
  std::optional<Point3f> on_b;
  std::optional<std::pair<int, int>> partner;
  for (int s : kOtherSlots[work.kb]) {
    BondSlot& slot = work.slot(b, s);
    if (slot.bond_order != 2) continue;
    if (slot.label[0] == 'O') {
      const Point3f o = slot.position();
      // The O on B turns by -kKeteneOxygen, while B's new atom is derived from the O's position
      // before that turn.
      const Point3f turned = turn(o, pb, n, -kKeteneOxygen);
      const auto o_direction = unit_of(turned - pb);
      if (!o_direction) return std::nullopt;
      slot.set_position(turned);
      slot.set_direction(*o_direction);
      const Point3f t = turn(o, pb, n, kMiddleOxygenToNewAtom);
      on_b = unit_of(turn(t, pb, work.slot(b, work.kb).direction(), kKeteneTwist) - pb);
    } else if (const auto found = neighbour_centre(work, b, s)) {
      // A partner found later replaces an earlier one, and the partner's on_b replaces any
      // O-derived one.
      partner = found;
    }
  }
  if (partner) {
    // The partner's side turns -60 around B, and B's new atom lies along A's position turned -120
    // about n around B.
    rotate_subtree(work.walk(), partner->first, partner->second, n, -kTurn60, pb);
    work.clear_marks();
    on_b = unit_of(turn(pa, pb, n, -kTurn120) - pb);
  }
  // With neither a double-bonded O nor a partner among B's other slots, on_b stays empty and the
  // step refuses.
  if (!on_a || !on_b) return std::nullopt;
  return NewAtomDirections{*on_a, *on_b};
}

}  // namespace molecule
