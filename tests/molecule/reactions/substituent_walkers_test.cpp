// The substituent walkers on propane and ethene: what moves, what stays,
// objects moved once, centres without a scene object, empty slots.

#include "molecule/reactions/substituent_walkers.h"

#include <gtest/gtest.h>

#include <cstring>

#include "molecule/model/vector_helpers.h"
#include "reaction_test_support.h"
#include "hand_molecules.h"

namespace molecule {
namespace {

using testing::expect_near;
using testing::ReactionBench;

// A quarter turn in radians, about pi/2; a quarter turn about z takes +x to +y.
constexpr float kQuarterTurn = 1.5707964f;

// Propane from the builders: C1AAA, its methyl C1AAB (index 1, the link
// back in slot 0) and the methyl on that, index 2.
void propane(ReactionBench& b) {
  b.methane();
  ASSERT_EQ(b.attach(GroupKind::methyl, "C1AAA", 0), AttachOutcome::attached);
  ASSERT_EQ(b.attach(GroupKind::methyl, 1, 2), AttachOutcome::attached);
}

// Views molecule 0's centres and the current object table; call rebuild_objects first so the table
// matches the store.
SubstituentWalk walk_of(ReactionBench& b) {
  return {b.molecule().centres, b.molecule().centres_in_use(), b.objects()};
}

TEST(SubstituentWalkers, RotateTurnsEverythingBeyondTheEntrySlotAndTheEntryThatNamesIt) {
  ReactionBench b;
  propane(b);
  b.rebuild_objects();
  const Molecule before = b.molecule();
  const Point3f pivot = before.centres[0].position();
  const Point3f axis{0, 0, 1};
  // Walks from centre 1, entered through its slot 0, which is the link back to C1AAA. Centres 1
  // and 2 are expected to turn about the z axis through C1AAA, except that slot 0, while C1AAA's
  // slot naming C1AAB turns with them.
  rotate_subtree(walk_of(b), 1, 0, axis, kQuarterTurn, pivot);
  const Molecule& after = b.molecule();
  auto turned = [&](Point3f p) { return rotate_point_about_point_axis(pivot, axis, p, kQuarterTurn); };
  for (int c : {1, 2}) {
    expect_near(after.centres[c].position(), turned(before.centres[c].position()));
    for (int s = 0; s < 4; ++s)
      if (!(c == 1 && s == 0)) expect_near(after.centres[c].slots[s].position(), turned(before.centres[c].slots[s].position()));
  }
  expect_near(after.centres[1].slots[0].position(), before.centres[1].slots[0].position());  // its entry for C1 stays
  for (int s = 0; s < 4; ++s) {
    // Of C1AAA's slots, only the one pointing at the turned centre moves; its hydrogens stay.
    const bool names_c2 = before.centres[0].slots[s].label == "C1AAB";
    expect_near(after.centres[0].slots[s].position(),
                names_c2 ? turned(before.centres[0].slots[s].position()) : before.centres[0].slots[s].position());
  }
  expect_near(after.centres[0].position(), before.centres[0].position());
  // The worked figure: C1 at the origin, C2 at 15.3 along x turns to 15.3 along y.
  ReactionBench worked;
  worked.put_centre(0, "C1AAA", {0, 0, 0}, {{"C1AAB", 6, {15.3f, 0, 0}, 1, "BDAAB1"}, {"H1AAD", 1, {-10.7f, 0, 0}, 1, "BDAAD1"}});
  worked.put_centre(1, "C1AAB", {15.3f, 0, 0},
                    {{"C1AAA", 6, {0, 0, 0}, 1, "BDAAB1"}, {"C1AAC", 6, {30.6f, 0, 0}, 1, "BDAAC1"},
                     {"H1AAE", 1, {15.3f, 0, 10.7f}, 1, "BDAAE1"}});
  worked.put_centre(2, "C1AAC", {30.6f, 0, 0}, {{"C1AAB", 6, {15.3f, 0, 0}, 1, "BDAAC1"}, {"H1AAF", 1, {41.3f, 0, 0}, 1, "BDAAF1"}});
  worked.rebuild_objects();
  // C2 at (15.3, 0, 0) turns a quarter about z to (0, 15.3, 0), C3 at 30.6 turns to (0, 30.6, 0),
  // and H1AAE at (15.3, 0, 10.7) keeps its z.
  rotate_subtree(walk_of(worked), 1, 0, {0, 0, 1}, kQuarterTurn, {0, 0, 0});
  const Molecule& w = worked.molecule();
  expect_near(w.centres[1].position(), {0, 15.3f, 0}, 2e-3f);
  expect_near(w.centres[0].slots[0].position(), {0, 15.3f, 0}, 2e-3f);
  expect_near(w.centres[1].slots[0].position(), {0, 0, 0}, 2e-3f);
  expect_near(w.centres[2].position(), {0, 30.6f, 0}, 2e-3f);
  expect_near(w.centres[2].slots[0].position(), {0, 15.3f, 0}, 2e-3f);
  expect_near(w.centres[2].slots[1].position(), {0, 41.3f, 0}, 2e-3f);
  expect_near(w.centres[1].slots[2].position(), {0, 15.3f, 10.7f}, 2e-3f);
}

TEST(SubstituentWalkers, ShiftMovesTheSubstituentButNotTheEntryAcrossTheBond) {
  ReactionBench b;
  propane(b);
  b.rebuild_objects();
  const Molecule before = b.molecule();
  const Point3f v{0, 0, 2.1f};
  // Same entry as the rotation, but a translation by v: centre 1's entry slot keeps its place, so
  // the link back to C1AAA stretches instead of moving.
  shift_substituent(walk_of(b), 1, 0, v);
  const Molecule& after = b.molecule();
  expect_near(after.centres[1].position(), before.centres[1].position() + v);
  expect_near(after.centres[1].slots[0].position(), before.centres[1].slots[0].position());
  for (int s = 1; s < 4; ++s) expect_near(after.centres[1].slots[s].position(), before.centres[1].slots[s].position() + v);
  for (int s = 0; s < 4; ++s) expect_near(after.centres[2].slots[s].position(), before.centres[2].slots[s].position() + v);
  expect_near(after.centres[0].position(), before.centres[0].position());
  for (int s = 0; s < 4; ++s) expect_near(after.centres[0].slots[s].position(), before.centres[0].slots[s].position());

  // shift_subtree moves the entry slot too; a walk over set marks moves nothing.
  ReactionBench again;
  propane(again);
  again.rebuild_objects();
  // shift_subtree is expected to move the entry slot as well.
  shift_subtree(walk_of(again), 1, 0, v);
  expect_near(again.molecule().centres[1].slots[0].position(), before.centres[1].slots[0].position() + v);
  // The first walk leaves marks set, so a second walk over them must change no byte of the
  // molecule.
  const Molecule marked = again.molecule();
  shift_subtree(walk_of(again), 1, 0, v);
  EXPECT_EQ(std::memcmp(&marked, &again.molecule(), sizeof(Molecule)), 0);
}

TEST(SubstituentWalkers, ACentreWithoutASceneObjectStaysButTheWalkGoesOn) {
  ReactionBench b;
  propane(b);
  b.rebuild_objects();
  // With C1AAB's sphere renamed to "", the walker finds no object for centre 1.
  b.object("C1AAB")->set_name("");
  const Molecule before = b.molecule();
  const Point3f v{1, 2, 3};
  shift_substituent(walk_of(b), 1, 0, v);
  expect_near(b.molecule().centres[1].position(), before.centres[1].position());
  expect_near(b.molecule().centres[2].position(), before.centres[2].position() + v);
  // Centre 1's other slots are still marked although the centre itself did not move.
  for (int s = 1; s < 4; ++s) EXPECT_EQ(b.molecule().centres[1].slots[s].selected_mark, 1);
}

TEST(SubstituentWalkers, EmptySlotsAreNeverTakenForLinks) {
  ReactionBench b;
  testing::hand_ethene(b);
  b.rebuild_objects();
  Molecule& mol = b.molecule();
  // Slot 3 of C1AAA is empty; giving it a position checks that the walker does not follow it as a
  // link.
  mol.centres[0].slots[3].set_position({5, 5, 5});  // an empty slot with a position of its own
  rotate_subtree(walk_of(b), 1, 0, {0, 0, 1}, kQuarterTurn, {0, 0, 0});
  expect_near(mol.centres[0].slots[3].position(), {5, 5, 5});
  // C1AAB at (13.4, 0, 0) turns to (0, 13.4, 0), and C1AAA's slot 0 turns with it.
  expect_near(mol.centres[1].position(), {0, 13.4f, 0});
  expect_near(mol.centres[0].slots[0].position(), {0, 13.4f, 0});
}

TEST(SubstituentWalkers, ObjectsOfTheSubstituentMoveOnceAndTheSelectedObjectStays) {
  ReactionBench b;
  propane(b);
  b.rebuild_objects();
  const std::string c1c2 = b.bond_between("C1AAA", "C1AAB");
  const std::string c3_label = b.molecule().centres[2].label.str();
  const std::string c2c3 = b.bond_between("C1AAB", c3_label);
  // Snapshot of names and first points in table order. No rebuild follows, so index i still names
  // the same object after the shift.
  std::vector<std::pair<std::string, Point3f>> before;
  for (TOGLObject* o : b.objects()) before.push_back({std::string(o->name_view()), o->point(0)});
  // The C1–C2 bond is marked selected and must stay put, although it joins the entry.
  b.object(c1c2)->selected = 1;
  const Point3f v{0, 0, 7};
  shift_subtree_objects(walk_of(b), 1, 0, v);
  const Centre& c2 = b.centre("C1AAB");
  for (std::size_t i = 0; i < before.size(); ++i) {
    const std::string& name = before[i].first;
    // Expected to move: C1AAB, the third carbon, their bond, and every atom and bond named in the
    // third carbon's slots or in C1AAB's slots 1 to 3. Everything else, C1AAA and its hydrogens
    // included, stays.
    bool beyond = name == "C1AAB" || name == c3_label || name == c2c3;
    for (const BondSlot& s : b.molecule().centres[2].slots) beyond = beyond || s.label == name || s.bond_label == name;
    for (int k = 1; k < 4; ++k) beyond = beyond || c2.slots[k].label == name || c2.slots[k].bond_label == name;
    SCOPED_TRACE(name);
    expect_near(b.objects()[i]->point(0), beyond ? before[i].second + v : before[i].second);
  }
}

}  // namespace
}  // namespace molecule
