#include "build_test_support.h"

#include "molecule/build/new_molecules.h"
#include "molecule/model/model_file.h"

namespace molecule::testing {

void expect_near(Point3f actual, Point3f expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

int BuildingStore::methane(float x, float y) {
  EXPECT_TRUE(add_methane_molecule(*model_, x, y));
  return model_->store.molecule_count - 1;
}

int BuildingStore::benzene(float x, float y) {
  EXPECT_TRUE(add_benzene_molecule(*model_, x, y));
  return model_->store.molecule_count - 1;
}

int BuildingStore::centre_index(const std::string& label, int m) {
  const Molecule& mol = molecule(m);
  for (int c = 0; c < mol.centres_in_use(); ++c)
    if (mol.centres[static_cast<std::size_t>(c)].index != -1 && mol.centres[static_cast<std::size_t>(c)].label == label)
      return c;
  ADD_FAILURE() << "no centre " << label;
  return -1;
}

Centre& BuildingStore::centre(const std::string& label, int m) {
  const int c = centre_index(label, m);
  return molecule(m).centres[static_cast<std::size_t>(c < 0 ? 0 : c)];
}

int BuildingStore::first_hydrogen(const std::string& label, int m) {
  const Centre& c = centre(label, m);
  for (int s = 0; s < kSlotsPerCentre; ++s)
    if (c.slots[static_cast<std::size_t>(s)].atomic_number == kHydrogen) return s;
  return -1;
}

int BuildingStore::first_hydrogen(int c, int m) {
  const Centre& centre = molecule(m).centres[static_cast<std::size_t>(c)];
  for (int s = 0; s < kSlotsPerCentre; ++s)
    if (centre.slots[static_cast<std::size_t>(s)].atomic_number == kHydrogen) return s;
  return -1;
}

AttachOutcome BuildingStore::attach(GroupKind kind, const std::string& centre_label, int slot, int m) {
  const int c = centre_index(centre_label, m);
  if (c < 0) return AttachOutcome::skipped;
  return attach(kind, c, slot, m);
}

AttachOutcome BuildingStore::attach(GroupKind kind, int c, int slot, int m) {
  if (slot < 0) slot = first_hydrogen(c, m);
  if (slot < 0) {
    ADD_FAILURE() << "centre " << c << " has no hydrogen";
    return AttachOutcome::skipped;
  }
  molecule(m).centres[static_cast<std::size_t>(c)].slots[static_cast<std::size_t>(slot)].selected_mark = 1;
  return attach_group(model_->store, static_cast<std::uint8_t>(kind), m, c, true);
}

bool BuildingStore::build_only(GroupKind kind, const std::string& centre_label, int slot, int m) {
  const int c = centre_index(centre_label, m);
  if (slot < 0) slot = first_hydrogen(centre_label, m);
  if (c < 0 || slot < 0) return false;
  const GroupKindInfo* info = group_kind_info(static_cast<std::uint8_t>(kind));
  if (info == nullptr || info->builder == nullptr) return false;
  Molecule& mol = molecule(m);
  mol.centres[static_cast<std::size_t>(c)].slots[static_cast<std::size_t>(slot)].selected_mark = 1;
  const int n = mol.centre_count;
  if (n < kMaxCentres) {
    mol.centres[static_cast<std::size_t>(n)].clear();
    mol.centres[static_cast<std::size_t>(n)].slots[0].bond_order = info->bond_order_preset;
  }
  if (!info->builder(mol.centres, n, c, static_cast<std::uint8_t>(m + 1), n, info->mode)) return false;
  mol.centre_count += info->centres_added;
  return true;
}

std::string BuildingStore::text() const {
  std::string all;
  for (const std::string& line : model_file_lines(*model_)) all += line + "\n";
  return all;
}

std::array<Centre, 8> worked_parent(char element) {
  std::array<Centre, 8> records{};
  Centre& p = records[0];
  p.index = 0;
  p.slot_count = 4;
  p.label = make_atom_label(element, '1', "AAA");
  struct Slot {
    std::int32_t z;
    const char* label;
    const char* bond;
    Point3f d;
  };
  const Slot slots[4] = {{kHydrogen, "H1AAB", "BDAAA1", {0, 0, 1}},
                         {kCarbon, "C1AAC", "BDAAB1", {0.9428f, 0, -0.3333f}},
                         {kHydrogen, "H1AAD", "BDAAC1", {-0.4714f, 0.8165f, -0.3333f}},
                         {kHydrogen, "H1AAE", "BDAAD1", {-0.4714f, -0.8165f, -0.3333f}}};
  for (int s = 0; s < 4; ++s) {
    BondSlot& b = p.slots[s];
    b.atomic_number = slots[s].z;
    b.label = AtomLabel::of(slots[s].label);
    b.bond_label = BondLabel::of(slots[s].bond);
    b.bond_order = 1;
    b.set_direction(slots[s].d);
    b.set_position(10.7f * slots[s].d);
  }
  p.slots[0].selected_mark = 1;
  return records;
}

}  // namespace molecule::testing
