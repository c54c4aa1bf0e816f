#include "engine_fixture.h"
#include "lab/engine/dissolution.h"

namespace lab::testing {
namespace {

// Salt: 36 g dissolve in 100 g of water.
class DissolutionTest : public EngineTest {
 protected:
  DissolutionTest() {
    library(reagent("NaCl(固体)", kSolid, 58.5, 0xFFFFFF, 2.16, 36));
    library(reagent("NaCl(溶解)", kDissolved, 58.5, 0, 0, 36));
    library(reagent("NH3(气体)", kGas, 17, 0, 1, 50));
    library(reagent("NH3(溶解)", kDissolved, 17, 0, 0, 50));
    library(reagent("Sand(固体)", kSolid, 60, 0, 2.6, 0));
    lab().step_dt = 0.1;
    v = vessel(kBeaker, 500);
  }
  int v = -1;
};

TEST_F(DissolutionTest, AnExcessPrecipitatesAtOnceAndDissolvesBackSlowly) {
  water(v, 100);
  put(v, "NaCl(溶解)", 36.0 / 58.5);
  water(v, 50);  // half the water is gone: 18 g stay dissolved
  dissolve_rq(lab(), v);
  EXPECT_NEAR(mol(v, "NaCl(溶解)"), 18.0 / 58.5, 1e-12);
  EXPECT_NEAR(mol(v, "NaCl(固体)"), 18.0 / 58.5, 1e-12);
  water(v, 100);  // room for 18 g more: at most 0.1 mol/s x 0.1 s per pass
  dissolve_rq(lab(), v);
  EXPECT_NEAR(mol(v, "NaCl(溶解)"), 18.0 / 58.5 + 0.01, 1e-12);
  EXPECT_NEAR(mol(v, "NaCl(固体)"), 18.0 / 58.5 - 0.01, 1e-12);
}

// With ionic equations the salt is held mostly as its ions: they count
// towards its solubility, or it would dissolve without limit.
TEST_F(DissolutionTest, IonsOfItsOwnDissociationCountTowardsTheSolubility) {
  library(reagent("Na+(离子)", kIon, 23, 0, 0));
  library(reagent("Cl-(离子)", kIon, 35.5, 0, 0));
  water(v, 100);
  put(v, "NaCl(固体)", 1.0);
  put(v, "NaCl(溶解)", 0.1);
  put(v, "Na+(离子)", 0.5);
  put(v, "Cl-(离子)", 0.5);
  FANGCHENGSHI dissociation = equation({{"NaCl(溶解)", 1}}, {{"Na+(离子)", 1}, {"Cl-(离子)", 1}}, "可逆");
  dissociation.type = "离子";
  rq(v).add_fcs(dissociation);
  dissolve_rq(lab(), v);  // room for 36 g (0.615 mol) with 0.6 held: 0.01 a pass
  EXPECT_NEAR(mol(v, "NaCl(溶解)"), 0.11, 1e-12);
  EXPECT_NEAR(mol(v, "NaCl(固体)"), 0.99, 1e-12);
  put(v, "Na+(离子)", 0.7);
  put(v, "Cl-(离子)", 0.7);  // the ions alone hold more: the molecules crystallise
  dissolve_rq(lab(), v);
  EXPECT_NEAR(mol(v, "NaCl(溶解)"), 0, 1e-12);
  EXPECT_NEAR(mol(v, "NaCl(固体)"), 1.1, 1e-12);
}

// Gases stay out of hot water: what a hot solution gives off escapes.
TEST_F(DissolutionTest, HotWaterTakesNoGas) {
  water(v, 100);
  put(v, "NH3(气体)", 0.1);
  rq(v).temperature = 90;
  dissolve_rq(lab(), v);
  EXPECT_EQ(mol(v, "NH3(气体)"), 0.1);
  rq(v).temperature = 60;
  dissolve_rq(lab(), v);
  EXPECT_NEAR(mol(v, "NH3(气体)"), 0.09, 1e-12);
}

TEST_F(DissolutionTest, WithoutWaterDissolvedSubstancesLeaveForTheirSolidOrGasForm) {
  put(v, "NaCl(溶解)", 0.2);
  put(v, "NH3(溶解)", 0.3);
  dissolve_rq(lab(), v);
  EXPECT_NEAR(mol(v, "NaCl(溶解)"), 0, 1e-15);
  EXPECT_NEAR(mol(v, "NaCl(固体)"), 0.2, 1e-15);
  EXPECT_NEAR(mol(v, "NH3(气体)"), 0.3, 1e-15);
}

TEST_F(DissolutionTest, TheDissolvedFormIsAddedOnTheFirstPassEvenWhenDry) {
  put(v, "NaCl(固体)", 0.5);
  put(v, "Sand(固体)", 0.5);
  dissolve_rq(lab(), v);
  EXPECT_EQ(mol(v, "NaCl(溶解)"), 0);
  EXPECT_EQ(mol(v, "NaCl(固体)"), 0.5);
  EXPECT_LT(rq(v).find_yp_in_rq("Sand(溶解)"), 0);  // the library has no such form
}

TEST_F(DissolutionTest, AFullVesselGetsNoNewForms) {
  water(v, 100);
  put(v, "NaCl(固体)", 0.5);
  for (int k = rq(v).yp_count; k < kMaxSubstances; ++k) rq(v).add_yp(lab().allyp.find_ref("Sand(固体)"));
  lab().run_state = kRunning;
  dissolve_rq(lab(), v);
  EXPECT_EQ(rq(v).yp_count, kMaxSubstances);
  EXPECT_EQ(mol(v, "NaCl(固体)"), 0.5);
  EXPECT_EQ(lab().run_state, kRunning);  // dissolution reports nothing
}

}  // namespace
}  // namespace lab::testing
