/*
 * Tests how moving one object drags along what hangs on it: objects seated on a stand's clamp,
 * ring or foot, tube segments bound to a moved object, chains of joined segments, and weights on a
 * balance or in its box. find_dg_at, the hit test for segments, comes last. BenchFixture gives
 * every object a fixed picture size, so each expected coordinate is a start value plus the move.
 * The grabbed object itself is left for the caller to move.
 */
#include "lab/physics/attached_moves.h"

#include <gtest/gtest.h>

#include "bench_fixture.h"
#include "lab/model/rongqi_slots.h"
#include "lab/physics/weight_box.h"

namespace lab::test {
namespace {

class AttachedMovesTest : public BenchFixture {};

TEST_F(AttachedMovesTest, DraggingAStandCarriesWhatTheGrabbedPartHolds) {
  struct Case {
    int adjust_key;
    bool flask, funnel, ring_beaker, foot_beaker;  // which objects move
    bool select_foot_beaker = false;
  };
  // adjust_key picks the grabbed part: 0 moves everything on the stand, 1 the clamp's load, 2 the
  // ring's, 3 nothing. A selected foot beaker stays put even under key 0.
  const Case cases[] = {
      {0, true, true, true, true},
      {0, true, true, true, false, true},  // a rubber-band selection is moved by the caller
      {1, true, true, false, false},       // the clamp: the flask and what stands in it
      {2, false, false, true, false},      // the ring
      {3, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "adjust_key " << c.adjust_key << " select " << c.select_foot_beaker);
    lab = std::make_unique<Lab>();
    const int stand = add_stand(0, 200, 300, 140, 72, 2);
    const int flask = add(kRoundFlask, 0, 207, 340, 60, 80);
    seat(flask, kSupportStandClamp, stand);
    const int funnel = add(kFunnel, 0, 207, 290, 40, 60);
    seat(funnel, kRoundFlask, flask);
    const int ring_beaker = add(kBeaker, 100, 200, 352, 50, 60);
    seat(ring_beaker, kSupportStandRing, stand);
    const int foot_beaker = add(kBeaker, 100, 250, 420, 50, 60);
    seat(foot_beaker, kSupportStandFoot, stand);
    rq(foot_beaker).selected = c.select_foot_beaker ? 1 : 0;
    const int flask_tube = add_tube(207, 320, 207, 200, 4);
    bind(flask_tube, 1, flask);
    const int beaker_tube = add_tube(200, 340, 200, 200, 4);
    bind(beaker_tube, 1, ring_beaker);
    lab->adjust_key = c.adjust_key;

    // Shift by (10, 5): a carried flask goes from x 207 to 217 and a carried ring beaker from y
    // 352 to 357.
    move_rq_on_support(*lab, rq(stand).name, 10, 5);

    EXPECT_EQ(rq(flask).x, c.flask ? 217 : 207);
    EXPECT_EQ(rq(funnel).y, c.funnel ? 295 : 290);
    EXPECT_EQ(rq(ring_beaker).y, c.ring_beaker ? 357 : 352);
    EXPECT_EQ(rq(foot_beaker).x, c.foot_beaker ? 260 : 250);
    // The bound tube's ends both move by the flask's dy, from 320 and 200 to 325 and 205.
    EXPECT_EQ(dg(flask_tube).y1, c.flask ? 325 : 320);
    EXPECT_EQ(dg(flask_tube).y2, c.flask ? 205 : 200);  // its free end goes along
    EXPECT_EQ(dg(beaker_tube).x2, c.ring_beaker ? 210 : 200);
    EXPECT_EQ(rq(stand).x, 200);  // the caller moves the stand itself
  }
}

TEST_F(AttachedMovesTest, TubeBetweenAMovingAndAStandingObjectStretchesAndStaysStraight) {
  struct Case {
    int variant;
    int x1, y1, x2, y2;
    int want_x1, want_y1, want_x2, want_y2;
  };
  // End 1 moves by (5, -7), from (100, 260) to (105, 253). End 2 then follows in y on a horizontal
  // segment (3) and in x on a vertical one (4), and stays where it was on a slanted one (5).
  const Case cases[] = {
      {3, 100, 260, 300, 260, 105, 253, 300, 253},  // stays horizontal
      {4, 100, 260, 100, 200, 105, 253, 105, 200},  // stays vertical
      {5, 100, 260, 300, 260, 105, 253, 300, 260},  // stretches
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    lab = std::make_unique<Lab>();
    const int moving = add(kRoundFlask, 0, 100, 300, 60, 80);
    const int standing = add(kRoundFlask, 0, 300, 300, 60, 80);
    const int t = add_tube(c.x1, c.y1, c.x2, c.y2, c.variant);
    bind(t, 1, moving);
    bind(t, 2, standing);
    move_dg_with_rq(*lab, rq(moving).name, 5, -7);
    EXPECT_EQ(dg(t).x1, c.want_x1);
    EXPECT_EQ(dg(t).y1, c.want_y1);
    EXPECT_EQ(dg(t).x2, c.want_x2);
    EXPECT_EQ(dg(t).y2, c.want_y2);
  }
}

class TubeChainTest : public BenchFixture {
 protected:
  // A flask and a chain of three segments going up from its mouth: two
  // vertical ones and a slanted one with a free upper end.
  void SetUp() override {
    flask = add(kRoundFlask, 0, 100, 300, 60, 80);
    seg0 = add_tube(100, 260, 100, 200, 4);
    seg1 = add_tube(100, 200, 100, 150, 4);
    seg2 = add_tube(100, 150, 130, 100, 5);
    bind(seg0, 1, flask);
    // Each join is entered twice, once from each segment, so the chain has links back towards the
    // flask as well as forward.
    join(seg0, 2, seg1, 1);
    join(seg1, 1, seg0, 2);
    join(seg1, 2, seg2, 1);
    join(seg2, 1, seg1, 2);
  }
  int flask = -1, seg0 = -1, seg1 = -1, seg2 = -1;
};

TEST_F(TubeChainTest, ChainFollowsAMovingFlaskLinkByLink) {
  // Moving by (6, -10) takes seg0's end 1 to (106, 250); being vertical, its end 2 takes x 106 and
  // keeps y 200. seg1 and seg2 therefore shift by (6, 0), which puts seg2's free end on (136,
  // 100).
  move_dg_with_rq(*lab, rq(flask).name, 6, -10);
  EXPECT_EQ(dg(seg0).x1, 106);
  EXPECT_EQ(dg(seg0).y1, 250);
  EXPECT_EQ(dg(seg0).x2, 106);  // kept vertical
  EXPECT_EQ(dg(seg1).x1, 106);  // re-attached to seg0's end 2
  EXPECT_EQ(dg(seg1).y1, 200);
  EXPECT_EQ(dg(seg1).x2, 106);
  EXPECT_EQ(dg(seg2).x1, 106);
  EXPECT_EQ(dg(seg2).y1, 150);
  EXPECT_EQ(dg(seg2).x2, 136);  // free end carried rigidly
  EXPECT_EQ(dg(seg2).y2, 100);
  // Read after the move: even with the back links, each segment's end1_mark must be exactly 1.
  for (const DAOGUAN& t : lab->alldg) {  // every end re-attached at most once
    EXPECT_EQ(t.end1_mark, 1) << t.name;
  }
}

TEST_F(TubeChainTest, TheSelectedSegmentStopsTheChain) {
  // With seg1 selected, only seg0 follows the flask; seg1 and seg2 keep x 100.
  lab->sel_type = kTubeKind;
  lab->sel_index = seg1;
  move_dg_with_rq(*lab, rq(flask).name, 6, -10);
  EXPECT_EQ(dg(seg0).x2, 106);
  EXPECT_EQ(dg(seg1).x1, 100);
  EXPECT_EQ(dg(seg2).x1, 100);
}

TEST_F(AttachedMovesTest, JoinedSegmentThatNoLongerExistsIsLeftAlone) {
  const int t = add_tube(10, 10, 50, 10, 3);
  // End 1 names a segment that is not in the table; the call must change nothing.
  dg(t).end1_kind = kTubeKind;
  dg(t).end1_name = "导管99";
  move_dg_with_dg(*lab, "导管99");
  EXPECT_EQ(dg(t).x1, 10);
}

TEST_F(AttachedMovesTest, BalanceCarriesThePanWeightsAndTheBoxTheOthers) {
  const int box = add(kWeightBox, 0, 400, 500, 120, 60);
  const int balance = add(kBalance, 0, 200, 320, 200, 100);
  for (std::size_t k = 0; k < kWeights.size(); ++k) {
    // Weights 0 and 1 sit on the left and right pans and the other four in the box.
    const int places[] = {kSupportLeftPan, kSupportRightPan, kWeightBox, kWeightBox, kWeightBox, kWeightBox};
    rq(box)[kWeights[k].place] = places[k];
    rq(box)[kWeights[k].centre.x] = 100;
    rq(box)[kWeights[k].centre.y] = 100;
  }
  const auto moved = [&](std::size_t k) { return rq(box)[kWeights[k].centre.x] != 100; };

  // Moving the balance by (10, 20) carries only the pan weights; weight 1's centre y goes from 100
  // to 120. Moving the box afterwards carries only the four weights inside it.
  move_balance_weights(*lab, balance, 10, 20);
  EXPECT_TRUE(moved(0) && moved(1));
  EXPECT_FALSE(moved(2) || moved(3) || moved(4) || moved(5));
  EXPECT_EQ(rq(box)[kWeights[1].centre.y], 120);

  for (std::size_t k = 0; k < kWeights.size(); ++k) rq(box)[kWeights[k].centre.x] = 100;
  move_balance_weights(*lab, box, 10, 20);
  EXPECT_FALSE(moved(0) || moved(1));
  EXPECT_TRUE(moved(2) && moved(3) && moved(4) && moved(5));
}

TEST_F(AttachedMovesTest, BalanceWithoutABoxBeforeItMovesNothing) {
  const int balance = add(kBalance, 0, 200, 320, 200, 100);
  const int after = add(kWeightBox, 0, 400, 500, 120, 60);
  rq(after)[WeightBoxSlots::place[0]] = kSupportLeftPan;
  // The box comes after the balance in the table, and 5 and -1 name no object, so none of these
  // calls may move a weight.
  move_balance_weights(*lab, balance, 10, 20);
  move_balance_weights(*lab, 5, 10, 20);
  move_balance_weights(*lab, -1, 10, 20);
  EXPECT_EQ(rq(after).opt, RONGQI().opt);
}

TEST_F(AttachedMovesTest, FindDgAtHitsWithinFivePixelsOfTheDrawnShape) {
  struct Case {
    int variant;
    int x1, y1, x2, y2;
    int px, py;
    bool hit;
  };
  // A slanted segment (5) is hit when the way from end 1 through the point to end 2 is only
  // slightly longer than the segment. For (0,0)-(30,40), length 50, the point (11, 23) lies 25.50
  // from each end, a path 0.99 longer, and hits. (10, 24) gives 26 + 25.61, 1.61 longer, and
  // misses. For the other variants the 5 px reach is strict: x 4 hits and x 5 misses.
  const Case cases[] = {
      {5, 0, 0, 30, 40, 15, 20, true},                                    // on the line
      {5, 0, 0, 30, 40, 11, 23, true},                                    // path 0.99 longer
      {5, 0, 0, 30, 40, 10, 24, false},                                   // 1.61 longer
      {5, 0, 0, 30, 40, -3, -4, false},                                   // beyond end 1
      {1, 0, 0, 50, 40, 4, 20, true},                                     // vertical leg at x1
      {1, 0, 0, 50, 40, 5, 20, false},  {1, 0, 0, 50, 40, 25, 44, true},  // horizontal leg at y2
      {1, 0, 0, 50, 40, 25, 4, false},  {2, 0, 0, 50, 40, 25, 4, true},   // horizontal leg at y1
      {2, 0, 0, 50, 40, 46, 30, true},                                    // vertical leg at x2
      {2, 0, 0, 50, 40, 0, 30, false},  {3, 0, 10, 50, 10, -4, 14, true},  {3, 0, 10, 50, 10, 55, 10, false},
      {4, 10, 0, 10, 50, 14, 54, true}, {4, 10, 0, 10, 50, 10, -5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << c.variant << " at " << c.px << "," << c.py);
    lab = std::make_unique<Lab>();
    // Added first, so the segment under test has index 1 and a hit returns a table index rather
    // than a flag.
    add_tube(500, 500, 600, 500, 3);  // a segment elsewhere, first in the table
    add_tube(c.x1, c.y1, c.x2, c.y2, c.variant);
    EXPECT_EQ(find_dg_at(*lab, c.px, c.py), c.hit ? 1 : -1);
  }
  // This third segment and the vertical segment left from the last case both pass near (10, 13);
  // the lower index wins.
  add_tube(0, 0, 30, 40, 5);  // crosses the vertical segment: the first one wins
  EXPECT_EQ(find_dg_at(*lab, 10, 13), 1);
}

}  // namespace
}  // namespace lab::test
