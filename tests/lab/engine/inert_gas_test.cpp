/*
 * Checks that fill_inert_gas fills each vessel's free gas volume with the inert gas entry at 22400
 * ml per mole. The flask holds 250 ml with 100 ml water, leaving 150 ml, and its 0.001 mol O2
 * already fills 22.4 ml.
 */
#include "engine_fixture.h"
#include "lab/engine/inert_gas.h"
#include "lab/model/rongqi_slots.h"

namespace lab::testing {
namespace {

class InertGasTest : public EngineTest {
 protected:
  InertGasTest() {
    library(reagent("惰性气体(气体)", kGas, 28));
    library(reagent("O2(气体)", kGas, 32));
    library(reagent("Sand(固体)", kSolid, 60, 0, 2));
    flask = vessel(kRoundFlask, 250);
    water(flask, 100);
    put(flask, "O2(气体)", 0.001);
  }
  int flask = -1;
};

TEST_F(InertGasTest, FillsTheFreeVolumeTheOtherGasesLeave) {
  fill_inert_gas(lab());
  // (150 - 22.4) / 22400 mol of inert gas takes up exactly the gas volume left over.
  EXPECT_NEAR(mol(flask, "惰性气体(气体)"), (150 - 22.4) / 22400, 1e-15);
  EXPECT_NEAR(rq(flask).gas_ml, 150, 1e-9);
  fill_inert_gas(lab());  // refilled, not added up
  EXPECT_NEAR(mol(flask, "惰性气体(气体)"), (150 - 22.4) / 22400, 1e-15);
}

TEST_F(InertGasTest, ClosedVesselsKeepTheirGasWhileRunning) {
  rq(flask)[VesselSlots::stopper] = 1;  // stoppered
  int inverted = vessel(kTestTube, 20);
  rq(inverted).state = kInverted;
  water(inverted, 5);
  lab().run_state = kRunning;
  fill_inert_gas(lab());
  EXPECT_LT(rq(flask).find_yp_in_rq("惰性气体(气体)"), 0);
  EXPECT_LT(rq(inverted).find_yp_in_rq("惰性气体(气体)"), 0);
  lab().run_state = kStopped;  // at Run every vessel is filled
  fill_inert_gas(lab());
  EXPECT_GT(mol(flask, "惰性气体(气体)"), 0);
  // The inverted 20 ml tube with 5 ml water leaves 15 ml to fill.
  EXPECT_NEAR(mol(inverted, "惰性气体(气体)"), 15.0 / 22400, 1e-15);
}

TEST_F(InertGasTest, NothingWithoutTheLibraryEntryOrRoom) {
  lab().allyp.erase(lab().find_yp("惰性气体(气体)"));
  fill_inert_gas(lab());
  EXPECT_LT(rq(flask).find_yp_in_rq("惰性气体(气体)"), 0);

  library(reagent("惰性气体(气体)", kGas, 28));
  for (int k = rq(flask).yp_count; k < kMaxSubstances; ++k) rq(flask).add_yp(lab().allyp.find_ref("Sand(固体)"));
  lab().run_state = kRunning;
  fill_inert_gas(lab());
  EXPECT_EQ(rq(flask).yp_count, kMaxSubstances);
  // The vessel has no free slot for the entry, so the run stops and exactly one message is shown.
  EXPECT_EQ(lab().run_state, kStopped);
  EXPECT_EQ(services.messages.shown.size(), 1u);
}

}  // namespace
}  // namespace lab::testing
