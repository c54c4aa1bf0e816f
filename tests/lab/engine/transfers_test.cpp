/*
 * Tests moving liquid, gas and solid between two empty 100 ml beakers made by the fixture, with
 * the lab running. Amounts move in proportion to the share of the phase volume requested, capped
 * at what the phase holds. Temperatures mix by volume. The tests also cover tiny amounts, empty
 * phases and a target with no room left, which stops the run once.
 */
#include "engine_fixture.h"
#include "lab/engine/transfers.h"

namespace lab::testing {
namespace {

class TransfersTest : public EngineTest {
 protected:
  TransfersTest() {
    library(reagent("CuSO4(溶解)", kDissolved, 160, 0xFF0000, 0));
    library(reagent("O2(气体)", kGas, 32));
    library(reagent("N2(气体)", kGas, 28));
    library(reagent("Zn(固体)", kSolid, 65, 0, 7));
    library(reagent("Sand(固体)", kSolid, 60, 0, 2));
    a = vessel(kBeaker, 100);
    b = vessel(kBeaker, 100);
    lab().run_state = kRunning;
  }
  int a = -1, b = -1;
};

TEST_F(TransfersTest, LiquidCarriesItsSolutesAndMixesTemperatures) {
  water(a, 10);
  put(a, "CuSO4(溶解)", 0.01);
  rq(a).temperature = 80;
  water(b, 30);
  rq(b).temperature = 20;
  transfer_liquid(lab(), a, b, 10);
  // Mixing by volume gives (10 × 80 + 30 × 20) / 40 = 35.
  EXPECT_DOUBLE_EQ(rq(b).temperature, 35);
  EXPECT_NEAR(rq(b).liquid_ml, 40, 1e-12);
  EXPECT_NEAR(mol(b, "CuSO4(溶解)"), 0.01, 1e-15);
  EXPECT_NEAR(rq(a).liquid_ml, 0, 1e-12);
}

TEST_F(TransfersTest, SharesAreProportionalAndCappedAtThePhase) {
  put(a, "O2(气体)", 0.002);
  put(a, "N2(气体)", 0.006);
  transfer_gas(lab(), a, b, 22.4 * 2);  // a quarter of 179.2 ml
  // Each gas moves the same quarter, so 0.002 / 4 = 0.0005 mol of O2 and 0.006 / 4 = 0.0015 mol of
  // N2.
  EXPECT_NEAR(mol(b, "O2(气体)"), 0.0005, 1e-15);
  EXPECT_NEAR(mol(b, "N2(气体)"), 0.0015, 1e-15);
  EXPECT_NEAR(rq(b).gas_ml, 44.8, 1e-9);
  // kOutOfBench takes gas out of the bench entirely, and b keeps what it had.
  transfer_gas(lab(), a, kOutOfBench, 1e6);  // more than there is: everything leaves
  EXPECT_NEAR(rq(a).gas_ml, 0, 1e-12);
  EXPECT_NEAR(mol(b, "O2(气体)"), 0.0005, 1e-15);

  put(a, "Zn(固体)", 1);   // 65/7 ml
  put(a, "Sand(固体)", 1); // 30 ml
  rq(a).temperature = 50;
  transfer_solid(lab(), a, b, 1000);
  EXPECT_NEAR(mol(b, "Zn(固体)"), 1, 1e-12);
  EXPECT_NEAR(mol(b, "Sand(固体)"), 1, 1e-12);
  EXPECT_NEAR(rq(a).solid_ml, 0, 1e-12);
  EXPECT_NEAR(rq(b).temperature, 50, 1e-12);  // b held nothing: it takes a's temperature
}

TEST_F(TransfersTest, TinyAmountsAndEmptyPhasesMoveNothing) {
  water(a, 10);
  put(a, "CuSO4(溶解)", 1e-21);
  int before = rq(b).yp_count;
  transfer_liquid(lab(), a, b, 5);
  // 1e-21 mol counts as nothing and stays in a.
  EXPECT_EQ(mol(a, "CuSO4(溶解)"), 1e-21);
  EXPECT_LT(rq(b).find_yp_in_rq("CuSO4(溶解)"), 0);
  EXPECT_EQ(rq(b).yp_count, before + 1);  // only the water
  // A liquid volume of 5e-21 ml counts as empty, so no water moves.
  rq(a).liquid_ml = 5e-21;
  double water_before = mol(a, "H2O(液体)");
  transfer_liquid(lab(), a, b, 5);
  EXPECT_EQ(mol(a, "H2O(液体)"), water_before);
}

TEST_F(TransfersTest, WhatDoesNotFitAFullTargetStaysInTheSource) {
  // Sand is added until b has one free place left.
  for (int k = rq(b).yp_count; k < kMaxSubstances - 1; ++k) rq(b).add_yp(lab().allyp.find_ref("Sand(固体)"));
  put(a, "O2(气体)", 0.001);
  put(a, "N2(气体)", 0.001);
  transfer_gas(lab(), a, b, 44.8);  // O2 takes the 100th place, N2 finds no room
  transfer_gas(lab(), a, b, 44.8);  // same step: no second message
  EXPECT_EQ(rq(b).yp_count, kMaxSubstances);
  EXPECT_NEAR(mol(b, "O2(气体)"), 0.001, 1e-15);
  EXPECT_NEAR(mol(a, "N2(气体)"), 0.001, 1e-15);
  EXPECT_NEAR(mol(a, "O2(气体)"), 0, 1e-15);
  EXPECT_EQ(lab().run_state, kStopped);
  ASSERT_EQ(services.messages.shown.size(), 1u);
  EXPECT_EQ(services.messages.shown[0].text, "容器中的药品已有100钟！");
}

}  // namespace
}  // namespace lab::testing
