// The worked figures of every addition case on the hand-written molecules,
// to four decimals.

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hand_molecules.h"
#include "molecule/model/store_check.h"
#include "molecule/reactions/addition.h"
#include "molecule/reactions/addition_steps.h"
#include "reaction_test_support.h"

namespace molecule {
namespace {

using ::testing::IsEmpty;
using testing::expect_near;
using testing::ReactionBench;

// Wide enough for figures given to four decimals plus float rounding.
constexpr float kTolerance = 2e-3f;

// The unit vector from the centre to the slot's stored position, computed afresh rather than read
// from the slot's stored direction.
Point3f direction_from(const Centre& c, const BondSlot& s) {
  const Point3f d = s.position() - c.position();
  return d / length(d);
}

TEST(WorkedFigures, IsolatedDoubleBondWithHydrogenChloride) {
  ReactionBench b;
  testing::hand_ethene(b);
  ASSERT_EQ(b.react("BDAAB1", AdditionKind::hydrogen_chloride), AdditionOutcome::reacted);
  const Centre& a = b.centre("C1AAA");
  const Centre& c = b.centre("C1AAB");
  // C1AAA moves 2.1 back along -x while C1AAB stays, so the bond grows from 13.4 to 15.5.
  expect_near(a.position(), {-2.1f, 0, 0}, kTolerance);
  expect_near(c.position(), {13.4f, 0, 0}, kTolerance);
  EXPECT_NEAR(b.distance("C1AAA", "C1AAB"), 15.5f, kTolerance);
  expect_near(direction_from(a, a.slots[1]), {-0.3338f, 0.4713f, 0.8164f}, kTolerance);
  expect_near(direction_from(a, a.slots[2]), {-0.3338f, -0.9426f, 0}, kTolerance);
  // The new hydrogen lies 10.7 from (-2.1, 0, 0) along (-0.3338, 0.4713, -0.8164): -2.1 - 3.5717 =
  // -5.6717.
  expect_near(a.slots[3].position(), {-5.6717f, 5.0431f, -8.7350f}, kTolerance);
  EXPECT_EQ(a.slots[3].atomic_number, kHydrogen);
  EXPECT_EQ(a.slots[3].label, "H1AAG");
  // This centre's hydrogens mirror the first's, so its new atom leaves the
  // plane on the +z side.
  expect_near(c.slots[3].position(), {19.2750f, 8.2952f, 14.3678f}, kTolerance);
  EXPECT_EQ(c.slots[3].atomic_number, kChlorine);
  // The chlorine's label carries the element after the "--".
  EXPECT_EQ(c.slots[3].label, "X1AAH--Cl");
  expect_near(c.slots[0].position(), a.position(), kTolerance);
  EXPECT_EQ(a.slots[0].bond_order, 1);
  EXPECT_EQ(c.slots[0].bond_order, 1);
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

// The tail alone, with the new-atom directions given.
TEST(WorkedFigures, TailPlacesTheNewAtomsAlongTheGivenDirections) {
  ReactionBench b;
  testing::hand_ethene(b);
  // The tail is given a bond already at order 1 on both sides, as a full reaction leaves it (see
  // the previous test).
  b.molecule().centres[0].slots[0].bond_order = 1;
  b.molecule().centres[1].slots[0].bond_order = 1;
  b.rebuild_objects();
  // Centre 0 meets centre 1 through slot 0 on each side, and the new atom and bond labels are
  // chosen here rather than by the reaction.
  AdditionWork work{.molecule = b.molecule(), .objects = b.objects(), .m = 0, .kind = AdditionKind::hydrogen_chloride};
  work.a = 0, work.ka = 0, work.b = 1, work.kb = 0;
  work.new_atom[0] = AtomLabel::of("H1AAG");
  work.new_atom[1] = AtomLabel::of("H1AAH");
  work.new_bond[0] = BondLabel::of("BDAAG1");
  work.new_bond[1] = BondLabel::of("BDAAH1");
  ASSERT_TRUE(complete_double_bond_addition(work, {{-0.3338f, 0.4713f, -0.8164f}, {0.3338f, 0.4713f, -0.8164f}}));
  const Centre& a = b.centre("C1AAA");
  const Centre& c = b.centre("C1AAB");
  expect_near(a.position(), {-2.1f, 0, 0}, kTolerance);
  // The tail only moves C1AAA by -2.1 along x; its hydrogen keeps the original 120-degree
  // direction, unlike the full reaction, which re-aims it.
  expect_near(a.slots[1].position(), Point3f{-2.1f, 0, 0} + 10.7f * Point3f{-0.5f, 0.866025f, 0}, kTolerance);
  expect_near(c.slots[0].position(), {-2.1f, 0, 0}, kTolerance);
  expect_near(a.slots[3].position(), {-5.6717f, 5.0431f, -8.7350f}, kTolerance);
  // The chlorine lies 17.6 from C1AAB along the given direction with -z, so z is -14.3678 here
  // instead of +14.3678.
  expect_near(c.slots[3].position(), {19.2750f, 8.2952f, -14.3678f}, kTolerance);
  EXPECT_EQ(c.slots[3].label, "X1AAH--Cl");
  EXPECT_EQ(c.slots[3].bond_label, "BDAAH1");
}

TEST(WorkedFigures, HydroxylGroupGoesOnTheSecondCentre) {
  ReactionBench b;
  testing::hand_ethene(b);
  ASSERT_EQ(b.react("BDAAB1", AdditionKind::water), AdditionOutcome::reacted);
  // The oxygen of the hydroxyl becomes a centre of its own, index 2.
  ASSERT_EQ(b.molecule().centre_count, 3);
  const Centre& o = b.molecule().centres[2];
  EXPECT_EQ(o.label[0], 'O');
  EXPECT_EQ(b.centre("C1AAB").slots[3].label, o.label);
  EXPECT_EQ(b.centre("C1AAB").slots[3].atomic_number, kOxygen);
  EXPECT_EQ(b.centre("C1AAA").slots[3].atomic_number, kHydrogen);
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

// The allene and the ketene with the terminal or the central carbon first:
// the same terminal side, and the oxygen mirrored.
TEST(WorkedFigures, CumulatedEndBond) {
  // The same allene is reacted with the terminal carbon at index 0 and then at index 1.
  for (bool central_first : {false, true}) {
    SCOPED_TRACE(central_first ? "central first" : "terminal first");
    ReactionBench b;
    testing::hand_cumulene(b, false, central_first);
    ASSERT_EQ(b.react("BDAAB1", AdditionKind::hydrogen), AdditionOutcome::reacted);
    const Centre& t = b.centre("C1AAA");
    const Centre& k = b.centre("C1AAB");
    // The terminal carbon swung to (6.7, -11.6047, 0); the tail lengthens
    // the bond by moving the first centre's side.
    const Point3f swung{6.7f, -11.6047f, 0};
    const Point3f bond_direction{0.5f, 0.866025f, 0};
    if (central_first) {
      expect_near(t.position(), swung, kTolerance);
    } else {
      // As index 0, the terminal carbon takes the 2.1 lengthening along the new bond direction; as
      // index 1 it stays at the swung point.
      expect_near(t.position(), swung - 2.1f * bond_direction, kTolerance);
    }
    expect_near(direction_from(k, k.slots[2]), {-0.5f, 0.866f, 0}, kTolerance);
    expect_near(direction_from(t, t.slots[1]), {-0.5751f, -0.0534f, 0.8164f}, kTolerance);
    expect_near(direction_from(t, t.slots[2]), {0.6494f, -0.7604f, 0}, kTolerance);
    expect_near(direction_from(t, t.slots[3]), {-0.5751f, -0.0534f, -0.8164f}, kTolerance);
    EXPECT_EQ(k.slots[1].bond_order, 2);
    EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
  }
  for (bool central_first : {false, true}) {
    SCOPED_TRACE(central_first ? "ketene, central first" : "ketene, terminal first");
    ReactionBench b;
    testing::hand_cumulene(b, true, central_first);
    ASSERT_EQ(b.react("BDAAB1", AdditionKind::hydrogen), AdditionOutcome::reacted);
    const Centre& t = b.centre("C1AAA");
    const Centre& k = b.centre("C1AAB");
    // For the ketene, the oxygen's and C1AAB's new-slot directions flip sign in y and z with the
    // index order.
    const float mirror = central_first ? -1.0f : 1.0f;
    expect_near(direction_from(k, k.slots[1]), {0.5373f, -0.8434f * mirror, 0}, kTolerance);
    // The C=O length of 12.0 (25.4 - 13.4) survives the swing.
    EXPECT_NEAR(length(k.slots[1].position() - k.position()), 12.0f, kTolerance);
    expect_near(direction_from(k, k.slots[2]), {0.4787f, 0.8591f * mirror, 0.1810f * mirror}, kTolerance);
    expect_near(direction_from(t, t.slots[1]), {-0.3338f, 0.4713f, 0.8164f}, kTolerance);
    expect_near(direction_from(t, t.slots[2]), {-0.3338f, -0.9426f, 0}, kTolerance);
    expect_near(direction_from(t, t.slots[3]), {-0.3338f, 0.4713f, -0.8164f}, kTolerance);
    EXPECT_EQ(k.slots[1].bond_order, 2);
    EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
  }
}

TEST(WorkedFigures, MiddleBondOfButatrieneZigzags) {
  ReactionBench b;
  testing::hand_butatriene(b);
  ASSERT_EQ(b.react("BDAAB1", AdditionKind::hydrogen), AdditionOutcome::reacted);
  const Centre& a = b.centre("C1AAA");
  const Centre& c = b.centre("C1AAB");
  // C1AAB swings to the same point as the allene's terminal carbon, and C1AAD keeps its 13.4
  // offset along x from it: 6.7 + 13.4 = 20.1.
  expect_near(b.centre("C1AAD").position(), {20.1f, -11.6047f, 0}, kTolerance);
  expect_near(c.position(), {6.7f, -11.6047f, 0}, kTolerance);
  // The other end, C1AAC, takes the 2.1 lengthening of the first centre's side.
  expect_near(b.centre("C1AAC").position(), Point3f{-13.4f, 0, 0} - 2.1f * Point3f{0.5f, -0.866025f, 0}, kTolerance);
  expect_near(direction_from(a, a.slots[2]), {0.5f, 0.866f, 0}, kTolerance);
  expect_near(direction_from(c, c.slots[2]), {-0.5f, -0.866f, 0}, kTolerance);
  EXPECT_EQ(a.slots[1].bond_order, 2);
  EXPECT_EQ(c.slots[1].bond_order, 2);
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

TEST(WorkedFigures, EthyneWithHydrogenIsTransEtheneInOnePlane) {
  ReactionBench b;
  b.methane();
  ASSERT_EQ(b.attach(GroupKind::alkynyl, "C1AAA", 0), AttachOutcome::attached);
  const Centre before = b.centre("C1AAA");
  std::string old_hydrogen_of_b;
  std::vector<std::string> old_bonds;
  // Collects every bond label on both carbons before the reaction, so the new bonds can be found
  // afterwards as labels not in this list.
  for (const Centre* centre : {&b.centre("C1AAA"), &b.centre("C1AAB")})
    for (const BondSlot& s : centre->slots) {
      old_bonds.push_back(s.bond_label.str());
      if (centre->label == "C1AAB" && s.atomic_number == kHydrogen) old_hydrogen_of_b = s.label.str();
    }
  const std::string bond = b.bond_between("C1AAA", "C1AAB");
  ASSERT_EQ(b.react(bond, AdditionKind::hydrogen), AdditionOutcome::reacted);
  const Centre& a = b.centre("C1AAA");
  const Centre& c = b.centre("C1AAB");
  EXPECT_NEAR(b.distance("C1AAA", "C1AAB"), 13.3f, kTolerance);
  expect_near(a.position(), before.position(), kTolerance);
  // Normal of the plane through C1AAA, C1AAB and C1AAA's slot 1; every held slot must lie in that
  // plane.
  const Point3f normal = cross(c.position() - a.position(), a.slots[1].position() - a.position());
  int new_atoms = 0;
  Point3f new_directions[2];
  for (const Centre* centre : {&a, &c}) {
    int held = 0;
    for (const BondSlot& s : centre->slots) {
      if (s.empty()) continue;
      ++held;
      EXPECT_NEAR(dot(s.position() - a.position(), normal) / length(normal), 0, kTolerance);
      if (std::find(old_bonds.begin(), old_bonds.end(), s.bond_label.str()) == old_bonds.end()) {
        // The modulo keeps the index in range if more than two new bonds show up; the assert after
        // the loop then fails.
        new_directions[new_atoms++ % 2] = direction_from(*centre, s);
      }
      for (const BondSlot& other : centre->slots)
        if (&other != &s && !other.empty())
          EXPECT_NEAR(testing::degrees_between(s.direction(), other.direction()), 120.0f, 0.05f);
    }
    EXPECT_EQ(held, 3);
  }
  ASSERT_EQ(new_atoms, 2);
  // Trans: the two new atoms point in opposite directions.
  expect_near(new_directions[0], -1.0f * new_directions[1], kTolerance);  // trans
  // B's old hydrogen lies 10.7 from B along A's former bond direction.
  const Point3f former = before.slots[0].direction();
  for (const BondSlot& s : c.slots)
    if (s.label == old_hydrogen_of_b) expect_near(s.position(), c.position() + 10.7f * former, kTolerance);
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

TEST(WorkedFigures, AldehydeCarbonWithHydrogen) {
  struct Arrangement {
    int o, c, h, empty;
  };
  // The two arrangements put the oxygen in slot 0 and then in slot 2, with slot 3 empty in both,
  // to show that the result does not depend on slot order.
  for (Arrangement slots : {Arrangement{0, 1, 2, 3}, Arrangement{2, 0, 1, 3}}) {
    SCOPED_TRACE(slots.o);
    ReactionBench b;
    testing::hand_aldehyde(b, slots.o, slots.c, slots.h);
    ASSERT_EQ(b.react("BDAAB1", AdditionKind::hydrogen), AdditionOutcome::reacted);
    const Centre& carbon = b.centre("C1AAA");
    // The new hydrogen always goes into the empty slot, at the same point.
    expect_near(carbon.slots[slots.empty].position(), {6.153f, -0.572f, -8.735f}, kTolerance);
    EXPECT_EQ(carbon.slots[slots.empty].label, "H1AAH");
    expect_near(direction_from(carbon, carbon.slots[slots.o]), {0.5751f, -0.0534f, 0.8164f}, kTolerance);
    EXPECT_EQ(carbon.slots[slots.o].atomic_number, kOxygen);
    EXPECT_EQ(carbon.slots[slots.o].bond_order, 1);
    EXPECT_EQ(b.molecule().centre_count, 3);
    // The oxygen becomes centre 2 under its old slot label.
    EXPECT_EQ(b.molecule().centres[2].label, "O1AAB");
    // The existing hydrogen keeps its place, 10.7 along the 240-degree direction.
    expect_near(carbon.slots[slots.h].position(), 10.7f * Point3f{-0.5f, -0.866025f, 0}, kTolerance);
    EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
  }
}

TEST(WorkedFigures, CarbonylCarbonWithASecondDoubleBond) {
  struct Case {
    bool carbon_dioxide;
    AdditionKind kind;
    Point3f x;         // the new atom on the carbon, in slot 2
    Point3f o_direction;
  };
  // The new atom on the carbon lies at 10.7, 17.6 and 19.4 along (-0.5, 0.866, 0) for H, Cl and
  // Br: 17.6 * -0.5 = -8.8, and 19.4 * 0.866 = 16.8009.
  const Case cases[] = {
      {false, AdditionKind::hydrogen, {-5.35f, 9.2665f, 0}, {-0.5f, -0.866f, 0}},
      {false, AdditionKind::hydrogen_chloride, {-8.8f, 15.242f, 0}, {-0.5f, -0.866f, 0}},
      {false, AdditionKind::hydrogen_bromide, {-9.7f, 16.8009f, 0}, {-0.5f, -0.866f, 0}},
      {true, AdditionKind::hydrogen, {-5.35f, -1.7681f, 9.0962f}, {-0.5f, 0, -0.866f}},
  };
  for (const Case& c : cases) {
    // The trace id is the kind's number, plus 10 for carbon dioxide.
    SCOPED_TRACE(static_cast<int>(c.kind) + (c.carbon_dioxide ? 10 : 0));
    ReactionBench b;
    testing::hand_carbonyl_cumulene(b, c.carbon_dioxide);
    const int count = b.molecule().centre_count;
    ASSERT_EQ(b.react("BDAAB1", c.kind), AdditionOutcome::reacted);
    const Centre& carbon = b.centre("C1AAA");
    expect_near(carbon.slots[2].position(), c.x, kTolerance);
    expect_near(direction_from(carbon, carbon.slots[0]), c.o_direction, kTolerance);
    EXPECT_EQ(carbon.slots[0].atomic_number, kOxygen);
    EXPECT_EQ(carbon.slots[1].bond_order, 2);
    EXPECT_TRUE(carbon.slots[3].empty());
    // One new centre is expected in every case.
    EXPECT_EQ(b.molecule().centre_count, count + 1);
    EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
  }
}

TEST(WorkedFigures, HalogensOnTheCarbonylOxygen) {
  ReactionBench b;
  testing::hand_aldehyde(b, 0, 1, 2);
  ASSERT_EQ(b.react("BDAAB1", AdditionKind::chlorine), AdditionOutcome::reacted);
  const Centre& carbon = b.centre("C1AAA");
  EXPECT_EQ(carbon.slots[3].atomic_number, kChlorine);
  EXPECT_EQ(carbon.slots[3].label, "X1AAH--Cl");
  // The chlorine on the carbon sits 17.6 away, the same C–Cl length as in the ethene case.
  EXPECT_NEAR(length(carbon.slots[3].position() - carbon.position()), 17.6f, kTolerance);
  const Centre& o = b.molecule().centres[2];
  EXPECT_EQ(o.slots[1].atomic_number, kChlorine);
  // The chlorine added on the oxygen is expected to be left unmarked.
  EXPECT_EQ(o.slots[1].selected_mark, 0);
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

}  // namespace
}  // namespace molecule
