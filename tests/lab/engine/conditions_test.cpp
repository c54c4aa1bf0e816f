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
