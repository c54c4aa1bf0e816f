/*
 * Drives tube drawing through the normal click path. A first click with the tube tool creates a
 * segment with both ends at the click, marks it fresh, sets tube_pending and keeps the tool armed.
 * tube_follow_mouse moves end 2 while a segment is pending. A second click fixes end 2 by the
 * variant's rule, clears tube_pending and releases the tool. Other tests cover right-click cancel
 * giving the name back, pending surviving a tool change, undo, redo, new data and delete each
 * ending it, and the segment limit.
 */
#include "lab/bench/tube_drawing.h"

#include <gtest/gtest.h>

#include "lab/bench/clipboard.h"
#include "lab/model/messages.h"
#include "tests/lab/creation/creation_fixture.h"

namespace lab {
namespace {

using testing::CreationLab;

TEST(TubeDrawing, SecondClickEndsTheSegmentByItsVariant) {
  // Variant 3 keeps y1 and so draws a horizontal end at (140, 100). Variant 4 keeps x1 and draws a
  // vertical end at (100, 160). Variants 1, 2 and 5 take the point as it is.
  struct Case {
    int variant;
    int x2, y2;  // end 2 for a first click at (100, 100) and a second at (140, 160)
  };
  for (const Case c : {Case{1, 140, 160}, Case{2, 140, 160}, Case{3, 140, 100}, Case{4, 100, 160}, Case{5, 140, 160}}) {
    SCOPED_TRACE(c.variant);
    CreationLab lab;
    ASSERT_TRUE(lab.click(kTubeKind, c.variant, 100, 100));
    ASSERT_EQ(lab->dg_count(), 1);
    const DAOGUAN& dg = lab->alldg[0];
    EXPECT_EQ(dg.name, "导管0");
    EXPECT_EQ(dg.variant, c.variant);
    EXPECT_EQ(std::vector<int>({dg.x1, dg.y1, dg.x2, dg.y2}), std::vector<int>({100, 100, 100, 100}));
    EXPECT_EQ(dg[TubeSlots::fresh], 1);
    EXPECT_EQ(lab->tube_pending, 1);
    EXPECT_EQ(lab->tool_type, kTubeKind);
    EXPECT_EQ(lab->sel_type, 0);
    // End 2 follows the mouse by the same rule, then the second click.
    EXPECT_TRUE(tube_follow_mouse(*lab, 120, 130));
    EXPECT_TRUE(lab.click(kTubeKind, c.variant, 140, 160));
    EXPECT_EQ(std::pair(dg.x2, dg.y2), std::pair(c.x2, c.y2));
    EXPECT_EQ(lab->tube_pending, 0);
    EXPECT_EQ(lab->tool_type, 0);
    EXPECT_EQ(lab->dg_count(), 1);
    // With nothing pending, following does nothing and returns false.
    EXPECT_FALSE(tube_follow_mouse(*lab, 1, 1));
  }
}

TEST(TubeDrawing, RightClickCancelsAndGivesTheNameBack) {
  CreationLab lab;
  // The first two clicks finish segment 0, and the third starts segment 1.
  lab.click(kTubeKind, 1, 10, 10);
  lab.click(kTubeKind, 1, 50, 10);
  lab.click(kTubeKind, 2, 50, 10);
  ASSERT_EQ(lab->alldg.back().name, "导管1");
  // Cancel removes the pending segment and returns true; a second cancel finds nothing and returns
  // false. The next segment reuses the freed name.
  EXPECT_TRUE(cancel_pending_tube(*lab));
  EXPECT_EQ(lab->dg_count(), 1);
  EXPECT_EQ(lab->tube_pending, 0);
  EXPECT_EQ(lab->tool_type, 0);
  EXPECT_FALSE(cancel_pending_tube(*lab));
  lab.click(kTubeKind, 2, 50, 10);
  EXPECT_EQ(lab->alldg.back().name, "导管1");
}

TEST(TubeDrawing, AnotherToolLeavesTheSegmentPending) {
  CreationLab lab;
  lab.click(kTubeKind, 1, 10, 10);
  // With another tool armed, follow and cancel both refuse. The segment stays pending, so the next
  // tube click ends it at (60, 70) instead of starting a new one.
  lab->tool_type = 0;
  EXPECT_FALSE(tube_follow_mouse(*lab, 90, 90));
  EXPECT_FALSE(cancel_pending_tube(*lab));
  EXPECT_TRUE(lab.click(kTubeKind, 1, 60, 70));
  EXPECT_EQ(lab->dg_count(), 1);
  EXPECT_EQ(std::pair(lab->alldg[0].x2, lab->alldg[0].y2), std::pair(60, 70));
}

TEST(TubeDrawing, EveryResetEndsAPendingSegment) {
  CreationLab lab;
  // The empty bench becomes the first undo entry; the save after the first finished segment gives
  // redo a target.
  lab->save_to_list();  // the empty bench
  lab.click(kTubeKind, 1, 10, 10);
  lab.click(kTubeKind, 1, 40, 10);
  lab->save_to_list();
  lab.click(kTubeKind, 1, 40, 10);  // pending
  ASSERT_EQ(lab->tube_pending, 1);
  // Undo and redo each clear the pending flag.
  ASSERT_TRUE(lab->apply_undo());
  EXPECT_EQ(lab->tube_pending, 0);
  ASSERT_TRUE(lab->apply_redo());
  EXPECT_EQ(lab->tube_pending, 0);
  // The next tube click starts a new segment instead of moving an old one.
  lab.click(kTubeKind, 1, 200, 200);
  ASSERT_EQ(lab->dg_count(), 2);
  EXPECT_EQ(std::pair(lab->alldg[0].x2, lab->alldg[0].y2), std::pair(40, 10));
  EXPECT_EQ(std::pair(lab->alldg[1].x1, lab->alldg[1].y1), std::pair(200, 200));

  lab->new_all_data();
  EXPECT_EQ(lab->tube_pending, 0);
}

TEST(TubeDrawing, DeletingThePendingSegmentEndsIt) {
  CreationLab lab;
  lab.click(kTubeKind, 1, 10, 10);
  lab.click(kTubeKind, 1, 40, 10);
  lab.click(kTubeKind, 1, 40, 10);  // pending segment 1
  // Selecting the pending segment and deleting it clears tube_pending, so the next click starts a
  // new segment.
  lab->sel_type = kTubeKind;
  lab->sel_index = 1;
  delete_selected(*lab);
  EXPECT_EQ(lab->tube_pending, 0);
  lab.click(kTubeKind, 1, 300, 300);
  EXPECT_EQ(std::pair(lab->alldg[0].x2, lab->alldg[0].y2), std::pair(40, 10));
  EXPECT_EQ(lab->dg_count(), 2);
}

TEST(TubeDrawing, TheHundredAndFirstSegmentIsRefused) {
  CreationLab lab;
  // create_dg fills every slot directly. The click is then refused with the tubes-full message,
  // nothing is left pending, and the tool stays armed.
  for (int k = 0; k < kMaxTubes; ++k) lab->create_dg(k, 0, k, 10, 1);
  EXPECT_FALSE(lab.click(kTubeKind, 1, 5, 5));
  EXPECT_EQ(lab->dg_count(), kMaxTubes);
  EXPECT_EQ(lab->tube_pending, 0);
  EXPECT_EQ(lab->tool_type, kTubeKind);
  EXPECT_EQ(lab.messages(), std::vector<std::string>{std::string(msg::kTubesFull)});
}

}  // namespace
}  // namespace lab
