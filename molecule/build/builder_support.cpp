/*
 * Implements the helpers the attach builders share. New labels take serials just above the largest
 * one still in use, so a builder can name several atoms and bonds before writing any of them. The
 * slot writers and start_new_centre build a new centre linked back to its parent. The finite
 * checks and unit() let a builder reject a plan before it touches the store. reference_direction
 * and direction_at_angle give the plane and angle in which a new atom is placed.
 */
#include "molecule/build/builder_support.h"

#include <algorithm>
#include <cmath>

#include "molecule/model/vector_helpers.h"

namespace molecule {

namespace {

// The largest serial of any label still in use in records 0 to count - 1:
// slot atom labels (the serial rule), and also bond labels and the centres'
// own labels. These never pass the slot atom labels while nothing has been
// deleted; after a deletion they keep a new serial from repeating a bond
// or centre label that is still present.
Serial largest_serial_in_use(std::span<const Centre> records, int count) {
  Serial largest = largest_slot_serial(records, count);
  // Clamping keeps a negative count, or one past the span, from reading outside the records.
  const int n = std::clamp(count, 0, static_cast<int>(records.size()));
  auto consider = [&](std::string_view serial) {
    // Serials compare as strings, so this is a lexicographic maximum.
    if (serial > std::string_view(largest)) largest = Serial(serial);
  };
  for (int j = 0; j < n; ++j) {
    const Centre& c = records[static_cast<std::size_t>(j)];
    consider(label_serial(c.label));
    for (const BondSlot& s : c.slots) consider(label_serial(s.bond_label));
  }
  return largest;
}

}  // namespace

std::optional<NewLabels> NewLabels::make(std::span<const Centre> records, int count, std::uint8_t digit, int n) {
  NewLabels labels;
  // Each serial follows the one before, so n = 3 gives three consecutive serials above the largest
  // in use. If any step fails, nothing is returned and no partial set escapes.
  Serial previous = largest_serial_in_use(records, count);
  for (int k = 0; k < n; ++k) {
    auto next = next_serial(previous);
    if (!next) return std::nullopt;
    labels.serials_.push_back(*next);
    previous = *next;
  }
  labels.digit_ = digit_char(digit);
  return labels;
}

AtomLabel NewLabels::atom(int n, char element, bool ring) const {
  // n counts from 1. at() throws std::out_of_range for n outside 1 to the count make() was given.
  return make_atom_label(element, digit_, serials_.at(static_cast<std::size_t>(n - 1)), ring);
}

BondLabel NewLabels::bond(int n, bool ring) const {
  return make_bond_label(serials_.at(static_cast<std::size_t>(n - 1)), digit_, ring);
}

bool is_terminal_atom(std::int32_t atomic_number) {
  switch (atomic_number) {
    case kHydrogen: case kFluorine: case kChlorine: case kBromine: case kIodine: return true;
    default: return false;
  }
}

bool is_h_or_x_slot(const BondSlot& slot) { return slot.label[0] == 'H' || slot.label[0] == 'X'; }

int picked_slot(const Centre& centre) {
  for (int k = 0; k < kSlotsPerCentre; ++k)
    if (centre.slots[k].selected_mark != 0) return k;
  return -1;
}

void write_slot(BondSlot& slot, std::int32_t atomic_number, const AtomLabel& label, Point3f owner, float length,
                Point3f direction, std::int32_t order, const BondLabel& bond_label) {
  write_slot_at(slot, atomic_number, label, owner + length * direction, direction, order, bond_label);
}

void write_slot_at(BondSlot& slot, std::int32_t atomic_number, const AtomLabel& label, Point3f position,
                   Point3f direction, std::int32_t order, const BondLabel& bond_label) {
  slot.atomic_number = atomic_number;
  slot.label = label;
  slot.set_position(position);
  slot.set_direction(direction);
  slot.bond_order = order;
  slot.bond_label = bond_label;
}

void empty_slot(BondSlot& slot) {
  // The drawn and moved marks are saved around clear() and put back, so the selected mark is the
  // only mark lost.
  const std::uint8_t drawn = slot.drawn_mark, moved = slot.moved_mark;
  slot.clear();
  slot.drawn_mark = drawn;
  slot.moved_mark = moved;
}

void start_new_centre(Centre& fresh, int index, const Centre& parent, int k, std::int32_t parent_element,
                      std::int32_t order) {
  const BondSlot& link = parent.slots[k];
  // clear() would wipe the drawn marks the caller set on the fresh record, so they are saved first
  // and restored below.
  const std::uint8_t drawn = fresh.drawn_mark;
  const std::uint8_t slot_drawn = fresh.slots[0].drawn_mark;
  fresh.clear();
  fresh.index = index;
  fresh.slot_count = kSlotsPerCentre;
  fresh.label = link.label;
  fresh.set_position(link.position());
  fresh.drawn_mark = drawn;
  fresh.slots[0].drawn_mark = slot_drawn;
  // The link back stands at the parent's position with the parent's label and points opposite to
  // the parent's slot. The two centres therefore see one bond from either end.
  write_slot_at(fresh.slots[0], parent_element, parent.label, parent.position(), -link.direction(), order,
                link.bond_label);
}

void convert_picked_slot(Centre& parent, int k, std::int32_t z, char letter, float length, Centre& fresh, int index) {
  BondSlot& slot = parent.slots[k];
  slot.atomic_number = z;
  slot.bond_order = 1;
  slot.label.set(0, letter);
  // The position is rebuilt along the slot's existing direction at the new length. The slot's bond
  // label is kept for start_new_centre to copy.
  slot.set_position(parent.position() + length * slot.direction());
  start_new_centre(fresh, index, parent, k, centre_element(parent), 1);
}

std::int32_t centre_element(const Centre& centre) {
  switch (centre.label[0]) {
    case 'C': return kCarbon;
    case 'N': return kNitrogen;
    case 'O': return kOxygen;
    case 'S': return kSulfur;
    default: return kNoAtom;
  }
}

bool valid_frame(std::span<const Centre> records, int new_index, int parent, std::uint8_t digit, int count) {
  const int n = static_cast<int>(records.size());
  if (digit < 1 || digit > kMaxMolecules) return false;
  if (new_index < 1 || new_index >= n || count < 1 || count > n) return false;
  // Requiring parent < new_index means the new record always lies after its parent.
  if (parent < 0 || parent >= count || parent >= new_index) return false;
  const Centre& p = records[static_cast<std::size_t>(parent)];
  // The stored index must match the record's place, which catches a record that is out of step
  // with its position.
  return p.index == parent && !p.label.empty() && all_finite(p);
}

std::optional<Point3f> unit(Point3f v) {
  const float n = length(v);
  // Written as !(n > 1e-6f) so that a NaN length is refused too. For v = (3, 0, 4), n = 5 and u =
  // (0.6, 0, 0.8).
  if (!(n > 1e-6f) || !std::isfinite(n)) return std::nullopt;
  const Point3f u = v / n;
  if (!is_finite(u)) return std::nullopt;
  return u;
}

bool all_finite(const Centre& centre) {
  if (!is_finite(centre.position())) return false;
  for (const BondSlot& s : centre.slots)
    if (!is_finite(s.position()) || !is_finite(s.direction())) return false;
  return true;
}

bool all_finite(const MoleculeStore& store) {
  for (int m = 0; m < store.molecules_in_use(); ++m) {
    const Molecule& molecule = store.molecules[static_cast<std::size_t>(m)];
    for (int c = 0; c < molecule.centres_in_use(); ++c)
      if (!all_finite(molecule.centres[static_cast<std::size_t>(c)])) return false;
  }
  return true;
}

Point3f reference_direction(const Centre& parent, int k) {
  // Each row lists the three other slots for picked slot k. For k = 2 the order is 1, 3, 0.
  static constexpr int kPriority[4][3] = {{1, 3, 2}, {0, 3, 2}, {1, 3, 0}, {1, 0, 2}};
  const int(&order)[3] = kPriority[k];
  for (int s : order)
    if (parent.slots[s].bond_order == 3) return {0, 0, 1};
  for (int s : order)
    if (parent.slots[s].atomic_number > kHydrogen) return parent.slots[s].direction();
  return parent.slots[order[0]].direction();
}

std::optional<Point3f> direction_at_angle(Point3f x, Point3f p, Point3f n, Point3f r, float theta) {
  Point3f axis = cross(r, n);
  const float scale = length(r) * length(n);
  // The threshold scales with both lengths, so "along the bond" does not depend on how long r and
  // n are.
  if (!(length(axis) > 1e-4f * scale)) {
    // The reference lies along the bond: any plane through the bond will do.
    axis = cross(any_perpendicular(n), n);
  }
  if (!unit(axis)) return std::nullopt;
  // The parent point is rotated by theta about the axis through x. Its offset from x then becomes
  // the unit direction.
  return unit(rotate_point_about_axis(axis, x, p, theta) - x);
}

void clear_selected_marks(Centre& centre) {
  for (BondSlot& s : centre.slots) s.selected_mark = 0;
}

}  // namespace molecule
