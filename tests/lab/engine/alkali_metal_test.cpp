/*
 * Tests alkali_metal_step, which advances a piece of alkali metal floating on water in a beaker by
 * one step. The step runs the piece's metal-plus-water equation, moves products into the beaker,
 * shrinks the piece and keeps it on the surface. For potassium it counts burning steps, and the
 * editor flavour plays sounds. SetUp gives a running lab with a 0.01 step and a 250 beaker holding
 * 100 of water at liquid height 40. piece() makes a metal object on that beaker with one equation
 * and registers its participants.
 */
#include "engine_fixture.h"
#include "lab/engine/alkali_metal.h"
#include "lab/engine/bubble_particles.h"
#include "lab/engine/equation_participants.h"
#include "lab/engine/liquid_colour.h"
#include "lab/engine/particle_setup.h"
#include "lab/model/rongqi_slots.h"

namespace lab::testing {
namespace {

class AlkaliTest : public EngineTest {
 protected:
  void SetUp() override {
    library(reagent("K(固体)", kSolid, 39, 0, 0.86));
    library(reagent("Na(固体)", kSolid, 23, 0, 0.97));
    library(reagent("KOH(溶解)", kDissolved, 56, 0, 0));
    library(reagent("NaOH(溶解)", kDissolved, 40, 0, 0));
    library(reagent("H2(气体)", kGas, 2));
    lab().app_path = "/data";
    lab().step_dt = 0.01;
    lab().run_state = kRunning;
    beaker = vessel(kBeaker, 250, 60, 80);
    water(beaker, 100);
    rq(beaker).liquid_height = 40;
  }

  // The piece gets a 20 by 20 composed picture at its own slot, capacity 0.5 and dissolution 0.
  // The equation is 2 metal + 2 water -> 2 hydroxide + 1 H2. Participants are registered after the
  // equation is added.
  int piece(const char* metal, const char* hydroxide, double mol) {
    int p = lab().create_rq(kAlkaliMetal, 1, 200, 280);
    lab().allbitmap[static_cast<std::size_t>(kComposedSlot + p)] = std::make_unique<SizedPicture>(20, 20);
    rq(p).support_kind = kBeaker;
    rq(p).support_name = rq(beaker).name;
    rq(p).capacity = 0.5;
    rq(p)[ReactionSlots::dissolution] = 0;
    rq(p).auto_fcs = 0;
    put(p, metal, mol);
    rq(p).add_fcs(equation({{metal, 2}, {"H2O(液体)", 2}}, {{hydroxide, 2}, {"H2(气体)", 1}}, "单向", 0.1));
    add_all_fcs_participants(lab());  // as Run does
    return p;
  }

  int beaker = -1;
};

TEST_F(AlkaliTest, PotassiumPopsOnceInItsThirdReactingStepAndBurns) {
  // Beaker particles are created first so that bubble emission can be checked.
  create_rq_particles(lab(), beaker, kNewParticleColour, EngineFlavour::editor());
  int p = piece("K(固体)", "KOH(溶解)", 0.05);
  ReactionEngine engine(EngineFlavour::editor());
  for (int s = 0; s < 9; ++s) {
    int index = p;
    alkali_metal_step(lab(), engine, index);
  }
  // The burning count rises once per step, to 9, and the burn colour is potassium's flame colour.
  EXPECT_EQ(rq(p)[AlkaliMetalSlots::burning], 9);
  EXPECT_EQ(rq(p).burn_effect, flame_color_of("K"));
  std::vector<std::string> expected = {"play pop.wav"};
  EXPECT_EQ(services.sound.calls, expected);  // the hiss would come seven steps later
  // Each step turns 0.002 mol of metal into 0.002 mol of hydroxide and 0.001 mol of H2, the 2:2:1
  // ratio. After 9 steps the metal left is 0.05 - 0.018 = 0.032.
  EXPECT_NEAR(mol(beaker, "KOH(溶解)"), 9 * 0.002, 1e-12);
  EXPECT_NEAR(mol(beaker, "H2(气体)"), 9 * 0.001, 1e-12);
  EXPECT_NEAR(mol(p, "K(固体)"), 0.05 - 9 * 0.002, 1e-12);
  EXPECT_EQ(mol(p, "H2O(液体)"), 0);  // the water went back
  EXPECT_GT(lab().allbuble[static_cast<std::size_t>(beaker)]->emit_calls(), 0);
}

TEST_F(AlkaliTest, ThePieceFloatsShrinksAndStaysInside) {
  int p = piece("Na(固体)", "NaOH(溶解)", 0.1);
  rq(p).capacity = 10;
  ReactionEngine engine(EngineFlavour::player());
  // Placed far left so the step must pull the piece back inside.
  rq(p).x = 10;  // far left of the beaker
  for (int s = 0; s < 14; ++s) alkali_metal_step(lab(), engine, p);
  EXPECT_TRUE(services.sound.calls.empty());  // the player is silent
  double mass = mol(p, "Na(固体)") * 23;
  // Radius is 20 × (mass / capacity) × 0.5. If 2.0 g remained, that gives 20 × 0.2 × 0.5 = 2.0.
  EXPECT_NEAR(rq(p)[AlkaliMetalSlots::radius], 20 * (mass / 10) * 0.5, 1e-9);
  EXPECT_EQ(rq(p).y, static_cast<int>((40 - 40) + 300));  // on the surface line
  EXPECT_GE(rq(p).x, static_cast<int>(200 - (30 - 7 - rq(p)[AlkaliMetalSlots::radius])));
  EXPECT_EQ(rq(p)[AlkaliMetalSlots::burning], 0);  // only potassium counts its burning
}

TEST_F(AlkaliTest, ProductsThatDoNotFitAFullVesselStayWithThePiece) {
  int p = piece("Na(固体)", "NaOH(溶解)", 0.02);
  library(reagent("Sand(固体)", kSolid, 60, 0, 2));
  // Filling the beaker with sand up to kMaxSubstances leaves no room for a new product. The
  // hydroxide stays with the piece, the run stops, and exactly one message is shown.
  for (int k = rq(beaker).yp_count; k < kMaxSubstances; ++k) rq(beaker).add_yp(lab().allyp.find_ref("Sand(固体)"));
  ReactionEngine engine;
  alkali_metal_step(lab(), engine, p);
  EXPECT_EQ(rq(beaker).yp_count, kMaxSubstances);
  EXPECT_GT(mol(p, "NaOH(溶解)"), 0);
  EXPECT_EQ(lab().run_state, kStopped);
  ASSERT_EQ(services.messages.shown.size(), 1u);
  EXPECT_EQ(services.messages.shown[0].text, "容器中的药品已有100钟！");
}

}  // namespace
}  // namespace lab::testing
