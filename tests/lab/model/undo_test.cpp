// Whole-document undo snapshots.

#include <gtest/gtest.h>

#include "lab/model/lab.h"
#include "lab/model/undo_redo.h"
#include "lab_fixture.h"

namespace lab {
namespace {

using testing::LabWithServices;

// Each n gives a distinct one-line snapshot, so a returned snapshot shows which position the list
// is at.
platform::LineList doc(int n) { return {"snapshot " + std::to_string(n)}; }

// The list holds at most 16 snapshots, so the 17th push drops snapshot 0. Starting at snapshot 16,
// fifteen undos walk down through 15 to 1.
TEST(UndoList, SeventeenEditsKeepSixteenAndFifteenUndosReachTheOldest) {
  undo_redo list;
  EXPECT_FALSE(list.can_undo());
  EXPECT_FALSE(list.can_redo());
  for (int n = 0; n < 17; ++n) list.push(doc(n));
  EXPECT_EQ(list.count(), 16);
  for (int k = 0; k < 15; ++k) {
    ASSERT_TRUE(list.can_undo()) << k;
    // undo returns the snapshot it moves to: the first undo from 16 gives 15.
    EXPECT_EQ(list.undo(), doc(15 - k));
  }
  EXPECT_FALSE(list.can_undo());
  EXPECT_EQ(*list.current(), doc(1));  // snapshot 0 was dropped
  EXPECT_TRUE(list.can_redo());
}

// A push after an undo discards the redo tail: undoing [0, 1, 2] back to 1 and then pushing 3
// leaves [0, 1, 3], a count of 3.
TEST(UndoList, RedoReturnsNewerAndANewEditDropsTheRedoTail) {
  undo_redo list;
  list.push(doc(0));
  list.push(doc(1));
  list.push(doc(2));
  list.undo();
  list.undo();
  EXPECT_FALSE(list.can_undo());
  EXPECT_TRUE(list.can_redo());
  EXPECT_EQ(list.redo(), doc(1));
  EXPECT_EQ(list.redo(), doc(2));
  EXPECT_FALSE(list.can_redo());
  // Redo at the newest snapshot returns the current one again without moving.
  EXPECT_EQ(list.redo(), doc(2));  // stays at the newest

  list.undo();
  list.push(doc(3));
  EXPECT_EQ(list.count(), 3);
  EXPECT_FALSE(list.can_redo());
  EXPECT_EQ(list.undo(), doc(1));
  EXPECT_EQ(list.undo(), doc(0));

  // clear empties the list and resets the changed flag, after which undo returns an empty
  // snapshot.
  list.set_changed(1);
  EXPECT_EQ(list.get_changed(), 1);
  list.clear();
  EXPECT_EQ(list.get_changed(), 0);
  EXPECT_EQ(list.count(), 0);
  EXPECT_TRUE(list.undo().empty());
}

// Counts prepar calls and records the last reported undo and redo state. can_redo starts true, so
// the first save must actively report false.
class UndoHost : public LabHost {
 public:
  void prepar(Lab&) override { ++prepared; }
  void undo_state_changed(bool u, bool r) override {
    can_undo = u;
    can_redo = r;
  }
  int prepared = 0;
  bool can_undo = false, can_redo = true;
};

// save_to_list pushes a snapshot of the bench and reports the undo state to the host. Each
// apply_undo and apply_redo restores a snapshot and calls prepar, so the four applies give 4.
TEST(LabUndo, EditsUndoAndRedoRebuildTheBench) {
  LabWithServices lab;
  UndoHost host;
  lab->set_host(&host);
  lab->save_to_list();  // start-up: the empty bench
  EXPECT_FALSE(host.can_undo);
  EXPECT_FALSE(host.can_redo);

  lab->create_rq(kBeaker, 100, 50, 60);
  lab->save_to_list();
  lab->create_rq(kTestTube, 0, 70, 80);
  lab->save_to_list();
  EXPECT_TRUE(host.can_undo);

  ASSERT_TRUE(lab->apply_undo());
  EXPECT_EQ(lab->rq_count(), 1);
  EXPECT_TRUE(host.can_redo);
  ASSERT_TRUE(lab->apply_undo());
  EXPECT_EQ(lab->rq_count(), 0);
  EXPECT_FALSE(host.can_undo);
  ASSERT_TRUE(lab->apply_redo());
  ASSERT_TRUE(lab->apply_redo());
  EXPECT_EQ(lab->rq_count(), 2);
  EXPECT_EQ(lab->allrq[1].x, 70);
  EXPECT_EQ(host.prepared, 4);

  // Edits while paused or running take no snapshot.
  for (int state : {kPaused, kRunning}) {
    lab->run_state = state;
    // Outside the stopped state, save_to_list leaves the snapshot count unchanged.
    int before = lab->undo_list.count();
    lab->save_to_list();
    EXPECT_EQ(lab->undo_list.count(), before);
  }
}

}  // namespace
}  // namespace lab
