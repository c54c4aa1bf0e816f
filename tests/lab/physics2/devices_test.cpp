/*
 * Checks the device steps one at a time: pH from hydrogen ions per litre of water, the pH chart's
 * colour table, the Kipp generator moving acid and gas, the pH card turning a drop into coloured
 * grains, and cloth fading in bleaching vessels. Each test builds vessels through the fixture,
 * runs one step function and reads slots back. kipp() stores the body and funnel indices that
 * later checks read, so each case clears allrq first and then rebuilds.
 */
#include "lab/physics/devices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "lab/engine/deposit_particles.h"
#include "lab/model/rongqi_slots.h"
#include "lab/physics/ph_chart.h"
#include "physics_fixture.h"

namespace lab::test {
namespace {

class DevicesTest : public PhysicsFixture {
 protected:
  // Water with H+ at the given pH.
  void acid(int i, double ml, double ph) {
    water(i, ml);
    // Moles of H+ are 10^-pH per litre times the volume; 50 ml at pH 1 gets 0.005 mol, which is
    // 0.1 mol/l again.
    put(i, "H+(离子)", std::pow(10.0, -ph) * ml / 1000);
  }
  // A Kipp body of 200 ml holding 100 ml of acid, with a funnel seated on it.
  void kipp(double body_gas_ml, double funnel_ml) {
    // 200 ml capacity less 100 ml of acid leaves 100 ml free, so 50 ml of gas gives pressure 0.5
    // and 200 ml gives 2.0.
    body = add(kKippBody, 0, 300, 300, 100, 150, kUpright, 200);
    water(body, 100);
    gas(body, "惰性气体(气体)", body_gas_ml);
    rq(body).liquid_height = 60;
    funnel = add(kKippFunnel, 0, 300, 200, 40, 200, kUpright, 100);
    seat(funnel, kKippBody, body);
    water(funnel, funnel_ml);
    rq(funnel).liquid_height = funnel_ml > 0 ? 50 : 0;
  }
  // Stays -1 until kipp() runs; each call overwrites both with the freshly added vessels.
  int body = -1, funnel = -1;
};

TEST_F(DevicesTest, PhFromHydrogenIonsPerLitreOfWater) {
  const int a = add(kBeaker, 100, 0, 0, 50, 60);
  acid(a, 50, 1);
  EXPECT_NEAR(rq_ph(*lab, a), 1.0, 1e-9);
  const int neutral = add(kBeaker, 100, 0, 0, 50, 60);
  water(neutral, 50);
  EXPECT_EQ(rq_ph(*lab, neutral), 7.0);
  const int dry = add(kBeaker, 100, 0, 0, 50, 60);
  put(dry, "H+(离子)", 0.1);  // H+ but no water: nothing to divide by
  EXPECT_EQ(rq_ph(*lab, dry), 7.0);
  const int trace = add(kBeaker, 100, 0, 0, 50, 60);
  water(trace, 50);
  put(trace, "H+(离子)", 1e-110);
  EXPECT_EQ(rq_ph(*lab, trace), 7.0);
  // An index with no vessel behind it falls back to neutral.
  EXPECT_EQ(rq_ph(*lab, 99), 7.0);
}

TEST_F(DevicesTest, PhChartClampsToItsEnds) {
  EXPECT_EQ(get_ph_color(0), 0x665FC8);
  EXPECT_EQ(get_ph_color(-3), 0x665FC8);
  EXPECT_EQ(get_ph_color(2), 0x465DEB);
  EXPECT_EQ(get_ph_color(7), 0x53B0B6);
  EXPECT_EQ(get_ph_color(14), 0x6A3248);
  EXPECT_EQ(get_ph_color(15), 0x6A3248);
}

TEST_F(DevicesTest, KippFunnelFeedsTheBodyButAlwaysKeepsFiveMillilitres) {
  struct Case {
    double funnel_ml;
    double moved;
  };
  // Body pressure 0.5: acid runs down, at most 0.5 ml a step, never below 5 ml.
  const Case cases[] = {{20, 0.5}, {5.3, 0.3}, {5, 0}, {4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.funnel_ml);
    lab->allrq.clear();
    kipp(50, c.funnel_ml);
    kipp_step(*lab);
    EXPECT_NEAR(water_ml(funnel), c.funnel_ml - c.moved, 1e-9);
    EXPECT_NEAR(water_ml(body), 100 + c.moved, 1e-9);
    // Each case leaves the funnel's pressure slot at exactly 1.2.
    EXPECT_EQ(rq(funnel)[VesselSlots::pressure], 1.2);
  }
  lab->allrq.clear();
  kipp(50, 20);
  // 15 ml above the floor at 0.5 ml a step takes 30 steps, so 200 steps must end on the 5 ml
  // floor.
  for (int step = 0; step < 200; ++step) kipp_step(*lab);
  EXPECT_NEAR(water_ml(funnel), 5, 1e-9);
}

TEST_F(DevicesTest, KippBodyUnderPressurePushesAcidUp) {
  kipp(200, 10);  // pressure 2.0
  kipp_step(*lab);
  EXPECT_NEAR(water_ml(funnel), 10.3, 1e-9);
  rq(body).liquid_height = 10;  // the column is down to 10 px: no more
  kipp_step(*lab);
  EXPECT_NEAR(water_ml(funnel), 10.3, 1e-9);
}

TEST_F(DevicesTest, KippValveLetsGasThroughUpToItsOpening) {
  kipp(50, 0);
  const int valve = add(kKippValve, 0, 360, 260, 30, 30, kUpright, 20);
  seat(valve, kKippBody, body);
  rq(valve)[KippSlots::opening] = 2;
  // 40 ml in 20 ml of capacity is pressure 2; opening 2 lets 2 ml of H2 into the body.
  gas(valve, "H2(气体)", 40);  // pressure 2 against the body's 0.5
  kipp_step(*lab);
  EXPECT_NEAR(rq(valve).gas_ml, 38, 1e-9);
  EXPECT_NEAR(mol(body, "H2(气体)") * 22400, 2, 1e-9);

  // The body's gas goes to the valve at up to five times the opening.
  lab->allrq.clear();
  kipp(180, 0);  // body pressure 1.8
  const int v2 = add(kKippValve, 0, 360, 260, 30, 30, kUpright, 20);
  seat(v2, kKippBody, body);
  rq(v2)[KippSlots::opening] = 1;
  // 10 ml in 20 ml is pressure 0.5; the body's 1.8 is higher, so 5 × 1 = 5 ml comes in, giving 15.
  gas(v2, "H2(气体)", 10);  // pressure 0.5
  kipp_step(*lab);
  EXPECT_NEAR(rq(v2).gas_ml, 15, 1e-9);
}

TEST_F(DevicesTest, PhCardShowsTheSpotAndIsEmptied) {
  const int card = add(kPhPaper, 1, 300, 400, 60, 40, kUpright, 0);
  auto deposit = std::make_shared<TDeposit>(ParticleArea{0, 0, 60, 40}, &services.random);
  lab->alldeposit[card] = deposit;
  rq(card)[PhCardSlots::drop_spot.left] = 15, rq(card)[PhCardSlots::drop_spot.top] = 18,
  rq(card)[PhCardSlots::drop_spot.right] = 25, rq(card)[PhCardSlots::drop_spot.bottom] = 22;

  // 0.005 ml leaves no grains and the water stays as the card's only substance.
  water(card, 0.005);
  ph_paper_step(*lab);
  EXPECT_EQ(deposit->count(), 0);
  EXPECT_EQ(rq(card).yp_count, 1);

  acid(card, 0.995, 2.7);
  rq(card).fcs_count = 1;
  ph_paper_step(*lab);
  // pH 2.7 yields 100 grains in the chart's pH 2 colour, with grain 0 inside the spot; the card
  // then holds nothing.
  ASSERT_EQ(deposit->count(), 100);
  for (int k = 0; k < deposit->count(); ++k) EXPECT_EQ(deposit->grain(k).colour, 0x465DEB);
  EXPECT_GE(deposit->grain(0).x, 15);
  EXPECT_LT(deposit->grain(0).x, 25);
  EXPECT_GE(deposit->grain(0).y, 18);
  EXPECT_LT(deposit->grain(0).y, 22);
  EXPECT_EQ(rq(card).yp_count, 0);
  EXPECT_EQ(rq(card).liquid_ml, 0);
  EXPECT_EQ(rq(card).fcs_count, 0);
}

TEST_F(DevicesTest, ClothFadesInBleachingVesselsUntilGreenPasses244) {
  const int v = add(kBeaker, 100, 300, 300, 50, 60);
  water(v, 20);
  put(v, "HClO(溶解)", 0.01);
  const int cloth = add(kClothStrip, 0, 300, 290, 10, 40);
  // One step adds 2, 2 and 1; once heat_kind is past 244 the next step leaves it at 246.
  rq(cloth).burn_effect = 240, rq(cloth).heat_kind = 244, rq(cloth).auto_fcs = 254;
  seat(cloth, kBeaker, v);
  cloth_step(*lab);
  EXPECT_EQ(rq(cloth).burn_effect, 242);
  EXPECT_EQ(rq(cloth).heat_kind, 246);
  EXPECT_EQ(rq(cloth).auto_fcs, 255);
  cloth_step(*lab);
  EXPECT_EQ(rq(cloth).heat_kind, 246);

  // Two bleaching substances fade it twice per step; lying on the bench, never.
  gas(v, "SO2(气体)", 10);
  // With HClO and SO2 both present, 48 rises by 2 twice to 52.
  rq(cloth).heat_kind = 48;
  cloth_step(*lab);
  EXPECT_EQ(rq(cloth).heat_kind, 52);
  rq(cloth).support_kind = 0;
  cloth_step(*lab);
  EXPECT_EQ(rq(cloth).heat_kind, 52);
}

}  // namespace
}  // namespace lab::test
