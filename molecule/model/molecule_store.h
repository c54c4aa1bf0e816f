#pragma once
// The molecules being built: at most 10 molecules of at most 100 centres.
//
// A Centre is one atom that can carry bonds (C, N, O, S) with four bond
// places; hydrogen and halogen atoms exist only as BondSlot entries. A bond
// between two centres stands in a slot of each, with the same order and
// bond label, opposite directions, and each slot naming the other centre by
// its label and position. Positions are in 0.1 angstrom.

#include <algorithm>
#include <array>
#include <cstdint>

#include "molecule/model/labels.h"
#include "molecule/model/point3f.h"

namespace molecule {

inline constexpr int kMaxMolecules = 10;
inline constexpr int kMaxCentres = 100;
inline constexpr int kSlotsPerCentre = 4;

// Atomic numbers held in a slot.
enum AtomicNumber : std::int32_t {
  kNoAtom = 0,
  kHydrogen = 1,
  kCarbon = 6,
  kNitrogen = 7,
  kOxygen = 8,
  kFluorine = 9,
  kSulfur = 16,
  kChlorine = 17,
  kBromine = 35,
  kIodine = 53,
};

// True for the elements that are centres (C, N, O, S).
bool is_centre_element(std::int32_t atomic_number);

// One bond place of a centre. The marks are in-memory flags, never stored.
struct BondSlot {
  std::int32_t atomic_number = kNoAtom;  // the neighbour's element, 0 empty
  AtomLabel label;                       // the neighbour's identity
  float x = 0, y = 0, z = 0;             // the neighbour's position
  std::int32_t bond_order = 0;           // 0 no bond, 1 to 3
  BondLabel bond_label;
  float dx = 0, dy = 0, dz = 0;          // unit vector towards the neighbour
  std::uint8_t selected_mark = 0;        // the atom the next group replaces
  std::uint8_t drawn_mark = 0;
  std::uint8_t moved_mark = 0;

  Point3f position() const { return {x, y, z}; }
  void set_position(Point3f p) { x = p.x, y = p.y, z = p.z; }
  Point3f direction() const { return {dx, dy, dz}; }
  void set_direction(Point3f d) { dx = d.x, dy = d.y, dz = d.z; }
  bool empty() const { return atomic_number == kNoAtom; }
  // Empties the slot and its marks.
  void clear() { *this = BondSlot(); }
};

// One heavy atom. Slots are numbered 0 to 3; a centre attached to a parent
// holds the bond back to it in slot 0.
struct Centre {
  std::int32_t index = -1;       // own position in the molecule, -1 deleted or empty
  std::int32_t slot_count = 0;   // always 4 once built; carried through files
  AtomLabel label;
  float x = 0, y = 0, z = 0;
  std::uint8_t drawn_mark = 0;
  std::uint8_t moved_mark = 0;
  std::array<BondSlot, kSlotsPerCentre> slots{};

  Point3f position() const { return {x, y, z}; }
  void set_position(Point3f p) { x = p.x, y = p.y, z = p.z; }
  // Present for drawing while its label is not empty.
  bool present() const { return !label.empty(); }
  // Back to a never-used record (index -1, everything else 0).
  void clear() { *this = Centre(); }
};

// Centres 0 to centre_count - 1 are in use; a deleted centre keeps its place
// (index -1), so the count never falls while the molecule exists.
struct Molecule {
  std::int32_t centre_count = 0;
  std::array<Centre, kMaxCentres> centres{};

  // The centres in use: centre_count held to 0 to kMaxCentres.
  int centres_in_use() const { return std::clamp<int>(centre_count, 0, kMaxCentres); }
  // Every record back to never-used and the count to 0.
  void clear();
};

// Molecules 0 to molecule_count - 1 are in use.
struct MoleculeStore {
  std::int32_t molecule_count = 0;
  std::array<Molecule, kMaxMolecules> molecules{};

  // The molecules in use: molecule_count held to 0 to kMaxMolecules.
  int molecules_in_use() const { return std::clamp<int>(molecule_count, 0, kMaxMolecules); }
  // Empties every molecule in use, then the count.
  void clear();
};

// Sets the drawn mark of every centre of molecule m whose position equals p,
// and of every slot of its centres whose neighbour position equals p (each
// coordinate within 0.00001). Centres 0 to count - 1, deleted ones included.
// A molecule index outside the store does nothing.
void mark_drawn_at(MoleculeStore& store, int molecule_index, Point3f p);

// Clears the drawn and moved marks of every centre and slot in use (what a
// rebuild of the scene does before building).
void clear_drawn_and_moved_marks(MoleculeStore& store);

}  // namespace molecule
