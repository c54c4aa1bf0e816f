#pragma once
// Small pieces the attach builders share: the working labels of one call,
// writing a slot, the link back from a new centre to its parent, the picked
// slot, safe unit vectors and the "left as it was" rule of a refusal (a
// builder plans first and writes only once the plan holds).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "molecule/build/serial_rule.h"
#include "molecule/model/molecule_store.h"

namespace molecule {

inline constexpr float kCarbonHydrogenLength = 10.7f;

// The labels of the atoms and bonds one builder call creates: atom n is
// element letter, digit and serial s + n; bond n is "BD", serial s + n and
// digit (a new atom and a new bond share a serial).
class NewLabels {
 public:
  // Nothing when the molecule's serials would run past ZZZ.
  static std::optional<NewLabels> make(std::span<const Centre> records, int count, std::uint8_t digit, int n);
  // Atom label n (counted from 1) with the given element letter.
  AtomLabel atom(int n, char element, bool ring = false) const;
  BondLabel bond(int n, bool ring = false) const;
  char digit() const { return digit_; }

 private:
  std::vector<Serial> serials_;
  char digit_ = '1';
};

// True for the atomic numbers of hydrogen and the halogens (an atom held
// only in a slot).
bool is_terminal_atom(std::int32_t atomic_number);
// True when the slot's label names a hydrogen or a halogen ("H" or "X").
bool is_h_or_x_slot(const BondSlot& slot);
// True when the atomic number is 6 or more: C, N, O, S or a halogen.
inline bool is_heavy(const BondSlot& slot) { return slot.atomic_number >= kCarbon; }

// The first slot carrying the selected mark, in slot order; -1 for none.
int picked_slot(const Centre& centre);

// Writes a whole slot: neighbour, position owner + length * direction,
// order and bond label; the marks stay.
void write_slot(BondSlot& slot, std::int32_t atomic_number, const AtomLabel& label, Point3f owner, float length,
                Point3f direction, std::int32_t order, const BondLabel& bond_label);
// Writes a whole slot with the neighbour's position given.
void write_slot_at(BondSlot& slot, std::int32_t atomic_number, const AtomLabel& label, Point3f position,
                   Point3f direction, std::int32_t order, const BondLabel& bond_label);

// Empties a slot (neighbour, labels, position, direction, order) and its
// selected mark.
void empty_slot(BondSlot& slot);

// Starts `fresh` as the centre `index` of a new atom bonded to `parent`
// through the parent's slot k: it takes the slot's label, stands at the
// slot's position, holds 4 slots and keeps the link back in its slot 0 with
// the given atomic number of the parent, order and the slot's bond label.
// The rest of the record is emptied first (its drawn marks stay).
void start_new_centre(Centre& fresh, int index, const Centre& parent, int k, std::int32_t parent_element,
                      std::int32_t order);

// Turns parent slot k into the first atom of a group (atomic number z,
// label letter, at `length` along the slot's direction; bond order 1, bond
// label kept) and starts `fresh` as that atom's centre at `index`, linked
// back to the parent.
void convert_picked_slot(Centre& parent, int k, std::int32_t z, char letter, float length, Centre& fresh, int index);

// The element letter of a centre as an atomic number (C, N, O, S; 0 else).
std::int32_t centre_element(const Centre& centre);

// The arguments every attach builder checks first: records to write, a new
// index inside them and above the parent, a parent in use below count, a
// molecule number 1 to 10.
bool valid_frame(std::span<const Centre> records, int new_index, int parent, std::uint8_t digit, int count);

// v / |v|, or nothing for a zero or non-finite v.
std::optional<Point3f> unit(Point3f v);

// True when every value of every slot and of the centres is finite.
bool all_finite(const Centre& centre);
// The same for every centre in use of every molecule in use.
bool all_finite(const MoleculeStore& store);

// The reference direction of picked slot k: the direction of the first of
// the parent's other slots, by a fixed priority per k, that holds an atom
// heavier than hydrogen, else of the first slot of that priority; (0, 0, 1)
// when another slot holds a triple bond.
Point3f reference_direction(const Centre& parent, int k);

// The unit direction from x of an atom placed at angle theta to n (the
// direction from x back to the parent at p), in the plane of n and the
// reference r: p turned by theta about the line through x along r x n.
// When r runs along n another reference is taken; nothing when no plane
// can be found.
std::optional<Point3f> direction_at_angle(Point3f x, Point3f p, Point3f n, Point3f r, float theta);

// Clears the selected marks of the four slots of a centre.
void clear_selected_marks(Centre& centre);

}  // namespace molecule
