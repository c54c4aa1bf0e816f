#include "lab/bench/hit_testing.h"

#include <gtest/gtest.h>

#include "lab/model/rongqi_slots.h"
#include "tests/lab/bench/bench_test_fixture.h"

namespace lab::test {
namespace {

class HitTest : public MouseBenchFixture {};

TEST_F(HitTest, ATubeEndIsGrabbedWithinThreePixelsOnBothAxes) {
  add_tube(100, 100, 200, 100, 3);
  struct Case {
    int dx, dy;
    bool end;
  } cases[] = {{3, 0, true}, {0, -3, true}, {-3, 3, true}, {4, 0, false}, {0, 4, false}, {-4, -4, false}};
  for (const Case& c : cases) {
    mousedown_left_uncreate(*lab, grab, 100 + c.dx, 100 + c.dy);
    const bool end = lab->sel_type == kTubeKind && lab->adjust_key == 1;
    EXPECT_EQ(end, c.end) << c.dx << "," << c.dy;
    if (c.end) EXPECT_EQ(grab.dx, c.dx);
  }
}

TEST_F(HitTest, TheExactTubeEndDistanceDecidesBetweenEndAndBody) {
  add_tube(100, 100, 200, 100, 3);
  mousedown_left_uncreate(*lab, grab, 104, 100);  // 4 px along the tube: its body
  EXPECT_EQ(lab->sel_type, kTubeKind);
  EXPECT_EQ(lab->adjust_key, 0);
  mousedown_left_uncreate(*lab, grab, 103, 100);
  EXPECT_EQ(lab->adjust_key, 1);
  mousedown_left_uncreate(*lab, grab, 197, 102);
  EXPECT_EQ(lab->adjust_key, 2);
  EXPECT_EQ(grab.dx, -3);
  EXPECT_EQ(grab.dy, 2);
}

TEST_F(HitTest, ADroppersMarksStartElevenPixelsRightOfItsPicture) {
  const int d = add(kDropper, 0, 200, 200, 21, 101);  // halves 10 and 50
  for (int run_state : {kStopped, kRunning}) {
    lab->run_state = run_state;
    lab->sel_type = kDropper;
    lab->sel_index = d;
    EXPECT_EQ(control_mark_at(*lab, d, 200 + 10 + 10, 155), 0);
    EXPECT_EQ(control_mark_at(*lab, d, 200 + 10 + 11, 155), 1);
    EXPECT_EQ(control_mark_at(*lab, d, 200 + 10 + 44, 150 + 33), 2);
    EXPECT_EQ(control_mark_at(*lab, d, 200 + 10 + 45, 155), 0);
    mousedown_left_uncreate(*lab, grab, 221, 155);
    EXPECT_EQ(lab->sel_type, kDropper);
    EXPECT_EQ(lab->sel_index, d);
    EXPECT_EQ(lab->adjust_key, 2);
  }
  // Without the dropper selected the marks are empty bench.
  lab->sel_type = 0;
  mousedown_left_uncreate(*lab, grab, 221, 155);
  EXPECT_EQ(lab->sel_type, -1);
}

TEST_F(HitTest, BurettesAndTheSeparatingFunnelHaveThreeMarks) {
  const int b = add(kAcidBurette, 50, 100, 300, 20, 200);  // bottom 400
  const int f = add(kSeparatingFunnel, 50, 300, 300, 20, 200);  // top 200
  struct Case {
    int i, y, mark;
  } cases[] = {{b, 400 - 60, 1}, {b, 400 - 37, 2}, {b, 400 - 14, 3}, {b, 400 - 48, 0},
               {f, 200 + 10, 1}, {f, 200 + 33, 2}, {f, 200 + 56, 3}, {f, 200 + 67, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(control_mark_at(*lab, c.i, lab->allrq[c.i].x + 10 + 20, c.y), c.mark) << c.i << " " << c.y;
}

TEST_F(HitTest, VesselsWinOverTheBlocksTheyStandOnAndBodiesOverLabels) {
  const int block = add(kWoodBlock, 0, 200, 300, 100, 40);
  const int beaker = add(kBeaker, 100, 200, 250, 60, 60);
  seat(beaker, kWoodBlock, block);
  const int flask = add(kConicalFlask, 100, 400, 250, 60, 80);
  const int tube = add(kTestTube, 0, 500, 250, 20, 100);
  rq(tube).label.x = -120;  // over the flask's body
  rq(tube).label.y = 0;
  rq(tube).label.width = 60;
  rq(tube).label.height = 20;
  struct Case {
    int x, y, type, index, key;
  } cases[] = {
      {200, 250, kBeaker, beaker, 0},    // the vessel on the block
      {165, 310, kWoodBlock, block, 0},  // the block beside it
      {152, 282, kWoodBlock, block, 1},  // the block's top-left corner
      {248, 318, kWoodBlock, block, 4},  // bottom-right
      {390, 260, kConicalFlask, flask, 0},  // a label over another body: the body
      {500 - 120 + 30, 250 + 10, kConicalFlask, flask, 0},
  };
  for (const Case& c : cases) {
    mousedown_left_uncreate(*lab, grab, c.x, c.y);
    EXPECT_EQ(lab->sel_type, c.type) << c.x << "," << c.y;
    EXPECT_EQ(lab->sel_index, c.index) << c.x << "," << c.y;
    EXPECT_EQ(lab->adjust_key, c.key) << c.x << "," << c.y;
  }
  // Off every body the label is grabbed, with the offset from its origin.
  rq(tube).label.x = 40;
  mousedown_left_uncreate(*lab, grab, 545, 255);
  EXPECT_EQ(lab->sel_type, kTestTube);
  EXPECT_EQ(lab->adjust_key, 1);
  EXPECT_EQ(grab.dx, 545 - 40);
  EXPECT_EQ(grab.dy, 255);
}

TEST_F(HitTest, AStandsClampAndRingComeBeforeEveryBodyButWhatTheyCarry) {
  // 120 x 300 stand at (200, 300): bottom 450; clamp at 140, ring at 72.
  const int stand = add_stand(0, 200, 300, 140, 72, 1);
  const int flask = add(kRoundFlask, 0, 180, 310, 60, 60);
  seat(flask, kSupportStandClamp, stand);
  mousedown_left_uncreate(*lab, grab, 225, 450 - 140 + 5);  // the clamp beside the flask
  EXPECT_EQ(lab->sel_type, kIronStand);
  EXPECT_EQ(lab->adjust_key, 1);
  EXPECT_EQ(grab.dy, -5);
  mousedown_left_uncreate(*lab, grab, 180, 450 - 140 + 5);  // the flask it holds, over the clamp
  EXPECT_EQ(lab->sel_type, kRoundFlask);
  mousedown_left_uncreate(*lab, grab, 180, 450 - 72 + 8);
  EXPECT_EQ(lab->adjust_key, 2);
  rq(stand)[StandSlots::clamp] = 0;  // no clamp: the flask's body
  mousedown_left_uncreate(*lab, grab, 180, 450 - 140 + 5);
  EXPECT_EQ(lab->sel_type, kRoundFlask);
  mousedown_left_uncreate(*lab, grab, 150, 200);  // the stand's body
  EXPECT_EQ(lab->sel_type, kIronStand);
  EXPECT_EQ(lab->adjust_key, 0);
}

// An evaporating dish on the ring covers most of the ring's band: a click
// on the dish (left or right) is the dish, not the stand's ring; the ring
// is still reached beside it. What rests in another object is hit before
// it, whatever their order in the table.
TEST_F(HitTest, AnObjectRestingOnAnotherIsHitBeforeItsSupport) {
  const int stand = add_stand(0, 200, 300, 140, 72, 1);  // ring band rows 382..390
  const int dish = add(kEvaporatingDish, 50, 190, 380, 70, 24);
  seat(dish, kSupportStandRing, stand);
  const int funnel = add(kFunnel, 50, 500, 200, 40, 60);
  const int flask = add(kConicalFlask, 100, 500, 250, 60, 80);
  seat(funnel, kConicalFlask, flask);
  struct Case {
    int x, y, type, index, key;
  } cases[] = {
      {190, 386, kEvaporatingDish, dish, 0},
      {150, 386, kIronStand, stand, 2},  // the ring beyond the dish
      {500, 225, kFunnel, funnel, 0},    // the funnel standing in the flask
      {500, 280, kConicalFlask, flask, 0},
  };
  for (const Case& c : cases) {
    mousedown_left_uncreate(*lab, grab, c.x, c.y);
    EXPECT_EQ(lab->sel_type, c.type) << c.x << "," << c.y;
    EXPECT_EQ(lab->sel_index, c.index) << c.x << "," << c.y;
    EXPECT_EQ(lab->adjust_key, c.key) << c.x << "," << c.y;
    ASSERT_TRUE(right_click_hit(*lab, grab, c.x, c.y));
    EXPECT_EQ(lab->sel_type, c.type) << "right " << c.x << "," << c.y;
    EXPECT_EQ(lab->sel_index, c.index) << "right " << c.x << "," << c.y;
  }
}

TEST_F(HitTest, ButtonCornersResizeAndTheWholeBoxMoves) {
  const int k = add_button(300, 200, 80, 30);  // 260..340, 185..215
  struct Case {
    int x, y, key;
  } cases[] = {{300, 200, 0}, {258, 184, 1}, {342, 186, 2}, {261, 213, 3}, {343, 218, 4}};
  for (const Case& c : cases) {
    mousedown_left_uncreate(*lab, grab, c.x, c.y);
    EXPECT_EQ(lab->sel_type, kButtonKind);
    EXPECT_EQ(lab->sel_index, k);
    EXPECT_EQ(lab->adjust_key, c.key) << c.x << "," << c.y;
    EXPECT_EQ(grab.width, 80);
    EXPECT_EQ(grab.x, 300);
  }
  mousedown_left_uncreate(*lab, grab, 345, 200);
  EXPECT_EQ(lab->sel_type, -1);
}

TEST_F(HitTest, WeightsAndTheRiderAreGrabbedBeforeTheirBoxes) {
  const int box = add(kWeightBox, 0, 100, 300, 120, 60);
  const int balance = add(kBalance, 0, 300, 300, 200, 120);
  for (int s = 10; s <= 19; ++s) picture(s, 12, 12);
  picture(kExtraSlot + balance, 10, 10);
  for (int k = 0; k < 6; ++k) rq(box)[WeightBoxSlots::place[static_cast<std::size_t>(k)]] = kWeightBox;
  rq(box)[WeightBoxSlots::centre[1].x] = 120;  // the 10 g weight at (120, 290)
  rq(box)[WeightBoxSlots::centre[1].y] = 290;
  rq(balance)[BalanceSlots::rider_place] = 40;
  rq(balance)[BalanceSlots::rider.x] = 330;
  rq(balance)[BalanceSlots::rider.y] = 250;
  mousedown_left_uncreate(*lab, grab, 123, 293);
  EXPECT_EQ(lab->sel_type, kWeightBox);
  EXPECT_EQ(lab->adjust_key, 2);
  EXPECT_EQ(grab.dx, 3);
  mousedown_left_uncreate(*lab, grab, 60, 320);
  EXPECT_EQ(lab->sel_type, kWeightBox);
  EXPECT_EQ(lab->adjust_key, 0);
  mousedown_left_uncreate(*lab, grab, 332, 252);
  EXPECT_EQ(lab->sel_type, kBalance);
  EXPECT_EQ(lab->adjust_key, 1);
  EXPECT_EQ(grab.dx, 332 - 40);
  // A click on neither leaves no stale selection behind.
  mousedown_left_uncreate(*lab, grab, 700, 700);
  EXPECT_EQ(lab->sel_type, -1);
}

TEST_F(HitTest, TheRightClickSelectsWithoutCornersOrWeights) {
  const int box = add(kWeightBox, 0, 100, 300, 120, 60);
  const int k = add_button(300, 100, 80, 30);
  EXPECT_TRUE(right_click_hit(*lab, grab, 100, 300));
  EXPECT_EQ(lab->sel_type, kWeightBox);
  EXPECT_EQ(lab->sel_index, box);
  EXPECT_TRUE(right_click_hit(*lab, grab, 261, 86));
  EXPECT_EQ(lab->sel_type, kButtonKind);
  EXPECT_EQ(lab->sel_index, k);
  EXPECT_EQ(lab->adjust_key, 0);
  EXPECT_FALSE(right_click_hit(*lab, grab, 258, 84));  // the 4 px margin is the left click's
  EXPECT_EQ(lab->sel_type, 0);
}

TEST_F(HitTest, ASlantedRodIsHitAlongItsLine) {
  const int rod = add(kGlassRod, 2, 200, 200, 40, 100);
  rq(rod)[GlassRodSlots::upper_end.x] = -19;
  rq(rod)[GlassRodSlots::upper_end.y] = -50;
  rq(rod)[GlassRodSlots::lower_end.x] = 19;
  rq(rod)[GlassRodSlots::lower_end.y] = 50;
  mousedown_left_uncreate(*lab, grab, 200, 200);
  EXPECT_EQ(lab->sel_type, kGlassRod);
  mousedown_left_uncreate(*lab, grab, 210, 190);  // inside its box, off its line
  EXPECT_EQ(lab->sel_type, -1);
}

}  // namespace
}  // namespace lab::test
