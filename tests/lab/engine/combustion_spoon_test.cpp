/*
 * Exercises the combustion spoon: a lit spoon holding fuel, supported by name on a gas jar that
 * holds oxygen, lends its fuel to the jar, the reaction engine burns it there, and the remainder
 * is taken back. spoon_burn_effect picks the effect from the fuel's equations, and spoon_lend_step
 * puts a spoon out with a warning when its jar has no liquid. The tests call lend, then react,
 * then return in that order, and check that one spoon's failure leaves the others working.
 */
#include "engine_fixture.h"
#include "lab/engine/bubble_particles.h"
#include "lab/engine/combustion_spoon.h"
#include "lab/engine/particle_setup.h"
#include "lab/engine/reaction_engine.h"
#include "lab/model/rongqi_slots.h"

namespace lab::testing {
namespace {

class SpoonTest : public EngineTest {
 protected:
  SpoonTest() {
    library(reagent("Fe(固体)", kSolid, 56, 0, 7.9));
    library(reagent("S(固体)", kSolid, 32, 0, 2));
    library(reagent("O2(气体)", kGas, 32));
    library(reagent("Fe3O4(固体)", kSolid, 232, 0, 5.2));
    library(reagent("SO2(气体)", kGas, 64, 0x00FFFF));
    // The effect word set here is what spoon_burn_effect maps to 1 for iron, and the one on the
    // sulfur equation maps to 2.
    FANGCHENGSHI iron = equation({{"Fe(固体)", 3}, {"O2(气体)", 2}}, {{"Fe3O4(固体)", 1}}, "单向", 1, 100, "点燃");
    iron.effect = "火星四射";
    lab().allfcs.append(iron);
    FANGCHENGSHI sulfur = equation({{"O2(气体)", 1}, {"S(固体)", 1}}, {{"SO2(气体)", 1}}, "单向", 1, 100, "点燃");
    sulfur.effect = "烟雾";
    lab().allfcs.append(sulfur);
    jar = vessel(kGasJar, 250, 60, 120);
    put(jar, "O2(气体)", 0.01);
    // Particles are created so that lab().allbuble has an entry for the jar, which later receives
    // the spark particle.
    create_rq_particles(lab(), jar, kNewParticleColour, EngineFlavour::editor());
    spoon = lab().create_rq(kCombustionSpoon, 1, 200, 250);
    // The spoon finds its jar through support_kind plus support_name; a support_kind of 0 means
    // open air.
    rq(spoon).support_kind = kGasJar;
    rq(spoon).support_name = rq(jar).name;
    rq(spoon)[SpoonSlots::ignited] = 1;  // lit by a flame
    lab().run_state = kRunning;
    lab().step_dt = 0.01;
  }
  int jar = -1;
  int spoon = -1;
};

TEST_F(SpoonTest, EffectDependsOnTheFuelAndWhereTheSpoonIs) {
  put(spoon, "Fe(固体)", 0.001);
  EXPECT_EQ(spoon_burn_effect(lab(), spoon), 1);
  // Setting yp_count to 0 empties the spoon, so only sulfur is in it.
  rq(spoon).yp_count = 0;
  put(spoon, "S(固体)", 0.001);
  EXPECT_EQ(spoon_burn_effect(lab(), spoon), 2);
  EXPECT_EQ(rq(spoon)[SpoonSlots::smoke_colour], 0x00FFFF);  // smoke in the colour of the product
  rq(spoon).support_kind = 0;             // in open air
  EXPECT_EQ(spoon_burn_effect(lab(), spoon), 2);
  rq(spoon).support_kind = kGasJar;
  // With no oxygen left in the jar, neither the spoon nor the jar can burn.
  put(jar, "O2(气体)", 0);
  EXPECT_EQ(spoon_burn_effect(lab(), spoon), 0);
  EXPECT_EQ(rq_can_burn(lab(), spoon), 0);
  EXPECT_FALSE(rq_has_o2(lab(), jar));
  put(jar, "O2(气体)", 0.01);
  EXPECT_TRUE(rq_has_o2(lab(), jar));
  put(jar, "S(固体)", 0.002);
  EXPECT_EQ(rq_can_burn(lab(), jar), 1);
}

TEST_F(SpoonTest, ABurningSpoonOverADryJarGoesOutWithAWarning) {
  put(spoon, "Fe(固体)", 0.001);
  // A liquid height of 0 counts as a dry jar.
  rq(jar).liquid_height = 0;
  spoon_lend_step(lab());
  EXPECT_EQ(rq(spoon)[SpoonSlots::ignited], 0);
  EXPECT_LT(rq(jar).find_yp_in_rq("Fe(固体)"), 0);
  ASSERT_EQ(services.messages.shown.size(), 1u);
  EXPECT_EQ(services.messages.shown[0].text, "危险！请您在容器中加入适量的水！");
}

TEST_F(SpoonTest, WithWaterItLendsReactsAndTakesBackTheRest) {
  put(spoon, "Fe(固体)", 0.03);
  water(jar, 20);
  rq(jar).liquid_height = 10;
  spoon_lend_step(lab());
  EXPECT_EQ(rq(spoon).burn_effect, 1);
  EXPECT_EQ(rq(jar)[ReactionSlots::ignited], 1);
  EXPECT_NEAR(mol(jar, "Fe(固体)"), 0.03, 1e-15);
  const TBuble& sparks = *lab().allbuble[static_cast<std::size_t>(jar)];
  ASSERT_EQ(sparks.count(), 1);
  EXPECT_EQ(sparks.particle(0).kind, 2);
  EXPECT_EQ(sparks.particle(0).colour, 255);

  ReactionEngine engine;
  rq(jar)[ReactionSlots::dissolution] = 0;
  engine.react_rq(lab(), jar);  // "点燃" holds in the ignited jar: the oxygen burns 0.015 mol of iron
  spoon_return_step(lab());
  // 3 Fe + 2 O2 gives Fe3O4, so 0.01 mol of oxygen uses 0.015 mol of iron and makes 0.005 mol of
  // Fe3O4; the other 0.015 mol of iron goes back to the spoon.
  EXPECT_NEAR(mol(spoon, "Fe(固体)"), 0.015, 1e-15);
  EXPECT_NEAR(mol(jar, "Fe(固体)"), 0, 1e-15);
  EXPECT_NEAR(mol(jar, "Fe3O4(固体)"), 0.005, 1e-15);
}

TEST_F(SpoonTest, AWarnedSpoonDoesNotStopTheOthers) {
  int dry = vessel(kGasJar, 250, 60, 120);
  put(dry, "O2(气体)", 0.01);
  int other = lab().create_rq(kCombustionSpoon, 1, 100, 250);
  rq(other).support_kind = kGasJar;
  rq(other).support_name = rq(dry).name;
  rq(other)[SpoonSlots::ignited] = 1;
  put(other, "S(固体)", 0.01);
  water(jar, 20);
  rq(jar).liquid_height = 10;
  put(spoon, "Fe(固体)", 0.03);
  // The spoon over the dry jar comes first in the table.
  std::swap(lab().allrq[static_cast<std::size_t>(spoon)], lab().allrq[static_cast<std::size_t>(other)]);
  std::swap(spoon, other);
  spoon_lend_step(lab());
  EXPECT_EQ(rq(other)[SpoonSlots::ignited], 0);  // put out over the dry jar
  EXPECT_EQ(services.messages.shown.size(), 1u);
  EXPECT_NEAR(mol(jar, "Fe(固体)"), 0.03, 1e-15);  // the later spoon still lends
  spoon_return_step(lab());
  EXPECT_NEAR(mol(spoon, "Fe(固体)"), 0.03, 1e-15);
  EXPECT_NEAR(mol(other, "S(固体)"), 0.01, 1e-15);
}

TEST_F(SpoonTest, WhatDoesNotFitAFullJarStaysOnTheSpoon) {
  water(jar, 20);
  rq(jar).liquid_height = 10;
  // Filling the jar up to kMaxSubstances entries leaves no slot for the iron, so lending fails,
  // the run stops and the fuel stays on the spoon.
  for (int k = rq(jar).yp_count; k < kMaxSubstances; ++k) rq(jar).add_yp(lab().allyp.find_ref("Fe3O4(固体)"));
  put(spoon, "Fe(固体)", 0.03);
  spoon_lend_step(lab());
  spoon_return_step(lab());
  EXPECT_NEAR(mol(spoon, "Fe(固体)"), 0.03, 1e-15);
  EXPECT_LT(rq(jar).find_yp_in_rq("Fe(固体)"), 0);
  EXPECT_EQ(lab().run_state, kStopped);
  ASSERT_EQ(services.messages.shown.size(), 1u);
  EXPECT_EQ(services.messages.shown[0].text, "容器中的药品已有100钟！");
}

}  // namespace
}  // namespace lab::testing
