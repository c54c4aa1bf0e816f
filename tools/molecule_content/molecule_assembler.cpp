/*
 * Assembles molecule 0 of a model atom by atom, in units of 0.1 angstrom. A start call (methane,
 * benzene or a flat carbon) seeds the molecule. Group calls such as methyl or carboxyl then each
 * pick a parent's hydrogen slot. replace_hydrogen turns that slot into a heavy atom and opens a
 * new centre whose slot 0 bonds back. add_hydrogen fills the new centre's other slots at points
 * computed by place() against the reference atom. centre_at_origin and extent run last, so that
 * extent measures from the molecule's middle.
 */
#include "molecule_assembler.h"

#include <algorithm>
#include <stdexcept>

#include "molecule/build/new_molecules.h"
#include "molecule/build/serial_rule.h"

namespace molecule_content {
namespace {

using molecule::BondSlot;
using molecule::Centre;

// Bond lengths in tenths of an angstrom, so 10.7 is a C-H bond of 1.07 angstrom.
constexpr double kCarbonHydrogen = 10.7;
constexpr double kCarbonCarbon = 15.3;
constexpr double kCarbonCarbonDouble = 13.4;
constexpr double kCarbonOxygen = 14.3;
constexpr double kCarbonOxygenDouble = 12.2;
constexpr double kOxygenHydrogen = 9.6;

// Narrows to float, the precision the model stores.
molecule::Point3f to_point(Vec3 v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}
Vec3 to_vec(molecule::Point3f p) { return {p.x, p.y, p.z}; }

// Accepts only C, O, N and S. It also decodes a parent's label, so a parent whose label starts
// with any other letter throws here.
std::int32_t atomic_number_of(char element) {
  switch (element) {
    case 'C': return molecule::kCarbon;
    case 'O': return molecule::kOxygen;
    case 'N': return molecule::kNitrogen;
    case 'S': return molecule::kSulfur;
    default: throw std::invalid_argument("no centre element");
  }
}

}  // namespace

// The molecule reference is bound first; clear_model then empties the model, so every start call
// begins from an empty molecule.
MoleculeAssembler::MoleculeAssembler(molecule::Model& model) : model_(model), molecule_(model.store.molecules[0]) {
  molecule::clear_model(model_);
}

Centre& MoleculeAssembler::centre(int index) { return molecule_.centres.at(static_cast<std::size_t>(index)); }
const Centre& MoleculeAssembler::centre(int index) const {
  return molecule_.centres.at(static_cast<std::size_t>(index));
}

Vec3 MoleculeAssembler::position(int c) const { return to_vec(centre(c).position()); }
Vec3 MoleculeAssembler::slot_position(int c, int slot) const {
  return to_vec(centre(c).slots.at(static_cast<std::size_t>(slot)).position());
}

// The builder refusing to add the molecule becomes an exception, so a failed start never leaves a
// half-built example.
void MoleculeAssembler::start_methane() {
  if (!molecule::add_methane_molecule(model_, 0, 0)) throw std::runtime_error("methane refused");
}

void MoleculeAssembler::start_benzene() {
  if (!molecule::add_benzene_molecule(model_, 0, 0)) throw std::runtime_error("benzene refused");
}

void MoleculeAssembler::start_trigonal_carbon() {
  start_methane();
  Centre& c = centre(0);
  // Slot 3 is emptied, and the other three are turned flat. Their positions are direction times
  // the C-H length, measured from the origin.
  c.slots[3].clear();
  // Slot 0 up, slots 1 and 2 at 120 degrees in the x-y plane.
  const Vec3 directions[3] = {{0, 1, 0}, {-std::sqrt(0.75), -0.5, 0}, {std::sqrt(0.75), -0.5, 0}};
  for (int s = 0; s < 3; ++s) {
    c.slots[s].set_direction(to_point(directions[s]));
    c.slots[s].set_position(to_point(directions[s] * kCarbonHydrogen));
  }
}

std::string MoleculeAssembler::fresh_serial() {
  // One serial, chosen by the program's serial rule against every centre already present; no
  // serial left throws.
  auto serials = molecule::new_serials(molecule_.centres, molecule_.centre_count, 1);
  if (!serials) throw std::runtime_error("serials run out");
  return serials->front();
}

// Scans slots in order, skipping the picked slot and empty slots. For a methane carbon with slot 0
// picked, every other slot is a hydrogen, so slot 1 is the reference.
Vec3 MoleculeAssembler::reference(int parent, int slot) const {
  const Centre& p = centre(parent);
  int fallback = -1;
  for (int k = 0; k < molecule::kSlotsPerCentre; ++k) {
    if (k == slot || p.slots[k].empty()) continue;
    if (p.slots[k].atomic_number != molecule::kHydrogen) return to_vec(p.slots[k].position());
    if (fallback < 0) fallback = k;
  }
  // A parent with no other occupied slot has no plane to stagger against.
  if (fallback < 0) throw std::logic_error("a lone centre has no reference");
  return to_vec(p.slots[fallback].position());
}

// Places the new atom along the hydrogen's bond direction at `length` from the parent. The label
// keeps the hydrogen's serial but takes the new element letter in its first character.
int MoleculeAssembler::replace_hydrogen(int parent, int slot, char element, int order, double length) {
  Centre& p = centre(parent);
  BondSlot& picked = p.slots.at(static_cast<std::size_t>(slot));
  if (picked.atomic_number != molecule::kHydrogen) throw std::logic_error("only a hydrogen can be replaced");
  const Vec3 d = to_vec(picked.direction());
  const Vec3 q = position(parent) + d * length;
  molecule::AtomLabel label = picked.label;
  label.set(0, element);
  picked.atomic_number = atomic_number_of(element);
  picked.label = label;
  picked.set_position(to_point(q));
  picked.bond_order = order;

  const int n = molecule_.centre_count;
  // The new centre takes the first unused index; at() throws if the store has no room for it.
  Centre& c = centre(n);
  c.clear();
  c.index = n;
  c.slot_count = molecule::kSlotsPerCentre;
  c.label = label;
  c.set_position(to_point(q));
  // Slot 0 mirrors the parent: its element, label and position, the same order and bond label, and
  // the reversed direction. Both ends of the bond then agree.
  BondSlot& back = c.slots[0];
  back.atomic_number = atomic_number_of(p.label[0]);
  back.label = p.label;
  back.set_position(p.position());
  back.bond_order = order;
  back.bond_label = picked.bond_label;
  back.set_direction(to_point(d * -1.0));
  molecule_.centre_count = n + 1;
  return n;
}

void MoleculeAssembler::add_hydrogen(int c, int slot, Vec3 at) {
  const std::string serial = fresh_serial();
  BondSlot& s = centre(c).slots.at(static_cast<std::size_t>(slot));
  s.clear();
  s.atomic_number = molecule::kHydrogen;
  s.label = molecule::make_atom_label('H', digit_, serial);
  // The atom and its bond share one serial.
  s.bond_label = molecule::make_bond_label(serial, digit_);
  s.bond_order = 1;
  s.set_position(to_point(at));
  // The direction is recomputed from the centre to the hydrogen, so a later replace_hydrogen on
  // this slot lands exactly at `at` when given the same length.
  s.set_direction(to_point(unit(at - position(c))));
}

// The new centre's neighbours are placed against the reference atom R of
// the parent P: R - P - X - neighbour.
int MoleculeAssembler::methyl(int parent, int slot) {
  const Vec3 r = reference(parent, slot);
  const int c = replace_hydrogen(parent, slot, 'C', 1, kCarbonCarbon);
  const Vec3 p = position(parent), x = position(c);
  // Torsions of 180, 60 and -60 about the parent-to-carbon bond give three hydrogens 120 degrees
  // apart.
  const double torsions[3] = {180, 60, -60};  // staggered; slot 1 stands anti to R
  for (int k = 0; k < 3; ++k) add_hydrogen(c, k + 1, place(r, p, x, kCarbonHydrogen, 109.47, torsions[k]));
  return c;
}

int MoleculeAssembler::hydroxyl(int parent, int slot, double torsion) {
  const Vec3 r = reference(parent, slot);
  const int o = replace_hydrogen(parent, slot, 'O', 1, kCarbonOxygen);
  // The O-H bond is 0.96 angstrom, at 107 degrees from the C-O bond.
  add_hydrogen(o, 1, place(r, position(parent), position(o), kOxygenHydrogen, 107, torsion));
  return o;
}

int MoleculeAssembler::aldehyde(int parent, int slot) {
  const Vec3 r = reference(parent, slot);
  const int c = replace_hydrogen(parent, slot, 'C', 1, kCarbonCarbon);
  const Vec3 p = position(parent), x = position(c);
  // The C-H bond is anti to the reference (180); the oxygen eclipses it (torsion 0).
  add_hydrogen(c, 1, place(r, p, x, kCarbonHydrogen, 117, 180));
  centre(c).slots[2].clear();
  // The oxygen goes where a hydrogen would stand, then replaces it.
  add_hydrogen(c, 2, place(r, p, x, kCarbonOxygenDouble, 123, 0));
  // The oxygen slot was placed at the C=O length, so this replacement keeps the point and sets
  // order 2.
  replace_hydrogen(c, 2, 'O', 2, kCarbonOxygenDouble);
  return c;
}

int MoleculeAssembler::carboxyl(int parent, int slot) {
  const Vec3 r = reference(parent, slot);
  const int c = replace_hydrogen(parent, slot, 'C', 1, kCarbonCarbon);
  const Vec3 p = position(parent), x = position(c);
  // Both slots start as hydrogens, at 112 and 124 degrees, before becoming the two oxygens.
  add_hydrogen(c, 1, place(r, p, x, kCarbonHydrogen, 112, 180));
  add_hydrogen(c, 2, place(r, p, x, kCarbonHydrogen, 124, 0));
  replace_hydrogen(c, 2, 'O', 2, kCarbonOxygenDouble);
  // The hydroxyl hydrogen stands syn to the C=O oxygen.
  const int o = replace_hydrogen(c, 1, 'O', 1, 13.4);
  add_hydrogen(o, 1, place(p, x, position(o), kOxygenHydrogen, 107, 180));
  return c;
}

int MoleculeAssembler::vinyl(int parent, int slot) {
  const Vec3 r = reference(parent, slot);
  // The double bond: both slots of the bond carry order 2.
  const int c = replace_hydrogen(parent, slot, 'C', 2, kCarbonCarbonDouble);
  const Vec3 p = position(parent), x = position(c);
  // Torsions 0 and 180 keep both hydrogens in the plane of R, P and X, as a flat alkene needs.
  add_hydrogen(c, 1, place(r, p, x, kCarbonHydrogen, 121, 0));
  add_hydrogen(c, 2, place(r, p, x, kCarbonHydrogen, 121, 180));
  return c;
}

double MoleculeAssembler::extent() const {
  // The ball allowance is 4 units (0.4 angstrom). Distances are taken from the origin, not from
  // the molecule's middle.
  constexpr double kBall = 4;
  double largest = 0;
  for (int c = 0; c < molecule_.centre_count; ++c) {
    largest = std::max(largest, norm(position(c)));
    for (int s = 0; s < molecule::kSlotsPerCentre; ++s)
      if (!centre(c).slots[static_cast<std::size_t>(s)].empty()) largest = std::max(largest, norm(slot_position(c, s)));
  }
  return largest + kBall;
}

void MoleculeAssembler::centre_at_origin() {
  Vec3 mean;
  for (int c = 0; c < molecule_.centre_count; ++c) mean = mean + position(c);
  // The mean uses centres only. With no centres the shift stays zero.
  if (molecule_.centre_count > 0) mean = mean * (1.0 / molecule_.centre_count);
  const molecule::Point3f shift = to_point(mean);
  for (int c = 0; c < molecule_.centre_count; ++c) {
    Centre& x = centre(c);
    x.set_position(x.position() - shift);
    // Every occupied slot moves by the same shift, so bond geometry is kept.
    for (BondSlot& s : x.slots)
      if (!s.empty()) s.set_position(s.position() - shift);
  }
}

}  // namespace molecule_content
