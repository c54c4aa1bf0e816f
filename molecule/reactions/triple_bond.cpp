// A C#C bond becomes a trans C=C bond: both carbons trigonal in one plane,
// the second carbon and its side moved to the double-bond length of 13.3.

#include <cmath>

#include "molecule/reactions/addition_steps.h"
#include "molecule/reactions/angles.h"
#include "molecule/reactions/bond_directions.h"

namespace molecule {
namespace {

using namespace reaction_angle;

constexpr float kDoubleLength = 13.3f;
constexpr float kCarbonLength = 15.3f;

struct LinearCentre {
  int other = -1;     // the slot of the centre's one other neighbour
  int new_slot = -1;  // the lowest slot that is neither the bond's nor the other's
};

// A carbon of a triple bond holds exactly one other neighbour.
std::optional<LinearCentre> linear_roles(const Centre& centre, int k) {
  LinearCentre roles;
  for (int s = 0; s < kSlotsPerCentre; ++s) {
    if (s == k || centre.slots[static_cast<std::size_t>(s)].empty()) continue;
    if (roles.other >= 0) return std::nullopt;
    roles.other = s;
  }
  if (roles.other < 0) return std::nullopt;
  for (int s = 0; s < kSlotsPerCentre && roles.new_slot < 0; ++s)
    if (s != k && s != roles.other) roles.new_slot = s;
  return roles;
}

bool equals(Point3f a, Point3f b) {
  return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f;
}

// The axis the other neighbour is turned about: across the bond direction
// and the y axis; a fixed axis where that cross product is zero.
Point3f turning_axis(Point3f r) {
  if (equals(r, {0, 1, 0}) || equals(r, {0, 0, 1})) return {1, 0, 0};
  if (equals(r, {1, 0, 0})) return {0, 1, 0};
  const Point3f a{-r.z, 0, r.x};
  return unit_of(a) ? a : Point3f{1, 0, 0};
}

// The length from B to its other neighbour after the move: C-H and C-C as
// the builders make them; any other atom keeps its length.
float neighbour_length(const BondSlot& slot, Point3f b) {
  if (slot.atomic_number == kHydrogen) return 10.7f;
  if (slot.atomic_number == kCarbon) return kCarbonLength;
  return length(slot.position() - b);
}

}  // namespace

bool add_across_triple_bond(AdditionWork& work) {
  Centre& a = work.centre(work.a);
  Centre& b = work.centre(work.b);
  const auto on_a = linear_roles(a, work.ka);
  const auto on_b = linear_roles(b, work.kb);
  if (!on_a || !on_b) return false;
  if (work.kind == AdditionKind::water && work.count() >= kMaxCentres) return false;

  // Centre A stays; its other neighbour fixes the plane.
  a.slots[work.ka].bond_order = 2;
  const Point3f pa = a.position();
  const Point3f n_old = a.slots[on_a->other].position();
  const Point3f r = work.ka == 1 ? a.slots[on_a->other].direction() : a.slots[work.ka].direction();
  const Point3f n_new = turn(n_old, pa, turning_axis(r), -kTurn120);
  const auto new_a = unit_of(n_new - pa);
  const auto towards_b = unit_of(pa - 0.5f * (n_old + n_new));
  if (!new_a || !towards_b) return false;
  a.slots[on_a->new_slot].set_direction(*new_a);

  // Centre B moves out to the double-bond length with its other neighbour.
  b.slots[work.kb].bond_order = 2;
  const float other_length = neighbour_length(b.slots[on_b->other], b.position());
  const Point3f pb = pa + kDoubleLength * *towards_b;
  b.set_position(pb);
  b.slots[on_b->new_slot].set_direction(-*new_a);
  if (work.kb == 1)
    b.slots[on_b->other].set_direction(work.ka == 1 ? -a.slots[on_a->other].direction() : a.slots[work.ka].direction());
  BondSlot& other = b.slots[on_b->other];
  const Point3f p = pb + other_length * other.direction();
  other.set_position(p);
  const int c = centre_named(work, other.label);
  if (c >= 0) {
    const int entry = slot_with_bond(work.centre(c), other.bond_label);
    if (entry < 0) return false;
    work.slot(c, entry).set_position(pb);
    work.clear_marks();
    shift_subtree(work.walk(), c, entry, p - work.centre(c).position());
    work.clear_marks();
  }
  sync_slots_to_centre(work.centres(), work.count(), work.a);
  sync_slots_to_centre(work.centres(), work.count(), work.b);

  if (!place_new_atoms(work, on_a->new_slot, a.slots[on_a->new_slot].direction(), on_b->new_slot,
                       b.slots[on_b->new_slot].direction()))
    return false;
  update_bond_directions(work.centres(), work.count(), 0.000001f);
  return true;
}

}  // namespace molecule
