#include <cmath>

#include "engine_fixture.h"
#include "lab/engine/equation_kinetics.h"
#include "lab/engine/equation_participants.h"
#include "lab/engine/precipitate_settling.h"
#include "lab/engine/reaction_engine.h"
#include "lab/model/rongqi_slots.h"

namespace lab::testing {
namespace {

class KineticsTest : public EngineTest {
 protected:
  KineticsTest() {
    library(reagent("A(溶解)", kDissolved, 10, 0, 0));
    library(reagent("B(溶解)", kDissolved, 10, 0, 0));
    library(reagent("C(溶解)", kDissolved, 10, 0, 0));
    library(reagent("P(固体)", kSolid, 10, 0, 1));
    library(reagent("G(气体)", kGas, 10));
    library(reagent("Fe(固体)", kSolid, 56, 0, 7.9));
    lab().step_dt = 0.01;
    lab().run_state = kRunning;
    v = vessel(kBeaker, 2000);
    water(v, 1000);
    rq(v)[ReactionSlots::dissolution] = 0;  // no dissolution
    rq(v).auto_fcs = 0;
  }
  void add(const FANGCHENGSHI& eq) { rq(v).add_fcs(eq); }
  void steps(int n) {
    for (int s = 0; s < n; ++s) engine.react_rq(lab(), v);
  }
  ReactionEngine engine;
  int v = -1;
};

TEST_F(KineticsTest, OneWayAdvancesAtItsRate) {
  put(v, "A(溶解)", 0.1);
  put(v, "B(溶解)", 0);
  add(equation({{"A(溶解)", 1}}, {{"B(溶解)", 1}}, "单向", 0.1));
  steps(50);
  EXPECT_NEAR(mol(v, "A(溶解)"), 0.05, 1e-12);
  EXPECT_NEAR(mol(v, "B(溶解)"), 0.05, 1e-12);
}

TEST_F(KineticsTest, LimitingReactantIsUsedUpAndTheOthersInProportion) {
  put(v, "A(溶解)", 0.001);
  put(v, "B(溶解)", 1);
  put(v, "C(溶解)", 0);
  add(equation({{"A(溶解)", 2}, {"B(溶解)", 1}}, {{"C(溶解)", 3}}, "单向", 100));
  steps(1);
  EXPECT_EQ(mol(v, "A(溶解)"), 0);
  EXPECT_NEAR(mol(v, "B(溶解)"), 1 - 0.0005, 1e-15);
  EXPECT_NEAR(mol(v, "C(溶解)"), 0.0015, 1e-15);
}

// Two one-way equations competing for a reactant too scarce for both in a
// step share it by their rates, whatever their order and the step length:
// the first in the list no longer takes it all.
TEST_F(KineticsTest, CompetingEquationsShareAScarceReactantByTheirRates) {
  library(reagent("D(溶解)", kDissolved, 10, 0, 0));
  struct Case {
    double dt;
    bool slow_first;
  } cases[] = {{0.005, true}, {0.02, true}, {0.05, true}, {0.05, false}};
  for (const Case& c : cases) {
    lab().step_dt = c.dt;
    rq(v).fcs_count = 0;
    put(v, "A(溶解)", 0.001);  // scarce: each equation alone would take it in one step
    put(v, "B(溶解)", 0.1);
    put(v, "C(溶解)", 0);
    put(v, "D(溶解)", 0);
    FANGCHENGSHI slow = equation({{"A(溶解)", 1}, {"B(溶解)", 1}}, {{"C(溶解)", 1}}, "单向", 1);
    FANGCHENGSHI fast = equation({{"A(溶解)", 1}}, {{"D(溶解)", 1}}, "单向", 3);
    add(c.slow_first ? slow : fast);
    add(c.slow_first ? fast : slow);
    steps(20);
    EXPECT_NEAR(mol(v, "C(溶解)"), 0.00025, 1e-9) << c.dt << " " << c.slow_first;
    EXPECT_NEAR(mol(v, "D(溶解)"), 0.00075, 1e-9) << c.dt << " " << c.slow_first;
  }
}

TEST_F(KineticsTest, ProductsFeedTheBubblesAndThePrecipitate) {
  put(v, "A(溶解)", 1);
  put(v, "P(固体)", 0);
  put(v, "G(气体)", 0);
  add(equation({{"A(溶解)", 1}}, {{"P(固体)", 1}, {"G(气体)", 2}}, "单向", 1));
  struct Case {
    double liquid_height;
    bool precipitates;
  } cases[] = {{0.5, false}, {30, true}};
  for (auto c : cases) {
    rq(v).liquid_height = c.liquid_height;
    rq(v).new_solid.fill(0);
    rq(v).deposited.fill(0);
    rq(v).settled.fill(0);
    steps(1);
    const auto p = static_cast<std::size_t>(rq(v).find_yp_in_rq("P(固体)"));
    EXPECT_NEAR(rq(v).gas_made, 0.02, 1e-15);
    // A little of the precipitate sinks in the step itself.
    EXPECT_NEAR(rq(v).new_solid[p] + rq(v).settled[p], c.precipitates ? 0.01 : 0, 1e-15);
    EXPECT_NEAR(rq(v).settled[p], c.precipitates ? 0.01 * (1 - std::exp(-0.01 / kSettlingSeconds)) : 0, 1e-15);
    EXPECT_NEAR(rq(v).deposited[p], c.precipitates ? 0.01 : 0, 1e-15);
    EXPECT_NEAR(rq(v).max_activity, c.precipitates ? 0.01 : 0, 1e-15);
  }
}

TEST_F(KineticsTest, ASolidReactantSuppressesThePrecipitateAndShrinksItsOwn) {
  rq(v).liquid_height = 30;
  int fe = put(v, "Fe(固体)", 1);
  rq(v).new_solid[static_cast<std::size_t>(fe)] = 0.004;
  rq(v).deposited[static_cast<std::size_t>(fe)] = 0.004;
  put(v, "P(固体)", 0);
  put(v, "G(气体)", 0);
  add(equation({{"Fe(固体)", 1}}, {{"P(固体)", 1}, {"G(气体)", 1}}, "单向", 1));
  steps(1);
  int p = rq(v).find_yp_in_rq("P(固体)");
  EXPECT_EQ(rq(v).new_solid[static_cast<std::size_t>(p)], 0);  // solid-reactant mark
  EXPECT_NEAR(rq(v).settled[static_cast<std::size_t>(p)], 0.01, 1e-15);  // made on the iron: on the bottom at once
  EXPECT_NEAR(rq(v).gas_made, 0.01, 1e-15);                     // no gas-reactant mark
  EXPECT_NEAR(rq(v).new_solid[static_cast<std::size_t>(fe)], 0, 1e-15);
  EXPECT_NEAR(rq(v).deposited[static_cast<std::size_t>(fe)], 0, 1e-15);
}

// A precipitate sinks with the settling time constant whatever its amount;
// a reaction that takes it up again takes what still floats first, then
// what lies on the bottom.
TEST_F(KineticsTest, APrecipitateSinksAndIsTakenUpFloatingFirst) {
  const int p = put(v, "P(固体)", 0.03);
  const auto k = static_cast<std::size_t>(p);
  rq(v).liquid_height = 30;
  rq(v).new_solid[k] = 0.03;
  put(v, "A(溶解)", 0);
  const int steps_in_a_time_constant = static_cast<int>(std::lround(kSettlingSeconds / lab().step_dt));
  steps(steps_in_a_time_constant);
  EXPECT_NEAR(rq(v).new_solid[k], 0.03 / std::exp(1.0), 1e-9);
  EXPECT_NEAR(rq(v).settled[k], 0.03 * (1 - 1 / std::exp(1.0)), 1e-9);

  add(equation({{"P(固体)", 1}}, {{"A(溶解)", 1}}, "单向", 1000));
  const double floating = rq(v).new_solid[k];
  steps(1);  // all of it dissolves
  EXPECT_NEAR(mol(v, "A(溶解)"), 0.03, 1e-12);
  EXPECT_EQ(rq(v).new_solid[k], 0);
  EXPECT_NEAR(rq(v).settled[k], 0, 1e-15);
  EXPECT_NEAR(rq(v).deposited[k], -floating, 1e-12);  // the grains fade by what floated
}

TEST_F(KineticsTest, ReversibleSettlesAtTheEquilibriumQuotient) {
  put(v, "A(溶解)", 1);
  put(v, "B(溶解)", 0);
  add(equation({{"A(溶解)", 1}}, {{"B(溶解)", 1}}, "可逆", 100, 4));
  steps(200);
  double a = mol(v, "A(溶解)");
  double b = mol(v, "B(溶解)");
  EXPECT_NEAR(b / a, 4, 1e-4 * 4);
  EXPECT_NEAR(a, 0.2, 1e-4);
  EXPECT_NEAR(a + b, 1, 1e-12);
}

// Near the balance the first pass of the halving series (0.1 x A forward,
// 0.5 x B backward) exceeds the rate limit of 0.005 mol, so the step is
// rate-limited: it must stop at the balance instead of being thrown past it
// by the full limit every step.
TEST_F(KineticsTest, ARateLimitedReversibleStepStopsAtTheBalanceAndStaysThere) {
  struct Case {
    const char* name;
    double a, b;
  } cases[] = {{"forward", 0.201, 0.799}, {"backward", 0.199, 0.801}};
  for (const Case& c : cases) {
    rq(v).fcs_count = 0;
    put(v, "A(溶解)", c.a);
    put(v, "B(溶解)", c.b);
    add(equation({{"A(溶解)", 1}}, {{"B(溶解)", 1}}, "可逆", 0.5, 4));
    steps(1);
    const double settled = mol(v, "A(溶解)");
    EXPECT_NEAR(mol(v, "B(溶解)") / settled, 4, 1e-4 * 4) << c.name;
    EXPECT_NEAR(settled, 0.2, 1e-4 * 4) << c.name;
    for (int s = 0; s < 10; ++s) {
      steps(1);
      EXPECT_EQ(mol(v, "A(溶解)"), settled) << c.name << ", step " << s;
    }
    EXPECT_NEAR(mol(v, "A(溶解)") + mol(v, "B(溶解)"), 1, 1e-12) << c.name;
  }
}

TEST_F(KineticsTest, ReversibleWithEquilibriumZeroRunsBackwardsUntilAProductIsGone) {
  put(v, "A(溶解)", 0.2);
  put(v, "B(溶解)", 0.3);
  put(v, "C(溶解)", 0.05);
  add(equation({{"A(溶解)", 1}}, {{"B(溶解)", 1}, {"C(溶解)", 1}}, "可逆", 100, 0));
  steps(400);
  EXPECT_NEAR(mol(v, "C(溶解)"), 0, 1e-9);
  EXPECT_NEAR(mol(v, "B(溶解)"), 0.25, 1e-9);
  EXPECT_NEAR(mol(v, "A(溶解)"), 0.25, 1e-9);
  double before = mol(v, "A(溶解)");
  steps(10);
  EXPECT_NEAR(mol(v, "A(溶解)"), before, 1e-12);
}

// A hydroxo ion and its H+ (B + C) are made from a parent ion A. When a
// metal takes A (the sink) after another reaction took C, B is stranded:
// pulled back, it would take each step the trace of C that the water keeps
// making (W <=> C + D) and leave D (OH-) behind without end. It rests
// instead. Products in proportion, or a single product, still turn back
// when their reactant is gone (the equation runs from its products).
TEST_F(KineticsTest, StrandedProductsRestInsteadOfPullingTheirPartnerBack) {
  library(reagent("D(溶解)", kDissolved, 10, 0, 0));
  library(reagent("W(溶解)", kDissolved, 10, 0, 0));
  put(v, "A(溶解)", 0);
  put(v, "B(溶解)", 0.001);  // stranded
  put(v, "C(溶解)", 1e-9);   // what is left of its partner
  put(v, "D(溶解)", 1e-9);
  put(v, "W(溶解)", 1);
  put(v, "Fe(固体)", 1);
  put(v, "P(固体)", 0);
  add(equation({{"A(溶解)", 1}}, {{"B(溶解)", 1}, {"C(溶解)", 1}}, "可逆", 1, 1e-6));
  add(equation({{"A(溶解)", 1}, {"Fe(固体)", 1}}, {{"P(固体)", 1}}, "单向", 1));
  add(equation({{"W(溶解)", 1}}, {{"C(溶解)", 1}, {"D(溶解)", 1}}, "可逆", 1e-4, 1e-18));
  steps(500);
  EXPECT_NEAR(mol(v, "B(溶解)"), 0.001, 1e-12);
  EXPECT_LT(mol(v, "D(溶解)"), 1e-8);

  // In proportion, the same products turn back into A.
  rq(v).fcs_count = 1;
  put(v, "C(溶解)", 0.001);
  steps(50);
  EXPECT_GT(mol(v, "A(溶解)"), 0.0009);
}

TEST_F(KineticsTest, ReversibleEndsWhenItCannotMoveOrTheQuotientIsNotFinite) {
  // The indicator reactant has no concentration, so the quotient ignores its
  // absence: a forward pass finds nothing to move and must not loop forever.
  library(reagent("Ind(指示剂)", kIndicator, 10, 0, 0));
  put(v, "Ind(指示剂)", 0);
  put(v, "B(溶解)", 0.001);
  add(equation({{"Ind(指示剂)", 1}}, {{"B(溶解)", 1}}, "可逆", 100, 4));
  // A quotient that overflows: huge concentrations to a high power.
  put(v, "A(溶解)", 1e120);
  put(v, "C(溶解)", 1);
  add(equation({{"C(溶解)", 1}}, {{"A(溶解)", 3}}, "可逆", 100, 4));
  steps(3);
  EXPECT_EQ(mol(v, "Ind(指示剂)"), 0);
  EXPECT_DOUBLE_EQ(mol(v, "C(溶解)"), 1);
  EXPECT_TRUE(std::isfinite(mol(v, "A(溶解)")));
}

// The by-name steps on one equation of an object run the same kinetics as
// the engine, and do nothing until every participant is in the vessel.
TEST_F(KineticsTest, ByNameStepsRunOneEquationOnceItsParticipantsAreThere) {
  put(v, "A(溶解)", 0.1);
  add(equation({{"A(溶解)", 1}}, {{"B(溶解)", 1}}, "单向", 0.1));
  run_fcs_one_way(lab(), v, 0, 1);
  EXPECT_EQ(mol(v, "A(溶解)"), 0.1) << "B is not in the vessel yet";
  add_fcs_participants(lab(), v, rq(v).fcs[0]);
  for (int s = 0; s < 50; ++s) run_fcs_one_way(lab(), v, 0, 1);
  EXPECT_NEAR(mol(v, "A(溶解)"), 0.05, 1e-12);
  EXPECT_NEAR(mol(v, "B(溶解)"), 0.05, 1e-12);

  put(v, "C(溶解)", 1);
  add(equation({{"C(溶解)", 1}}, {{"G(气体)", 1}}, "可逆", 100, 4));
  run_fcs_reversible(lab(), v, 1, 1);
  EXPECT_EQ(mol(v, "C(溶解)"), 1) << "G is not in the vessel yet";
  run_fcs_one_way(lab(), v, 7, 1);  // no such equation: nothing happens
  EXPECT_NEAR(mol(v, "A(溶解)"), 0.05, 1e-12);
}

TEST_F(KineticsTest, EquationsWithAMissingParticipantOrABadCoefficientDoNotRun) {
  put(v, "A(溶解)", 1);
  add(equation({{"A(溶解)", 1}}, {{"Unknown(溶解)", 1}}, "单向", 1));
  FANGCHENGSHI zero = equation({{"A(溶解)", 1}}, {{"A(溶解)", 1}}, "单向", 1);
  zero.rcoef[0] = 0;
  add(zero);
  steps(5);
  EXPECT_EQ(mol(v, "A(溶解)"), 1);
}

TEST_F(KineticsTest, ConcentrationsUseThePhaseOfEachSuffix) {
  put(v, "A(溶解)", 0.5);
  put(v, "G(气体)", 0.5);
  put(v, "P(固体)", 0);
  FANGCHENGSHI eq = equation({{"A(溶解)", 1}, {"G(气体)", 1}}, {{"P(固体)", 1}});
  Concentrations c;
  ASSERT_TRUE(fcs_concentrations(lab(), v, eq, c));
  EXPECT_DOUBLE_EQ(c.reactants[0], 0.5);              // per litre of liquid
  EXPECT_DOUBLE_EQ(c.reactants[1], 0.5 / 11200 * 1000);  // per litre of gas
  EXPECT_FALSE(c.product_known[0]);                   // no solid yet: no entry, no failure
  FANGCHENGSHI missing = equation({{"A(溶解)", 1}}, {{"Nothing(溶解)", 1}});
  ASSERT_TRUE(fcs_concentrations(lab(), v, missing, c));  // not held yet: no entry, no failure
  EXPECT_DOUBLE_EQ(c.reactants[0], 0.5);
  EXPECT_FALSE(c.product_known[0]);
  missing.pcoef[0] = 0;
  EXPECT_FALSE(fcs_concentrations(lab(), v, missing, c));  // a bad coefficient still fails
  int dry = vessel();
  put(dry, "A(溶解)", 0.5);
  EXPECT_FALSE(fcs_concentrations(lab(), dry, eq, c));  // no liquid phase
}

}  // namespace
}  // namespace lab::testing
