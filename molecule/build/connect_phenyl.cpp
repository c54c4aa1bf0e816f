// The phenyl group: a benzene ring of six new centres in place of the
// picked atom, walked round from the carbon bonded to the parent.

#include "molecule/build/builder_support.h"
#include "molecule/build/connect_groups.h"
#include "molecule/model/vector_helpers.h"

namespace molecule {
namespace {

// One length serves both the parent-to-ring bond and every ring carbon-carbon bond.
constexpr float kRingBond = 14.0f;
constexpr float kTurn120 = 2.0943952f;
constexpr float kTurn240 = 4.1887903f;
constexpr int kRingSize = 6;

}  // namespace

bool connect_phenyl(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count) {
  if (!valid_frame(records, new_index, parent, digit, count)) return false;
  // The ring fills new_index to new_index + 5, so all six records must fit in the span.
  if (new_index + kRingSize > static_cast<int>(records.size())) return false;
  Centre& parent_record = records[static_cast<std::size_t>(parent)];
  const int k = picked_slot(parent_record);
  // Eleven serials: with ring[0] as C1, carbons C2 to C6 take atom serials 1, 4, 6, 8 and 10 and
  // their hydrogens 3, 5, 7, 9 and 11; bond serial 2 is the C1-C6 bond, so atom serial 2 goes
  // unused.
  const auto labels = NewLabels::make(records, count, digit, 11);
  if (k < 0 || !labels || !is_terminal_atom(parent_record.slots[k].atomic_number)) return false;

  Centre p = parent_record;
  const Point3f r = reference_direction(p, k);
  BondSlot& link = p.slots[k];
  link.atomic_number = kCarbon;
  link.label.set(0, 'C');
  link.label.set(5, '*');
  if (is_ring_atom(p.label)) link.bond_label.set(6, '*');
  link.set_position(p.position() + kRingBond * link.direction());

  std::array<Centre, kRingSize> ring{};
  Centre& c1 = ring[0];
  start_new_centre(c1, new_index, p, k, centre_element(p), link.bond_order);
  // C1's bond back to the parent is single, whatever order the picked slot had.
  c1.slots[0].bond_order = 1;
  // The ring lies in the plane of the parent bond and the reference.
  const Point3f b = c1.slots[0].direction();
  Point3f n = cross(r, b);
  // When r is parallel to the parent bond their cross product is zero, so a perpendicular of b
  // sets the plane instead; a second failure refuses.
  if (!unit(n)) n = cross(any_perpendicular(b), b);
  if (!unit(n)) return false;
  // Rotating the point from about n through the centre at, then taking the unit vector from at,
  // gives a direction in the ring plane at angle to the bond towards from.
  auto towards = [&](const Centre& at, Point3f from, float angle) {
    return unit(rotate_point_about_axis(n, at.position(), from, angle) - at.position());
  };
  const auto to_c2 = towards(c1, p.position(), kTurn120), to_c6 = towards(c1, p.position(), -kTurn120);
  if (!to_c2 || !to_c6) return false;
  write_slot(c1.slots[2], kCarbon, labels->atom(1, 'C', true), c1.position(), kRingBond, *to_c2, 2,
             labels->bond(1, true));
  write_slot(c1.slots[1], kCarbon, labels->atom(10, 'C', true), c1.position(), kRingBond, *to_c6, 1,
             labels->bond(2, true));

  // Each carbon is made from the forward slot of the one before (slot 2 of C1, slot 1 after that):
  // it takes that slot's atom label, position, order and bond label, and its slot 0 points back.
  for (int i = 1; i < kRingSize; ++i) {
    const Centre& previous = ring[i - 1];
    const BondSlot& forward = previous.slots[i == 1 ? 2 : 1];
    Centre& c = ring[i];
    c.index = new_index + i;
    c.slot_count = kSlotsPerCentre;
    c.label = forward.label;
    c.set_position(forward.position());
    write_slot_at(c.slots[0], kCarbon, previous.label, previous.position(), -forward.direction(), forward.bond_order,
                  forward.bond_label);
    const int ck = i + 1;  // the ring carbon's number, 2 to 6
    // Turns of 120 and 240 degrees from the bond back place the hydrogen and the next carbon so
    // that the three bonds lie 120 degrees apart.
    const auto to_h = towards(c, previous.position(), kTurn120);
    if (!to_h) return false;
    write_slot(c.slots[2], kHydrogen, labels->atom(2 * ck - 1, 'H'), c.position(), kCarbonHydrogenLength, *to_h, 1,
               labels->bond(2 * ck - 1));
    if (ck < kRingSize) {
      const auto to_next = towards(c, previous.position(), kTurn240);
      if (!to_next) return false;
      // Worked orders: C1=C2 from slot 2, then C2-C3 1, C3=C4 2, C4-C5 1, C5=C6 2 and C6-C1 1,
      // giving three alternating double bonds.
      const std::int32_t order = ck % 2 == 0 ? 1 : 2;
      write_slot(c.slots[1], kCarbon, labels->atom(2 * ck, 'C', true), c.position(), kRingBond, *to_next, order,
                 labels->bond(2 * ck, true));
    } else {
      // C6 closes the ring onto C1, reusing the label and bond label C1 wrote in its slot 1 and
      // the reverse of that slot's direction.
      write_slot_at(c.slots[1], kCarbon, c1.label, c1.position(), -c1.slots[1].direction(), 1,
                    c1.slots[1].bond_label);
    }
  }
  // Nothing is written back unless the parent and all six ring centres are finite.
  if (!all_finite(p)) return false;
  for (const Centre& c : ring)
    if (!all_finite(c)) return false;
  clear_selected_marks(p);
  parent_record = p;
  for (int i = 0; i < kRingSize; ++i) records[static_cast<std::size_t>(new_index + i)] = ring[i];
  return true;
}

}  // namespace molecule
