/*
 * Checks building a new methane and a new benzene, both through the Model-level add functions and
 * straight into record spans. The tests cover positions, atom labels, bond labels, and the next
 * free serial each molecule leaves. The span builders take an index and a digit and refuse bad
 * ones without writing anything. The model adds count modifications and stop after kMaxMolecules
 * molecules, with the tenth using ':' as its digit. A new molecule also starts from cleared
 * records.
 */
#include "molecule/build/new_molecules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "molecule/model/serials.h"
#include "molecule/model/store_check.h"

namespace molecule {
namespace {

using ::testing::IsEmpty;

// Compares each coordinate separately against the tolerance, which defaults to 1e-4.
void expect_near(Point3f actual, Point3f expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(NewMethane, TetrahedronOfHydrogensWithLabels) {
  auto model = std::make_unique<Model>();
  const Point3f at{-40, 25, 0};
  // The added methane sits at the given x and y with z 0, as the carbon position check shows.
  ASSERT_TRUE(add_methane_molecule(*model, at.x, at.y));
  EXPECT_THAT(check_store_invariants(model->store), IsEmpty());
  EXPECT_EQ(model->store.molecule_count, 1);
  // A single successful add raises the modification counter by exactly one.
  EXPECT_EQ(model->modification_counter, 1);
  const Molecule& molecule = model->store.molecules[0];
  ASSERT_EQ(molecule.centre_count, 1);
  const Centre& carbon = molecule.centres[0];
  EXPECT_EQ(carbon.index, 0);
  EXPECT_EQ(carbon.slot_count, 4);
  EXPECT_EQ(carbon.label, "C1AAA");
  EXPECT_EQ(carbon.position(), at);

  struct Expected {
    Point3f offset;
    const char* label;
    const char* bond;
  };
  // Slot 0 points straight up at 10.7. Slots 1 and 3 differ only in the sign of z, and slot 2 lies
  // in the x-y plane. The hydrogen serials run from AAB in slot order, and each bond label uses
  // the serial one behind.
  const Expected slots[4] = {
      {{0, 10.7f, 0}, "H1AAB", "BDAAA1"},
      {{5.0431f, -3.5717f, 8.7350f}, "H1AAC", "BDAAB1"},
      {{-10.0863f, -3.5717f, 0}, "H1AAD", "BDAAC1"},
      {{5.0431f, -3.5717f, -8.7350f}, "H1AAE", "BDAAD1"},
  };
  for (int s = 0; s < 4; ++s) {
    const BondSlot& slot = carbon.slots[s];
    expect_near(slot.position() - at, slots[s].offset);
    EXPECT_EQ(slot.atomic_number, kHydrogen);
    EXPECT_EQ(slot.bond_order, 1);
    EXPECT_EQ(slot.label, slots[s].label);
    EXPECT_EQ(slot.bond_label, slots[s].bond);
    // Byte 9 of each stored label must be zero.
    EXPECT_EQ(slot.label.bytes()[9], '\0');
  }
  // The methane used serials up to AAE, so AAF is the next free one.
  EXPECT_EQ(next_serial(molecule), "AAF");
}

TEST(NewMethane, RefusesAnotherIndexOrDigitAndWritesNothing) {
  std::array<Centre, 3> records{};
  records[1].label = AtomLabel::of("keep");
  // Each refusal below is for a nonzero index, a negative index, digit 0, digit 11 or an empty
  // span. None of them may touch any record.
  EXPECT_FALSE(new_methane(0, 0, 0, records, 1, 1));
  EXPECT_FALSE(new_methane(0, 0, 0, records, -1, 1));
  EXPECT_FALSE(new_methane(0, 0, 0, records, 0, 0));
  EXPECT_FALSE(new_methane(0, 0, 0, records, 0, 11));
  EXPECT_FALSE(new_methane(0, 0, 0, std::span<Centre>(), 0, 1));
  EXPECT_TRUE(records[0].label.empty());
  EXPECT_EQ(records[1].label, "keep");
  // Digit 10 is accepted and is written as ':', both in the carbon label and at the end of the
  // bond label.
  EXPECT_TRUE(new_methane(0, 0, 5, records, 0, 10));
  EXPECT_EQ(records[0].label, "C:AAA");
  EXPECT_EQ(records[0].slots[2].bond_label, "BDAAC:");
}

TEST(NewBenzene, RingOfSixWithAlternatingDoubleBonds) {
  auto model = std::make_unique<Model>();
  const Point3f centre{100, -50, 0};
  ASSERT_TRUE(add_benzene_molecule(*model, centre.x, centre.y));
  EXPECT_THAT(check_store_invariants(model->store), IsEmpty());
  const Molecule& ring = model->store.molecules[0];
  ASSERT_EQ(ring.centre_count, 6);

  // AAL is skipped because it names the ring bond between centres 5 and 0, as the checks after the
  // loop show.
  const char* hydrogens[6] = {"H1AAG", "H1AAH", "H1AAI", "H1AAJ", "H1AAK", "H1AAM"};
  const int orders[6] = {1, 2, 1, 2, 1, 2};  // bond k to k + 1: double bonds 1-2, 3-4, 5-0
  for (int k = 0; k < 6; ++k) {
    const Centre& c = ring.centres[k];
    EXPECT_EQ(c.index, k);
    EXPECT_EQ(c.label.view(), std::string("C1AA") + char('A' + k) + "*");
    // The carbons sit 14 from the centre and the hydrogens 24.7 from it, which is 14 plus the 10.7
    // bond. Each hydrogen therefore points straight outward.
    EXPECT_NEAR(length(c.position() - centre), 14, 1e-3f);
    EXPECT_EQ(c.z, 0);
    const BondSlot& h = c.slots[1];
    EXPECT_EQ(h.label, hydrogens[k]);
    EXPECT_NEAR(length(h.position() - centre), 24.7f, 1e-3f);
    EXPECT_NEAR(length(h.position() - c.position()), 10.7f, 1e-3f);
    EXPECT_EQ(h.z, 0);
    EXPECT_FALSE(is_ring_bond(h.bond_label));
    // Slot 0 leads to the next carbon round the ring and slot 2 back to the previous one, wrapping
    // from 5 to 0.
    EXPECT_EQ(c.slots[0].label, ring.centres[(k + 1) % 6].label);
    EXPECT_EQ(c.slots[2].label, ring.centres[(k + 5) % 6].label);
    EXPECT_EQ(c.slots[0].bond_order, orders[k]);
    EXPECT_TRUE(is_ring_bond(c.slots[0].bond_label));
    // Slot 3 stays empty with bond order 0, because a ring carbon uses only three slots.
    EXPECT_TRUE(c.slots[3].empty());
    EXPECT_EQ(c.slots[3].bond_order, 0);
  }
  EXPECT_EQ(ring.centres[5].slots[0].bond_label, "BDAAL1*");
  EXPECT_EQ(ring.centres[0].slots[2].bond_label, "BDAAL1*");
  // The benzene used serials up to AAM, which leaves AAN free.
  EXPECT_EQ(next_serial(ring), "AAN");
}

TEST(NewBenzene, NeedsSixRecordsAndAValidDigit) {
  std::array<Centre, 5> five{};
  // With only five records the call is refused and writes nothing, even though the digit is valid.
  EXPECT_FALSE(new_benzene(0, 0, 1, five));
  EXPECT_TRUE(five[0].label.empty());
  std::array<Centre, 6> six{};
  EXPECT_FALSE(new_benzene(0, 0, 0, six));
  EXPECT_FALSE(new_benzene(0, 0, 11, six));
  EXPECT_TRUE(new_benzene(0, 0, 3, six));
  EXPECT_EQ(six[2].label, "C3AAC*");
}

TEST(AddMolecule, TenthMoleculeTakesColonAndAnEleventhIsRefused) {
  auto model = std::make_unique<Model>();
  // Even m adds a methane and odd m adds a benzene, so molecule 9 is a benzene, whose carbon
  // labels end in '*'.
  for (int m = 0; m < kMaxMolecules; ++m)
    ASSERT_TRUE(m % 2 ? add_benzene_molecule(*model, 50.0f * m, 0) : add_methane_molecule(*model, 50.0f * m, 0));
  EXPECT_THAT(check_store_invariants(model->store), IsEmpty());
  EXPECT_EQ(model->store.molecules[8].centres[0].label, "C9AAA");
  EXPECT_EQ(model->store.molecules[9].centres[0].label, "C:AAA*");
  EXPECT_EQ(model->store.molecules[9].centres[0].slots[1].bond_label, "BDAAC:");
  EXPECT_EQ(model->modification_counter, 10);

  // Both kinds of add are refused once the store is full, and neither the count nor the counter
  // moves.
  EXPECT_FALSE(add_methane_molecule(*model, 0, 0));
  EXPECT_FALSE(add_benzene_molecule(*model, 0, 0));
  EXPECT_EQ(model->store.molecule_count, 10);
  EXPECT_EQ(model->modification_counter, 10);
}

// A new molecule starts from cleared records, whatever they held before.
TEST(AddMolecule, StartsFromClearedRecords) {
  auto model = std::make_unique<Model>();
  // Stale data is planted in the slot-3 and mark fields, which a benzene never writes itself.
  Molecule& stale = model->store.molecules[0];
  stale.centres[0].slots[3].label = AtomLabel::of("H1ZZZ");
  stale.centres[0].moved_mark = 1;
  stale.centres[2].slots[3].label = AtomLabel::of("H1ZZZ");
  ASSERT_TRUE(add_benzene_molecule(*model, 0, 0));
  EXPECT_TRUE(model->store.molecules[0].centres[0].slots[3].label.empty());
  EXPECT_EQ(model->store.molecules[0].centres[0].moved_mark, 0);
  // AAN matches a fresh benzene, so the stale H1ZZZ labels were cleared rather than counted.
  EXPECT_EQ(next_serial(model->store.molecules[0]), "AAN");
}

}  // namespace
}  // namespace molecule
