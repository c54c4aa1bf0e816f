/*
 * Tests mouse dragging on the bench. Each test builds objects with the MouseBenchFixture helpers,
 * presses and drags through drag(), then checks positions, sizes and the adjust_key code that the
 * drag chose. The cases cover a stand's clamp height scaled by zoom, resizing a block and a button
 * by their corners, the rider and weights of a balance within their limits, joined tube segments,
 * a band selection moving a stand with its flask, annotations and curves, and saturation of
 * positions near the int limit.
 */
#include "lab/bench/moving.h"

#include <gtest/gtest.h>

#include "lab/bench/hit_testing.h"
#include "lab/bench/select_band.h"
#include "lab/model/rongqi_slots.h"
#include "tests/lab/bench/bench_test_fixture.h"

namespace lab::test {
namespace {

// Fixture whose drag() runs the same press-then-move sequence for every test, with the reload
// callback that resized blocks need.
class Moving : public MouseBenchFixture {
 protected:
  // Presses at (x, y) and drags to (tx, ty) in one step.
  void drag(int x, int y, int tx, int ty) {
    // The press fills grab, and the move that follows reads it, so these two calls must stay in
    // this order.
    mousedown_left_uncreate(*lab, grab, x, y);
    // When mousemove_adjust_many returns false, the single-object path move_adjust_key runs
    // instead and receives reload for any block it resizes.
    if (!mousemove_adjust_many(*lab, grab, tx, ty)) move_adjust_key(*lab, grab, tx, ty, reload);
  }
  // A resized block gets a composed picture of its new size.
  PictureReload reload = [](Lab& l, int i) {
    // Each object index has its own composed slot at kComposedSlot + i, rebuilt here from the
    // block's current width and height.
    l.allbitmap[kComposedSlot + i] =
        std::make_unique<SizedPicture>(l.allrq[i][PictureSlots::width], l.allrq[i][PictureSlots::height]);
  };
};

TEST_F(Moving, TheClampStaysWithinItsLimitsAndCarriesTheFlaskByTheChangeTimesTheZoom) {
  lab->zoom = 1.5;
  // 120 x 300 stand: bottom at 300 + 1.5 * 150 = 525; clamp 140 above it.
  const int stand = add_stand(0, 200, 300, 140, 72, 0);
  const int flask = add(kRoundFlask, 0, 190, 300, 60, 60);
  seat(flask, kSupportStandClamp, stand);
  const int clamp_y = 525 - 210;  // 140 * 1.5
  // Each case drags the clamp to to_y and gives the clamp height to expect. At zoom 1.5, 15 pixels
  // up is 10 units, so 140 becomes 150. Dragging 600 up or down reaches the limits of 200 and 30.
  struct Case {
    int to_y;
    int height;
  } cases[] = {{clamp_y - 15, 150}, {clamp_y - 600, 200}, {clamp_y + 600, 30}};
  for (const Case& c : cases) {
    // The clamp and flask are reset on every pass, so the cases don't build on each other;
    // sel_type 0 drops the previous selection.
    rq(stand)[StandSlots::clamp_height] = 140;
    rq(flask).y = 300;
    lab->sel_type = 0;
    drag(120, clamp_y + 3, 120, c.to_y + 3);  // beside the flask: over it the flask is hit
    // ASSERT stops the case when the drag did not take the adjusting path with key 1, because the
    // checks below would mean nothing then.
    ASSERT_EQ(lab->adjust_key, 1);
    EXPECT_EQ(rq(stand)[StandSlots::clamp_height], c.height) << c.to_y;
    // The flask moves by the height change times the zoom: 150 gives 300 - 15 = 285, 200 gives 300
    // - 90 = 210, 30 gives 300 + 165 = 465.
    EXPECT_EQ(rq(flask).y, 300 + static_cast<int>((140 - c.height) * 1.5)) << c.to_y;
    EXPECT_EQ(rq(flask).x, 190);
  }
}

TEST_F(Moving, ABlocksTopCornersCarryWhatStandsOnItAndItsBottomCornersDoNot) {
  const int block = add(kWoodBlock, 0, 200, 300, 100, 40);  // 150..250, 280..320
  rq(block)[PictureSlots::width] = 100;
  rq(block)[PictureSlots::height] = 40;
  const int beaker = add(kBeaker, 100, 200, 250, 60, 60);
  seat(beaker, kWoodBlock, block);
  // The corner sits one pixel inside 250,320, and the drag adds (20, 10).
  drag(249, 319, 269, 329);  // bottom-right: 20 wider, 10 taller
  EXPECT_EQ(lab->adjust_key, 4);
  EXPECT_EQ(rq(block)[PictureSlots::width], 120);
  EXPECT_EQ(rq(block)[PictureSlots::height], 50);
  // x and y are the centre: the width grows by 20 and the height by 10, so the centre moves by
  // half, 200 + 10 and 300 + 5, and the top-left stays at 150,280.
  EXPECT_EQ(rq(block).x, 210);  // the top-left corner stays
  EXPECT_EQ(rq(block).y, 305);
  // A bottom corner leaves the seated beaker where it was.
  EXPECT_EQ(rq(beaker).x, 200);
  EXPECT_EQ(rq(beaker).y, 250);
  // The top-left corner moves the beaker by the mouse motion.
  drag(151, 281, 141, 271);
  EXPECT_EQ(lab->adjust_key, 1);
  EXPECT_EQ(rq(block)[PictureSlots::width], 130);
  EXPECT_EQ(rq(block)[PictureSlots::height], 60);
  // The beaker moves by the same (-10, -10).
  EXPECT_EQ(rq(beaker).x, 190);
  EXPECT_EQ(rq(beaker).y, 240);
  // Below 10 pixels nothing changes, and what stands on it still follows.
  drag(146, 276, 146 + 125, 276);
  EXPECT_EQ(rq(block)[PictureSlots::width], 130);
  // The block keeps its size, yet the beaker still moves the full 125.
  EXPECT_EQ(rq(beaker).x, 190 + 125);
}

TEST_F(Moving, TheRiderAndWeightsFollowTheMouseWithinTheirLimits) {
  const int box = add(kWeightBox, 0, 100, 300, 120, 60);
  const int balance = add(kBalance, 0, 300, 300, 200, 120);
  for (int s = 10; s <= 19; ++s) picture(s, 12, 12);
  picture(kExtraSlot + balance, 10, 10);
  // Every one of the six weight places holds kWeightBox.
  for (int k = 0; k < 6; ++k) rq(box)[WeightBoxSlots::place[static_cast<std::size_t>(k)]] = kWeightBox;
  rq(box)[WeightBoxSlots::centre[0].x] = 90;
  rq(box)[WeightBoxSlots::centre[0].y] = 290;
  rq(balance)[BalanceSlots::rider_place] = 40;
  rq(balance)[BalanceSlots::rider.x] = 330;
  rq(balance)[BalanceSlots::rider.y] = 250;
  // A drag of 30 pixels left takes rider_place from 40 to 10, one unit per pixel.
  drag(330, 250, 300, 250);
  EXPECT_EQ(rq(balance)[BalanceSlots::rider_place], 10);
  // 40 - 130 would be -90, so the place stops at 0.
  drag(330, 250, 200, 250);
  EXPECT_EQ(rq(balance)[BalanceSlots::rider_place], 0);
  rq(balance)[BalanceSlots::rider_place] = 100;
  // 100 + 70 would be 170, so the place stops at 112.
  drag(330, 250, 400, 250);
  EXPECT_EQ(rq(balance)[BalanceSlots::rider_place], 112);
  drag(92, 291, 500, 100);  // the 5 g weight
  EXPECT_EQ(lab->adjust_key, 1);
  // The weight centre is 90,290 and the grab is 92,291. The offset (2, 1) is kept, so 500 - 2 and
  // 100 - 1.
  EXPECT_EQ(rq(box)[WeightBoxSlots::centre[0].x], 498);
  EXPECT_EQ(rq(box)[WeightBoxSlots::centre[0].y], 99);
}

TEST_F(Moving, ABalanceWithoutItsWeightBoxMovesAlone) {
  const int beaker = add(kBeaker, 100, 100, 300, 60, 60);  // stands where the weight box would
  // The beaker holds weight-box values in its slots, so the test sees any balance move that treats
  // the beaker as the balance's box.
  rq(beaker)[WeightBoxSlots::place[0]] = kSupportLeftPan;
  rq(beaker)[WeightBoxSlots::centre[0].x] = 77;
  const int balance = add(kBalance, 0, 300, 300, 200, 120);
  // The balance moves by (20, 10) alone; the beaker and its slot value stay unchanged.
  drag(300, 300, 320, 310);
  EXPECT_EQ(lab->sel_index, balance);
  EXPECT_EQ(rq(balance).x, 320);
  EXPECT_EQ(rq(beaker).x, 100);
  EXPECT_EQ(rq(beaker)[WeightBoxSlots::centre[0].x], 77);
}

TEST_F(Moving, AHorizontalSegmentsEndMovesTheSegmentsJoinedToItSidewaysOnly) {
  // a runs horizontally from 100,100 to 200,100, and b runs vertically from 200,100 down to
  // 200,200.
  const int a = add_tube(100, 100, 200, 100, 3);
  const int b = add_tube(200, 100, 200, 200, 4);
  // The joint is recorded on both segments: a's end 2 meets b's end 1.
  join(a, 2, b, 1);
  join(b, 1, a, 2);
  // The grab is one pixel off a's end, so the end lands at 230 + 1 = 231. The 40 pixels of
  // vertical motion are dropped because a is horizontal, and b's joined end follows only sideways.
  drag(199, 101, 230, 140);
  EXPECT_EQ(dg(a).x2, 231);
  EXPECT_EQ(dg(a).y2, 100);
  EXPECT_EQ(dg(a).y1, 100);
  EXPECT_EQ(dg(b).x1, 231);
  EXPECT_EQ(dg(b).y1, 100);
}

TEST_F(Moving, ABandHoldingAStandAndItsFlaskMovesBothOnce) {
  const int stand = add_stand(0, 200, 300, 140, 72, 0);
  const int flask = add(kRoundFlask, 0, 190, 300, 60, 60);
  const int outside = add(kBeaker, 100, 600, 300, 60, 60);
  seat(flask, kSupportStandClamp, stand);
  // The band spans x 100..300 and y 100..500. It holds the stand and the flask, but not the beaker
  // at x 600.
  lab->select_band = {100, 100, 300, 500};
  set_can_move(*lab, 1);
  ASSERT_EQ(rq(stand).selected, 1);
  ASSERT_EQ(rq(flask).selected, 1);
  // A drag of (20, -10) moves the stand to 220,290 and the flask to 210,290. The flask moves once,
  // even though it is both selected and seated on the moved stand.
  drag(250, 400, 270, 390);  // the stand's body
  EXPECT_EQ(rq(stand).x, 220);
  EXPECT_EQ(rq(stand).y, 290);
  EXPECT_EQ(rq(flask).x, 210);
  EXPECT_EQ(rq(flask).y, 290);
  EXPECT_EQ(rq(outside).x, 600);
}

TEST_F(Moving, AnnotationsCurvesAndButtonsFollowTheMouse) {
  ZHU_SHI_S& note = lab->allzhushi[0];
  note.in_use = 1;
  note.x = 100;
  note.y = 100;
  note.width = 80;
  note.height = 20;
  FUN_GRAPH& graph = lab->allgraph[0];
  graph.in_use = 1;
  graph.x = 500;
  graph.y = 500;
  const int k = add_button(300, 100, 80, 30);
  // The note is 80 by 20 at 100,100. A drag of (+20, +40) takes it to 120,140.
  drag(110, 105, 130, 145);
  EXPECT_EQ(lab->sel_type, kAnnotationKind);
  EXPECT_EQ(note.x, 120);
  EXPECT_EQ(note.y, 140);
  // The curve takes the drag of (+10, -10), from 500,500 to 510,490.
  drag(450, 450, 460, 440);
  EXPECT_EQ(lab->sel_type, kCurveKind);
  EXPECT_EQ(graph.x, 510);
  EXPECT_EQ(graph.y, 490);
  // The button moves by (+50, +20) to 350,120.
  drag(300, 100, 350, 120);
  EXPECT_EQ(lab->allbutton[k].x, 350);
  // The button's x,y is its centre. At 350,120 with size 80 by 30, its bottom-right is 390,135.
  // Growing by 10 each way moves the centre by 5, to 355,125.
  drag(389, 134, 399, 144);  // bottom-right corner: 10 wider and higher, top-left fixed
  EXPECT_EQ(lab->adjust_key, 4);
  EXPECT_EQ(lab->allbutton[k].btn_width, 90);
  EXPECT_EQ(lab->allbutton[k].btn_height, 40);
  EXPECT_EQ(lab->allbutton[k].x, 355);
  EXPECT_EQ(lab->allbutton[k].y, 125);
}

TEST_F(Moving, PositionsAreNotKeptOnTheBenchButNeverOverflow) {
  const int beaker = add(kBeaker, 100, 200, 200, 60, 60);
  // No bench bounds apply: the beaker follows the mouse to -500 and 90000.
  drag(200, 200, -500, 90000);
  EXPECT_EQ(rq(beaker).x, -500);
  EXPECT_EQ(rq(beaker).y, 90000);
  // With an offset of -100, the new position would be 100 past 2147483600, which is beyond the int
  // range. The position saturates at 2147483647 and does not wrap.
  rq(beaker).x = 2147483600;
  grab.dx = -100;
  move_adjust_key(*lab, grab, 2147483600, 0);
  EXPECT_EQ(rq(beaker).x, 2147483647);
}

}  // namespace
}  // namespace lab::test
