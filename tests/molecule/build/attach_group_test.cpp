// The dispatcher: counting, picks consumed, capacity and serial limits,
// re-centring of the whole store.

#include "molecule/build/attach_group.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "build_test_support.h"
#include "molecule/model/store_check.h"

namespace molecule {
namespace {

using ::testing::IsEmpty;
using testing::BuildingStore;
using testing::expect_near;

TEST(AttachGroup, CountsTheCentresOfEachCarbonGroupAndConsumesThePick) {
  for (GroupKind kind : {GroupKind::methyl, GroupKind::alkenyl, GroupKind::alkynyl}) {
    BuildingStore b;
    b.methane();
    ASSERT_EQ(b.attach(kind, 0, 0), AttachOutcome::attached);
    EXPECT_EQ(b.molecule().centre_count, 2);
    for (int c = 0; c < 2; ++c)
      for (const BondSlot& s : b.molecule().centres[c].slots) EXPECT_EQ(s.selected_mark, 0);
    // A second attach without a new pick builds nothing.
    const std::string before = b.text();
    EXPECT_EQ(attach_group(b.store(), static_cast<std::uint8_t>(kind), 0, 1, false), AttachOutcome::no_pick);
    EXPECT_EQ(b.text(), before);
    EXPECT_EQ(b.molecule().centre_count, 2);
  }
}

TEST(AttachGroup, WithoutKindOrSelectionNothingHappens) {
  BuildingStore b;
  b.methane(30, 30);
  b.molecule().centres[0].slots[0].selected_mark = 1;
  const std::string before = b.text();
  EXPECT_EQ(attach_group(b.store(), 0, 0, 0, true), AttachOutcome::skipped);
  EXPECT_EQ(attach_group(b.store(), 15, 0, 0, true), AttachOutcome::skipped);
  EXPECT_EQ(attach_group(b.store(), 1, -1, 0, true), AttachOutcome::skipped);
  EXPECT_EQ(attach_group(b.store(), 1, 0, -1, true), AttachOutcome::skipped);
  EXPECT_EQ(attach_group(b.store(), 1, 3, 0, true), AttachOutcome::skipped);  // no such molecule
  EXPECT_EQ(b.text(), before);
  EXPECT_EQ(b.molecule().centres[0].slots[0].selected_mark, 1);
}

// A chain of 100 carbons fills the molecule: the next methyl is refused
// before anything is written.
TEST(AttachGroup, RefusesAGroupThatWouldPassOneHundredCentres) {
  BuildingStore b;
  b.methane();
  for (int c = 0; c < 99; ++c) ASSERT_EQ(b.attach(GroupKind::methyl, c), AttachOutcome::attached) << c;
  ASSERT_EQ(b.molecule().centre_count, 100);
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
  const std::string before = b.text();
  EXPECT_EQ(b.attach(GroupKind::methyl, 99), AttachOutcome::refused);
  EXPECT_EQ(b.text(), before);
  EXPECT_EQ(b.molecule().centre_count, 100);
}

TEST(AttachGroup, RefusesWhenTheSerialsWouldRunPastZZZ) {
  BuildingStore b;
  b.methane();
  b.molecule().centres[0].slots[1].label = AtomLabel::of("H1ZZY");
  b.molecule().centres[0].slots[1].bond_label = BondLabel::of("BDZZY1");
  recentre_model(b.store());
  const std::string before = b.text();
  EXPECT_EQ(b.attach(GroupKind::methyl, 0, 0), AttachOutcome::refused);
  EXPECT_EQ(b.text(), before);
  EXPECT_EQ(b.molecule().centre_count, 1);
}

TEST(AttachGroup, KindsWithoutABuilderAreRefused) {
  for (std::uint8_t code = 1; code <= 14; ++code) {
    const GroupKindInfo* info = group_kind_info(code);
    ASSERT_NE(info, nullptr);
    if (info->builder != nullptr) continue;
    BuildingStore b;
    b.methane();
    const std::string before = b.text();
    EXPECT_EQ(b.attach(info->kind, 0, 0), AttachOutcome::refused) << int(code);
    EXPECT_EQ(b.text(), before);
  }
}

TEST(AttachGroup, KindTableHoldsPresetsCountsAndModes) {
  struct Row {
    GroupKind kind;
    int order, added, mode;
  };
  const Row rows[] = {
      {GroupKind::methyl, 1, 1, 0},   {GroupKind::alkenyl, 2, 1, 0}, {GroupKind::alkynyl, 3, 1, 0},
      {GroupKind::hydroxyl, 1, 1, 0}, {GroupKind::aldehyde, 1, 1, 0}, {GroupKind::amino, 1, 1, 0},
      {GroupKind::nitro, 1, 1, 0},    {GroupKind::phenyl, 1, 6, 0},  {GroupKind::sulfo, 1, 2, 0},
      {GroupKind::fluorine, 1, 0, 1}, {GroupKind::chlorine, 1, 0, 2}, {GroupKind::bromine, 1, 0, 3},
      {GroupKind::iodine, 1, 0, 4},   {GroupKind::cyano, 1, 1, 0},
  };
  for (const Row& r : rows) {
    const GroupKindInfo* info = group_kind_info(static_cast<std::uint8_t>(r.kind));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->bond_order_preset, r.order);
    EXPECT_EQ(info->centres_added, r.added);
    EXPECT_EQ(info->mode, r.mode);
  }
  EXPECT_EQ(group_kind_info(0), nullptr);
  EXPECT_EQ(group_kind_info(15), nullptr);
}

TEST(RecentreModel, FewerThanFiveOccupiedSlotsMoveNothing) {
  BuildingStore b;
  b.methane(40, 30);
  const std::string before = b.text();
  recentre_model(b.store());
  EXPECT_EQ(b.text(), before);
}

// The box of all slot positions and the origin is centred on the origin:
// a store lying wholly right of the origin moves by half its largest x.
TEST(RecentreModel, CentresTheBoxOfSlotsAndOrigin) {
  BuildingStore b;
  b.methane(40, 30);
  b.methane(60, 30);
  const Centre first = b.molecule(0).centres[0];
  // x: 0 .. 60 + 5.0431; y: 0 .. 40.7; z: -8.735 .. 8.735.
  const Point3f shift{(60 + 10.7f * 0.9426415f * 0.5f) / 2, 40.7f / 2, 0};
  recentre_model(b.store());
  expect_near(b.molecule(0).centres[0].position(), first.position() - shift);
  for (int s = 0; s < 4; ++s) expect_near(b.molecule(0).centres[0].slots[s].position(), first.slots[s].position() - shift);
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
  // Each run brings the box closer to the origin's middle; once it is
  // symmetric the store stays where it is.
  for (int i = 0; i < 4; ++i) recentre_model(b.store());
  const std::string centred = b.text();
  recentre_model(b.store());
  EXPECT_EQ(b.text(), centred);
  for (const BondSlot& s : b.molecule(0).centres[0].slots) EXPECT_EQ(s.moved_mark, 0);
}

// Two hydrogens that would meet the shifted position of a centre still
// move: every entry moves once, whatever else lies where it lands.
TEST(RecentreModel, EveryEntryMovesExactlyOnce) {
  BuildingStore b;
  b.methane(0, 0);
  b.methane(0, 0);
  // Molecule 1's carbon lies where molecule 0's carbon lands once shifted.
  recentre_model(b.store());
  const Point3f c0 = b.molecule(0).centres[0].position(), c1 = b.molecule(1).centres[0].position();
  expect_near(c0, c1);
  EXPECT_THAT(check_store_invariants(b.store()), IsEmpty());
}

TEST(MarkMovedAt, MarksCentresAndSlotsAtThePoint) {
  BuildingStore b;
  b.methane(0, 0);
  ASSERT_EQ(b.attach(GroupKind::methyl, 0, 0), AttachOutcome::attached);
  const Point3f q = b.molecule().centres[1].position();
  mark_moved_at(b.store(), 0, q.z, q.y, q.x + 0.000005f);
  EXPECT_EQ(b.molecule().centres[1].moved_mark, 1);
  EXPECT_EQ(b.molecule().centres[0].slots[0].moved_mark, 1);  // the slot naming it
  EXPECT_EQ(b.molecule().centres[0].moved_mark, 0);
  EXPECT_EQ(b.molecule().centres[0].slots[1].moved_mark, 0);
  mark_moved_at(b.store(), 12, 0, 0, 0);  // no such molecule: nothing
}

}  // namespace
}  // namespace molecule
