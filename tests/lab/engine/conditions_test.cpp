#include "engine_fixture.h"
#include "lab/engine/reaction_conditions.h"
#include "lab/model/rongqi_slots.h"

namespace lab::testing {
namespace {

class ConditionsTest : public EngineTest {
 protected:
  ConditionsTest() {
    library(reagent("MnO2(固体)", kSolid, 87, 0, 5));
    library(reagent("A(溶解)", kDissolved, 10, 0, 0));
    v = vessel(kBeaker, 2000);
    water(v, 1000);
    put(v, "A(溶解)", 0.5);
    lab().run_state = kRunning;
  }
  bool holds(const char* condition) {
    FANGCHENGSHI eq = equation({{"A(溶解)", 1}}, {{"H2O(液体)", 1}});
    eq.condition = condition;
    return check_fcs_condition(lab(), v, eq);
  }
  int v = -1;
};

TEST(ConditionWords, SplitAtBlanksUpToTen) {
  auto words = condition_words("  加热  温度>200 催化剂MnO2 ");
  ASSERT_EQ(words.count, 3);
  EXPECT_EQ(words.words[1], "温度>200");
  EXPECT_EQ(condition_words("a b c d e f g h i j k l").count, 10);
  EXPECT_EQ(condition_words("").count, 0);
}

TEST_F(ConditionsTest, WordsAgainstTheVessel) {
  struct Case {
    const char* condition;
    int heat_kind;
    double temperature;
    int ignited;
    double mno2;
    bool holds;
  } cases[] = {
      {"", 0, 20, 0, 0, true},
      {"加热", 0, 20, 0, 0, false},
      {"加热", 1, 20, 0, 0, true},
      {"加强热", 2, 499, 0, 0, false},
      {"加强热", 2, 500, 0, 0, true},
      {"高温", 2, 799, 0, 0, false},
      {"高温", 2, 800, 0, 0, true},
      {"电解", 2, 900, 1, 1, false},
      {"点燃", 0, 20, 0, 0, false},
      {"点燃", 0, 20, 1, 0, true},
      {"温度>100", 0, 100, 0, 0, true},
      {"温度>100", 0, 99.9, 0, 0, false},
      {"温度<100", 0, 100, 0, 0, true},
      {"温度<100", 0, 100.1, 0, 0, false},
      {"催化剂MnO2", 0, 20, 0, 0.001, false},
      {"催化剂MnO2", 0, 20, 0, 0.0011, true},
      {"催化剂mno2 加热", 0, 20, 0, 0.0011, true},  // letter case ignored; later words not examined
      {"加热 催化剂MnO2", 0, 20, 0, 0.0011, false},  // an earlier failing word decides
      {"浓度>0.4", 0, 20, 0, 0, true},
      {"浓度>0.6", 0, 20, 0, 0, false},
      {"浓度<0.4", 0, 20, 0, 0, false},
      {"浓度<0.6", 0, 20, 0, 0, true},
      {"其他 词", 0, 20, 0, 0, true},
  };
  int m = put(v, "MnO2(固体)", 0);
  for (const Case& c : cases) {
    rq(v).heat_kind = c.heat_kind;
    rq(v).temperature = c.temperature;
    rq(v)[ReactionSlots::ignited] = c.ignited;
    rq(v).yp_mol[static_cast<std::size_t>(m)] = c.mno2;
    EXPECT_EQ(holds(c.condition), c.holds) << c.condition << " at " << c.temperature;
  }
  EXPECT_EQ(lab().run_state, kRunning);
  EXPECT_TRUE(services.messages.shown.empty());
}

// A concentration limit reads the solutes, ions and gases of the reactants:
// a solid (or liquid) reactant is a phase of its own, so "metal + acid"
// with "浓度<" reads only the acid. A solute left without any liquid is as
// concentrated as it can be.
TEST_F(ConditionsTest, ConcentrationLimitsReadSolutionsOnly) {
  put(v, "MnO2(固体)", 1.0);
  count_rq_totals(lab(), v);
  auto holds_with_solid = [&](const char* condition) {
    FANGCHENGSHI eq = equation({{"MnO2(固体)", 1}, {"A(溶解)", 1}}, {{"H2O(液体)", 1}});
    eq.condition = condition;
    return check_fcs_condition(lab(), v, eq);
  };
  EXPECT_TRUE(holds_with_solid("浓度<0.6"));  // the solid alone is above 10 mol/L
  EXPECT_FALSE(holds_with_solid("浓度<0.4"));
  EXPECT_TRUE(holds_with_solid("浓度>0.4"));

  rq(v).yp_mol[static_cast<std::size_t>(rq(v).find_yp_in_rq("H2O(液体)"))] = 0;  // boiled dry
  count_rq_totals(lab(), v);
  EXPECT_TRUE(holds("浓度>1000"));
  EXPECT_FALSE(holds("浓度<1000"));
}

// With ionic reactions on a strong acid stands almost wholly as its ions;
// a condition on it reads the acid it was made up with (molecules and the
// pairs its own ionisation made), so that 20 mol/L nitric acid is not
// taken for a dilute one. Ions of another origin do not count.
TEST_F(ConditionsTest, AnAcidIsReadWithWhatItHoldsAsIons) {
  library(reagent("HNO3(溶解)", kDissolved, 63, 0, 0));
  library(reagent("H+(离子)", kIon, 1, 0, 0));
  library(reagent("NO3-(离子)", kIon, 62, 0, 0));
  library(reagent("Na+(离子)", kIon, 23, 0, 0));
  put(v, "HNO3(溶解)", 0.2);   // 1000 ml of water: 0.2 mol/L left as molecules
  put(v, "H+(离子)", 19.8);
  put(v, "NO3-(离子)", 20.3);  // 0.5 mol of it came with sodium nitrate
  put(v, "Na+(离子)", 0.5);
  FANGCHENGSHI ionisation = equation({{"HNO3(溶解)", 1}}, {{"H+(离子)", 1}, {"NO3-(离子)", 1}}, "可逆");
  ionisation.type = "离子";
  auto acid_holds = [&](const char* condition) {
    FANGCHENGSHI eq = equation({{"HNO3(溶解)", 1}}, {{"H2O(液体)", 1}});
    eq.condition = condition;
    return check_fcs_condition(lab(), v, eq);
  };
  EXPECT_TRUE(acid_holds("浓度<8"));  // the molecules alone, while the vessel lacks the ionisation
  rq(v).add_fcs(ionisation);
  EXPECT_FALSE(acid_holds("浓度<8"));
  EXPECT_TRUE(acid_holds("浓度>19.9"));
  EXPECT_FALSE(acid_holds("浓度>20.1"));
  // A salt's dissociation gives no H+: it is read as its molecules.
  library(reagent("NaNO3(溶解)", kDissolved, 85, 0, 0));
  put(v, "NaNO3(溶解)", 0.001);
  rq(v).add_fcs(equation({{"NaNO3(溶解)", 1}}, {{"Na+(离子)", 1}, {"NO3-(离子)", 1}}, "可逆"));
  FANGCHENGSHI salt = equation({{"NaNO3(溶解)", 1}}, {{"H2O(液体)", 1}});
  salt.condition = "浓度<0.01";
  EXPECT_TRUE(check_fcs_condition(lab(), v, salt));
}

// The same gap on the ionic side and in the catalyst word: a condition on
// H+ reads what the strong acids still hold in their molecules (20 mol/L
// nitric acid is concentrated in the steps before it has ionised), and a
// catalyst that has fallen apart into its ions (iron(III) chloride,
// sulfuric acid) still catalyses.
TEST_F(ConditionsTest, HydrogenIonsAndCatalystsAreReadWithTheirAcidOrSalt) {
  library(reagent("HNO3(溶解)", kDissolved, 63, 0, 0));
  library(reagent("CH3COOH(溶解)", kDissolved, 60, 0, 0));
  library(reagent("H+(离子)", kIon, 1, 0, 0));
  library(reagent("NO3-(离子)", kIon, 62, 0, 0));
  library(reagent("CH3COO-(离子)", kIon, 59, 0, 0));
  library(reagent("FeCl3(溶解)", kDissolved, 162, 0, 0));
  library(reagent("Fe3+(离子)", kIon, 56, 0, 0));
  library(reagent("Cl-(离子)", kIon, 35, 0, 0));
  put(v, "HNO3(溶解)", 20);  // 1000 ml of water, not ionised yet
  put(v, "H+(离子)", 0.4);
  put(v, "NO3-(离子)", 0.4);
  put(v, "CH3COOH(溶解)", 1);
  put(v, "CH3COO-(离子)", 0);
  FANGCHENGSHI strong = equation({{"HNO3(溶解)", 1}}, {{"H+(离子)", 1}, {"NO3-(离子)", 1}}, "可逆", 0.1, 100);
  FANGCHENGSHI weak = equation({{"CH3COOH(溶解)", 1}}, {{"H+(离子)", 1}, {"CH3COO-(离子)", 1}}, "可逆", 0.1, 1.75e-5);
  rq(v).add_fcs(weak);
  auto h_holds = [&](const char* condition) {
    FANGCHENGSHI eq = equation({{"H+(离子)", 1}}, {{"H2O(液体)", 1}});
    eq.condition = condition;
    return check_fcs_condition(lab(), v, eq);
  };
  EXPECT_TRUE(h_holds("浓度<8"));  // the ions alone: the weak acid's molecules do not count
  rq(v).add_fcs(strong);
  EXPECT_FALSE(h_holds("浓度<8"));
  EXPECT_TRUE(h_holds("浓度>20.3"));
  EXPECT_FALSE(h_holds("浓度>20.5"));

  put(v, "FeCl3(溶解)", 0.0001);
  put(v, "Fe3+(离子)", 0.002);
  put(v, "Cl-(离子)", 0.006);
  EXPECT_FALSE(holds("催化剂FeCl3"));  // while the vessel lacks the dissociation
  rq(v).add_fcs(equation({{"FeCl3(溶解)", 1}}, {{"Fe3+(离子)", 1}, {"Cl-(离子)", 3}}, "可逆"));
  EXPECT_TRUE(holds("催化剂FeCl3"));
  put(v, "Fe3+(离子)", 0.0005);  // pairs left: 0.0005 plus 0.0001 of molecules
  EXPECT_FALSE(holds("催化剂FeCl3"));
}

TEST_F(ConditionsTest, UnreadableNumbersStopTheRunWithTheirMessage) {
  struct Case {
    const char* condition;
    const char* message;
  } cases[] = {{"温度>abc", "反应条件中温度参数必须是一个实数"},
               {"温度<", "反应条件中温度参数必须是一个实数"},
               {"浓度>x1", "反应条件中浓度参数必须是一个实数"}};
  for (const Case& c : cases) {
    lab().run_state = kRunning;
    services.messages.shown.clear();
    EXPECT_FALSE(holds(c.condition));
    EXPECT_FALSE(holds(c.condition));  // again in the same step: no second message
    EXPECT_EQ(lab().run_state, kStopped);
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(services.messages.shown[0].text, c.message);
  }
}

}  // namespace
}  // namespace lab::testing
