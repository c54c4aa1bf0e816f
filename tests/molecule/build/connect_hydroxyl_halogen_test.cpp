// The hydroxyl group and the halogen atoms: worked positions, labels,
// lengths by the parent's element, the ring tilt and the refusals.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "build_test_support.h"
#include "molecule/build/builder_support.h"
#include "molecule/build/connect_groups.h"
#include "molecule/model/store_check.h"

namespace molecule {
namespace {

using ::testing::IsEmpty;
using testing::BuildingStore;
using testing::expect_near;
using testing::worked_parent;

// The oxygen's distance follows the parent's element. The hydrogen lies in the x–z plane, on the
// side opposite the parent's carbon in slot 1.
TEST(ConnectHydroxyl, OxygenByTheParentsElementAndTheHydrogenAt107Degrees) {
  struct Case {
    char element;
    float length;
    std::int32_t link;
  };
  for (const Case& c : {Case{'C', 14.21f, kCarbon}, Case{'N', 13.16f, kNitrogen}, Case{'S', 16.93f, kSulfur},
                        Case{'O', 14.74f, kOxygen}}) {
    SCOPED_TRACE(c.element);
    auto records = worked_parent(c.element);
    ASSERT_TRUE(connect_hydroxyl(records, 1, 0, 1, 1));
    const Centre& o = records[1];
    expect_near(o.position(), {0, 0, c.length});
    EXPECT_EQ(records[0].slots[0].atomic_number, kOxygen);
    EXPECT_EQ(records[0].slots[0].label, "O1AAB");
    EXPECT_EQ(records[0].slots[0].bond_label, "BDAAA1");
    EXPECT_EQ(o.label, "O1AAB");
    EXPECT_EQ(o.index, 1);
    EXPECT_EQ(o.slot_count, 4);
    EXPECT_EQ(o.slots[0].atomic_number, c.link);
    EXPECT_EQ(o.slots[0].bond_label, "BDAAA1");
    // The cosine of the hydrogen direction with the link (0, 0, −1) is −0.2924, and acos(−0.2924)
    // is about 107 degrees.
    expect_near(o.slots[1].direction(), {-0.9563f, 0, 0.2924f});
    expect_near(o.slots[1].position(), o.position() + 9.42f * Point3f{-0.9563f, 0, 0.2924f}, 2e-3f);
    EXPECT_EQ(o.slots[1].label, "H1AAH");  // the third serial after AAE
    EXPECT_EQ(o.slots[1].bond_label, "BDAAH1");
    EXPECT_TRUE(o.slots[2].empty());
    EXPECT_TRUE(o.slots[3].empty());
    EXPECT_EQ(records[0].slots[0].selected_mark, 0);
  }
  auto records = worked_parent('C');
  ASSERT_TRUE(connect_hydroxyl(records, 1, 0, 1, 1));
  // Worked for a carbon parent: z = 14.21 + 9.42 × 0.2924 = 16.964 and x = −9.42 × 0.9563 =
  // −9.008.
  expect_near(records[1].slots[1].position(), {-9.008f, 0, 16.964f});
}

// The methane's slot 0 points along +y. The checks use tolerance 0, so each direction must match
// exactly.
TEST(ConnectHydroxyl, ReferenceDirectionByPriority) {
  BuildingStore b;
  b.methane();
  const Centre methane = b.molecule().centres[0];
  // With only hydrogens, the reference is the first slot other than the picked one: slot 1 for a
  // pick on 0, slot 0 for a pick on 1.
  expect_near(reference_direction(methane, 0), methane.slots[1].direction(), 0);
  expect_near(reference_direction(methane, 1), methane.slots[0].direction(), 0);
  Centre c = methane;
  c.slots[3].atomic_number = kCarbon;
  // A carbon outranks hydrogens; between two carbons, slot 1 comes before slot 3.
  expect_near(reference_direction(c, 0), c.slots[3].direction(), 0);
  c.slots[1].atomic_number = kCarbon;
  expect_near(reference_direction(c, 0), c.slots[1].direction(), 0);
  c.slots[2].bond_order = 3;
  // With slot 2 triple-bonded the result is (0, 0, 1), which no slot of this methane points along.
  expect_near(reference_direction(c, 0), {0, 0, 1}, 0);
}

// H1AAX becomes the largest serial. The third serial after it runs AAY, AAZ, ABA, so the last
// letter carries into the one before it.
TEST(ConnectHydroxyl, APickedHalogenKeepsItsSuffixAndTheSerialsCarry) {
  auto records = worked_parent('C');
  records[0].slots[0].atomic_number = kChlorine;
  records[0].slots[0].label = AtomLabel::of("X1AAB--Cl");
  records[0].slots[3].label = AtomLabel::of("H1AAX");
  ASSERT_TRUE(connect_hydroxyl(records, 1, 0, 1, 1));
  EXPECT_EQ(records[1].label, "O1AAB--Cl");
  EXPECT_EQ(records[1].slots[1].label, "H1ABA");
}

// With no direction across the bond to fix a plane, the hydrogen still comes out as a unit vector
// 1.8675 radians (about 107 degrees) from the link.
TEST(ConnectHydroxyl, AReferenceAlongTheBondStillGivesAPlane) {
  auto records = worked_parent('C');
  records[0].slots[1].set_direction({0, 0, -1});  // straight behind the picked bond
  ASSERT_TRUE(connect_hydroxyl(records, 1, 0, 1, 1));
  const Point3f u = records[1].slots[1].direction();
  EXPECT_NEAR(length(u), 1, 1e-5);
  EXPECT_NEAR(std::acos(dot(u, {0, 0, -1})), 1.8675023f, 1e-4);
}

TEST(ConnectHydroxyl, NothingPickedIsRefused) {
  auto records = worked_parent('C');
  records[0].slots[0].selected_mark = 0;
  const Centre before = records[0];
  EXPECT_FALSE(connect_hydroxyl(records, 1, 0, 1, 1));
  EXPECT_EQ(records[0].slots[0].label, before.slots[0].label);
}

// A ring carbon at the origin: the hydrogen in slot 1 along x, slot 0 along
// (-0.5, 0.866, 0), a ring bond in slot 2.
TEST(ConnectHalogen, RingHalogensAreTiltedAndMarked) {
  // mode picks the halogen: mode 1 gives fluorine and mode 5 is refused, as the later test shows.
  // Slot 2 carries a ring bond label ending in '*', which makes the parent a ring carbon.
  struct Case {
    int mode;
    Point3f at;
    char byte8;
  };
  // Mode 1 stays in the ring plane at 13.9. Modes 2 to 4 lift out of it by z/x, about 22.9, 25.5
  // and 26.0 degrees, at lengths of about 17.6, 19.4 and 21.4.
  const Case cases[] = {{1, {13.9f, 0, 0}, ' '},
                        {2, {16.208f, 0, 6.860f}, '*'},
                        {3, {17.507f, 0, 8.358f}, '*'},
                        {4, {19.234f, 0, 9.381f}, '*'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto records = worked_parent('C');
    Centre& p = records[0];
    p.slots[1].atomic_number = kHydrogen;
    p.slots[1].label = AtomLabel::of("H1AAC");
    p.slots[1].set_direction({1, 0, 0});
    p.slots[0].set_direction({-0.5f, 0.866f, 0});
    p.slots[0].selected_mark = 0;
    p.slots[1].selected_mark = 1;
    p.slots[2].bond_label = BondLabel::of("BDAAC1*");
    ASSERT_TRUE(connect_halogen(records, 1, 0, 1, 1, c.mode));
    const BondSlot& x = p.slots[1];
    expect_near(x.position(), c.at);
    // The parent is at the origin, so the direction is the position divided by its length.
    expect_near(x.direction(), c.at / length(c.at), 1e-4f);
    EXPECT_EQ(x.label[0], 'X');
    EXPECT_EQ(x.label[8], c.byte8);
    // The replaced hydrogen's "1AAC" serial is kept and "--" follows it.
    EXPECT_EQ(x.label.view().substr(1, 6), "1AAC--");
    EXPECT_EQ(x.selected_mark, 1);  // the caller clears it
  }
}

TEST(ConnectHalogen, LengthsAndSlotsByTheParentsElement) {
  struct Case {
    char element;
    int slot;
    int mode;
    bool attached;
    float length;
  };
  // Each case sets all four slots to hydrogen, picks one, and either expects the distance for that
  // element and mode or expects a refusal.
  const Case cases[] = {
      {'C', 3, 2, true, 17.6f},  {'C', 0, 1, true, 13.9f}, {'O', 1, 3, true, 17.8f}, {'N', 2, 3, true, 18.2f},
      {'S', 0, 3, true, 21.6f},  {'N', 0, 4, true, 20.1f}, {'S', 0, 1, true, 17.4f}, {'N', 3, 2, false, 0},
      {'O', 2, 2, false, 0},     {'O', 3, 2, false, 0},    {'S', 2, 2, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.element) + std::to_string(c.slot));
    auto records = worked_parent(c.element);
    Centre& p = records[0];
    for (int s = 0; s < 4; ++s) {
      p.slots[s].atomic_number = kHydrogen;
      p.slots[s].selected_mark = s == c.slot ? 1 : 0;
    }
    const Centre before = p;
    EXPECT_EQ(connect_halogen(records, 1, 0, 1, 1, c.mode), c.attached);
    // A refusal leaves the picked hydrogen's element and label untouched.
    if (!c.attached) {
      EXPECT_EQ(p.slots[c.slot].atomic_number, kHydrogen);
      EXPECT_EQ(p.slots[c.slot].label, before.slots[c.slot].label);
      continue;
    }
    EXPECT_NEAR(length(p.slots[c.slot].position() - p.position()), c.length, 1e-3);
  }
}

TEST(ConnectHalogen, APickedHalogenIsNotReplacedAndOnlyTheFirstPickedHydrogenIs) {
  auto records = worked_parent('C');
  records[0].slots[0].atomic_number = kChlorine;
  records[0].slots[0].label = AtomLabel::of("X1AAB--Cl");
  // A picked chlorine is not replaced by another halogen.
  EXPECT_FALSE(connect_halogen(records, 1, 0, 1, 1, 3));
  EXPECT_EQ(records[0].slots[0].label, "X1AAB--Cl");
  records[0].slots[0].selected_mark = 0;
  records[0].slots[2].selected_mark = 1;
  records[0].slots[3].selected_mark = 1;
  // With slots 2 and 3 both marked, only slot 2, the first, is converted.
  EXPECT_TRUE(connect_halogen(records, 1, 0, 1, 1, 1));
  EXPECT_EQ(records[0].slots[2].atomic_number, kFluorine);
  EXPECT_EQ(records[0].slots[3].atomic_number, kHydrogen);
  EXPECT_FALSE(connect_halogen(records, 1, 0, 1, 1, 5));  // no such halogen
}

TEST(ConnectHalogen, ThroughTheDispatcherNoCentreIsCounted) {
  BuildingStore b;
  b.methane();
  ASSERT_EQ(b.attach(GroupKind::methyl, 0, 0), AttachOutcome::attached);
  // The chlorine goes on the methyl's slot 2 hydrogen, serial AAF.
  ASSERT_EQ(b.attach(GroupKind::chlorine, 1, 2), AttachOutcome::attached);
  // A halogen only takes over a slot, so the count stays at methane plus methyl.
  EXPECT_EQ(b.molecule().centre_count, 2);
  const BondSlot& cl = b.molecule().centres[1].slots[2];
  EXPECT_EQ(cl.label, "X1AAF--Cl");
  EXPECT_NEAR(length(cl.position() - b.molecule().centres[1].position()), 17.6f, 1e-4);
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());

  BuildingStore ring;
  ring.benzene();
  ASSERT_EQ(ring.attach(GroupKind::iodine, 0, 1), AttachOutcome::attached);
  const Centre& c = ring.molecule().centres[0];
  const BondSlot& iodine = c.slots[1];
  // On a ring carbon, iodine is placed 21.4 out with the '*' mark in byte 8 of its label.
  EXPECT_EQ(iodine.label[8], '*');
  EXPECT_NEAR(length(iodine.position() - c.position()), 21.4f, 1e-4);
  // The ring lies in z = 0: the bond leaves it by 26 degrees.
  EXPECT_NEAR(std::asin(std::fabs(iodine.dz)) * 180 / 3.14159265, 26.0, 1e-3);
  // Fluorine on a ring carbon is not tilted: dz is exactly 0 and byte 8 is blank.
  ASSERT_EQ(ring.attach(GroupKind::fluorine, 3, 1), AttachOutcome::attached);
  EXPECT_EQ(ring.molecule().centres[3].slots[1].dz, 0);
  EXPECT_EQ(ring.molecule().centres[3].slots[1].label[8], ' ');
  EXPECT_THAT(check_store_invariants(ring.store()), IsEmpty());
}

}  // namespace
}  // namespace molecule
