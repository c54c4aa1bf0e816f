#include "lab/physics/pouring.h"

#include <gtest/gtest.h>

#include <limits>

#include "lab/model/rongqi_slots.h"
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
  rq(rod)[GlassRodSlots::upper_end.x] = -19, rq(rod)[GlassRodSlots::upper_end.y] = -40,
  rq(rod)[GlassRodSlots::lower_end.x] = 19, rq(rod)[GlassRodSlots::lower_end.y] = 40;
  const int s = tilted_beaker_with_mouth_at(281, 270);  // the rod's middle
  pour_step(*lab, flavour);
  EXPECT_NEAR(water_ml(b), 22.5, 1e-9);
  EXPECT_NEAR(water_ml(rod), 0, 1e-12);
  EXPECT_NEAR(water_ml(s), 47.5, 1e-9);
  EXPECT_EQ(rq(rod)[GlassRodSlots::in_vessel], 1);
  EXPECT_EQ(rq(rod)[GlassRodSlots::draining], 1);
  EXPECT_EQ(rq(rod)[GlassRodSlots::surface_mark], 318);  // the surface before: 20 ml of 100 in a 60 px picture
  EXPECT_EQ(rq(rod)[GlassRodSlots::stream_contact.x], 281);
  EXPECT_EQ(rq(rod)[GlassRodSlots::stream_contact.y], 270);

  // The same rod with its tip outside any vessel takes nothing.
  rq(b).x = 600;
  pour_step(*lab, flavour);
  EXPECT_EQ(rq(rod)[GlassRodSlots::in_vessel], 0);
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
    rq(s)[VesselSlots::tap_closed] = c.closed;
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
    rq(f)[VesselSlots::filter_paper] = paper;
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

// Each source is placed with its mouth point at (283, 274), the last pixel
// inside the mouth window of an upright beaker at (300, 300) (x 282..323,
// y 220..275, open), then one pixel further left and one further down.
TEST_F(PouringTest, MouthPointsOfTheCondenserAndTheFlasks) {
  struct Case {
    const char* what;
    double zoom;
    int kind, size, state;
    int x, y;  // centre that puts the mouth at the last pixel inside
    int w, h;
  };
  const Case cases[] = {
      {"condenser (x + 90, y + 30), upright", 1, kCondenser, 0, kUpright, 193, 244, 200, 60},
      {"condenser, tilted: pours once", 1, kCondenser, 0, kTilted, 193, 244, 200, 60},
      {"condenser, inverted", 1, kCondenser, 0, kInverted, 193, 244, 200, 60},
      // At zoom 1.5 the window is x 273..334.5, y 180..262.5: mouth (274, 262).
      {"condenser at zoom 1.5 (x + 135, y + 45)", 1.5, kCondenser, 0, kUpright, 139, 217, 200, 60},
      {"volumetric flask 50 ml (x - 24, y + 29)", 1, kVolumetricFlask, 50, kTilted, 307, 245, 80, 60},
      {"volumetric flask 100 ml (x - 39, y + 43)", 1, kVolumetricFlask, 100, kTilted, 322, 231, 100, 80},
      {"volumetric flask 250 ml (x - 55, y + 63)", 1, kVolumetricFlask, 250, kTilted, 338, 211, 120, 100},
      {"conical flask 100 ml (L + 12, bottom - 14)", 1, kConicalFlask, 100, kTilted, 311, 258, 80, 60},
      {"conical flask 250 ml (L + 16, bottom - 20)", 1, kConicalFlask, 250, kTilted, 317, 254, 100, 80},
  };
  struct Shift {
    int dx, dy;
    bool pours;
  };
  for (const Case& c : cases) {
    for (const Shift& sh : {Shift{0, 0, true}, Shift{-1, 0, false}, Shift{0, 1, false}}) {
      SCOPED_TRACE(testing::Message() << c.what << " shifted " << sh.dx << "," << sh.dy);
      lab->allrq.clear();
      lab->zoom = c.zoom;
      const int t = beaker(300, 300);
      const int s = add(c.kind, c.size, c.x + sh.dx, c.y + sh.dy, c.w, c.h, c.state);
      water(s, 50);
      pour_step(*lab, flavour);
      const double poured = sh.pours ? 25 * 0.1 : 0;
      EXPECT_NEAR(water_ml(t), poured, 1e-9);
      EXPECT_NEAR(water_ml(s), 50 - poured, 1e-9);
    }
  }
}

// A volumetric flask takes drips only through its narrow neck (inside test:
// x - 3 .. x + 5, y from top - 10 to y - 35 for 100 ml) and no poured stream.
TEST_F(PouringTest, VolumetricFlaskTakesDripsThroughItsNeckOnly) {
  struct Case {
    const char* what;
    int outlet_x, outlet_y;
    double drained;
  };
  // Flask of 100 ml, 40 x 120 at (300, 400): top 340, neck window x 297..305, y 330..365.
  const Case cases[] = {
      {"in the neck", 304, 335, 2.0},  {"right of the neck", 305, 335, 0}, {"left of the neck", 297, 335, 0},
      {"above the neck", 300, 330, 0}, {"at y - 35", 300, 365, 0},       {"just above y - 35", 300, 364, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lab->allrq.clear();
    const int f = add(kVolumetricFlask, 100, 300, 400, 40, 120);
    const int u = add(kAcidBurette, 50, c.outlet_x + 13, c.outlet_y - 150, 30, 300, kUpright, 50);
    rq(u)[VesselSlots::tap_closed] = 0;
    water(u, 30);
    pour_step(*lab, flavour);
    EXPECT_NEAR(water_ml(f), c.drained, 1e-9);
  }
  // A tilted beaker's mouth over the neck pours nowhere.
  lab->allrq.clear();
  const int f = add(kVolumetricFlask, 100, 300, 400, 40, 120);
  const int s = tilted_beaker_with_mouth_at(301, 335);
  pour_step(*lab, flavour);
  EXPECT_NEAR(water_ml(f), 0, 1e-12);
  EXPECT_NEAR(water_ml(s), 50, 1e-9);
}

}  // namespace
}  // namespace lab::test
