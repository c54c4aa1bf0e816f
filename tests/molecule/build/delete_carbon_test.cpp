// Deleting a carbon: holes, caps, rebuilt partners of double and triple
// bonds, refusals that change nothing, and sound stores after every step.

#include "molecule/build/delete_carbon.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "build_test_support.h"
#include "molecule/model/serials.h"
#include "molecule/model/store_check.h"

namespace molecule {
namespace {

using ::testing::IsEmpty;
using testing::BuildingStore;
using testing::BuildStep;
using testing::expect_near;

// Returns the angle in degrees from the dot product divided by both lengths. The clamp keeps a
// cosine that rounding pushed just past 1 or -1 inside the range acos accepts. For example, (1, 0,
// 0) and (0, 1, 0) give a dot of 0, so acos gives half of pi, which becomes 90.
float degrees_between(Point3f a, Point3f b) {
  return std::acos(std::clamp(dot(a, b) / (length(a) * length(b)), -1.0f, 1.0f)) * 180.0f / 3.14159265f;
}

// Builds from a methane (or a benzene) by the steps, checking the store
// after each one.
void build(BuildingStore& b, const std::vector<BuildStep>& steps, bool benzene = false) {
  // The starting molecule fixes the centre numbering that every step's centre index refers to: a
  // methane begins with centre 0 alone, and a benzene begins with centres 0 to 5.
  benzene ? b.benzene() : b.methane();
  for (const BuildStep& s : steps) {
    // Every step must attach and leave no store problem before the next step runs, so a failing
    // test points at the first step that broke the store.
    ASSERT_EQ(b.attach(s.kind, s.centre, s.slot), AttachOutcome::attached);
    ASSERT_THAT(check_store_invariants(b.store()), IsEmpty());
  }
}

// Runs delete_carbon on the building molecule's own centre array and count. It returns true when
// the centre was deleted and false when the request was refused; the refusal tests rely on a
// refusal writing nothing.
bool remove(BuildingStore& b, int centre) {
  return delete_carbon(b.molecule().centres, centre, b.molecule().centre_count);
}

// A deleted centre keeps its record as a hole rather than being removed. Its index is -1, its
// label is empty and all four slots are empty, while slot_count still reads 4.
void expect_hole(const Centre& c) {
  EXPECT_EQ(c.index, -1);
  EXPECT_TRUE(c.label.empty());
  EXPECT_EQ(c.slot_count, 4);
  for (const BondSlot& s : c.slots) EXPECT_TRUE(s.empty());
}

TEST(DeleteCarbon, MethaneBecomesAHole) {
  BuildingStore b;
  b.methane();
  ASSERT_TRUE(remove(b, 0));
  expect_hole(b.molecule().centres[0]);
  // Holes are not compacted, so the count still includes the deleted methane carbon.
  EXPECT_EQ(b.molecule().centre_count, 1);
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

TEST(DeleteCarbon, MethanolsOxygenIsCappedAt942) {
  BuildingStore b;
  build(b, {{GroupKind::hydroxyl, 0, 0}});
  // Kept as a copy because the deletion rewrites the oxygen's record in place, and the expected
  // cap is measured from the oxygen's old position and bond direction.
  const Centre oxygen = b.molecule().centres[1];
  ASSERT_TRUE(remove(b, 0));
  // The cap takes slot 0, the slot that held the bond to the deleted carbon.
  const BondSlot& cap = b.molecule().centres[1].slots[0];
  EXPECT_EQ(cap.atomic_number, kHydrogen);
  EXPECT_EQ(cap.label, "H1AAI");  // the largest serial was the hydroxyl hydrogen's AAH
  EXPECT_EQ(cap.bond_label, "BDAAI1");
  // The oxygen end is capped 9.42 along its old bond line from its unchanged position, unlike the
  // carbon ends below, which move before they are capped.
  expect_near(cap.position(), oxygen.position() + 9.42f * oxygen.slots[0].direction());
  // The oxygen's other slot, which holds the hydroxyl hydrogen, keeps its label.
  EXPECT_EQ(b.molecule().centres[1].slots[1].label, oxygen.slots[1].label);
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

TEST(DeleteCarbon, PropanesMiddleCarbonCapsBothEndsWithTheirOwnScans) {
  BuildingStore b;
  build(b, {{GroupKind::methyl, 0, 0}, {GroupKind::methyl, 0, 2}});
  // The largest serial is read before deleting; every expected cap label is counted on from it.
  const std::string s = largest_slot_serial(b.molecule());
  const Centre before1 = b.molecule().centres[1], before2 = b.molecule().centres[2];
  ASSERT_TRUE(remove(b, 0));
  const BondSlot& cap1 = b.molecule().centres[1].slots[0];
  const BondSlot& cap2 = b.molecule().centres[2].slots[0];
  // Counted on from s, end 1's cap uses s + 1, and end 2's cap uses s + 3.
  const std::string s1 = *serial_after(s), s3 = *serial_after(*serial_after(s1));
  EXPECT_EQ(cap1.label.str(), "H1" + s1);
  EXPECT_EQ(cap2.label.str(), "H1" + s3);  // its scan saw s + 1 and takes its own second serial
  // Each end moved 1 angstrom away from the deleted carbon, its cap on its
  // old bond line; the caps are no longer on top of each other.
  const Centre& after1 = b.molecule().centres[1];
  const Centre& after2 = b.molecule().centres[2];
  expect_near(after1.position(), before1.position() + 10.0f * before1.slots[0].direction() * -1.0f);
  expect_near(after2.position(), before2.position() + 10.0f * before2.slots[0].direction() * -1.0f);
  // The two steps net out to a cap 0.7 beyond the old centre position. With old position P and
  // direction d, the centre moves to P - 10d and the cap sits at P - 10d + 10.7d, which is P +
  // 0.7d.
  expect_near(cap1.position(), after1.position() + 10.7f * before1.slots[0].direction());
  expect_near(cap2.position(), after2.position() + 10.7f * before2.slots[0].direction());
  // Each cap lies on its own old bond line, so the two caps end up more than 14.4 apart.
  EXPECT_GT(length(cap1.position() - cap2.position()), 14.4f);
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

TEST(DeleteCarbon, EtheneLeavesAMethaneInTheFixedOrientation) {
  BuildingStore b;
  build(b, {{GroupKind::alkenyl, 0, 0}});
  // Read before deleting, because the four rebuilt hydrogens take the next four serials after it.
  const std::string s = largest_slot_serial(b.molecule());
  ASSERT_TRUE(remove(b, 1));
  const Centre& c = b.molecule().centres[0];
  // Slot 0 points straight along +y. Slots 1 and 3 differ only in the sign of z, and slot 2 lies
  // in the x-y plane. These are the same directions whatever the ethene's old geometry was.
  const float ca = std::cos(0.34033920916666666f), sa = std::sin(0.34033920916666666f);
  const float sb = std::sin(0.5235987833333333f), cb = std::cos(0.5235987833333333f);
  const float cg = std::cos(1.2304571408333334f);
  const Point3f dirs[4] = {{0, 1, 0}, {ca * sb, -cg, ca * cb}, {-ca, -sa, 0}, {ca * sb, -cg, -ca * cb}};
  const int label_of_slot[4] = {1, 4, 2, 3};  // H1 to H4 in the slot order 0, 2, 3, 1
  // serials[0] is s, and serials[i] is the i-th serial after it. Slot 0 therefore expects s + 1,
  // slot 1 expects s + 4, slot 2 expects s + 2 and slot 3 expects s + 3.
  std::string serials[5] = {s};
  for (int i = 1; i <= 4; ++i) serials[i] = *serial_after(serials[i - 1]);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(c.slots[k].atomic_number, kHydrogen);
    EXPECT_EQ(c.slots[k].bond_order, 1);
    // The direction is held to 1e-5, which is tighter than the default tolerance used for the
    // position.
    expect_near(c.slots[k].direction(), dirs[k], 1e-5f);
    expect_near(c.slots[k].position(), c.position() + 10.7f * dirs[k]);
    EXPECT_EQ(c.slots[k].label.str(), "H1" + serials[label_of_slot[k]]);
  }
  // The deleted ethene carbon, centre 1, is left as a hole.
  expect_hole(b.molecule().centres[1]);
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

TEST(DeleteCarbon, PropenesCH2EndLeavesACone) {
  BuildingStore b;
  // The methyl becomes centre 1, and the alkenyl on it becomes centre 2, the CH2 end.
  build(b, {{GroupKind::methyl, 0, 0}, {GroupKind::alkenyl, 1}});
  // A copy is taken because D's hydrogen labels and its own label must reappear on the kept carbon
  // after D's record is cleared.
  const Centre d = b.molecule().centres[2];
  ASSERT_TRUE(remove(b, 2));
  const Centre& k = b.molecule().centres[1];
  // Finds the one slot still holding a carbon, the bond to centre 0. The three rebuilt hydrogens
  // are measured against it.
  int kept = -1;
  for (int s = 0; s < 4; ++s)
    if (k.slots[s].atomic_number == kCarbon) kept = s;
  ASSERT_GE(kept, 0);
  std::vector<std::string> labels;
  for (int s = 0; s < 4; ++s) {
    if (s == kept) continue;
    EXPECT_EQ(k.slots[s].atomic_number, kHydrogen);
    EXPECT_NEAR(length(k.slots[s].position() - k.position()), 10.7f, 1e-3);
    // Each new hydrogen must lie at the tetrahedral 109.5 degrees from the kept carbon bond,
    // within 0.01 of a degree.
    EXPECT_NEAR(degrees_between(k.slots[s].direction(), k.slots[kept].direction()), 109.5f, 0.01);
    labels.push_back(k.slots[s].label.str());
  }
  // D's two hydrogens' labels and D's own label as a hydrogen; no carbon label stays.
  AtomLabel own = d.label;
  own.set(0, 'H');
  EXPECT_THAT(labels, ::testing::UnorderedElementsAre(d.slots[2].label.str(), d.slots[1].label.str(), own.str()));
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

TEST(DeleteCarbon, TwoMethylpropenesCH2EndPutsTwoHydrogensBetweenTheMethyls) {
  BuildingStore b;
  // Isobutane's middle carbon with a double bond: methyls on slots 0 and 2, then the alkenyl.
  build(b, {{GroupKind::methyl, 0, 0}, {GroupKind::methyl, 0, 2}, {GroupKind::alkenyl, 0}});
  // Deleting centre 3 frees the double bond on centre 0, which must be refilled by exactly two
  // hydrogens.
  ASSERT_TRUE(remove(b, 3));
  const Centre& k = b.molecule().centres[0];
  int hydrogens = 0;
  for (const BondSlot& s : k.slots) {
    if (s.atomic_number != kHydrogen) continue;
    ++hydrogens;
    // N taken as a unit vector puts them about 10.7 away (not 9.77).
    EXPECT_NEAR(length(s.position() - k.position()), 10.7f, 0.01);
  }
  EXPECT_EQ(hydrogens, 2);
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

TEST(DeleteCarbon, TwoButenesInnerCarbonCapsTheMethylAndConesThePartner) {
  BuildingStore b;
  // Building in this order makes centre 0 a methyl, centre 1 the first alkenyl carbon, centre 2
  // its partner and centre 3 the methyl on it.
  build(b, {{GroupKind::methyl, 0, 0}, {GroupKind::alkenyl, 1}, {GroupKind::methyl, 2}});
  // C0-C1=C2-C3; delete C1.
  const Centre methyl = b.molecule().centres[0];
  ASSERT_TRUE(remove(b, 1));
  const BondSlot& cap = b.molecule().centres[0].slots[0];
  EXPECT_EQ(cap.atomic_number, kHydrogen);
  // The methyl moved 1 angstrom away from the deleted carbon, its cap on
  // its old bond line.
  const Centre& moved = b.molecule().centres[0];
  expect_near(moved.position(), methyl.position() - 10.0f * methyl.slots[0].direction());
  expect_near(cap.position(), moved.position() + 10.7f * methyl.slots[0].direction());
  const Centre& k = b.molecule().centres[2];
  // The partner's remaining carbon slot is the bond to C3. The three new hydrogens are checked
  // against it.
  int to_methyl = -1;
  for (int s = 0; s < 4; ++s)
    if (k.slots[s].atomic_number == kCarbon) to_methyl = s;
  ASSERT_GE(to_methyl, 0);
  for (int s = 0; s < 4; ++s) {
    if (s == to_methyl) continue;
    // The radius expected here is 10.7036 rather than 10.7, held to a tolerance of 1e-3.
    EXPECT_NEAR(length(k.slots[s].position() - k.position()), 10.7036f, 1e-3);
    EXPECT_NEAR(degrees_between(k.slots[s].direction(), k.slots[to_methyl].direction()), 109.5f, 0.05);
  }
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

TEST(DeleteCarbon, ButatrienesSecondCarbonBorrowsTheFarEndsDirections) {
  BuildingStore b;
  build(b, {{GroupKind::alkenyl, 0, 0}, {GroupKind::alkenyl, 1}, {GroupKind::alkenyl, 2}});
  // C0=C1=C2=C3; delete C1.
  const Centre far = b.molecule().centres[3];
  ASSERT_TRUE(remove(b, 1));
  const Centre& k = b.molecule().centres[2];
  std::vector<Point3f> hydrogens;
  for (const BondSlot& s : k.slots)
    if (s.atomic_number == kHydrogen) hydrogens.push_back(s.direction());
  ASSERT_EQ(hydrogens.size(), 2u);
  std::vector<Point3f> far_h;
  for (const BondSlot& s : far.slots)
    if (s.atomic_number == kHydrogen) far_h.push_back(-s.direction());
  ASSERT_EQ(far_h.size(), 2u);
  // The sums of the two directions are compared, so the test holds whichever order the two
  // hydrogens sit in.
  expect_near(hydrogens[0] + hydrogens[1], far_h[0] + far_h[1], 1e-4f);
  int doubles = 0;
  // C2 keeps exactly one double bond, the one to C3.
  for (const BondSlot& s : k.slots) doubles += s.bond_order == 2 ? 1 : 0;
  EXPECT_EQ(doubles, 1);
  // C0 lost its double bond partner, so it is rebuilt with hydrogens in all four slots.
  for (const BondSlot& s : b.molecule().centres[0].slots) EXPECT_EQ(s.atomic_number, kHydrogen);
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

TEST(DeleteCarbon, EthyneLeavesThreeHydrogensAroundTheOldOne) {
  BuildingStore b;
  build(b, {{GroupKind::alkynyl, 0, 0}});
  // Read before deleting, because the three new hydrogens take the next three serials after it.
  const std::string s = largest_slot_serial(b.molecule());
  ASSERT_TRUE(remove(b, 1));
  const Centre& k = b.molecule().centres[0];
  int old = -1;
  for (int i = 0; i < 4; ++i)
    if (k.slots[i].atomic_number == kHydrogen && k.slots[i].label == "H1AAC") old = i;
  ASSERT_GE(old, 0);
  std::vector<std::string> labels;
  for (int i = 0; i < 4; ++i) {
    if (i == old) continue;
    EXPECT_NEAR(length(k.slots[i].position() - k.position()), 10.7f, 1e-3);
    EXPECT_NEAR(degrees_between(k.slots[i].direction(), k.slots[old].direction()), 109.5f, 0.01);
    labels.push_back(k.slots[i].label.str());
  }
  const std::string s1 = *serial_after(s), s2 = *serial_after(s1), s3 = *serial_after(s2);
  // The three serials after s are expected in some order, without tying any of them to a
  // particular slot.
  EXPECT_THAT(labels, ::testing::UnorderedElementsAre("H1" + s1, "H1" + s2, "H1" + s3));
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

TEST(DeleteCarbon, InnerAlkyneCarbonCapsRWithItsSerial) {
  BuildingStore b;
  build(b, {{GroupKind::methyl, 0, 0}, {GroupKind::alkynyl, 1}});
  // C0-C1#C2-H; delete C1.
  const Centre r = b.molecule().centres[0];
  // Read before deleting, because the cap takes the deleted carbon's serial from this label.
  const std::string d = b.molecule().centres[1].label.str();
  ASSERT_TRUE(remove(b, 1));
  const BondSlot& cap = b.molecule().centres[0].slots[0];
  // The cap's label is "H" followed by the deleted carbon's label without its first character. No
  // new serial is drawn.
  EXPECT_EQ(cap.label.str(), "H" + d.substr(1));
  // The bond label is kept from R's old bond to the deleted carbon.
  EXPECT_EQ(cap.bond_label, r.slots[0].bond_label);
  // R moved 1 angstrom away from the deleted carbon, its cap on its old bond line.
  const Centre& moved = b.molecule().centres[0];
  expect_near(moved.position(), r.position() - 10.0f * r.slots[0].direction());
  expect_near(cap.position(), moved.position() + 10.7f * r.slots[0].direction());
  int hydrogens = 0;
  // The far alkyne carbon, centre 2, is rebuilt with four hydrogens.
  for (const BondSlot& s : b.molecule().centres[2].slots) hydrogens += s.atomic_number == kHydrogen ? 1 : 0;
  EXPECT_EQ(hydrogens, 4);
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

TEST(DeleteCarbon, ACyanoGroupGoesWhole) {
  BuildingStore b;
  // The cyano group is put on slot 1 of the methane.
  build(b, {{GroupKind::cyano, 0, 1}});
  ASSERT_TRUE(remove(b, 1));
  expect_hole(b.molecule().centres[1]);
  // The methane's slot 1 gets a hydrogen again in place of the group.
  EXPECT_EQ(b.molecule().centres[0].slots[1].atomic_number, kHydrogen);
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

// Refused: the store is exactly as before.
TEST(DeleteCarbon, RefusalsChangeNothing) {
  struct Case {
    const char* name;
    bool benzene;
    std::vector<BuildStep> steps;
    int centre;
  };
  // Each case names the centre to delete. The "a hole" case asks for centre 5 when the molecule
  // has only two centres.
  const Case cases[] = {
      {"ring carbon", true, {}, 2},
      {"sulfur", false, {{GroupKind::sulfo, 0, 0}}, 1},
      {"nitrogen", false, {{GroupKind::amino, 0, 0}}, 1},
      {"oxygen", false, {{GroupKind::hydroxyl, 0, 0}}, 1},
      {"a hole", false, {{GroupKind::methyl, 0, 0}}, 5},
      {"allene end: the middle would keep no single bond", false,
       {{GroupKind::alkenyl, 0, 0}, {GroupKind::alkenyl, 1}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildingStore b;
    build(b, c.steps, c.benzene);
    // The whole store's text is snapshotted, so any write made by a refusal, even to an unrelated
    // record, fails the comparison.
    const std::string before = b.text();
    EXPECT_FALSE(remove(b, c.centre));
    EXPECT_EQ(b.text(), before);
  }
  // Deleting the same index twice: the second attempt finds a hole and must be refused without
  // changes.
  BuildingStore b;
  build(b, {{GroupKind::methyl, 0, 0}});
  ASSERT_TRUE(remove(b, 1));
  const std::string before = b.text();
  EXPECT_FALSE(remove(b, 1));  // already a hole
  EXPECT_EQ(b.text(), before);
}

// A read file may mark a hydrogen's bond as double. The store check says
// so; and the carbon, which then looks like a =CH2 end with two more
// neighbours, is not taken as one (that rebuilt both neighbours as methanes
// and cut the hydroxyl's oxygen off its carbon).
TEST(DeleteCarbon, AHydrogenMarkedDoubleIsNoCH2End) {
  BuildingStore b;
  build(b, {{GroupKind::methyl, 0, 0}, {GroupKind::hydroxyl, 0, 1}});
  // Centre 0 carries the methyl on slot 0 and the hydroxyl on slot 1. The loop picks the last of
  // its two remaining hydrogens.
  Centre& c = b.molecule().centres[0];
  BondSlot* hydrogen = nullptr;
  for (BondSlot& s : c.slots)
    if (s.atomic_number == kHydrogen) hydrogen = &s;
  ASSERT_NE(hydrogen, nullptr);
  hydrogen->bond_order = 2;
  // The store check must report exactly one problem, and it names this hydrogen.
  EXPECT_THAT(check_store_invariants(b.store()),
              ::testing::ElementsAre(::testing::HasSubstr(hydrogen->label.str() + " is held by a bond of order 2")));
  const std::string before = b.text();
  EXPECT_FALSE(remove(b, 0));
  EXPECT_EQ(b.text(), before);
}

TEST(DeleteCarbon, HasMatchingBond) {
  // Only slots 0 and 1 are set: a double bond along x and a single bond along y. Slots 2 and 3
  // keep their default values.
  Centre c;
  c.slots[0].bond_order = 2;
  c.slots[0].set_direction({1, 0, 0});
  c.slots[1].bond_order = 1;
  c.slots[1].set_direction({0, 1, 0});
  EXPECT_TRUE(has_matching_bond(c, 1, 0, 0));
  EXPECT_TRUE(has_matching_bond(c, 1.00009f, 0, 0));
  EXPECT_FALSE(has_matching_bond(c, 1.0002f, 0, 0));  // no slot within 0.0001
  EXPECT_FALSE(has_matching_bond(c, 0, 1, 0));  // the match's other slots hold no single bond
  Centre only_double = c;
  only_double.slots[1].bond_order = 2;
  EXPECT_FALSE(has_matching_bond(only_double, 1, 0, 0));  // no single bond besides
  Centre saturated = c;
  saturated.slots[0].bond_order = 1;
  EXPECT_FALSE(has_matching_bond(saturated, 1, 0, 0));  // no double bond at all
}

// Build and delete in turn: the store stays sound after every step.
TEST(DeleteCarbon, BuildAndDeleteSequencesKeepTheStoreSound) {
  // Steps are built with brace initialisation, so a step without a slot leaves slot at -1, the
  // same as the attach calls elsewhere that omit it.
  struct Step {
    GroupKind kind;  // none: delete the centre
    int centre;
    int slot = -1;
  };
  const std::vector<std::vector<Step>> sequences = {
      {{GroupKind::methyl, 0, 0}, {GroupKind::methyl, 1}, {GroupKind::none, 1}, {GroupKind::methyl, 2},
       {GroupKind::none, 0}},
      {{GroupKind::methyl, 0, 0}, {GroupKind::hydroxyl, 1}, {GroupKind::none, 1}, {GroupKind::chlorine, 0}},
      {{GroupKind::alkenyl, 0, 1}, {GroupKind::methyl, 1}, {GroupKind::none, 0}, {GroupKind::alkynyl, 2},
       {GroupKind::none, 3}},
      {{GroupKind::methyl, 0, 0}, {GroupKind::phenyl, 1}, {GroupKind::none, 1}, {GroupKind::nitro, 0}},
      {{GroupKind::methyl, 0, 0}, {GroupKind::aldehyde, 1}, {GroupKind::none, 2}, {GroupKind::cyano, 1},
       {GroupKind::none, 3}},
      {{GroupKind::alkynyl, 0, 2}, {GroupKind::methyl, 1}, {GroupKind::methyl, 0}, {GroupKind::none, 1},
       {GroupKind::none, 0}},
  };
  for (std::size_t i = 0; i < sequences.size(); ++i) {
    SCOPED_TRACE(i);
    BuildingStore b;
    b.methane();
    for (const Step& s : sequences[i]) {
      // Packs the kind and the centre into one traced number: kind * 100 + centre. For example, a
      // kind whose value is 3 acting on centre 2 is traced as 302.
      SCOPED_TRACE(static_cast<int>(s.kind) * 100 + s.centre);
      if (s.kind == GroupKind::none) {
        ASSERT_TRUE(remove(b, s.centre));
      } else {
        ASSERT_EQ(b.attach(s.kind, s.centre, s.slot), AttachOutcome::attached);
      }
      ASSERT_THAT(check_store_invariants(b.store()), IsEmpty());
    }
  }
}

}  // namespace
}  // namespace molecule
