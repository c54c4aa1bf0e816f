// The aldehyde case of hydroxyl dehydrogenation on a hand-made carbon: the
// worked figure, and which atom stays beside the new C=O.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "build_test_support.h"
#include "molecule/reactions/elimination/elimination_steps.h"

namespace molecule {
namespace {

BondSlot slot(const char* label, std::int32_t z, Point3f at, const char* bond, Point3f from = {}) {
  BondSlot s;
  s.label = AtomLabel::of(label);
  s.atomic_number = z;
  s.set_position(at);
  s.bond_order = 1;
  s.bond_label = BondLabel::of(bond);
  const Point3f d = at - from;
  s.set_direction(d / length(d));
  return s;
}

// Carbon 0 at the origin: slot 0 the O (centre 1), slot 2 the reference
// carbon at (10.7, 0, 0), slots 1 and 3 as given.
Molecule partner(BondSlot s1, BondSlot s3) {
  Molecule m;
  m.centre_count = 2;
  Centre& c = m.centres[0];
  c.index = 0;
  c.label = AtomLabel::of("C1AAA");
  c.slots = {slot("O1AAB", kOxygen, {-7, 10, 0}, "BDAAA1"), s1, slot("C1AAC", kCarbon, {10.7f, 0, 0}, "BDAAB1"), s3};
  Centre& o = m.centres[1];
  o.index = 1;
  o.label = AtomLabel::of("O1AAB");
  o.set_position({-7, 10, 0});
  o.slots[0] = slot("C1AAA", kCarbon, {}, "BDAAA1", o.position());
  o.slots[1] = slot("H1AAD", kHydrogen, {-7, 20, 0}, "BDAAD1", o.position());
  return m;
}

TEST(Dehydrogenation, AldehydeCarbonWorkedFigure) {
  Molecule m = partner(slot("H1AAE", kHydrogen, {0, -10.7f, 0}, "BDAAE1"), slot("H1AAF", kHydrogen, {0, 0, 10.7f}, "BDAAF1"));
  ASSERT_TRUE(dehydrogenate_oxygen_end(m, 1, 0, 0));
  const Centre& c = m.centres[0];
  testing::expect_near(c.slots[0].position(), {-6.496f, 10.197f, 0}, 2e-3f);
  EXPECT_EQ(c.slots[0].atomic_number, kOxygen);
  EXPECT_EQ(c.slots[0].bond_order, 2);
  EXPECT_EQ(c.slots[0].label, "O1AAB");
  EXPECT_EQ(c.slots[0].bond_label, "BDAAA1");
  testing::expect_near(c.slots[1].position(), {-5.171f, -9.018f, -2.535f}, 1e-2f);
  EXPECT_EQ(c.slots[1].atomic_number, kHydrogen);
  const Point3f u1 = c.slots[0].direction(), u2 = c.slots[1].direction();
  EXPECT_NEAR(std::acos(dot(u1, u2)) * 180.0f / 3.14159265f, 116.8f, 0.05f);
  EXPECT_TRUE(c.slots[3].empty());
  EXPECT_EQ(m.centres[1].index, -1);
  EXPECT_TRUE(m.centres[1].label.empty());
  EXPECT_TRUE(m.centres[1].slots[1].empty());
  // The reference carbon stays where it was.
  testing::expect_near(c.slots[2].position(), {10.7f, 0, 0});
}

TEST(Dehydrogenation, TheAtomBesideTheCarbonyl) {
  struct Row {
    const char* name;
    BondSlot s1, s3;
    std::int32_t kept;    // atomic number left in slot 1
    const char* label;    // its label afterwards
    float length;
  };
  const Row rows[] = {
      {"H and Cl: the Cl leaves", slot("H1AAE", kHydrogen, {0, -10.7f, 0}, "BDAAE1"),
       slot("X1AAF--Cl", kChlorine, {0, 0, 17.6f}, "BDAAF1"), kHydrogen, "H1AAE", 10.7f},
      {"Cl in the kept place becomes H", slot("X1AAE--Cl", kChlorine, {0, -17.6f, 0}, "BDAAE1"),
       slot("H1AAF", kHydrogen, {0, 0, 10.7f}, "BDAAF1"), kHydrogen, "H1AAE--Cl", 10.7f},
      {"Br and F: the lighter F stays", slot("X1AAE--Br", kBromine, {0, -19.4f, 0}, "BDAAE1"),
       slot("X1AAF--F ", kFluorine, {0, 0, 13.9f}, "BDAAF1"), kFluorine, "X1AAE--F ", 13.9f},
      {"empty kept place: the other atom stays", BondSlot(), slot("H1AAF", kHydrogen, {0, 0, 10.7f}, "BDAAF1"),
       kNoAtom, "", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Molecule m = partner(row.s1, row.s3);
    ASSERT_TRUE(dehydrogenate_oxygen_end(m, 1, 0, 0));
    const Centre& c = m.centres[0];
    if (row.kept == kNoAtom) {
      EXPECT_TRUE(c.slots[1].empty());
      EXPECT_EQ(c.slots[3].atomic_number, kHydrogen);
      EXPECT_EQ(c.slots[3].label, "H1AAF");
      EXPECT_NEAR(length(c.slots[3].position()), 10.7f, 2e-3f);
      continue;
    }
    EXPECT_EQ(c.slots[1].atomic_number, row.kept);
    EXPECT_EQ(c.slots[1].label, row.label);
    EXPECT_EQ(c.slots[1].bond_label, "BDAAE1");
    EXPECT_NEAR(length(c.slots[1].position()), row.length, 2e-3f);
    EXPECT_TRUE(c.slots[3].empty());
  }
}

TEST(Dehydrogenation, CollinearOxygenAndReferenceIsRefusedUnchanged) {
  Molecule m = partner(slot("H1AAE", kHydrogen, {0, -10.7f, 0}, "BDAAE1"), slot("H1AAF", kHydrogen, {0, 0, 10.7f}, "BDAAF1"));
  m.centres[1].set_position({-14, 0, 0});
  const Molecule before = m;
  EXPECT_FALSE(dehydrogenate_oxygen_end(m, 1, 0, 0));
  EXPECT_EQ(std::memcmp(&before, &m, sizeof m), 0);
}

}  // namespace
}  // namespace molecule
