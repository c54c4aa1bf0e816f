/*
 * Tests the balance: the mass summed on each pan, the beam's target angle, its damped swing toward
 * that angle, and how loads and weights are seated on the pans. The fixture builds a weight box
 * with every weight inside it and a balance. `on_pan` seats water-filled beakers on a pan. Each
 * test then calls one balance routine and reads the results from the balance's or box's ext slots.
 */
#include "lab/physics/balance.h"

#include <gtest/gtest.h>

#include <cmath>

#include "lab/model/rongqi_slots.h"
#include "lab/physics/weight_box.h"
#include "physics_fixture.h"

namespace lab::test {
namespace {

class BalanceTest : public PhysicsFixture {
 protected:
  BalanceTest() {
    box = add(kWeightBox, 0, 500, 500, 120, 60);
    balance = add(kBalance, 0, 300, 300, 240, 120, kUpright, 0);
    // Clearing ext and then marking every place with kWeightBox puts all weights in the box, so
    // only the weights a test moves onto a pan count.
    rq(box).ext.fill(0);
    for (const ExtSlot place : WeightBoxSlots::place) rq(box)[place] = kWeightBox;
  }
  // A vessel of `size` ml on a pan holding `water_g` of water.
  int on_pan(int pan, int size, double water_g) {
    const int v = add(kBeaker, size, 200, 250, 50, 60);
    if (water_g > 0) water(v, water_g);
    seat(v, pan, balance);
    return v;
  }
  double left() { return rq(balance)[BalanceSlots::left_mass]; }
  double right() { return rq(balance)[BalanceSlots::right_mass]; }
  int box = -1, balance = -1;
};

TEST_F(BalanceTest, PanMassesCountTareContentsWeightsAndRider) {
  const int beaker = on_pan(kSupportRightPan, 100, 20);
  gas(beaker, "O2(气体)", 50);        // gases weigh nothing
  on_pan(kSupportLeftPan, 50, 3);     // no tare for 50 ml
  rq(box)[WeightBoxSlots::place[1]] = kSupportLeftPan;   // 10 g
  rq(box)[WeightBoxSlots::place[5]] = kSupportRightPan;  // 100 g
  rq(balance)[BalanceSlots::rider_place] = 112;
  balance_pan_masses(*lab, balance);
  EXPECT_NEAR(left(), 13, 1e-9);
  // Left is 3 g of water plus the 10 g weight, with no tare for 50 ml. On the right, the 20 g of
  // water, the beaker's tare and the rider at 112 make up 35 g, and the 100 g weight adds the
  // rest.
  EXPECT_NEAR(right(), 30 + 100 + 5, 1e-9);
  EXPECT_EQ(balance_tare(0), 0.1);
  EXPECT_EQ(balance_tare(200), 15);
  EXPECT_EQ(balance_tare(250), 18);
  EXPECT_EQ(balance_tare(500), 20);
}

TEST_F(BalanceTest, TargetAngleFollowsThePanDifference) {
  struct Case {
    double left_g, right_g, target;
  };
  // Each half gram by which the right pan is heavier tilts the target 2.5 degrees positive, and
  // the target is clamped to ±5 from one gram on.
  const Case cases[] = {{10, 10, 0}, {10, 10.5, 2.5}, {10.5, 10, -2.5}, {10, 11, 5}, {10, 13, 5}, {13, 10, -5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.right_g - c.left_g);
    // Shrinking to two keeps only the box and the balance, dropping the previous case's vessels.
    lab->allrq.resize(2);
    on_pan(kSupportLeftPan, 50, c.left_g);
    on_pan(kSupportRightPan, 50, c.right_g);
    balance_step(*lab);
    EXPECT_NEAR(rq(balance)[BalanceSlots::target_angle], c.target, 1e-9);
  }
}

TEST_F(BalanceTest, BeamSwingsPastTheTargetAndSettlesOnIt) {
  on_pan(kSupportRightPan, 50, 0.5);  // target +2.5
  double peak = 0;
  int steps = 0;
  const auto settled = [&] {
    return rq(balance)[BalanceSlots::beam_angle] == 2.5 && rq(balance)[BalanceSlots::swing_end] == 2.5;
  };
  while (steps < 10000 && !settled()) {
    balance_step(*lab);
    peak = std::max(peak, rq(balance)[BalanceSlots::beam_angle]);
    EXPECT_LE(std::fabs(rq(balance)[BalanceSlots::beam_angle]), 5.0);
    ++steps;
  }
  EXPECT_LT(steps, 10000);
  EXPECT_EQ(rq(balance)[BalanceSlots::beam_angle], 2.5);
  EXPECT_GT(peak, 2.5);  // it overshot on the way
  EXPECT_LE(peak, 5.0);

  // A beam left in a state that is no number settles at once.
  rq(balance)[BalanceSlots::beam_angle] = std::nan("");
  balance_step(*lab);
  EXPECT_EQ(rq(balance)[BalanceSlots::beam_angle], 2.5);
}

TEST_F(BalanceTest, PansSeatTheirLoadAndWeights) {
  lab->allbitmap[kMaskSlot + balance] = std::make_unique<SizedPicture>(60, 20);  // the tray
  lab->allbitmap[kWeights[5].picture_slot] = std::make_unique<SizedPicture>(20, 30);
  rq(balance)[BalanceSlots::left_pan.y] = 350;
  rq(balance)[BalanceSlots::right_pan.y] = 330;
  const int v = on_pan(kSupportLeftPan, 100, 0);
  const int on_v = add(kTestTube, 0, 200, 200, 16, 100);
  seat(on_v, kBeaker, v);
  rq(box)[WeightBoxSlots::place[5]] = kSupportRightPan;
  set_balance_pans(*lab, balance);
  // The tray is 20 high and the beaker 60, so the beaker sits at 350 − (10 + 30 − 8), overlapping
  // the tray by 8. The weight uses half of its 30 px height, 15.
  EXPECT_EQ(rq(v).y, 350 - (10 + 30 - 8));
  EXPECT_EQ(rq(on_v).y, 200 + rq(v).y - 250);  // carried along
  EXPECT_EQ(rq(box)[kWeights[5].centre.y], 330 - (10 + 15 - 8));
}

}  // namespace
}  // namespace lab::test
