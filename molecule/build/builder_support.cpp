#include "molecule/build/builder_support.h"

#include <cmath>

namespace molecule {

std::optional<NewLabels> NewLabels::make(std::span<const Centre> records, int count, std::uint8_t digit, int n) {
  auto serials = new_serials(records, count, n);
  if (!serials) return std::nullopt;
  NewLabels labels;
  labels.serials_ = std::move(*serials);
  labels.digit_ = digit_char(digit);
  return labels;
}

AtomLabel NewLabels::atom(int n, char element, bool ring) const {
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
  const std::uint8_t drawn = slot.drawn_mark, moved = slot.moved_mark;
  slot.clear();
  slot.drawn_mark = drawn;
  slot.moved_mark = moved;
}

void start_new_centre(Centre& c, int index, const Centre& parent, int k, std::int32_t parent_element,
                      std::int32_t order) {
  const BondSlot& link = parent.slots[k];
  const std::uint8_t drawn = c.drawn_mark;
  const std::uint8_t slot_drawn = c.slots[0].drawn_mark;
  c.clear();
  c.index = index;
  c.slot_count = kSlotsPerCentre;
  c.label = link.label;
  c.set_position(link.position());
  c.drawn_mark = drawn;
  c.slots[0].drawn_mark = slot_drawn;
  write_slot_at(c.slots[0], parent_element, parent.label, parent.position(), -link.direction(), order,
                link.bond_label);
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
  if (parent < 0 || parent >= count || parent >= new_index) return false;
  const Centre& p = records[static_cast<std::size_t>(parent)];
  return p.index == parent && !p.label.empty() && all_finite(p);
}

std::optional<Point3f> unit(Point3f v) {
  const float n = length(v);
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

void clear_selected_marks(Centre& centre) {
  for (BondSlot& s : centre.slots) s.selected_mark = 0;
}

}  // namespace molecule
