#include "lab/physics/control_buttons.h"

#include <gtest/gtest.h>

#include <vector>

#include "lab/engine/liquid_colour.h"
#include "lab/model/rongqi_slots.h"
#include "physics_fixture.h"

namespace lab::test {
namespace {

struct RecordingPainter : DropPainter {
  void paint_drop(const std::vector<DropFrame>& f, int fill_colour, int pen_colour) override {
    ++drops;
    frames = f;
    fill = fill_colour;
    pen = pen_colour;
  }
  int drops = 0;
  std::vector<DropFrame> frames;
  int fill = -1, pen = -1;
};

class ControlButtonsTest : public PhysicsFixture {
 protected:
  void press(int i, int key) {
    lab->sel_type = rq(i).kind;
    lab->sel_index = i;
    lab->adjust_key = key;
    deal_control_button(*lab, flavour, &painter);
  }
  // A beaker of 100 ml, 50 x 60 at (300, 300) (x 275..325, y 270..330)
  // with 50 ml of water whose surface lies at y 300.
  int full_beaker() {
    const int b = add(kBeaker, 100, 300, 300, 50, 60);
    water(b, 50);
    rq(b).liquid_height = 30;
    return b;
  }
  RecordingPainter painter;
};

TEST_F(ControlButtonsTest, DropperDrawsUpToTwoMillilitresFromTheLiquidItsTipDipsInto) {
  struct Case {
    const char* what;
    int tip_y;
    double held;
    double drawn;
  };
  const Case cases[] = {
      {"10 px under the surface", 310, 0.5, 1.5},
      {"above the surface", 295, 0.5, 0},
      {"within 3 px of the bottom", 328, 0.5, 0},
      {"already holding more than 2 ml", 310, 2.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lab->allrq.clear();
    const int b = full_beaker();
    const int d = add(kDropper, 0, 283, c.tip_y - 40, 10, 80, kUpright, 2);  // tip 8 px inside the left edge
    water(d, c.held);
    press(d, 1);
    EXPECT_NEAR(water_ml(d), c.held + c.drawn, 1e-9);
    EXPECT_NEAR(water_ml(b), 50 - c.drawn, 1e-9);
  }
}

TEST_F(ControlButtonsTest, BuretteValveAndSingleDrop) {
  const int b = add(kBeaker, 100, 300, 500, 50, 60);                     // top 470
  const int u = add(kAcidBurette, 50, 313, 300, 30, 300, kUpright, 50);  // outlet (300, 450)
  water(u, 30);
  press(u, 1);
  EXPECT_EQ(rq(u)[VesselSlots::tap_closed], 0);
  press(u, 3);
  EXPECT_EQ(rq(u)[VesselSlots::tap_closed], 1);  // a drop closes the valve
  EXPECT_NEAR(water_ml(b), 0.25, 1e-9);
  EXPECT_NEAR(water_ml(u), 29.75, 1e-9);
  ASSERT_EQ(painter.drops, 1);
  const int colour = rq_solution_color(*lab, u, 1, flavour);
  EXPECT_EQ(painter.fill, colour);
  EXPECT_EQ(painter.pen,
            ((colour & 0xFF) / 2) | (((colour >> 8) & 0xFF) / 2 << 8) | (((colour >> 16) & 0xFF) / 2 << 16));
  // The drop starts at the outlet and ends past the empty beaker's bottom line.
  EXPECT_EQ(painter.frames.front().top, 447);
  EXPECT_GE(painter.frames.back().top + 3, 530);
  EXPECT_LT(painter.frames[painter.frames.size() - 2].top + 3, 530);
  press(u, 2);
  EXPECT_EQ(rq(u)[VesselSlots::tap_closed], 1);
}

TEST_F(ControlButtonsTest, DropGoesToTheHighestTopUnderTheOutlet) {
  const int b = add(kBeaker, 100, 300, 500, 50, 60);                          // top 470
  const int t = add(kTestTube, 0, 300, 490, 16, 100);                         // top 440, inside the beaker
  const int f = add(kSeparatingFunnel, 0, 300, 330, 40, 200, kUpright, 100);  // outlet (300, 430)
  water(f, 10);
  press(f, 3);
  EXPECT_NEAR(water_ml(t), 1.0, 1e-9);
  EXPECT_NEAR(water_ml(b), 0, 1e-12);
}

TEST_F(ControlButtonsTest, DropOntoAPhCardMarksItsSpot) {
  const int card = add(kPhPaper, 1, 300, 400, 60, 40, kUpright, 0);  // top 380, left 270
  const int d = add(kDropper, 0, 290, 310, 10, 80, kUpright, 2);     // tip (290, 350)
  water(d, 1);
  press(d, 2);
  EXPECT_NEAR(water_ml(card), 0.2, 1e-9);
  EXPECT_EQ(rq(card)[PhCardSlots::drop_spot.left], 15);
  EXPECT_EQ(rq(card)[PhCardSlots::drop_spot.top], 18);
  EXPECT_EQ(rq(card)[PhCardSlots::drop_spot.right], 25);
  EXPECT_EQ(rq(card)[PhCardSlots::drop_spot.bottom], 22);
  EXPECT_EQ(rq(card)[PhCardSlots::wet], 10.0);
}

TEST_F(ControlButtonsTest, NothingBelowOrNothingHeldMeansNoDrop) {
  const int d = add(kDropper, 0, 290, 310, 10, 80, kUpright, 2);
  water(d, 1);
  press(d, 2);  // over nothing
  EXPECT_EQ(painter.drops, 0);
  EXPECT_NEAR(water_ml(d), 1, 1e-9);

  const int b = full_beaker();
  rq(b).x = 290;
  rq(b).y = 400;  // top 370, under the tip at 350
  const int empty = add(kDropper, 0, 290, 310, 10, 80, kUpright, 2);
  press(empty, 2);
  EXPECT_EQ(painter.drops, 0);
  EXPECT_NEAR(water_ml(b), 50, 1e-9);

  // A selection that does not match its object does nothing.
  lab->sel_type = kBeaker;
  lab->sel_index = d;
  lab->adjust_key = 2;
  deal_control_button(*lab, flavour, &painter);
  EXPECT_NEAR(water_ml(d), 1, 1e-9);
}

TEST_F(ControlButtonsTest, FallingDropFramesStopPastTheSurface) {
  const auto frames = falling_drop_frames(100, 200, 210);
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.front().left, 99);
  EXPECT_EQ(frames.front().right, 102);
  EXPECT_EQ(frames.front().top, 197);
  EXPECT_EQ(frames.front().bottom, 202);
  // d = 0.1 t^2 first exceeds 10 at t = 10.08 (frame 85).
  EXPECT_EQ(frames.size(), 85u);
  EXPECT_EQ(falling_drop_frames(0, 0, 2'000'000'000).size(), static_cast<std::size_t>(kMaxDropFrames));
  EXPECT_EQ(falling_drop_frames(0, 0, -5).size(), 1u);
}

// The inverted dropper works upwards: its tip is (x, top), and only
// inverted test tubes (size 0, x ± 7), round flasks (x ± 5) and gas jars
// (x ± 7) serve it. Each vessel is 40 x 80 at (300, 300), inverted, with
// 30 ml of water; its surface line is bottom - liquid_height = 320.
TEST_F(ControlButtonsTest, InvertedDropperDrawsFromAndDropsIntoInvertedVessels) {
  struct Case {
    const char* what;
    int key;  // 1 draw up, 2 drop
    int kind, size, state;
    int tip_x, tip_y;
    double into_vessel;  // what the vessel gains (negative: gives)
  };
  const Case cases[] = {
      {"draw from a jar, tip under the surface", 1, kGasJar, 0, kInverted, 306, 330, -1.5},
      {"draw: tip above the surface", 1, kGasJar, 0, kInverted, 306, 319, 0},
      {"draw: within 3 px of the bottom", 1, kGasJar, 0, kInverted, 306, 337, 0},
      {"draw: an upright jar does not serve", 1, kGasJar, 0, kUpright, 306, 330, 0},
      {"draw from a test tube at x + 6", 1, kTestTube, 0, kInverted, 294, 330, -1.5},
      {"draw: a 97 test tube does not serve", 1, kTestTube, 97, kInverted, 300, 330, 0},
      {"draw: a round flask needs x within 5", 1, kRoundFlask, 0, kInverted, 305, 330, 0},
      {"draw from a round flask at x + 4", 1, kRoundFlask, 0, kInverted, 304, 330, -1.5},
      {"drop into a jar: tip between top and bottom", 2, kGasJar, 0, kInverted, 306, 265, 0.2},
      {"drop: tip above the jar's top", 2, kGasJar, 0, kInverted, 306, 260, 0},
      {"drop: next to an upright jar", 2, kGasJar, 0, kUpright, 306, 265, 0},
      {"drop: a beaker never receives upwards", 2, kBeaker, 100, kInverted, 300, 265, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lab->allrq.clear();
    painter.drops = 0;
    const int v = add(c.kind, c.size, 300, 300, 40, 80, c.state);
    water(v, 30);
    rq(v).liquid_height = 20;
    const int d = add(kDropper, 0, c.tip_x, c.tip_y + 40, 10, 80, kInverted, 2);
    water(d, 0.5);
    press(d, c.key);
    EXPECT_NEAR(water_ml(v), 30 + c.into_vessel, 1e-9);
    EXPECT_NEAR(water_ml(d), 0.5 - c.into_vessel, 1e-9);
    EXPECT_EQ(painter.drops, 0);  // upwards there is no falling drop
  }
}

// Under an upright dropper's tip at (300, 405) the highest rank receives.
// A volumetric flask (100 ml, 40 x 120 at (298, 480), top 420) competes with
// 405 - (420 - 20) = 5 but leaves 405 - (420 - 10) = -5 to beat; a beaker
// (50 x 60 at (300, 482), top 452) ranks 405 - (452 - 50) = 3.
TEST_F(ControlButtonsTest, DropReceiversByRankIncludingTheVolumetricFlask) {
  struct Vessel {
    int kind, size, x, y, w, h;
  };
  const Vessel flask{kVolumetricFlask, 100, 298, 480, 40, 120};
  const Vessel low_beaker{kBeaker, 100, 300, 482, 50, 60};
  struct Case {
    const char* what;
    std::vector<Vessel> vessels;
    int receiver;  // index into vessels, -1 for none
  };
  const Case cases[] = {
      {"volumetric flask alone", {flask}, 0},
      {"a later beaker beats the flask's stored rank", {flask, low_beaker}, 1},
      {"the flask's compared rank beats an earlier beaker", {low_beaker, flask}, 1},
      {"flask with the tip right of its neck", {{kVolumetricFlask, 100, 295, 480, 40, 120}}, -1},
      {"test tube of size 0", {{kTestTube, 0, 300, 460, 16, 100}}, 0},
      {"tilted test tube of size 97", {{kTestTube, 97, 300, 460, 16, 100}}, -1},
      {"tilted test tube of size 45", {{kTestTube, 45, 300, 460, 16, 100}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lab->allrq.clear();
    std::vector<int> made;
    for (const Vessel& v : c.vessels) made.push_back(add(v.kind, v.size, v.x, v.y, v.w, v.h));
    const int d = add(kDropper, 0, 300, 365, 10, 80, kUpright, 2);
    water(d, 1);
    press(d, 2);
    for (std::size_t k = 0; k < made.size(); ++k)
      EXPECT_NEAR(water_ml(made[k]), static_cast<int>(k) == c.receiver ? 0.2 : 0, 1e-9) << k;
    EXPECT_NEAR(water_ml(d), c.receiver < 0 ? 1 : 0.8, 1e-9);
  }
}

}  // namespace
}  // namespace lab::test
