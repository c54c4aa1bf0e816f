#include "lab/physics/gas_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lab/engine/liquid_colour.h"
#include "lab/model/rongqi_slots.h"
#include "physics_fixture.h"

namespace lab::test {
namespace {

class GasPathsTest : public PhysicsFixture {
 protected:
  // A round flask of 100 ml at (100, 300), 60 x 80 (y 260..340), dry.
  int flask() { return add(kRoundFlask, 100, 100, 300, 60, 80); }
  // A beaker of 100 ml at (300, 300), 50 x 60 (y 270..330) with 20 ml of
  // water whose surface lies at y 300, and air above it.
  int beaker() {
    const int b = add(kBeaker, 100, 300, 300, 50, 60);
    water(b, 20);
    gas(b, "惰性气体(气体)", 80);
    rq(b).liquid_height = 30;
    return b;
  }
  double gas_ml(int i) { return rq(i).gas_ml; }
};

TEST_F(GasPathsTest, EscapeLosesGasesByMolarMassAndState) {
  struct Case {
    const char* what;
    int kind, state, stopper, seat6;
    double water_ml;
    bool keeps_h2, keeps_co2;
  };
  // Mean molar mass of 10 ml H2 + 10 ml CO2 is 23: H2 is light, CO2 heavy.
  const Case cases[] = {
      {"upright: light gas rises out", kBeaker, kUpright, 0, 0, 0, false, true},
      {"inverted and dry: heavy gas falls out", kGasJar, kInverted, 0, 0, 0, true, false},
      {"inverted with liquid keeps both", kGasJar, kInverted, 0, 0, 5, true, true},
      {"tilted keeps both", kBeaker, kTilted, 0, 0, 0, true, true},
      {"stoppered keeps both", kBeaker, kUpright, 1, 0, 0, true, true},
      {"Kipp body with funnel only is open", kKippBody, kUpright, 1, 0, 0, false, true},
      {"Kipp body with funnel and valve is closed", kKippBody, kUpright, 1, 1, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lab->allrq.clear();
    const int v = add(c.kind, 100, 200, 200, 40, 80, c.state);
    rq(v)[c.kind == kKippBody ? KippSlots::funnel_seated : VesselSlots::stopper] = c.stopper;
    rq(v)[KippSlots::valve_seated] = c.seat6;
    if (c.water_ml > 0) water(v, c.water_ml);
    gas(v, "H2(气体)", 10);
    gas(v, "CO2(气体)", 10);
    escape_gas(*lab);
    EXPECT_EQ(mol(v, "H2(气体)") > 0, c.keeps_h2);
    EXPECT_EQ(mol(v, "CO2(气体)") > 0, c.keeps_co2);
  }
}

TEST_F(GasPathsTest, OpenBeakerLosesHydrogenInOneTickAndNeverOverfills) {
  const int a = add(kBeaker, 100, 100, 300, 50, 60);
  water(a, 20);
  gas(a, "H2(气体)", 30);
  gas(a, "惰性气体(气体)", 50);
  const int b = add(kBeaker, 100, 300, 300, 50, 60);
  water(b, 40);
  gas(b, "CO2(气体)", 150);  // more than its 60 ml of free volume
  const int c = add(kBeaker, 100, 500, 300, 50, 60);
  rq(c)[VesselSlots::stopper] = 1;  // stoppered: may hold more
  gas(c, "O2(气体)", 150);
  escape_gas(*lab);
  EXPECT_EQ(mol(a, "H2(气体)"), 0.0);
  EXPECT_NEAR(gas_ml(a), 50, 1e-9);
  EXPECT_NEAR(gas_ml(b), 60, 1e-9);
  EXPECT_NEAR(gas_ml(c), 150, 1e-9);
  for (const int v : {a, b}) EXPECT_LE(gas_ml(v), rq(v).capacity - rq(v).liquid_ml + 1e-9);
}

TEST_F(GasPathsTest, InvertedJarOverWaterLosesItsLiquidToTheExcessGas) {
  const int trough = add(kWaterTrough, 0, 200, 300, 200, 100, kUpright, 2000);
  water(trough, 1000);
  rq(trough).liquid_height = 60;                                 // surface at y 290
  const int jar = add(kGasJar, 0, 200, 280, 40, 60, kInverted);  // lower end 310
  water(jar, 50);
  gas(jar, "H2(气体)", 80);  // 30 ml beyond its 50 ml of free volume
  escape_gas(*lab);
  EXPECT_NEAR(water_ml(jar), 20, 1e-9);
  EXPECT_GT(mol(jar, "H2(气体)"), 0);
  EXPECT_NEAR(water_ml(trough), 1000, 1e-9);
}

TEST_F(GasPathsTest, PressureIsGasOverFreeVolume) {
  struct Case {
    double capacity, water_ml, gas_ml, pressure;
  };
  const Case cases[] = {{100, 20, 40, 0.5}, {100, 0, 150, 1.5}, {100, 100, 10, 100000}, {100, 100, 0, 1.0}};
  for (const Case& c : cases) {
    const int v = add(kRoundFlask, 100, 100, 100, 60, 80, kUpright, c.capacity);
    if (c.water_ml > 0) water(v, c.water_ml);
    if (c.gas_ml > 0) gas(v, "O2(气体)", c.gas_ml);
    set_rq_pressure(*lab, v);
    EXPECT_NEAR(rq(v)[VesselSlots::pressure], c.pressure, 1e-9) << c.capacity << " " << c.water_ml << " " << c.gas_ml;
  }
}

TEST_F(GasPathsTest, PathToOpenAirMovesGasOutsideTheDeadBand) {
  struct Case {
    double gas_ml;  // in a dry flask of 100 ml
    double after;   // its gas afterwards
    int flow_kind;
  };
  const Case cases[] = {
      {150, 130, 3},   // pressure 1.5: min(20, 150 - 102) = 20 ml out
      {110, 102, 3},   // 1.1: 8 ml out
      {101, 101, -1},  // 1.01: nothing
      {90, 98, -1},    // 0.9: (98 - 90) ml of air in
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gas_ml);
    lab->allrq.clear();
    lab->alldg.clear();
    const int f = flask();
    gas(f, "O2(气体)", c.gas_ml);
    const int t = add_tube(100, 270, 100, 150);
    bind(t, 1, f);
    set_gas_path(*lab);
    ASSERT_EQ(lab->allbigdg.size(), 1u);
    EXPECT_EQ(lab->allbigdg[0].kind, 11);
    EXPECT_EQ(lab->allbigdg[0].rq2_name, "空");
    flow_gas(*lab, flavour);
    EXPECT_NEAR(gas_ml(f), c.after, 1e-9);
    EXPECT_EQ(dg(t).flow_kind, c.flow_kind);
    if (c.flow_kind == 3) {
      EXPECT_NEAR(dg(t).gas_passed, 30 * (c.gas_ml - c.after), 1e-9);
      EXPECT_EQ(dg(t).flow_end, 2);
    }
  }
  EXPECT_NEAR(mol(0, "惰性气体(气体)"), 8 / 22400.0, 1e-15);
}

TEST_F(GasPathsTest, PathKindsFollowWhereTheEndsLie) {
  struct Case {
    const char* what;
    bool flask_on_end1;  // single segment: which end sits in the flask
    bool chain;          // two joined segments instead of one
    int kind;
    bool starts_at_beaker;
  };
  const Case cases[] = {
      {"end 1 in flask gas, end 2 under water: 21 from the beaker", true, false, 21, true},
      {"end 1 under water, end 2 in flask gas: 11 from the flask", false, false, 11, false},
      {"chain from flask gas into water: 12", true, true, 12, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lab->allrq.clear();
    lab->alldg.clear();
    const int f = flask();
    const int b = beaker();
    if (c.chain) {
      const int t0 = add_tube(100, 270, 200, 200);
      const int t1 = add_tube(200, 200, 300, 320);
      bind(t0, 1, f);
      join_both(t0, 2, t1, 1);
      bind(t1, 2, b);
    } else {
      const int t = c.flask_on_end1 ? add_tube(100, 270, 300, 320) : add_tube(300, 320, 100, 270);
      bind(t, c.flask_on_end1 ? 1 : 2, f);
      bind(t, c.flask_on_end1 ? 2 : 1, b);
    }
    set_gas_path(*lab);
    ASSERT_EQ(lab->allbigdg.size(), 1u);
    const BIG_DG& p = lab->allbigdg[0];
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(p.rq1_name, rq(c.starts_at_beaker ? b : f).name);
    EXPECT_EQ(p.rq2_name, rq(c.starts_at_beaker ? f : b).name);
  }
}

// Tube ends are canvas positions and the liquid column is picture pixels:
// the bench drawn at a larger zoom has the same paths. The beaker's surface
// lies 20 picture pixels below its centre (y 320 at zoom 1).
TEST_F(GasPathsTest, PathKindsAreTheSameAtEveryZoom) {
  struct Case {
    double zoom;
    int beaker_end_y;  // at zoom 1
    int kind;
  };
  const Case cases[] = {
      {1, 315, 11}, {1, 325, 21}, {1.3, 315, 11}, {1.3, 325, 21}, {2, 315, 11}, {2, 325, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << ", end at " << c.beaker_end_y);
    lab->allrq.clear();
    lab->alldg.clear();
    lab->zoom = c.zoom;
    const auto at = [&](int v) { return static_cast<int>(std::lround(v * c.zoom)); };
    const int f = add(kRoundFlask, 100, at(100), at(300), 60, 80);
    const int b = add(kBeaker, 100, at(300), at(300), 50, 60);
    water(b, 20);
    rq(b).liquid_height = 10;
    const int t = add_tube(at(100), at(270), at(300), at(c.beaker_end_y));
    bind(t, 1, f);
    bind(t, 2, b);
    set_gas_path(*lab);
    ASSERT_EQ(lab->allbigdg.size(), 1u);
    EXPECT_EQ(lab->allbigdg[0].kind, c.kind);
  }
}

TEST_F(GasPathsTest, SealedLoopsAndLooseSegmentsMoveNothing) {
  const int f = flask();
  gas(f, "O2(气体)", 150);
  const int t0 = add_tube(100, 270, 200, 200);
  const int t1 = add_tube(200, 200, 250, 150);
  bind(t0, 1, f);
  dg(t0).end2_kind = kTubeKind;  // into t1's end 1 ...
  dg(t0).end2_name = dg(t1).name;
  dg(t1).end1_kind = kTubeEnd2Kind;
  dg(t1).end1_name = dg(t0).name;
  dg(t1).end2_kind = kTubeKind;  // ... and from t1's end 2 back into t0
  dg(t1).end2_name = dg(t0).name;
  const int loose = add_tube(400, 100, 450, 100);
  set_gas_path(*lab);
  ASSERT_EQ(lab->allbigdg.size(), 2u);
  EXPECT_EQ(lab->allbigdg[0].kind, 0);
  EXPECT_EQ(lab->allbigdg[0].rq2_name, "导管封闭");
  EXPECT_EQ(lab->allbigdg[1].kind, 0);
  flow_gas(*lab, flavour);
  EXPECT_NEAR(gas_ml(f), 150, 1e-9);
  EXPECT_EQ(dg(loose).flow_kind, -1);
}

TEST_F(GasPathsTest, GasBubblesIntoWaterAndWaterIsSuckedBack) {
  const int f = flask();
  const int b = beaker();
  // A chain of two, so that the far end's submersion counts.
  const int t = add_tube(100, 270, 200, 200);
  const int t2 = add_tube(200, 200, 300, 320);
  bind(t, 1, f);
  join_both(t, 2, t2, 1);
  bind(t2, 2, b);

  gas(f, "O2(气体)", 150);  // pressure 1.5 against the beaker's 1.0
  set_gas_path(*lab);
  ASSERT_EQ(lab->allbigdg[0].kind, 12);
  flow_gas(*lab, flavour);
  EXPECT_NEAR(gas_ml(f), 130, 1e-9);
  EXPECT_GT(mol(b, "O2(气体)"), 0);
  EXPECT_EQ(dg(t2).flow_kind, 0);
  EXPECT_EQ(dg(t2).flow_end, 2);

  put(f, "O2(气体)", -mol(f, "O2(气体)"));
  gas(f, "O2(气体)", 50);  // pressure 0.5: the beaker's water comes back, 0.1 ml a step
  set_gas_path(*lab);
  flow_gas(*lab, flavour);
  EXPECT_NEAR(water_ml(f), 0.1, 1e-9);
  EXPECT_NEAR(water_ml(b), 19.9, 1e-9);
  EXPECT_EQ(dg(t).flow_kind, 1);
  EXPECT_EQ(dg(t).flow_end, 1);
  EXPECT_NEAR(dg(t).gas_passed, 15, 1e-9);
  EXPECT_EQ(dg(t)[TubeSlots::flow_look], rq_solution_color(*lab, b, 1, flavour));
}

TEST_F(GasPathsTest, GasIntoOxygenThroughAFlameIgnitesTheReceiver) {
  const int a = flask();
  gas(a, "H2(气体)", 150);
  const int b = add(kRoundFlask, 100, 300, 300, 60, 80);
  gas(b, "O2(气体)", 50);
  const int t = add_tube(100, 270, 300, 270);
  bind(t, 1, a);
  bind(t, 2, b);
  // The path starts at b (end 2); a's higher pressure drives the gas into
  // b, which holds oxygen: it ignites when its end of the segment burns.
  for (const int flame_end : {1, 2}) {
    dg(t)[TubeSlots::flame_end] = flame_end;
    set_gas_path(*lab);
    ASSERT_EQ(lab->allbigdg[0].kind, 11);
    ASSERT_EQ(lab->allbigdg[0].rq1_name, rq(b).name);
    flow_gas(*lab, flavour);
    EXPECT_EQ(rq(b)[ReactionSlots::ignited], flame_end == 2 ? 1 : 0);
    EXPECT_EQ(dg(t).flow_kind, 3);
    EXPECT_EQ(dg(t).flow_end, 2);
  }
}

TEST_F(GasPathsTest, MovesNeverDivideByNothingNorTakeMoreThanHeld) {
  const int a = flask();
  const int b = flask();
  lab->allbigdg.resize(1);
  // Neither has free volume and a holds no more gas than room: nothing to divide by.
  water(a, 100);
  water(b, 100);
  path_move_gas(*lab, rq(a).name, rq(b).name, 0);
  EXPECT_EQ(lab->allbigdg[0].flow, 0.0);
  EXPECT_EQ(rq(b).yp_count, 1);

  // A giver whose gas is not a number moves nothing and spreads no NaN.
  const int c = flask();
  put(c, "O2(气体)", std::numeric_limits<double>::quiet_NaN());
  const int d = flask();
  path_move_gas(*lab, rq(c).name, rq(d).name, 0);
  path_move_gas(*lab, rq(c).name, "空", 0);
  EXPECT_EQ(rq(d).yp_count, 0);
  EXPECT_EQ(lab->allbigdg[0].flow, 0.0);

  // Too little gas for the open air: nothing leaves (no fixed 20 ml).
  const int e = flask();
  gas(e, "O2(气体)", 50);
  path_move_gas(*lab, rq(e).name, "空", 0);
  EXPECT_NEAR(gas_ml(e), 50, 1e-9);

  // A liquid push never takes more than the giver holds.
  const int g = flask();
  water(g, 0.05);
  gas(g, "O2(气体)", 99.95 * 3);
  path_move_liquid(*lab, rq(g).name, "空", 0);
  EXPECT_NEAR(water_ml(g), 0, 1e-12);
  EXPECT_NEAR(lab->allbigdg[0].flow, 0.05, 1e-12);
}

TEST_F(GasPathsTest, MoreThanAHundredPathsAreRefused) {
  const int f = flask();
  for (int k = 0; k < 101; ++k) {
    DAOGUAN t;
    t.name = "导管" + std::to_string(k);
    t.x1 = 100, t.y1 = 270, t.x2 = 100, t.y2 = 150;
    t.end1_kind = kRoundFlask;
    t.end1_name = rq(f).name;
    lab->alldg.push_back(t);  // past the editor's limit, as a hand-made document could
  }
  set_gas_path(*lab);
  EXPECT_EQ(lab->allbigdg.size(), 100u);
  ASSERT_FALSE(services.messages.shown.empty());
  EXPECT_EQ(services.messages.last().text, "您使用了太多的导管.");
}

// Paths whose start lies under liquid (21) or both ends do (22). The
// beakers hold 20 ml of water below y 300 and 80 ml of free volume.
class LiquidPathsTest : public GasPathsTest {
 protected:
  int wet_beaker(int x, double gas_ml_above) {
    const int b = add(kBeaker, 100, x, 300, 50, 60);
    water(b, 20);
    gas(b, "惰性气体(气体)", gas_ml_above);
    rq(b).liquid_height = 30;
    return b;
  }
};

TEST_F(LiquidPathsTest, PathTwentyOnePushesLiquidOutOrDrawsGasIn) {
  struct Case {
    const char* what;
    bool to_flask;      // else the segment's far end is free: the open air
    double beaker_gas;  // over 80 ml free: pressure
    double flask_gas;   // in a dry 100 ml flask
    double beaker_water, flask_water;
    double beaker_gas_after, flask_gas_after;
    int flow_kind;  // on the single segment
    int flow_end;
    double gas_passed;
  };
  const Case cases[] = {
      {"air, 1.5: 0.1 ml of liquid pushed out, no mark", false, 120, 0, 19.9, 0, 120, 0, -1, -1, 0},
      {"air, 1.05: inside the dead band", false, 84, 0, 20, 0, 84, 0, -1, -1, 0},
      {"air, 0.9: 6.4 ml of air bubbles in", false, 72, 0, 20, 0, 78.4, 0, 0, 1, 6.4 * 30},
      {"flask, 1.5 against 0.5: liquid pushed over", true, 120, 50, 19.9, 0.1, 120, 50, 1, 1, 0.1 * 150},
      {"flask, 1.0 against 1.5: 20 ml of gas bubbles in", true, 80, 150, 20, 0, 100, 130, 0, 2, 20 * 30},
      {"flask, 1.0 against 1.01", true, 80, 101, 20, 0, 80, 101, -1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lab->allrq.clear();
    lab->alldg.clear();
    const int b = wet_beaker(300, c.beaker_gas);
    int t = -1;
    int f = -1;
    if (c.to_flask) {
      // End 1 in the flask's gas, end 2 under the water: the path starts at end 2.
      f = flask();
      if (c.flask_gas > 0) gas(f, "O2(气体)", c.flask_gas);
      t = add_tube(100, 270, 300, 320);
      bind(t, 1, f);
      bind(t, 2, b);
    } else {
      t = add_tube(300, 320, 300, 150);
      bind(t, 1, b);
    }
    set_gas_path(*lab);
    ASSERT_EQ(lab->allbigdg.size(), 1u);
    ASSERT_EQ(lab->allbigdg[0].kind, 21);
    ASSERT_EQ(lab->allbigdg[0].rq1_name, rq(b).name);
    flow_gas(*lab, flavour);
    EXPECT_NEAR(water_ml(b), c.beaker_water, 1e-9);
    EXPECT_NEAR(gas_ml(b), c.beaker_gas_after, 1e-9);
    if (f >= 0) {
      EXPECT_NEAR(water_ml(f), c.flask_water, 1e-9);
      EXPECT_NEAR(gas_ml(f), c.flask_gas_after, 1e-9);
    }
    EXPECT_EQ(dg(t).flow_kind, c.flow_kind);
    if (c.flow_kind >= 0) {
      EXPECT_EQ(dg(t).flow_end, c.flow_end);
      EXPECT_NEAR(dg(t).gas_passed, c.gas_passed, 1e-9);
    }
    if (c.flow_kind == 1) EXPECT_EQ(dg(t)[TubeSlots::flow_look], rq_solution_color(*lab, b, 1, flavour));
  }
}

TEST_F(LiquidPathsTest, PathTwentyTwoMovesLiquidBothWaysAndMarksNothing) {
  struct Case {
    double gas_a, gas_b;  // over 80 ml free each
    double water_a, water_b;
  };
  const Case cases[] = {
      {120, 80, 19.9, 20.1},  // 1.5 against 1.0: a pushes over
      {80, 120, 20.1, 19.9},  // and back
      {87, 80, 20, 20},       // 1.0875 against 1.0: not beyond 0.1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gas_a << " / " << c.gas_b);
    lab->allrq.clear();
    lab->alldg.clear();
    const int a = wet_beaker(100, c.gas_a);
    const int b = wet_beaker(300, c.gas_b);
    // Two joined segments, so that the far end's submersion counts.
    const int t0 = add_tube(100, 320, 200, 200);
    const int t1 = add_tube(200, 200, 300, 320);
    bind(t0, 1, a);
    join_both(t0, 2, t1, 1);
    bind(t1, 2, b);
    set_gas_path(*lab);
    ASSERT_EQ(lab->allbigdg.size(), 1u);
    ASSERT_EQ(lab->allbigdg[0].kind, 22);
    flow_gas(*lab, flavour);
    EXPECT_NEAR(water_ml(a), c.water_a, 1e-9);
    EXPECT_NEAR(water_ml(b), c.water_b, 1e-9);
    EXPECT_EQ(dg(t0).flow_kind, -1);
    EXPECT_EQ(dg(t1).flow_kind, -1);
    EXPECT_EQ(dg(t0).gas_passed, 0);
  }
}

TEST_F(LiquidPathsTest, PushedLiquidMixesTheTemperatureByTheNewVolume) {
  const int a = wet_beaker(100, 120);
  const int b = wet_beaker(300, 80);
  rq(a).temperature = 80;
  rq(b).temperature = 20;
  lab->allbigdg.resize(1);
  path_move_liquid(*lab, rq(a).name, rq(b).name, 0);
  EXPECT_NEAR(lab->allbigdg[0].flow, 0.1, 1e-12);
  // (80 * 0.1 + 20 * 20.1) / (20.1 + 0.1)
  EXPECT_NEAR(rq(b).temperature, (8 + 20 * 20.1) / 20.2, 1e-9);
  EXPECT_EQ(rq(a).temperature, 80);
}

// A receiver that reaches 100 substances halts the run; none gets a 101st.
TEST_F(LiquidPathsTest, AHundredthSubstanceHaltsTheRun) {
  enum class Move { gas, air, liquid };
  struct Case {
    const char* what;
    Move move;
    int held;  // substances the receiver holds before
    int count_after;
    bool halts;
    double kept_h2_ml;  // left with the giver
  };
  const Case cases[] = {
      {"gas: 98 + O2 + H2 make 100", Move::gas, 98, 100, true, 10.5},
      {"gas: 99 + O2, then no room for H2", Move::gas, 99, 100, true, 20},
      {"gas: already full", Move::gas, 100, 100, true, 20},
      {"gas: 97 + O2 + H2 make 99", Move::gas, 97, 99, false, 10.5},
      {"air: the inert gas is the 100th", Move::air, 99, 100, true, 0},
      {"liquid: the water is the 100th", Move::liquid, 99, 100, true, 0},
  };
  const YpRef salt = lab->allyp.find_ref("NaCl(固体)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lab->allrq.clear();
    lab->run_state = kRunning;
    services.messages.shown.clear();
    lab->allbigdg.assign(1, BIG_DG{});
    const int giver = c.move == Move::liquid ? wet_beaker(100, 120) : flask();
    gas(giver, "O2(气体)", 20);
    gas(giver, "H2(气体)", 20);
    const int receiver = flask();
    for (int k = 0; k < c.held; ++k) ASSERT_GE(rq(receiver).add_yp(salt), 0);
    count_rq_totals(*lab, receiver);
    switch (c.move) {
      case Move::gas:  // 40 ml into an empty flask: (4000 - 200) / 200 = 19 ml move
        path_move_gas(*lab, rq(giver).name, rq(receiver).name, 0);
        break;
      case Move::air:
        path_move_gas(*lab, "空", rq(receiver).name, 0);
        break;
      case Move::liquid:
        path_move_liquid(*lab, rq(giver).name, rq(receiver).name, 0);
        break;
    }
    EXPECT_EQ(rq(receiver).yp_count, c.count_after);
    EXPECT_LE(rq(receiver).yp_count, kMaxSubstances);
    EXPECT_EQ(lab->run_state, c.halts ? kStopped : kRunning);
    if (c.halts) {
      ASSERT_EQ(services.messages.shown.size(), 1u);
      EXPECT_EQ(services.messages.shown[0].text, "容器中的药品已有100钟！");
    }
    if (c.move == Move::gas) {
      EXPECT_NEAR(mol(giver, "H2(气体)") * 22400, c.kept_h2_ml, 1e-9);
      // Nothing is lost: what left the giver is in the receiver.
      EXPECT_NEAR(mol(giver, "O2(气体)") + mol(receiver, "O2(气体)"), 20 / 22400.0, 1e-15);
    }
  }
}

}  // namespace
}  // namespace lab::test
