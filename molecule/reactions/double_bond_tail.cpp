// The end of every addition across a double bond: the bond lengthened from
// 13.4 to 15.5 by moving the first centre's side, the two new atoms placed
// along the directions the shaping step found, H-OH's hydroxyl group built.

#include "molecule/reactions/addition_steps.h"
#include "molecule/reactions/bond_directions.h"

namespace molecule {
namespace {

constexpr float kLengthening = 2.1f;

int first_empty_slot(const Centre& centre) {
  for (int s = 0; s < kSlotsPerCentre; ++s)
    if (centre.slots[static_cast<std::size_t>(s)].empty()) return s;
  return -1;
}

}  // namespace

bool complete_double_bond_addition(AdditionWork& work, NewAtomDirections directions) {
  const Point3f v = -kLengthening * work.slot(work.a, work.ka).direction();
  work.clear_marks();
  work.slot(work.b, work.kb).set_position(work.centre(work.a).position() + v);
  shift_substituent(work.walk(), work.a, work.ka, v);
  work.clear_marks();

  const int on_a = first_empty_slot(work.centre(work.a));
  const int on_b = first_empty_slot(work.centre(work.b));
  if (on_a < 0 || on_b < 0) return false;
  if (!place_new_atoms(work, on_a, directions.first, on_b, directions.second)) return false;
  update_bond_directions(work.centres(), work.count());
  return true;
}

}  // namespace molecule
