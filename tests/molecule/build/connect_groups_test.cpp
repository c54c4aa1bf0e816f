// The aldehyde, amino, nitro, sulfonic acid, cyano and phenyl groups: the
// worked positions, labels, lengths by parent, and sound stores when built
// through the dispatcher.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "build_test_support.h"
#include "molecule/build/connect_groups.h"
#include "molecule/model/store_check.h"

namespace molecule {
namespace {

using ::testing::IsEmpty;
using testing::BuildingStore;
using testing::expect_near;
using testing::worked_parent;

// Normalises the dot product by both lengths and converts acos from radians. For example, (1, 0,
// 0) and (0, 1, 0) give acos 0, which is 90 degrees.
float degrees_between(Point3f a, Point3f b) {
  return std::acos(dot(a, b) / (length(a) * length(b))) * 180.0f / 3.14159265f;
}

// The worked parent's picked slot 0 points along z, so each new centre sits at (0, 0, length).
// Slot 2 of the group lies in the x–z plane (y = 0) and slot 1 lies off it.
TEST(ConnectTwoAtomGroups, WorkedPositionsAndLabels) {
  using Builder = bool (*)(std::span<Centre>, int, int, std::uint8_t, int);
  struct Case {
    const char* name;
    Builder builder;
    const char* centre_label;
    float length;
    Point3f slot2, slot1;
    const char *slot2_label, *slot1_label;
    std::int32_t slot2_order, slot1_order;
  };
  // Each group centre takes the picked slot's serial AAB with its own element letter. The two new
  // atoms get AAF and AAG, the first serials past the worked parent's largest, AAE.
  const Case cases[] = {
      {"aldehyde", &connect_aldehyde, "C1AAB", 15.3f, {10.197f, 0, 21.796f}, {-9.347f, 2.627f, 20.660f}, "O1AAF",
       "H1AAG", 2, 1},
      {"amino", &connect_amino, "N1AAB", 14.7f, {-9.554f, 0, 18.272f}, {3.779f, 8.775f, 18.272f}, "H1AAF", "H1AAG", 1,
       1},
      {"nitro", &connect_nitro, "N1AAB", 14.7f, {-11.432f, 0, 21.300f}, {10.882f, 3.683f, 21.200f}, "O1AAF", "O1AAG",
       2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto records = worked_parent('C');
    ASSERT_TRUE(c.builder(records, 1, 0, 1, 1));
    const Centre& g = records[1];
    EXPECT_EQ(g.label, c.centre_label);
    EXPECT_EQ(records[0].slots[0].label, c.centre_label);
    expect_near(g.position(), {0, 0, c.length});
    expect_near(g.slots[2].position(), c.slot2, 2e-3f);
    expect_near(g.slots[1].position(), c.slot1, 2e-3f);
    EXPECT_EQ(g.slots[2].label, c.slot2_label);
    EXPECT_EQ(g.slots[1].label, c.slot1_label);
    // Skipping the first two characters of the atom label ("O1" in "O1AAF") leaves the serial, so
    // the expected bond label is "BD" + "AAF" + "1" = "BDAAF1".
    EXPECT_EQ(g.slots[2].bond_label.str(), std::string("BD") + (c.slot2_label + 2) + "1");
    EXPECT_EQ(g.slots[1].bond_label.str(), std::string("BD") + (c.slot1_label + 2) + "1");
    EXPECT_EQ(g.slots[2].bond_order, c.slot2_order);
    EXPECT_EQ(g.slots[1].bond_order, c.slot1_order);
    // Slot 0 links back to the carbon parent, and slot 3 stays unused by these three groups.
    EXPECT_EQ(g.slots[0].atomic_number, kCarbon);
    EXPECT_TRUE(g.slots[3].empty());
  }
  // The new centre's length does not follow the parent's element; its link does.
  auto records = worked_parent('S');
  ASSERT_TRUE(connect_amino(records, 1, 0, 1, 1));
  expect_near(records[1].position(), {0, 0, 14.7f});
  // With a sulfur parent the amino nitrogen still sits 14.7 out, but its link slot records sulfur.
  EXPECT_EQ(records[1].slots[0].atomic_number, kSulfur);
}

TEST(ConnectSulfo, LabelsLengthsAndAngles) {
  BuildingStore b;
  b.methane();
  // A methyl first, so serials already reach AAH before the sulfo group is built.
  ASSERT_EQ(b.attach(GroupKind::methyl, 0, 0), AttachOutcome::attached);  // largest serial AAH
  ASSERT_EQ(b.attach(GroupKind::sulfo, 0, 1), AttachOutcome::attached);    // H1AAC
  // Methane, methyl, the sulfur and one oxygen: the sulfo group adds two centres, because its
  // single-bonded oxygen is a centre of its own that carries the hydrogen.
  EXPECT_EQ(b.molecule().centre_count, 4);
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
  const Centre& parent = b.molecule().centres[0];
  const Centre& s = b.molecule().centres[2];
  const Centre& o = b.molecule().centres[3];
  // The sulfur keeps the serial AAC of the hydrogen it replaced. The oxygens get AAI, AAJ, AAK and
  // the hydrogen AAL, counting on past AAH.
  EXPECT_EQ(s.label, "S1AAC");
  EXPECT_NEAR(length(s.position() - parent.position()), 17.8f, 1e-3);
  struct Slot {
    int slot;
    const char* label;
    const char* bond;
    float length;
    int order;
  };
  // Two oxygens are double-bonded at 14.5 and one is single-bonded at 16.6. All three stand 105
  // degrees from the link back to the parent.
  for (const Slot& e : {Slot{2, "O1AAI", "BDAAI1", 14.5f, 2}, Slot{3, "O1AAJ", "BDAAJ1", 14.5f, 2},
                        Slot{1, "O1AAK", "BDAAK1", 16.6f, 1}}) {
    SCOPED_TRACE(e.slot);
    const BondSlot& slot = s.slots[e.slot];
    EXPECT_EQ(slot.label, e.label);
    EXPECT_EQ(slot.bond_label, e.bond);
    EXPECT_EQ(slot.bond_order, e.order);
    EXPECT_NEAR(length(slot.position() - s.position()), e.length, 1e-3);
    EXPECT_NEAR(degrees_between(s.slots[0].direction(), slot.direction()), 105.0f, 0.05);
  }
  // The oxygen centre has the same label as the sulfur's slot that holds it, O1AAK.
  EXPECT_EQ(o.label, "O1AAK");
  EXPECT_EQ(o.slots[1].label, "H1AAL");
  EXPECT_EQ(o.slots[1].bond_label, "BDAAL1");
  // The hydrogen sits 9.42 out from the oxygen, at 109.5 degrees to the oxygen's link.
  EXPECT_NEAR(length(o.slots[1].position() - o.position()), 9.42f, 1e-3);
  EXPECT_NEAR(degrees_between(o.slots[0].direction(), o.slots[1].direction()), 109.5f, 0.05);
}

// The carbon's distance follows the parent's element. The nitrogen is a further 11.6 straight
// along z, triple-bonded, and slots 2 and 3 stay empty, so the group is linear.
TEST(ConnectCyano, LinearWithTheLengthByTheParent) {
  struct Case {
    char element;
    float length;
    std::int32_t link;
  };
  for (const Case& c : {Case{'C', 15.3f, kCarbon}, Case{'N', 14.7f, kNitrogen}, Case{'O', 14.0f, kOxygen},
                        Case{'S', 17.8f, kSulfur}}) {
    SCOPED_TRACE(c.element);
    auto records = worked_parent(c.element);
    ASSERT_TRUE(connect_cyano(records, 1, 0, 1, 1));
    const Centre& carbon = records[1];
    expect_near(carbon.position(), {0, 0, c.length});
    EXPECT_EQ(carbon.slots[0].atomic_number, c.link);
    const BondSlot& n = carbon.slots[1];
    EXPECT_EQ(n.atomic_number, kNitrogen);
    EXPECT_EQ(n.bond_order, 3);
    EXPECT_EQ(n.label, "N1AAF");
    EXPECT_EQ(n.bond_label, "BDAAF1");
    expect_near(n.position(), {0, 0, c.length + 11.6f});
    EXPECT_TRUE(carbon.slots[2].empty());
    EXPECT_TRUE(carbon.slots[3].empty());
  }
  // A bromine picked in place of the hydrogen: the carbon's label keeps the "--Br" suffix, with
  // only the first letter changed.
  auto records = worked_parent('C');
  records[0].slots[0].label = AtomLabel::of("X1AAB--Br");
  records[0].slots[0].atomic_number = kBromine;
  ASSERT_TRUE(connect_cyano(records, 1, 0, 1, 1));
  EXPECT_EQ(records[1].label, "C1AAB--Br");
}

// The ring lies in the x–z plane. Its first carbon is 14 along z; ±12.124 = 14 × 0.866 and the z
// steps of 7 and 14 make a hexagon of side 14, so the far carbon is at 14 + 28 = 42.
TEST(ConnectPhenyl, WorkedRingAndHydrogens) {
  auto records = worked_parent('C');
  ASSERT_TRUE(connect_phenyl(records, 1, 0, 1, 1));
  const Point3f carbons[6] = {{0, 0, 14},          {-12.124f, 0, 21}, {-12.124f, 0, 35},
                              {0, 0, 42},          {12.124f, 0, 35},  {12.124f, 0, 21}};
  const Point3f hydrogens[5] = {
      {-21.391f, 0, 15.65f}, {-21.391f, 0, 40.35f}, {0, 0, 52.7f}, {21.391f, 0, 40.35f}, {21.391f, 0, 15.65f}};
  // The first ring carbon carries the bond to the parent, so only carbons 2 to 6 have a hydrogen
  // in slot 2; the far one sits at 42 + 10.7 = 52.7.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    expect_near(records[1 + i].position(), carbons[i], 2e-3f);
    EXPECT_EQ(records[1 + i].index, 1 + i);
    // Byte 5 of a ring carbon's label is the ring mark '*'.
    EXPECT_EQ(records[1 + i].label[5], '*');
    if (i > 0) expect_near(records[1 + i].slots[2].position(), hydrogens[i - 1], 2e-3f);
  }
}

TEST(ConnectPhenyl, LabelsOnAMethane) {
  BuildingStore b;
  b.methane();
  ASSERT_TRUE(b.build_only(GroupKind::phenyl, "C1AAA", 0));
  EXPECT_EQ(b.molecule().centre_count, 7);
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
  const auto& c = b.molecule().centres;
  // Carbons and hydrogens take serials in turn round the ring: carbon AAF, then AAI with its
  // hydrogen AAH, and so on up to AAP. The first carbon keeps the picked hydrogen's AAB.
  const char* carbons[6] = {"C1AAB*", "C1AAF*", "C1AAI*", "C1AAK*", "C1AAM*", "C1AAO*"};
  const char* hydrogens[5] = {"H1AAH", "H1AAJ", "H1AAL", "H1AAN", "H1AAP"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(c[1 + i].label, carbons[i]);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(c[2 + i].slots[2].label, hydrogens[i]);
    EXPECT_EQ(c[2 + i].slots[2].bond_label.str(), std::string("BD") + (hydrogens[i] + 2) + "1");
  }
  // Bonds within the ring carry a trailing '*' after the "1".
  EXPECT_EQ(c[1].slots[2].bond_label, "BDAAF1*");  // C1-C2
  EXPECT_EQ(c[1].slots[1].bond_label, "BDAAG1*");  // C6-C1
  EXPECT_EQ(c[1].slots[1].label, "C1AAO*");
  EXPECT_EQ(c[5].slots[1].label, "C1AAO*");
  const char* ring_bonds[4] = {"BDAAI1*", "BDAAK1*", "BDAAM1*", "BDAAO1*"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(c[2 + i].slots[1].bond_label, ring_bonds[i]);
  EXPECT_EQ(c[0].slots[0].bond_label, "BDAAA1");  // the methane joins without a ring mark
  // Alternating bonds round the ring.
  const int orders[6] = {2, 1, 2, 1, 2, 1};  // C1-C2, C2-C3, ..., C6-C1
  EXPECT_EQ(c[1].slots[2].bond_order, orders[0]);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(c[1 + i].slots[1].bond_order, orders[i]) << i;
}

// A ring attached to a ring: the joining bond is marked as a ring bond on both ends, unlike the
// methane–ring bond above.
TEST(ConnectPhenyl, JoiningTwoRingsMarksTheBondAndAHalogenIsReplaced) {
  BuildingStore b;
  b.benzene();
  ASSERT_EQ(b.attach(GroupKind::phenyl, 0, 1), AttachOutcome::attached);
  EXPECT_TRUE(is_ring_bond(b.molecule().centres[0].slots[1].bond_label));
  EXPECT_TRUE(is_ring_bond(b.molecule().centres[6].slots[0].bond_label));
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());

  auto records = worked_parent('C');
  records[0].slots[0].atomic_number = kChlorine;
  records[0].slots[0].label = AtomLabel::of("X1AAB--Cl");
  ASSERT_TRUE(connect_phenyl(records, 1, 0, 1, 1));
  // The ring mark '*' takes byte 5, so only one '-' of the "--Cl" suffix is left.
  EXPECT_EQ(records[1].label, "C1AAB*-Cl");
}

// Each group through the dispatcher adds its centres and leaves a sound
// store, on every kind of parent the groups can have.
TEST(ConnectGroups, CountsAndSoundStoresOnEveryParent) {
  struct Case {
    GroupKind kind;
    int added;
  };
  // Each group with the number of centres it adds. Halogens add none because they only take over
  // the slot, a phenyl adds six, and a sulfo group adds two.
  const Case groups[] = {{GroupKind::hydroxyl, 1}, {GroupKind::aldehyde, 1}, {GroupKind::amino, 1},
                         {GroupKind::nitro, 1},    {GroupKind::phenyl, 6},   {GroupKind::sulfo, 2},
                         {GroupKind::cyano, 1},    {GroupKind::fluorine, 0}, {GroupKind::chlorine, 0},
                         {GroupKind::bromine, 0},  {GroupKind::iodine, 0},   {GroupKind::methyl, 1}};
  struct Parent {
    const char* name;
    bool benzene;
    std::vector<testing::BuildStep> steps;
    int centre;
  };
  // Each parent is built by its steps; the last field is the index of the centre the group is
  // attached to, ring carbon 2 for the benzene.
  const Parent parents[] = {
      {"methane", false, {}, 0},
      {"ethyl", false, {{GroupKind::methyl, 0}}, 1},
      {"vinyl", false, {{GroupKind::alkenyl, 0}}, 1},
      {"ethynyl", false, {{GroupKind::alkynyl, 0}}, 1},
      {"ring", true, {}, 2},
      {"hydroxyl oxygen", false, {{GroupKind::hydroxyl, 0}}, 1},
      {"amino nitrogen", false, {{GroupKind::amino, 0}}, 1},
  };
  for (const Parent& parent : parents) {
    for (const Case& g : groups) {
      SCOPED_TRACE(std::string(parent.name) + " + " + std::to_string(static_cast<int>(g.kind)));
      // A fresh store for each pair, so no group is built on another group's result.
      BuildingStore b;
      parent.benzene ? b.benzene() : b.methane();
      for (const auto& s : parent.steps) ASSERT_EQ(b.attach(s.kind, s.centre, s.slot), AttachOutcome::attached);
      const int count = b.molecule().centre_count;
      ASSERT_EQ(b.attach(g.kind, parent.centre), AttachOutcome::attached);
      EXPECT_EQ(b.molecule().centre_count, count + g.added);
      EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
    }
  }
}

}  // namespace
}  // namespace molecule

namespace molecule {
namespace {

// A pick on a bond marks a slot holding a carbon: no group replaces it.
TEST(ConnectGroups, APickedHeavyAtomIsNotReplaced) {
  using Builder = bool (*)(std::span<Centre>, int, int, std::uint8_t, int);
  // Each builder is handed a pick on slot 1, which holds the worked parent's carbon, instead of
  // the hydrogen in slot 0.
  const Builder builders[] = {&connect_hydroxyl, &connect_aldehyde, &connect_amino, &connect_nitro,
                              &connect_sulfo,    &connect_cyano,    &connect_phenyl};
  for (Builder builder : builders) {
    auto records = worked_parent('C');
    records[0].slots[0].selected_mark = 0;
    records[0].slots[1].selected_mark = 1;  // the carbon
    const Centre before = records[0];
    // Every builder refuses, and the carbon's label and element stay as they were.
    EXPECT_FALSE(builder(records, 1, 0, 1, 1));
    EXPECT_EQ(records[0].slots[1].label, before.slots[1].label);
    EXPECT_EQ(records[0].slots[1].atomic_number, kCarbon);
  }
}

// A bond label whose atom has gone (as after a deletion) keeps its serial:
// new labels count on from it, so no bond label repeats.
TEST(ConnectGroups, NewSerialsPassBondLabelsStillInUse) {
  // Slot 3's bond label is given the serial AAH while its atom label keeps its own. The hydroxyl
  // hydrogen takes the third serial after the largest in use, AAI, AAJ, AAK, so its bond label is
  // BDAAK1.
  BuildingStore b;
  b.methane();
  b.molecule().centres[0].slots[3].bond_label = BondLabel::of("BDAAH1");
  ASSERT_EQ(b.attach(GroupKind::hydroxyl, 0, 0), AttachOutcome::attached);
  EXPECT_EQ(b.molecule().centres[1].slots[1].bond_label, "BDAAK1");
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

}  // namespace
}  // namespace molecule
