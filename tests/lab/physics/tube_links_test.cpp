#include "lab/physics/tube_links.h"

#include <gtest/gtest.h>

#include "bench_fixture.h"
#include "lab/model/rongqi_slots.h"
#include "lab/physics/attached_moves.h"

namespace lab::test {
namespace {

class TubeLinksTest : public BenchFixture {};

// One segment against one object centred at (200, 300).
struct PortCase {
  const char* what;
  int kind, size, state;
  int w, h;
  double zoom;
  int variant, x1, y1, x2, y2;
  int want1, want2;  // end kinds after set_dg_link
};

TEST_F(TubeLinksTest, EndsEnterThePortsTheirShapeAllows) {
  // Test tube 16 x 100: picture from y 250 to 350 at zoom 1, mouth window x 195..205.
  const PortCase cases[] = {
      {"lower end inside, upper above", kTestTube, 0, kUpright, 16, 100, 1, 4, 200, 300, 200, 200, kTestTube,
       0},
      {"lower end is end 2", kTestTube, 0, kUpright, 16, 100, 1, 4, 200, 200, 200, 300, 0, kTestTube},
      {"both ends inside", kTestTube, 0, kUpright, 16, 100, 1, 4, 200, 300, 200, 260, 0, 0},
      {"outside the window", kTestTube, 0, kUpright, 16, 100, 1, 4, 206, 300, 206, 200, 0, 0},
      {"zoom 2 widens the window", kTestTube, 0, kUpright, 16, 100, 2, 4, 207, 300, 207, 150, kTestTube, 0},
      {"inverted: upper end inside", kTestTube, 0, kInverted, 16, 100, 1, 4, 200, 300, 200, 400, kTestTube,
       0},
      {"inverted: entered from above", kTestTube, 0, kInverted, 16, 100, 1, 4, 200, 300, 200, 200, 0, 0},
      {"tilted has no mouth", kTestTube, 0, kTilted, 16, 100, 1, 4, 200, 300, 200, 200, 0, 0},
      // Beaker 100 ml, 50 x 60: window x 186..218, picture y 270..330.
      {"L of variant 1 enters with end 1", kBeaker, 100, kUpright, 50, 60, 1, 1, 200, 300, 300, 200, kBeaker,
       0},
      {"L of variant 2 enters with end 2", kBeaker, 100, kUpright, 50, 60, 1, 2, 300, 200, 200, 300, 0,
       kBeaker},
      {"horizontal never enters a mouth", kBeaker, 100, kUpright, 50, 60, 1, 3, 200, 290, 260, 290, 0, 0},
      // Inverted 500 ml beaker, 80 x 100: window x 165..230.
      {"inverted 500 ml, left edge", kBeaker, 500, kInverted, 80, 100, 1, 4, 166, 320, 166, 400, kBeaker, 0},
      {"inverted 500 ml, right edge", kBeaker, 500, kInverted, 80, 100, 1, 4, 231, 320, 231, 400, 0, 0},
      // Conical flask 40 x 60 at zoom 2: the picture spans y 240..360 for every segment shape, so a
      // tube drawn into the flask stays in it whatever the zoom.
      {"conical flask, variant 1, zoom 2", kConicalFlask, 100, kUpright, 40, 60, 2, 1, 200, 345, 300, 230,
       kConicalFlask, 0},
      {"conical flask, variant 1, zoom 2, other end below the mouth", kConicalFlask, 100, kUpright, 40, 60, 2, 1,
       200, 280, 300, 265, 0, 0},
      {"conical flask of 50 ml", kConicalFlask, 50, kUpright, 40, 60, 1, 4, 200, 300, 200, 200, 0, 0},
      // Hard-glass tube 120 x 20: open ends at x 140 and 260, band y 293..307.
      {"hard-glass tube from the side", kHardGlassTube, 0, kUpright, 120, 20, 1, 3, 150, 302, 100, 302,
       kHardGlassTube, 0},
      {"hard-glass tube, both ends on it", kHardGlassTube, 0, kUpright, 120, 20, 1, 3, 150, 302, 250, 302, 0,
       0},
      // Condenser 200 x 60: nozzle box x 110..124, y 278..284, facing left, axis 13 degrees.
      {"condenser, horizontal", kCondenser, 0, kUpright, 200, 60, 1, 3, 115, 280, 50, 280, kCondenser, 0},
      {"condenser, along its axis", kCondenser, 0, kUpright, 200, 60, 1, 5, 115, 280, 50, 265, kCondenser, 0},
      {"condenser, off its axis", kCondenser, 0, kUpright, 200, 60, 1, 5, 115, 280, 50, 290, 0, 0},
      // Test tube held at 97 degrees, 100 x 20: box x 155..240, y 294..306, facing right.
      {"97-degree tube from the right", kTestTube, 97, kUpright, 100, 20, 1, 3, 230, 302, 260, 302, kTestTube,
       0},
      // Test tube at 45 degrees: mouth along the diagonal to the upper right.
      {"45-degree tube", kTestTube, 45, kUpright, 60, 60, 1, 5, 210, 290, 240, 260, kTestTube, 0},
      {"45-degree tube, end 2 inside", kTestTube, 45, kUpright, 60, 60, 1, 5, 240, 260, 210, 290, 0,
       kTestTube},
  };
  for (const PortCase& c : cases) {
    SCOPED_TRACE(c.what);
    lab = std::make_unique<Lab>();
    lab->zoom = c.zoom;
    const int o = add(c.kind, c.size, 200, 300, c.w, c.h, c.state);
    const int t = add_tube(c.x1, c.y1, c.x2, c.y2, c.variant);
    dg(t).end1_kind = 999;  // stale bindings are cleared first
    dg(t).end2_name = "stale";
    set_dg_link(*lab);
    EXPECT_EQ(dg(t).end1_kind, c.want1);
    EXPECT_EQ(dg(t).end2_kind, c.want2);
    EXPECT_EQ(dg(t).end1_name, c.want1 ? rq(o).name : "");
    EXPECT_EQ(dg(t).end2_name, c.want2 ? rq(o).name : "");
  }
}

TEST_F(TubeLinksTest, TheLaterObjectInTheTableKeepsAnEnd) {
  add(kBeaker, 100, 200, 300, 50, 60);
  const int later = add(kBeaker, 100, 202, 300, 50, 60);
  const int t = add_tube(200, 300, 200, 200, 4);
  set_dg_link(*lab);
  EXPECT_EQ(dg(t).end1_name, rq(later).name);
}

TEST_F(TubeLinksTest, EndFittedIntoAKippValveSnapsToItsNozzle) {
  struct Case {
    double zoom;
    int variant, x1, y1, x2, y2;
    int want_x1, want_y1, want_x2, want_y2;
  };
  // Valve at (400, 300): the nozzle box is x 405..410, y 299..304 at zoom 1.
  const Case cases[] = {
      {1, 3, 407, 301, 480, 301, 408, 302, 480, 302},  // stays horizontal
      {2, 3, 415, 303, 480, 303, 408, 302, 480, 302},  // 8 and 2 px at every zoom
      {1, 1, 480, 250, 407, 301, 480, 250, 408, 302},  // an L enters with end 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " variant " << c.variant);
    lab = std::make_unique<Lab>();
    lab->zoom = c.zoom;
    const int valve = add(kKippValve, 0, 400, 300, 20, 20);
    const int t = add_tube(c.x1, c.y1, c.x2, c.y2, c.variant);
    set_dg_link(*lab);
    EXPECT_EQ(rq(valve)[KippSlots::tube_fitted], 1);
    EXPECT_EQ(dg(t).x1, c.want_x1);
    EXPECT_EQ(dg(t).y1, c.want_y1);
    EXPECT_EQ(dg(t).x2, c.want_x2);
    EXPECT_EQ(dg(t).y2, c.want_y2);
    EXPECT_EQ(c.variant == 1 ? dg(t).end2_kind : dg(t).end1_kind, kKippValve);
  }
}

TEST_F(TubeLinksTest, KippValveFlagTellsWhetherAnySegmentIsFitted) {
  const int valve = add(kKippValve, 0, 400, 300, 20, 20);
  add_tube(407, 301, 480, 301, 3);  // fitted
  add_tube(100, 100, 150, 100, 3);  // later in the table, elsewhere
  set_dg_link(*lab);
  EXPECT_EQ(rq(valve)[KippSlots::tube_fitted], 1);

  lab->alldg.clear();
  rq(valve)[KippSlots::tube_fitted] = 1;  // a stale mark with no tube left
  set_dg_link(*lab);
  EXPECT_EQ(rq(valve)[KippSlots::tube_fitted], 0);
}

TEST_F(TubeLinksTest, FreeEndsCloserThanFivePixelsTimesZoomAreJoined) {
  struct Case {
    double zoom;
    int gap;
    bool joined;
  };
  for (const Case c : {Case{1, 4, true}, Case{1, 5, false}, Case{1.2, 5, true}}) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " gap " << c.gap);
    lab = std::make_unique<Lab>();
    lab->zoom = c.zoom;
    const int a = add_tube(100, 100, 50, 100, 3);
    const int b = add_tube(100 + c.gap, 100, 150, 100, 3);
    set_dg_link(*lab);
    EXPECT_EQ(dg(a).end1_kind, c.joined ? kTubeKind : 0);
    EXPECT_EQ(dg(b).end1_kind, c.joined ? kTubeKind : 0);
    EXPECT_EQ(dg(a).end1_name, c.joined ? dg(b).name : "");
    // The earlier segment moves onto the later one, rigidly (its other end is free).
    EXPECT_EQ(dg(a).x1, c.joined ? 100 + c.gap : 100);
    EXPECT_EQ(dg(a).x2, c.joined ? 50 + c.gap : 50);
  }
}

TEST_F(TubeLinksTest, ThreeFreeEndsAtOnePoint) {
  const int a = add_tube(100, 100, 100, 50, 5);
  const int b = add_tube(102, 101, 150, 150, 5);
  const int c = add_tube(99, 103, 50, 150, 5);
  set_dg_link(*lab);
  EXPECT_EQ(dg(a).end1_name, dg(c).name);  // the last partner
  EXPECT_EQ(dg(b).end1_name, dg(a).name);
  EXPECT_EQ(dg(c).end1_name, dg(a).name);
  EXPECT_EQ(dg(a).x1, 102);  // moved once, onto the first partner
  EXPECT_EQ(dg(a).y1, 101);
  EXPECT_EQ(dg(a).y2, 51);
  EXPECT_EQ(dg(c).x1, 99);
}

// A segment is drawn from the top end of one that leaves a beaker: just
// after the first click it has no length, both its ends on that top end.
// Only one of them joins it, so neither the carrying of the beaker's tubes
// (when it settles on its support) nor the next pass moves the old segment.
TEST_F(TubeLinksTest, ASegmentStartedOnAnotherEndJoinsItOnce) {
  const int beaker = add(kBeaker, 100, 200, 300, 50, 60);
  const int riser = add_tube(200, 300, 200, 200, 4);
  const int pending = add_tube(200, 200, 200, 200, 3);
  set_dg_link(*lab);
  EXPECT_EQ(dg(riser).end2_kind, kTubeKind);
  EXPECT_EQ(dg(pending).end1_kind, kTubeEnd2Kind);
  EXPECT_EQ(dg(pending).end2_kind, 0);
  dg(pending).x2 = 400;  // the second click
  move_dg_with_rq(*lab, rq(beaker).name, 0, 0);
  set_dg_link(*lab);
  EXPECT_EQ(dg(riser).x1, 200);
  EXPECT_EQ(dg(riser).x2, 200);
  EXPECT_EQ(dg(riser).y2, 200);
  EXPECT_EQ(dg(pending).x1, 200);
  EXPECT_EQ(dg(pending).x2, 400);
  EXPECT_EQ(dg(pending).end1_name, dg(riser).name);
}

TEST_F(TubeLinksTest, AnEndInAPortIsNeverJoined) {
  const int beaker = add(kBeaker, 100, 200, 300, 50, 60);
  const int in_port = add_tube(200, 300, 200, 200, 4);
  const int free_end = add_tube(201, 300, 260, 300, 3);  // ends inside the beaker's picture
  set_dg_link(*lab);
  EXPECT_EQ(dg(in_port).end1_name, rq(beaker).name);
  EXPECT_EQ(dg(free_end).end1_kind, 0);
  EXPECT_EQ(dg(free_end).x1, 201);
}

class ChainWalkTest : public BenchFixture {
 protected:
  // Two beakers; seg0 leaves the first one and is joined to seg1.
  void SetUp() override {
    start = add(kBeaker, 100, 100, 300, 50, 60);
    far = add(kBeaker, 100, 400, 300, 50, 60);
    seg0 = add_tube(100, 300, 200, 200, 5);
    seg1 = add_tube(200, 200, 400, 300, 5);
    bind(seg0, 1, start);
    join(seg0, 2, seg1, 1);
    join(seg1, 1, seg0, 2);
    walk.last_name = "before";
    walk.last_end = 7;
  }
  std::string walk_from_seg0() { return find_dg_chain_end(*lab, walk, seg0, 2, dg(seg0).end2_name); }

  int start = -1, far = -1, seg0 = -1, seg1 = -1;
  ChainWalk walk;
};

TEST_F(ChainWalkTest, ChainEndingInAPortNamesTheVessel) {
  bind(seg1, 2, far);
  EXPECT_EQ(walk_from_seg0(), rq(far).name);
  EXPECT_EQ(walk.last_index, seg1);
  EXPECT_EQ(walk.last_name, dg(seg1).name);
  EXPECT_EQ(walk.last_end, 2);
  EXPECT_EQ(dg(seg0)[TubeSlots::visited], 1);
  EXPECT_EQ(dg(seg1)[TubeSlots::visited], 1);
}

TEST_F(ChainWalkTest, ChainEndingFreeOrAtAVanishedPartnerIsOpen) {
  for (const char* partner : {"", "导管99"}) {
    SCOPED_TRACE(partner);
    if (*partner != '\0') {
      dg(seg1).end2_kind = kTubeKind;
      dg(seg1).end2_name = partner;
    }
    dg(seg0)[TubeSlots::visited] = dg(seg1)[TubeSlots::visited] = 0;
    EXPECT_EQ(walk_from_seg0(), "空");
    EXPECT_EQ(walk.last_name, dg(seg1).name);
    EXPECT_EQ(walk.last_end, 2);
  }
}

TEST_F(ChainWalkTest, LoopingChainIsSealed) {
  join(seg1, 2, seg0, 1);  // back onto the first segment
  EXPECT_EQ(walk_from_seg0(), "导管封闭");
  EXPECT_EQ(walk.last_index, seg1);
  EXPECT_EQ(walk.last_name, "before");  // left as it was
  EXPECT_EQ(walk.last_end, 7);
}

TEST_F(ChainWalkTest, AWalkThroughAnAlreadyVisitedJointIsSealed) {
  bind(seg1, 2, far);
  dg(seg1)[TubeSlots::visited] = 1;  // an earlier walk of the same pass went through it
  EXPECT_EQ(walk_from_seg0(), "导管封闭");
}

}  // namespace
}  // namespace lab::test
