/*
 * Builds the two starting molecules into records and adds them to a model's store. new_methane and
 * new_benzene fill cleared records with fixed serials and fixed geometry. add_molecule resets the
 * next molecule slot and runs one of them on it. It raises the molecule count, centre count and
 * modification counter only when the build succeeds. new_molecule_fits builds a throwaway copy on
 * the heap and asks atom_clash whether its atoms would overlap atoms already in the store.
 */
#include "molecule/build/new_molecules.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "molecule/build/serial_rule.h"
#include "molecule/model/atom_clash.h"

namespace molecule {
namespace {

// This is the carbon-hydrogen bond length in model units. Each methane hydrogen sits this far from
// the carbon along its unit direction. The benzene hydrogen radius 24.7 minus the ring radius 14
// gives the same 10.7.
constexpr double kCarbonHydrogen = 10.7;
// Tetrahedral angles, degrees converted with pi taken as 3.1415927.
constexpr double kAlpha = 0.34033920916666666;  // 19.5 degrees
constexpr double kBeta = 0.5235987833333333;    // 30 degrees
constexpr double kGamma = 1.2304571408333334;   // 70.5 degrees

// Molecule numbers are index + 1, so 0 and anything above kMaxMolecules are refused.
bool valid_digit(std::uint8_t digit) { return digit >= 1 && digit <= kMaxMolecules; }

void set_bond(BondSlot& slot, std::int32_t atomic_number, const AtomLabel& label, Point3f position,
              std::int32_t order, const BondLabel& bond_label, Point3f direction) {
  slot.atomic_number = atomic_number;
  slot.label = label;
  slot.set_position(position);
  slot.bond_order = order;
  slot.bond_label = bond_label;
  slot.set_direction(direction);
}

Point3f at(double x, double y, double z) {
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// One ring carbon of a benzene with its hydrogen.
struct RingAtom {
  double dx, dy;        // offset of the carbon from the ring centre
  double hx, hy;        // offset of its hydrogen
  float ux, uy;         // unit direction of the C-H bond
  const char* h_serial;
  const char* ch_bond_serial;
};

// The ring bond from atom k to atom k + 1.
struct RingBond {
  std::int32_t order;
  const char* serial;
  float ux, uy;  // unit direction from atom k to atom k + 1
};

constexpr float kRing = 14.0f, kHalfRing = 7.0f;
constexpr double kRingX = 12.124, kHydrogenX = 21.39, kHydrogenY = 12.35, kHydrogenFar = 24.7;

// Each hydrogen lies on the ray from the ring centre through its carbon, so (ux, uy) is that ray's
// unit vector.
const RingAtom kRingAtoms[6] = {
    {0, -kRing, 0, -kHydrogenFar, 0, -1, "AAG", "AAC"},
    {-kRingX, -kHalfRing, -kHydrogenX, -kHydrogenY, -0.866f, -0.5f, "AAH", "AAE"},
    {-kRingX, kHalfRing, -kHydrogenX, kHydrogenY, -0.866f, 0.5f, "AAI", "AAG"},
    {0, kRing, 0, kHydrogenFar, 0, 1, "AAJ", "AAI"},
    {kRingX, kHalfRing, kHydrogenX, kHydrogenY, 0.866f, 0.5f, "AAK", "AAK"},
    {kRingX, -kHalfRing, kHydrogenX, -kHydrogenY, 0.866f, -0.5f, "AAM", "AAM"},
};

// The closing bond 5-0 carries BDAAL1* in both of its slots.
const RingBond kRingBonds[6] = {
    {1, "AAA", -0.866f, 0.5f}, {2, "AAD", 0, 1},          {1, "AAF", 0.866f, 0.5f},
    {2, "AAH", 0.866f, -0.5f}, {1, "AAJ", 0, -1},          {2, "AAL", -0.866f, -0.5f},
};

}  // namespace

// The hydrogen in slot 0 points straight up the y axis. The other three each have a y component of
// -cos 70.5° ≈ -0.334, which puts them 109.5° from the first. Their x/z parts point at 60°, 180°
// and -60° around the y axis, so they are 120° apart.
bool new_methane(float x, float y, float z, std::span<Centre> records, int index, std::uint8_t digit) {
  if (index != 0 || records.empty() || !valid_digit(digit)) return false;
  const char d = digit_char(digit);
  const float cos_a = static_cast<float>(std::cos(kAlpha)), sin_a = static_cast<float>(std::sin(kAlpha));
  const float sin_b = static_cast<float>(std::sin(kBeta)), cos_b = static_cast<float>(std::cos(kBeta));
  const float cos_g = static_cast<float>(std::cos(kGamma));
  const double l = kCarbonHydrogen;

  Centre& c = records[0];
  c.clear();
  c.index = 0;
  c.slot_count = kSlotsPerCentre;
  c.label = make_atom_label('C', d, "AAA");
  c.set_position({x, y, z});
  struct Hydrogen {
    const char* serial;
    const char* bond_serial;
    Point3f position;
    Point3f direction;
  };
  // The carbon holds serial AAA, the hydrogens take AAB to AAE, and their bonds take AAA to AAD.
  const Hydrogen hydrogens[kSlotsPerCentre] = {
      {"AAB", "AAA", at(x, y + l, z), {0, 1, 0}},
      {"AAC", "AAB", at(x + l * cos_a * sin_b, y - l * cos_g, z + l * cos_a * cos_b),
       {cos_a * sin_b, -cos_g, cos_a * cos_b}},
      {"AAD", "AAC", at(x - l * cos_a, y - l * sin_a, z), {-cos_a, -sin_a, 0}},
      {"AAE", "AAD", at(x + l * cos_a * sin_b, y - l * cos_g, z - l * cos_a * cos_b),
       {cos_a * sin_b, -cos_g, -cos_a * cos_b}},
  };
  for (int s = 0; s < kSlotsPerCentre; ++s) {
    const Hydrogen& h = hydrogens[s];
    set_bond(c.slots[s], kHydrogen, make_atom_label('H', d, h.serial), h.position, 1,
             make_bond_label(h.bond_serial, d), h.direction);
  }
  return true;
}

// Works in three passes. It first computes all six carbon positions and labels, because each ring
// bond needs its far carbon's label and position. It then writes each carbon with its hydrogen in
// slot 1. Finally it writes each ring bond twice, into slot 0 of atom k and slot 2 of atom k + 1,
// with the direction negated so that each end sees the bond pointing away from itself.
bool new_benzene(float x, float y, std::uint8_t digit, std::span<Centre> records) {
  if (records.size() < 6 || !valid_digit(digit)) return false;
  const char d = digit_char(digit);
  static constexpr const char* kCarbonSerials[6] = {"AAA", "AAB", "AAC", "AAD", "AAE", "AAF"};
  Point3f positions[6];
  AtomLabel labels[6];
  for (int k = 0; k < 6; ++k) {
    positions[k] = at(x + kRingAtoms[k].dx, y + kRingAtoms[k].dy, 0);
    // The extra true argument goes to every carbon label and ring-bond label, but to no hydrogen
    // label.
    labels[k] = make_atom_label('C', d, kCarbonSerials[k], true);
  }
  for (int k = 0; k < 6; ++k) {
    const RingAtom& atom = kRingAtoms[k];
    Centre& c = records[k];
    c.clear();
    c.index = k;
    c.label = labels[k];
    c.set_position(positions[k]);
    set_bond(c.slots[1], kHydrogen, make_atom_label('H', d, atom.h_serial),
             at(x + atom.hx, y + atom.hy, 0), 1, make_bond_label(atom.ch_bond_serial, d),
             {atom.ux, atom.uy, 0});
  }
  for (int k = 0; k < 6; ++k) {
    const RingBond& bond = kRingBonds[k];
    // The modulo closes the ring: for k = 5 the bond lands in slot 0 of atom 5 and slot 2 of atom
    // 0. The orders 1, 2, 1, 2, 1, 2 make that closing bond double, so single and double bonds
    // alternate all the way round.
    int next = (k + 1) % 6;
    BondLabel label = make_bond_label(bond.serial, d, true);
    Point3f direction{bond.ux, bond.uy, 0};
    set_bond(records[k].slots[0], kCarbon, labels[next], positions[next], bond.order, label, direction);
    set_bond(records[next].slots[2], kCarbon, labels[k], positions[k], bond.order, label, -direction);
  }
  return true;
}

namespace {

using Builder = bool (*)(Molecule&, float, float, std::uint8_t);

// The new molecule goes at index molecule_count and takes number m + 1. The slot is reset before
// building. If the build fails, the count is not raised, so the reset slot stays outside the
// counted range. centre_count is set afterwards because the builders write only the records.
bool add_molecule(Model& model, float x, float y, int centre_count, Builder build) {
  MoleculeStore& store = model.store;
  if (store.molecule_count < 0 || store.molecule_count >= kMaxMolecules) return false;
  int m = store.molecule_count;
  Molecule& molecule = store.molecules[m];
  molecule = Molecule();
  if (!build(molecule, x, y, static_cast<std::uint8_t>(m + 1))) return false;
  molecule.centre_count = centre_count;
  store.molecule_count = m + 1;
  ++model.modification_counter;
  return true;
}

}  // namespace

bool add_methane_molecule(Model& model, float x, float y) {
  // The lambda captures nothing, so it converts to the plain Builder pointer. It places the carbon
  // at z = 0 in record 0.
  return add_molecule(model, x, y, 1, [](Molecule& molecule, float mx, float my, std::uint8_t digit) {
    return new_methane(mx, my, 0, molecule.centres, 0, digit);
  });
}

bool add_benzene_molecule(Model& model, float x, float y) {
  return add_molecule(model, x, y, 6, [](Molecule& molecule, float mx, float my, std::uint8_t digit) {
    return new_benzene(mx, my, digit, molecule.centres);
  });
}

// Builds into a heap Molecule, so nothing in the store changes. The digit is clamped into 1 to
// kMaxMolecules so that the builder does not refuse when the store is full: with 10 in use,
// clamp(11, 1, 10) gives 10.
bool new_molecule_fits(const MoleculeStore& store, bool benzene, float x, float y) {
  const auto placed = std::make_unique<Molecule>();
  const auto digit = static_cast<std::uint8_t>(std::clamp(store.molecules_in_use() + 1, 1, kMaxMolecules));
  const bool built = benzene ? new_benzene(x, y, digit, placed->centres) : new_methane(x, y, 0, placed->centres, 0, digit);
  if (!built) return false;
  placed->centre_count = benzene ? 6 : 1;
  // Passes only the new molecule's centres, with empty moved-piece arguments, against the atoms
  // that atoms_outside collects from the store. Any clash means the molecule does not fit.
  return !moved_atoms_clash(placed->centres, placed->centres_in_use(), {}, 0, atoms_outside(store, -1));
}

}  // namespace molecule
