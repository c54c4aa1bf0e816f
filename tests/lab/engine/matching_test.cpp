/*
 * Tests how the engine gathers library equations into a vessel's own equation list. A gathered
 * equation's missing participants are added at zero amounts. The fixture builds one 2000 ml beaker
 * holding 1000 ml of water and four dissolved test reagents, with the dissolution slot off.
 * add_library appends to lab().allfcs and calls engine.invalidate_library() so the engine sees the
 * grown library. match runs one matching pass on the vessel without any kinetics. The cases cover
 * presence of a side, conditions, the ionic flag, automatic handling, full lists, unknown names, a
 * full vessel and the presence threshold.
 */
#include "engine_fixture.h"
#include "lab/engine/equation_participants.h"
#include "lab/engine/reaction_engine.h"
#include "lab/model/rongqi_slots.h"

namespace lab::testing {
namespace {

class MatchingTest : public EngineTest {
 protected:
  MatchingTest() {
    library(reagent("A(溶解)", kDissolved, 10, 0, 0));
    library(reagent("B(溶解)", kDissolved, 10, 0, 0));
    library(reagent("C(溶解)", kDissolved, 10, 0, 0));
    library(reagent("D(溶解)", kDissolved, 10, 0, 0));
    lab().step_dt = 0.01;
    lab().run_state = kRunning;
    v = vessel(kBeaker, 2000);
    water(v, 1000);
    rq(v)[ReactionSlots::dissolution] = 0;
  }
  // Returns the new equation's index, count() - 1, right after the append.
  int add_library(const FANGCHENGSHI& eq) {
    lab().allfcs.append(eq);
    engine.invalidate_library();
    return lab().allfcs.count() - 1;
  }
  void match() { engine.match_library_equations(lab(), v); }
  ReactionEngine engine;
  int v = -1;
};

TEST_F(MatchingTest, PicksUpEquationsWhoseSidesArePresent) {
  struct Case {
    const char* name;
    FANGCHENGSHI eq;
    bool picked;
  } cases[] = {
      {"one-way, reactants present", equation({{"A(溶解)", 1}}, {{"C(溶解)", 1}}), true},
      {"one-way, only products present", equation({{"C(溶解)", 1}}, {{"A(溶解)", 1}}), false},
      {"reversible, only products present", equation({{"C(溶解)", 1}}, {{"A(溶解)", 1}}, "可逆"), true},
      {"reactant missing", equation({{"A(溶解)", 1}, {"D(溶解)", 1}}, {{"C(溶解)", 1}}), false},
      {"electrolysis", equation({{"A(溶解)", 1}}, {{"C(溶解)", 1}}, "单向", 0.1, 100, "电解"), false},
      {"condition fails", equation({{"A(溶解)", 1}}, {{"C(溶解)", 1}}, "单向", 0.1, 100, "加热"), false},
      // 1 mol/L of A; the absent product has no concentration to test yet.
      {"concentration holds, product absent", equation({{"A(溶解)", 1}}, {{"C(溶解)", 1}}, "单向", 0.1, 100, "浓度>0.1"),
       true},
      {"concentration too low", equation({{"A(溶解)", 1}}, {{"C(溶解)", 1}}, "单向", 0.1, 100, "浓度>5"), false},
      {"concentration too high", equation({{"A(溶解)", 1}}, {{"C(溶解)", 1}}, "单向", 0.1, 100, "浓度<0.5"), false},
  };
  // Each case starts from a library holding only its own equation and a vessel with no equations
  // of its own.
  for (const Case& c : cases) {
    lab().allfcs.clear();
    add_library(c.eq);
    rq(v).fcs_count = 0;
    // C is removed so that a C added by an earlier picked case cannot make this case's products
    // present or its pick look true.
    int c_index = rq(v).find_yp_in_rq("C(溶解)");
    if (c_index >= 0) rq(v).remove_yp(c_index);
    // One mol of A in 1000 ml of water is 1 mol/L, so "浓度>5" and "浓度<0.5" fail and "浓度>0.1" holds.
    put(v, "A(溶解)", 1);
    match();
    EXPECT_EQ(rq(v).fcs_count, c.picked ? 1 : 0) << c.name;
    EXPECT_EQ(rq(v).find_yp_in_rq("C(溶解)") >= 0, c.picked) << c.name;
  }
}

// Matching remembers what it gathered for a vessel between steps: a new
// substance, or a new library equation, is still noticed at the next step.
TEST_F(MatchingTest, ANewSubstanceOrLibraryEquationIsMatchedAtTheNextStep) {
  add_library(equation({{"B(溶解)", 1}}, {{"D(溶解)", 1}}));
  put(v, "A(溶解)", 1);
  // A second pass with nothing new in the vessel or library must still gather nothing.
  match();
  match();
  EXPECT_EQ(rq(v).fcs_count, 0);
  put(v, "B(溶解)", 1);
  match();
  EXPECT_EQ(rq(v).fcs_count, 1) << "the vessel gained B";
  add_library(equation({{"A(溶解)", 1}}, {{"C(溶解)", 1}}));
  match();
  EXPECT_EQ(rq(v).fcs_count, 2) << "the library gained an equation of A";
  EXPECT_GE(rq(v).find_yp_in_rq("C(溶解)"), 0);
}

// Conditions are read once, not on every step: a vessel equation whose
// condition text is edited during a run is tested by its new text.
TEST_F(MatchingTest, AnEditedConditionIsTestedAtTheNextStep) {
  put(v, "A(溶解)", 1);
  // The condition is a temperature test, and 80 passes it, so the first react_rq gathers the
  // equation into fcs[0].
  add_library(equation({{"A(溶解)", 1}}, {{"C(溶解)", 1}}, "单向", 0.1, 100, "温度>50"));
  rq(v).temperature = 80;
  engine.react_rq(lab(), v);
  ASSERT_EQ(rq(v).fcs_count, 1);
  struct Step {
    const char* condition;
    bool runs;
  };
  // 80 fails "温度>90", the electrolysis condition never runs here, and an empty condition always
  // runs.
  const Step steps[] = {{"温度>50", true}, {"温度>90", false}, {"电解", false}, {"", true}, {"温度>50", true}};
  for (const Step& step : steps) {
    rq(v).fcs[0].condition = step.condition;
    const double before = mol(v, "C(溶解)");
    engine.react_rq(lab(), v);
    EXPECT_EQ(mol(v, "C(溶解)") > before, step.runs) << step.condition;
  }
}

// Matching remembers which library equations a vessel already holds: once
// the vessel's own equation goes or changes, the library's is picked up.
TEST_F(MatchingTest, AnEquationTheVesselLosesOrChangesIsMatchedAgain) {
  put(v, "A(溶解)", 1);
  put(v, "B(溶解)", 1);
  add_library(equation({{"A(溶解)", 1}}, {{"C(溶解)", 1}}));
  // The vessel already holds its own copy of the library equation, so two passes gather nothing
  // more.
  rq(v).add_fcs(equation({{"A(溶解)", 1}}, {{"C(溶解)", 1}}));
  match();
  match();
  ASSERT_EQ(rq(v).fcs_count, 1);
  // Replacing the vessel's copy with B -> D leaves the library's A -> C unmatched in the vessel,
  // so it is gathered as fcs[1].
  rq(v).fcs[0] = equation({{"B(溶解)", 1}}, {{"D(溶解)", 1}});
  match();
  ASSERT_EQ(rq(v).fcs_count, 2) << "its own equation changed";
  EXPECT_EQ(rq(v).fcs[1].reactants[0], "A(溶解)");
  match();
  // Dropping fcs[1] must let the next pass gather it again rather than remembering it as held.
  rq(v).fcs_count = 1;  // the library's copy goes again
  match();
  EXPECT_EQ(rq(v).fcs_count, 2) << "its own copy went";
}

TEST_F(MatchingTest, PicksUpOnceAndAddsParticipantsWithZeroAmounts) {
  put(v, "A(溶解)", 1);
  put(v, "B(溶解)", 1);
  add_library(equation({{"A(溶解)", 1}, {"B(溶解)", 1}}, {{"C(溶解)", 1}, {"D(溶解)", 2}}));
  match();
  match();
  ASSERT_EQ(rq(v).fcs_count, 1);
  // The products C and D exist in the vessel after matching but hold 0 mol.
  EXPECT_EQ(mol(v, "C(溶解)"), 0);
  EXPECT_EQ(mol(v, "D(溶解)"), 0);
  // An equation whose names lie within one the vessel holds is the same.
  add_library(equation({{"A(溶解)", 1}, {"B(溶解)", 1}, {"H2O(液体)", 1}}, {{"C(溶解)", 1}, {"D(溶解)", 1}}));
  rq(v).fcs[0] = equation({{"A(溶解)", 1}}, {{"C(溶解)", 1}});
  match();
  EXPECT_EQ(rq(v).fcs_count, 1);
}

TEST_F(MatchingTest, IonicEquationsNeedTheIonicFlag) {
  put(v, "A(溶解)", 1);
  FANGCHENGSHI ionic = equation({{"A(溶解)", 1}}, {{"C(溶解)", 1}});
  ionic.type = "离子";
  add_library(ionic);
  match();
  EXPECT_EQ(rq(v).fcs_count, 0);
  // With the ionic slot set to 1 the same "离子" equation is gathered.
  rq(v)[ReactionSlots::ionic] = 1;
  match();
  EXPECT_EQ(rq(v).fcs_count, 1);
}

TEST_F(MatchingTest, AutomaticHandlingOffGainsNothingButOwnEquationsRun) {
  put(v, "A(溶解)", 1);
  add_library(equation({{"A(溶解)", 1}}, {{"C(溶解)", 1}}));
  // With auto_fcs at 0 matching adds nothing, but react_rq still runs the vessel's own B -> D.
  rq(v).auto_fcs = 0;
  put(v, "B(溶解)", 1);
  put(v, "D(溶解)", 0);
  rq(v).add_fcs(equation({{"B(溶解)", 1}}, {{"D(溶解)", 1}}, "单向", 1));
  engine.react_rq(lab(), v);
  EXPECT_EQ(rq(v).fcs_count, 1);
  EXPECT_LT(rq(v).find_yp_in_rq("C(溶解)"), 0);
  // One 0.01 s step at rate 1 moves 0.01 mol of B into D.
  EXPECT_NEAR(mol(v, "D(溶解)"), 0.01, 1e-15);
}

TEST_F(MatchingTest, AFullEquationListStillReceivesParticipants) {
  put(v, "A(溶解)", 1);
  // kMaxObjectEquations copies of B -> B fill the vessel's equation list.
  for (int e = 0; e < kMaxObjectEquations; ++e) rq(v).add_fcs(equation({{"B(溶解)", 1}}, {{"B(溶解)", 1}}));
  add_library(equation({{"A(溶解)", 1}}, {{"C(溶解)", 1}}));
  match();
  // No room for A -> C, yet C is still added at 0 mol.
  EXPECT_EQ(rq(v).fcs_count, kMaxObjectEquations);
  EXPECT_EQ(mol(v, "C(溶解)"), 0);
}

TEST_F(MatchingTest, NamesTheLibraryLacksAreSkipped) {
  put(v, "A(溶解)", 1);
  // Ghost(溶解) is not in the reagent library, so only C is added while the equation is still
  // gathered.
  add_library(equation({{"A(溶解)", 1}}, {{"Ghost(溶解)", 1}, {"C(溶解)", 1}}));
  match();
  EXPECT_EQ(rq(v).fcs_count, 1);
  EXPECT_LT(rq(v).find_yp_in_rq("Ghost(溶解)"), 0);
  EXPECT_EQ(mol(v, "C(溶解)"), 0);
  engine.react_rq(lab(), v);  // the equation cannot run without its product
  EXPECT_EQ(mol(v, "A(溶解)"), 1);
}

TEST_F(MatchingTest, AFullVesselTakesNoMoreParticipantsAndStopsOnce) {
  put(v, "A(溶解)", 1);
  // The vessel is filled with B entries up to kMaxSubstances.
  for (int k = rq(v).yp_count; k < kMaxSubstances; ++k) rq(v).add_yp(lab().allyp.find_ref("B(溶解)"));
  add_library(equation({{"A(溶解)", 1}}, {{"C(溶解)", 1}, {"D(溶解)", 1}}));
  match();
  EXPECT_EQ(rq(v).yp_count, kMaxSubstances);
  // Neither C nor D finds room, yet the run stops and exactly one message is shown.
  EXPECT_EQ(lab().run_state, kStopped);
  ASSERT_EQ(services.messages.shown.size(), 1u);
  EXPECT_EQ(services.messages.shown[0].text, "容器中的药品已有100钟！");
}

TEST_F(MatchingTest, PresenceCountsEverySubstanceCarryingTheName) {
  FANGCHENGSHI eq = equation({{"A(溶解)", 1}, {"B(溶解)", 1}}, {{"C(溶解)", 1}});
  put(v, "A(溶解)", 1);
  // Returns -1 while any reactant counts as absent, and 1 when all are present.
  EXPECT_EQ(all_reactants_present(lab(), v, eq), -1);
  // An amount of 1e-20 mol still counts as absent, while 1e-19 mol counts as present.
  put(v, "B(溶解)", 1e-20);
  EXPECT_EQ(all_reactants_present(lab(), v, eq), -1);
  put(v, "B(溶解)", 1e-19);
  EXPECT_EQ(all_reactants_present(lab(), v, eq), 1);
  EXPECT_EQ(all_products_present(lab(), v, eq), -1);
}

TEST_F(MatchingTest, RunAddsTheMissingParticipantsOfEveryVessel) {
  rq(v).add_fcs(equation({{"A(溶解)", 1}, {"B(溶解)", 1}}, {{"C(溶解)", 1}}));
  // Walks every vessel and adds each equation's missing participants.
  add_all_fcs_participants(lab());
  ASSERT_EQ(rq(v).yp_count, 4);
  // The water from the fixture keeps index 0, and A, B and C follow in their order in the
  // equation.
  EXPECT_EQ(rq(v).yp[0]->full_name, "H2O(液体)");
  EXPECT_EQ(rq(v).yp[1]->full_name, "A(溶解)");
  EXPECT_EQ(rq(v).yp[2]->full_name, "B(溶解)");
  EXPECT_EQ(rq(v).yp[3]->full_name, "C(溶解)");
}

}  // namespace
}  // namespace lab::testing
