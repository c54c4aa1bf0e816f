// Attaching a carbon by a single, double or triple bond: the worked
// positions and labels, the refusals, and sound models after every step.

#include "molecule/build/connect_carbon.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "build_test_support.h"
#include "molecule/model/store_check.h"

namespace molecule {
namespace {

using ::testing::IsEmpty;
using testing::BuildingStore;
using testing::BuildStep;
using testing::expect_near;

// Subtracts from v its component along axis and returns the length of what is left; that is the
// distance from the line only when axis is a unit vector, as every caller's is. For example p =
// (3, -5, 4), origin 0, axis (0, -1, 0): dot gives 5, v - 5·axis = (3, 0, 4), length 5.
float distance_from_axis(Point3f p, Point3f origin, Point3f axis) {
  const Point3f v = p - origin;
  return length(v - dot(v, axis) * axis);
}

// build_only skips re-centring, so positions can be checked against fixed figures. The carbon
// landing at (0, 15.3, 0) shows that the methane from b.methane() sits at the origin with its slot
// 0 along +y.
TEST(ConnectCarbon, MethylOnMethaneStandsAboveAndIsStaggered) {
  BuildingStore b;
  b.methane();
  // Taken by value before the build, so the hydrogens are compared with the parent's directions as
  // they were, whatever the builder does to the parent's record.
  const Centre parent_before = b.molecule().centres[0];
  ASSERT_TRUE(b.build_only(GroupKind::methyl, "C1AAA", 0));
  // Exactly one centre is added: build_only counts the new centre only on success.
  EXPECT_EQ(b.molecule().centre_count, 2);
  const Centre& parent = b.molecule().centres[0];
  const Centre& methyl = b.molecule().centres[1];
  EXPECT_EQ(parent.slots[0].atomic_number, kCarbon);
  // Both ends of the new bond share one bond label. The parent's slot takes the new centre's
  // label, and the new centre's slot 0 takes the parent's label.
  EXPECT_EQ(parent.slots[0].label, "C1AAB");
  EXPECT_EQ(parent.slots[0].bond_label, "BDAAA1");
  // The new carbon keeps the serial AAB of the hydrogen it replaced. New serials (AAF, AAG, AAH
  // below) count on past those already in use.
  EXPECT_EQ(methyl.label, "C1AAB");
  EXPECT_EQ(methyl.index, 1);
  EXPECT_EQ(methyl.slot_count, 4);
  expect_near(methyl.position(), {0, 15.3f, 0});
  expect_near(parent.slots[0].position(), methyl.position());
  const BondSlot& link = methyl.slots[0];
  EXPECT_EQ(link.atomic_number, kCarbon);
  EXPECT_EQ(link.label, "C1AAA");
  EXPECT_EQ(link.bond_label, "BDAAA1");
  // The link points straight back at the parent, opposite the picked slot's +y.
  expect_near(link.direction(), {0, -1, 0});
  // Slots 1, 2, 3 point against the parent's slots 1, 3, 2 and carry H3, H1, H2.
  struct Expected {
    int slot, against;
    const char *label, *bond;
  };
  // Each entry gives a methyl slot, the parent slot it must point against, and its labels. A bond
  // label is "BD", then the atom label's serial, then "1".
  for (const Expected& e : {Expected{1, 1, "H1AAH", "BDAAH1"}, Expected{2, 3, "H1AAF", "BDAAF1"},
                            Expected{3, 2, "H1AAG", "BDAAG1"}}) {
    SCOPED_TRACE(e.slot);
    const BondSlot& h = methyl.slots[e.slot];
    expect_near(h.direction(), -parent_before.slots[e.against].direction(), 1e-5f);
    // Each methyl hydrogen lies 10.7 out along its own direction.
    expect_near(h.position(), methyl.position() + 10.7f * h.direction());
    EXPECT_EQ(h.label, e.label);
    EXPECT_EQ(h.bond_label, e.bond);
    EXPECT_EQ(h.atomic_number, kHydrogen);
    EXPECT_EQ(h.bond_order, 1);
  }
  // No slot of either centre keeps a pick mark after a successful build.
  for (const Centre* c : {&parent, &methyl})
    for (const BondSlot& s : c->slots) EXPECT_EQ(s.selected_mark, 0);
  // An empty list of problems from check_store_invariants is what counts as a sound store here.
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

// A ring carbon labelled "C1AAA*" whose slot 1 holds a hydrogen. The methyl takes that slot and
// lands at q on the −y axis, so the new bond d runs along (0, −1, 0).
TEST(ConnectCarbon, MethylOnABenzeneHydrogenPutsItsHydrogensOnTheWiderCircle) {
  BuildingStore b;
  b.benzene();
  ASSERT_TRUE(b.build_only(GroupKind::methyl, "C1AAA*", 1));
  const Centre& methyl = b.molecule().centres[6];
  EXPECT_EQ(methyl.label, "C1AAG");
  const Point3f d{0, -1, 0};
  const Point3f q{0, -29.3f, 0};
  expect_near(methyl.position(), q);
  // Slots 1 to 3 are the hydrogens; slot 0 is the link back to the ring.
  for (int s = 1; s <= 3; ++s) {
    SCOPED_TRACE(s);
    const Point3f u = methyl.slots[s].direction();
    EXPECT_NEAR(length(u), 1, 1e-5);
    // The hydrogen points at a circle of radius 10.0901 whose centre lies
    // 3.5717 beyond the new carbon.
    const Point3f on_circle = q + (3.5717f / dot(u, d)) * u;
    EXPECT_NEAR(distance_from_axis(on_circle, q, d), 10.0901f, 1e-3);
  }
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

TEST(ConnectCarbon, IsOpposite) {
  struct Case {
    Point3f b;
    bool opposite;
  };
  // Only the first, second and last cases are unit vectors. (−0.98, 0, 0) points exactly against
  // (1, 0, 0) yet is not opposite, so the check works on the raw components: the tolerance admits
  // −0.995 but not −0.98. A NaN component fails every comparison and gives false.
  const Case cases[] = {
      {{-1, 0, 0}, true},     {{-0.995f, 0.005f, 0}, true}, {{1, 0, 0}, false},
      {{0, -1, 0}, false},    {{-0.98f, 0, 0}, false},      {{NAN, 0, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_opposite(1, 0, 0, c.b.x, c.b.y, c.b.z), c.opposite) << c.b.x << " " << c.b.y;
}

// A fresh store for each picked slot, with the methane clicked at (5, 7) so the offsets are
// checked against a centre away from the origin.
TEST(ConnectCarbon, AlkenylOnMethaneLiesAlongMinusX) {
  for (int picked : {0, 1, 2, 3}) {
    SCOPED_TRACE(picked);
    BuildingStore b;
    b.methane(5, 7);
    const Point3f p{5, 7, 0};
    ASSERT_TRUE(b.build_only(GroupKind::alkenyl, "C1AAA", picked));
    const Centre& parent = b.molecule().centres[0];
    const Centre& partner = b.molecule().centres[1];
    // The carbon slot by the picked slot; slot 3 picked gives slot 0.
    const int carbon = picked == 3 ? 0 : picked;
    EXPECT_EQ(parent.slots[carbon].atomic_number, kCarbon);
    EXPECT_EQ(parent.slots[carbon].bond_order, 2);
    EXPECT_EQ(partner.label, parent.slots[carbon].label);
    // Whichever slot is picked, the partner lies 13.4 along −x: the double bond is laid along a
    // fixed axis, not along the picked slot.
    expect_near(partner.position(), p + Point3f{-13.4f, 0, 0});
    // A carbon with a double bond keeps three slots, so slot 3 ends empty.
    EXPECT_TRUE(parent.slots[3].empty() || carbon == 3);
    // The parent's two hydrogens must lie one on each side of the x–y plane, split by the sign of
    // dz.
    int minus = 0, plus = 0;
    for (const BondSlot& s : parent.slots) {
      if (s.atomic_number != kHydrogen) continue;
      const Point3f offset = s.position() - p;
      // Each hydrogen lies 10.7 along (0.5, 0, ±0.86603). Its cosine with the −x double bond is
      // −0.5, so it stands at 120 degrees from it.
      expect_near(offset, 10.7f * Point3f{0.5f, 0, s.dz < 0 ? -0.86603f : 0.86603f});
      (s.dz < 0 ? minus : plus)++;
    }
    EXPECT_EQ(minus, 1);
    EXPECT_EQ(plus, 1);
    // The partner's hydrogens mirror the parent's, with x negated.
    expect_near(partner.slots[1].direction(), {-0.5f, 0, -0.86603f});
    expect_near(partner.slots[2].direction(), {-0.5f, 0, 0.86603f});
    EXPECT_EQ(partner.slots[2].label, "H1AAF");
    EXPECT_EQ(partner.slots[1].label, "H1AAH");
    EXPECT_TRUE(partner.slots[3].empty());
    EXPECT_EQ(partner.slots[0].bond_order, 2);
    EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
  }
  BuildingStore b;
  b.methane();
  ASSERT_TRUE(b.build_only(GroupKind::alkenyl, "C1AAA", 3));
  EXPECT_EQ(b.molecule().centres[1].label, "C1AAB");  // the slot-0 hydrogen's serial; the picked one is gone
}

// After the triple bond the parent's remaining hydrogen is moved into slot 1 along −y, so H–C≡C–H
// lies on one line. The partner's hydrogen sits at 12.1 + 10.7 = 22.8.
TEST(ConnectCarbon, AlkynylOnMethaneIsLinear) {
  BuildingStore b;
  b.methane();
  ASSERT_TRUE(b.build_only(GroupKind::alkynyl, "C1AAA", 0));
  const Centre& parent = b.molecule().centres[0];
  const Centre& partner = b.molecule().centres[1];
  expect_near(partner.position(), {0, 12.1f, 0});
  expect_near(parent.slots[1].position(), {0, -10.7f, 0});
  EXPECT_TRUE(parent.slots[2].empty());
  EXPECT_TRUE(parent.slots[3].empty());
  expect_near(partner.slots[1].position(), {0, 22.8f, 0});
  EXPECT_EQ(partner.slots[1].label, "H1AAH");
  EXPECT_EQ(partner.slots[0].bond_order, 3);
  EXPECT_EQ(parent.slots[0].bond_order, 3);
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

// Methyl on the free end of propyne: the new methyl takes the rotation of
// the methyl at the far end of the C#C axis; on ethyne the circle is used.
TEST(ConnectCarbon, MethylOnPropyneCopiesTheFarMethyl) {
  // Alkynyl and then a methyl on its partner build propyne; the far methyl is copied before the
  // next build.
  BuildingStore b;
  b.methane();
  ASSERT_TRUE(b.build_only(GroupKind::alkynyl, "C1AAA", 0));
  ASSERT_TRUE(b.build_only(GroupKind::methyl, "C1AAB", 1));  // propyne
  const Centre far = b.molecule().centres[2];
  EXPECT_EQ(far.slots[0].label, "C1AAB");
  // 12.1 for the triple bond plus 15.3 for the methyl gives 27.4 along +y.
  expect_near(far.position(), {0, 27.4f, 0});
  ASSERT_TRUE(b.build_only(GroupKind::methyl, "C1AAA", 1));  // 2-butyne
  const Centre& near = b.molecule().centres[3];
  // The methyl goes on the methane carbon's slot 1 hydrogen, which points along −y after the
  // triple bond, so it lands 15.3 below the origin.
  expect_near(near.position(), {0, -15.3f, 0});
  // The far methyl's slot 0 runs the same way as the new bond: slots 1, 2, 3
  // take the negated directions of its slots 1, 3, 2.
  expect_near(near.slots[1].direction(), -far.slots[1].direction(), 1e-5f);
  expect_near(near.slots[2].direction(), -far.slots[3].direction(), 1e-5f);
  expect_near(near.slots[3].direction(), -far.slots[2].direction(), 1e-5f);
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

// Two methyls fill slots 0 and 2. centres[3] is the unused record past the three built centres;
// its slot 0 bond order is set to 1 because the builder refuses 0 and 4 there. Slot 0 is marked
// although it already holds a carbon.
TEST(ConnectCarbon, AMarkOnACarbonMovesToTheLastHydrogenCandidate) {
  BuildingStore b;
  b.methane();
  ASSERT_TRUE(b.build_only(GroupKind::methyl, "C1AAA", 0));
  ASSERT_TRUE(b.build_only(GroupKind::methyl, "C1AAA", 2));  // slots 0 and 2 carbon, 1 and 3 hydrogen
  const std::string slot1 = b.molecule().centres[0].slots[1].label.str();
  b.molecule().centres[0].slots[0].selected_mark = 1;
  b.molecule().centres[3].slots[0].bond_order = 1;
  ASSERT_TRUE(connect_carbon(b.molecule().centres, 3, 0, 1, 3));
  EXPECT_EQ(b.molecule().centres[0].slots[1].atomic_number, kCarbon);
  // The new centre's label is the replaced hydrogen's label with its first letter changed to C.
  EXPECT_EQ(b.molecule().centres[3].label.str(), "C" + slot1.substr(1));
}

// Slot 0 is marked so that a pick exists. records[1] is the record past the methane's single
// centre, and each call below breaks one argument or its slot 0 bond order.
TEST(ConnectCarbon, RefusesBadFramesWithoutWriting) {
  BuildingStore b;
  b.methane();
  b.molecule().centres[0].slots[0].selected_mark = 1;
  // The file text is the snapshot: if it is unchanged after the refusals, no refused call wrote to
  // anything that is saved.
  const std::string before = b.text();
  auto& records = b.molecule().centres;
  records[1].slots[0].bond_order = 4;
  EXPECT_FALSE(connect_carbon(records, 1, 0, 1, 1));
  EXPECT_EQ(records[0].slots[0].selected_mark, 1);  // no such bond: the pick stays
  records[1].slots[0].bond_order = 0;
  EXPECT_FALSE(connect_carbon(records, 1, 0, 1, 1));
  records[1].slots[0].bond_order = 1;
  EXPECT_FALSE(connect_carbon(records, 0, 0, 1, 1));    // new index 0
  EXPECT_FALSE(connect_carbon(records, 100, 0, 1, 1));  // past the molecule
  EXPECT_FALSE(connect_carbon(records, 1, 5, 1, 1));    // no such parent
  EXPECT_FALSE(connect_carbon(records, 1, 0, 0, 1));    // no molecule number
  EXPECT_EQ(b.text(), before);
  // Nothing picked: nothing to convert, so no carbon is counted.
  EXPECT_FALSE(connect_carbon(records, 1, 0, 1, 1));
  EXPECT_EQ(b.text(), before);
}

// Slot 2 is turned into a chlorine 17.6 out, with a halogen-style label, and then picked.
TEST(ConnectCarbon, APickedHalogenSlotBecomesTheCarbonAtTheCarbonLength) {
  BuildingStore b;
  b.methane();
  Centre& c = b.molecule().centres[0];
  BondSlot& s = c.slots[2];
  s.atomic_number = kChlorine;
  s.label = AtomLabel::of("X1AAD--Cl");
  s.set_position(c.position() + 17.6f * s.direction());
  ASSERT_TRUE(b.build_only(GroupKind::methyl, "C1AAA", 2));
  // The "X" becomes "C" and the "--Cl" suffix is kept.
  EXPECT_EQ(b.molecule().centres[1].label, "C1AAD--Cl");
  // The carbon is placed 15.3 along the slot's direction, not at the chlorine's 17.6.
  expect_near(b.molecule().centres[1].position(), c.position() + 15.3f * c.slots[2].direction());
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

// Refused attachments: the store is exactly as before (its file text), the
// count unchanged.
TEST(ConnectCarbon, RefusalsLeaveTheStoreUnchanged) {
  // Each case builds a start with attach(), which re-centres, and then tries one step the
  // dispatcher must refuse.
  struct Case {
    const char* name;
    bool benzene;
    std::vector<BuildStep> steps;
    BuildStep refused;
  };
  // The refusals shown: a second double bond where three heavy neighbours or a double bond and a
  // heavy neighbour already sit, a double or triple bond on a carbon already in a triple or double
  // bond, a triple bond on a carbon with two heavy neighbours, and any multiple bond on a ring
  // carbon.
  const Case cases[] = {
      {"double on three heavy neighbours", false,
       {{GroupKind::methyl, 0}, {GroupKind::methyl, 0}, {GroupKind::methyl, 0}},
       {GroupKind::alkenyl, 0}},
      {"double beside a double bond and a heavy neighbour", false,
       {{GroupKind::methyl, 0}, {GroupKind::alkenyl, 1}},
       {GroupKind::alkenyl, 1}},
      {"double on a triple-bonded carbon", false, {{GroupKind::alkynyl, 0}}, {GroupKind::alkenyl, 1}},
      {"triple on a triple-bonded carbon", false, {{GroupKind::alkynyl, 0}}, {GroupKind::alkynyl, 0}},
      {"triple on a double-bonded carbon", false, {{GroupKind::alkenyl, 0}}, {GroupKind::alkynyl, 1}},
      {"triple on two heavy neighbours", false,
       {{GroupKind::methyl, 0}, {GroupKind::methyl, 1}},
       {GroupKind::alkynyl, 1}},
      {"double on a ring carbon", true, {}, {GroupKind::alkenyl, 0}},
      {"triple on a ring carbon", true, {}, {GroupKind::alkynyl, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildingStore b;
    c.benzene ? b.benzene() : b.methane();
    for (const BuildStep& s : c.steps) ASSERT_EQ(b.attach(s.kind, s.centre, s.slot), AttachOutcome::attached);
    for (int i = 0; i < 5; ++i) recentre_model(b.store());  // settled: a refusal's re-centring moves nothing
    const std::string before = b.text();
    const int count = b.molecule().centre_count;
    // The refusal must come from the dispatcher itself, as AttachOutcome::refused, with no centre
    // added.
    EXPECT_EQ(b.attach(c.refused.kind, c.refused.centre, c.refused.slot), AttachOutcome::refused);
    EXPECT_EQ(b.molecule().centre_count, count);
    EXPECT_EQ(b.text(), before);
  }
}

// Every build step leaves a sound store: both slots of a bond agree, unit
// directions, no NaN, unique labels.
TEST(ConnectCarbon, BuildSequencesKeepTheStoreSound) {
  // A slot of −1 in a step means the centre's first hydrogen.
  struct Sequence {
    const char* name;
    bool benzene;
    std::vector<BuildStep> steps;
  };
  const Sequence sequences[] = {
      {"butane and branches", false,
       {{GroupKind::methyl, 0, 0}, {GroupKind::methyl, 1, 2}, {GroupKind::methyl, 2, 3}, {GroupKind::methyl, 1, 1},
        {GroupKind::methyl, 0, 3}}},
      {"propene by one heavy neighbour", false, {{GroupKind::methyl, 0, 1}, {GroupKind::alkenyl, 1, 3}}},
      {"alkenyl between two heavy neighbours", false,
       {{GroupKind::methyl, 0, 0}, {GroupKind::methyl, 0, 2}, {GroupKind::alkenyl, 0}}},
      {"alkenyl on every pair of heavy slots", false,
       {{GroupKind::methyl, 0, 1}, {GroupKind::methyl, 0, 3}, {GroupKind::alkenyl, 0}, {GroupKind::methyl, 3}}},
      {"allene and a methyl on its end", false,
       {{GroupKind::alkenyl, 0, 2}, {GroupKind::alkenyl, 1}, {GroupKind::methyl, 2}, {GroupKind::methyl, 0}}},
      {"propyne, butyne, a methyl on the methyl", false,
       {{GroupKind::alkynyl, 0, 3}, {GroupKind::methyl, 1}, {GroupKind::methyl, 0}, {GroupKind::methyl, 3, 2}}},
      {"alkynyl on an ethyl", false, {{GroupKind::methyl, 0, 2}, {GroupKind::alkynyl, 1, 3}, {GroupKind::methyl, 2}}},
      {"methyls around a benzene", true,
       {{GroupKind::methyl, 0, 1}, {GroupKind::methyl, 3, 1}, {GroupKind::alkenyl, 6}, {GroupKind::alkynyl, 7}}},
      {"methyl on a vinyl end", false,
       {{GroupKind::alkenyl, 0, 1}, {GroupKind::methyl, 1, 2}, {GroupKind::methyl, 0}}},
  };
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    BuildingStore b;
    sequence.benzene ? b.benzene() : b.methane();
    int expected = b.molecule().centre_count;
    for (const BuildStep& s : sequence.steps) {
      // The trace packs a step as kind·1000 + centre·10 + slot. For a kind value k, centre 1 with
      // slot −1 shows as k·1000 + 9.
      SCOPED_TRACE(static_cast<int>(s.kind) * 1000 + s.centre * 10 + s.slot);
      ASSERT_EQ(b.attach(s.kind, s.centre, s.slot), AttachOutcome::attached);
      // Methyl, alkenyl and alkynyl each add exactly one centre per step.
      EXPECT_EQ(b.molecule().centre_count, ++expected);
      // ASSERT ends the sequence at the first unsound store, so later steps do not pile on more
      // failures.
      ASSERT_THAT(check_store_invariants(b.store()), IsEmpty());
    }
  }
}

}  // namespace
}  // namespace molecule
