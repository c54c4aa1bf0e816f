/*
 * Tests how a move spreads. set_can_draw_dg walks joined tube segments from one end, marks each
 * one in move_mark, and returns the name at the far end, or the free-end or closed-ring result.
 * mark_movers marks the selection, what rests on it and its tubes. set_can_move turns the select
 * band into selected flags and clears them when passed 0. segments_cross counts only proper
 * crossings.
 */
#include "lab/bench/move_marks.h"

#include <gtest/gtest.h>

#include "lab/bench/select_band.h"
#include "tests/lab/bench/bench_test_fixture.h"

namespace lab::test {
namespace {

class MoveMarks : public MouseBenchFixture {
 protected:
  // Objects and tubes share move_mark: object i sits at index i, and tube t at kTubeMoveMark + t.
  bool object_moves(int i) { return lab->move_mark[i] == 1; }
  bool tube_moves(int t) { return lab->move_mark[kTubeMoveMark + t] == 1; }
};

TEST_F(MoveMarks, ChainWalksNameWhatTheyReach) {
  const int flask = add(kConicalFlask, 100, 100, 100, 60, 80);
  const int a = add_tube(100, 60, 100, 20, 4);
  const int b = add_tube(100, 20, 200, 20, 3);
  bind(a, 1, flask);
  join(a, 2, b, 1);
  join(b, 1, a, 2);
  // From a's end bound to the flask, the walk returns the flask's name.
  EXPECT_EQ(set_can_draw_dg(*lab, a, 1, rq(flask).name), rq(flask).name);
  EXPECT_EQ(set_can_draw_dg(*lab, a, 2, dg(b).name), "空");  // b's far end is free
  EXPECT_TRUE(tube_moves(a));
  EXPECT_TRUE(tube_moves(b));
  // A joined segment that no longer exists ends the walk as a free end.
  dg(a).end2_name = "导管99";
  // Clears the visited slot that the earlier walks left on each segment before walking again.
  for (DAOGUAN& t : lab->alldg) t[TubeSlots::visited] = 0;
  EXPECT_EQ(set_can_draw_dg(*lab, a, 2, dg(a).end2_name), "空");
}

TEST_F(MoveMarks, ARingOfTubesIsWalkedOnceAndReportsItIsClosed) {
  const int a = add_tube(0, 0, 100, 0, 3);
  const int b = add_tube(100, 0, 100, 100, 4);
  const int c = add_tube(100, 100, 0, 0, 5);
  join(a, 2, b, 1);
  join(b, 2, c, 1);
  join(c, 2, a, 1);
  join(a, 1, c, 2);
  // Walking on from a's end 2 through b and c leads back to a. That yields the closed-ring result,
  // and all three segments are marked.
  EXPECT_EQ(set_can_draw_dg(*lab, a, 2, dg(b).name), "导管封闭");
  for (int t : {a, b, c}) EXPECT_TRUE(tube_moves(t));
}

TEST_F(MoveMarks, APressMarksWhatRestsOnTheSelectionAndItsTubes) {
  const int stand = add_stand(0, 200, 300, 140, 72, 1);
  const int flask = add(kRoundFlask, 0, 180, 310, 60, 60);
  const int spoon = add(kCombustionSpoon, 0, 180, 300, 10, 40);
  const int other = add(kBeaker, 100, 500, 300, 60, 60);
  seat(flask, kSupportStandClamp, stand);
  seat(spoon, kRoundFlask, flask);
  const int t1 = add_tube(180, 280, 300, 280, 3);
  const int t2 = add_tube(300, 280, 300, 400, 4);
  const int t3 = add_tube(600, 100, 700, 100, 3);
  bind(t1, 1, flask);
  join(t1, 2, t2, 1);
  join(t2, 1, t1, 2);
  // The stand is selected. The flask on its clamp and the spoon in the flask follow it, as do t1,
  // bound to the flask, and t2, joined to t1. The unconnected t3 and the other beaker do not.
  lab->sel_type = kIronStand;
  lab->sel_index = stand;
  mark_movers(*lab);
  for (int i : {stand, flask, spoon}) EXPECT_TRUE(object_moves(i)) << i;
  EXPECT_FALSE(object_moves(other));
  EXPECT_TRUE(tube_moves(t1));
  EXPECT_TRUE(tube_moves(t2));
  EXPECT_FALSE(tube_moves(t3));
}

TEST_F(MoveMarks, TheBandMeetsUnzoomedBoxesAndCrossedTubes) {
  // With zoom 2 the band is still compared against unscaled boxes, so the beaker's box is
  // 170..230.
  lab->zoom = 2.0;
  const int beaker = add(kBeaker, 100, 200, 200, 60, 60);  // unscaled box 170..230
  const int crossed = add_tube(100, 400, 300, 400, 3);     // passes through the band
  const int touched = add_tube(50, 500, 100, 500, 3);      // its end lies on the band's edge
  lab->allzhushi[0].in_use = 1;
  lab->allzhushi[0].x = 120;
  lab->allzhushi[0].y = 380;
  lab->allzhushi[0].width = 20;
  lab->allzhushi[0].height = 10;
  struct Case {
    std::array<int, 4> band;
    bool beaker, crossed, touched, note;
  } cases[] = {
      {{300, 150, 231, 450}, false, true, false, false},  // unordered; right of the unscaled beaker
      {{229, 150, 300, 450}, true, true, false, false},
      {{100, 390, 180, 520}, false, true, false, false},  // an end on the band's edge is not inside
      {{90, 490, 180, 520}, false, false, true, false},
      {{110, 370, 180, 395}, false, false, false, true},
  };
  // A band from x 229 reaches the beaker's edge at 230, while one from 231 misses it. The touched
  // tube is selected only when its end at x 100 lies strictly inside the band, as with the band
  // from 90.
  for (const Case& c : cases) {
    lab->select_band = c.band;
    set_can_move(*lab, 1);
    EXPECT_EQ(rq(beaker).selected == 1, c.beaker) << c.band[0];
    EXPECT_EQ(dg(crossed).selected == 1, c.crossed) << c.band[0];
    EXPECT_EQ(dg(touched).selected == 1, c.touched) << c.band[0] << " " << c.band[1];
    EXPECT_EQ(lab->allzhushi[0].band_mark == 1, c.note) << c.band[0];
  }
  // Passing 0 clears the crossed tube's selection and its move mark.
  set_can_move(*lab, 0);
  EXPECT_EQ(dg(crossed).selected, 0);
  EXPECT_EQ(lab->move_mark[kTubeMoveMark + crossed], 0);
}

TEST(Band, SegmentsThatTouchOrRunAlongDoNotCross) {
  // The diagonals of a 10 by 10 square meet at (5, 5), inside both segments.
  EXPECT_TRUE(segments_cross(0, 0, 10, 10, 0, 10, 10, 0));
  EXPECT_FALSE(segments_cross(0, 0, 10, 0, 10, 0, 20, 0));   // collinear
  EXPECT_FALSE(segments_cross(0, 0, 10, 0, 5, 0, 5, 10));    // touches
  EXPECT_FALSE(segments_cross(0, 0, 10, 0, 20, -5, 20, 5));  // beyond the end
}

}  // namespace
}  // namespace lab::test
