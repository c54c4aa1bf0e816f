#include "lab/physics/pouring.h"

#include <gtest/gtest.h>

#include <limits>

#include "physics_fixture.h"

namespace lab::test {
namespace {

class PouringTest : public PhysicsFixture {
 protected:
  PouringTest() { lab->step_dt = 0.1; }

  // A tilted beaker (picture 60 x 50) holding 50 ml of water whose mouth,
  // at (x - 29, y + 24), lies at (mx, my).
  int tilted_beaker_with_mouth_at(int mx, int my) {
    const int s = add(kBeaker, 100, mx + 29, my - 24, 60, 50, kTilted);
    water(s, 50);
    return s;
  }
  // An upright beaker of 100 ml, 50 x 60, centred at (x, y).
  int beaker(int x, int y, int state = kUpright) { return add(kBeaker, 100, x, y, 50, 60, state); }
  double solid_ml(int i) { return mol(i, "NaCl(固体)") * 58.5 / 2.0; }
};

TEST_F(PouringTest, TiltedVesselPoursIntoTheOpeningBelowItsMouth) {
  struct Case {
    const char* what;
    int above_top;  // how far the mouth lies above the target's top
    int state;      // of the target
    double poured;
  };
  const Case cases[] = {
      {"10 px above an upright beaker", 10, kUpright, 2.5},
      {"51 px above: out of reach", 51, kUpright, 0},
      {"an inverted beaker never receives", 10, kInverted, 0},
      {"a tilted beaker never receives", 10, kTilted, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lab->allrq.clear();
    const int t = beaker(300, 300, c.state);  // top 270
    const int s = tilted_beaker_with_mouth_at(300, 270 - c.above_top);
    pour_step(*lab, flavour);
    EXPECT_NEAR(water_ml(t), c.poured, 1e-9);
    EXPECT_NEAR(water_ml(s), 50 - c.poured, 1e-9);
  }
}

TEST_F(PouringTest, TheDeepestOpeningReceivesAndTiesKeepTheEarlier) {
  // A test tube (16 x 100, top 230) standing in a beaker (top 270): its
  // reference line lies further above the mouth.
  const int b = beaker(300, 300);
  const int tube = add(kTestTube, 0, 300, 280, 16, 100);
  tilted_beaker_with_mouth_at(300, 225);
  pour_step(*lab, flavour);
  EXPECT_NEAR(water_ml(tube), 2.5, 1e-9);
  EXPECT_NEAR(water_ml(b), 0, 1e-9);

  lab->allrq.clear();
  const int first = beaker(300, 300);
  const int second = beaker(300, 300);
  tilted_beaker_with_mouth_at(300, 260);
  pour_step(*lab, flavour);
  EXPECT_NEAR(water_ml(first), 2.5, 1e-9);
  EXPECT_NEAR(water_ml(second), 0, 1e-9);
}

TEST_F(PouringTest, ASourceOutOfLiquidPoursItsSolid) {
  const int t = beaker(300, 300);
  const int s = add(kBeaker, 100, 329, 236, 60, 50, kTilted);
  put(s, "NaCl(固体)", 10 / 58.5);  // 5 ml of solid
  pour_step(*lab, flavour);
  EXPECT_NEAR(solid_ml(t), 2.5, 1e-9);
  EXPECT_NEAR(solid_ml(s), 2.5, 1e-9);
}

TEST_F(PouringTest, SlantedRodLeadsTheStreamIntoTheVesselItsTipStandsIn) {
  const int b = beaker(300, 300);  // x 275..325, y 270..330
  water(b, 20);
  // Rod of 40 x 80 at (281, 270): upper end (262, 230), tip (300, 310).
  const int rod = add(kGlassRod, 2, 281, 270, 40, 80);
  rq(rod).opt[1] = -19, rq(rod).opt[2] = -40, rq(rod).opt[3] = 19, rq(rod).opt[4] = 40;
  const int s = tilted_beaker_with_mouth_at(281, 270);  // the rod's middle
  pour_step(*lab, flavour);
  EXPECT_NEAR(water_ml(b), 22.5, 1e-9);
  EXPECT_NEAR(water_ml(rod), 0, 1e-12);
  EXPECT_NEAR(water_ml(s), 47.5, 1e-9);
  EXPECT_EQ(rq(rod).opt[0], 1);
  EXPECT_EQ(rq(rod).opt[6], 1);
  EXPECT_EQ(rq(rod).opt[8], 318);  // the surface before: 20 ml of 100 in a 60 px picture
  EXPECT_EQ(rq(rod).opt[14], 281);
  EXPECT_EQ(rq(rod).opt[15], 270);

  // The same rod with its tip outside any vessel takes nothing.
  rq(b).x = 600;
  pour_step(*lab, flavour);
  EXPECT_EQ(rq(rod).opt[0], 0);
  EXPECT_NEAR(water_ml(rod), 0, 1e-12);
  EXPECT_NEAR(water_ml(s), 47.5, 1e-9);
}

TEST_F(PouringTest, OutletsDrainOnlyWhenOpen) {
  struct Case {
    const char* what;
    int kind;
    int closed;
    double drained;
  };
  const Case cases[] = {
      {"closed burette", kAcidBurette, 1, 0},
      {"open burette", kAcidBurette, 0, 2.0},
      {"open separating funnel", kSeparatingFunnel, 0, 2.0},
      {"new dropper never drips", kDropper, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lab->allrq.clear();
    const int t = beaker(300, 500);  // top 470
    // Outlet at (x - 13, 450) for burettes, (x, 450) for the others.
    const int x = c.kind == kAcidBurette ? 313 : 300;
    const int s = add(c.kind, 50, x, 300, 30, 300, kUpright, 50);
    rq(s).opt[12] = c.closed;
    water(s, 30);
    pour_step(*lab, flavour);
    EXPECT_NEAR(water_ml(t), c.drained, 1e-9);
  }
}

TEST_F(PouringTest, FunnelPassesSolidOnlyWithoutPaper) {
  for (const int paper : {0, 1}) {
    SCOPED_TRACE(paper);
    lab->allrq.clear();
    const int t = beaker(300, 480);                   // top 450
    const int f = add(kFunnel, 0, 300, 400, 40, 60);  // outlet (300, 430)
    rq(f).opt[13] = paper;
    put(f, "NaCl(固体)", 10 / 58.5);
    pour_step(*lab, flavour);
    EXPECT_NEAR(solid_ml(t), paper ? 0 : 2.5, 1e-9);
  }
}

TEST_F(PouringTest, AStepOfNoLengthMovesNothing) {
  const int t = beaker(300, 300);
  const int s = tilted_beaker_with_mouth_at(300, 260);
  for (const double dt : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    lab->step_dt = dt;
    pour_step(*lab, flavour);
  }
  EXPECT_NEAR(water_ml(t), 0, 1e-12);
  EXPECT_NEAR(water_ml(s), 50, 1e-9);
}

}  // namespace
}  // namespace lab::test
