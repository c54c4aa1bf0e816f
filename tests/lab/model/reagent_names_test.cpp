// Reagent names, equation comparison and placeholder entries.

#include <gtest/gtest.h>

#include <cmath>

#include "lab/model/equation.h"
#include "lab/model/kinds.h"
#include "lab/model/reagent.h"
#include "lab_fixture.h"

namespace lab {
namespace {

// The state and formula are split at the last parenthesis, so the "(OH)" inside "Cu(OH)2(固体)"
// stays in the formula. A name with no parenthesis gives an empty state and formula, and a bare
// "(离子)" gives the state with an empty formula.
TEST(ReagentNames, SuffixAndFormulaUseTheLastParenthesis) {
  struct Case {
    const char* name;
    const char* state;
    const char* formula;
  } cases[] = {
      {"H2O(液体)", "(液体)", "H2O"},
      {"Cu(OH)2(固体)", "(固体)", "Cu(OH)2"},
      {"CO2(气体) 备注", "(气体)", "CO2"},  // the suffix stops at a blank
      {"水", "", ""},
      {"", "", ""},
      {"(离子)", "(离子)", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(get_yp_state(c.name), c.state) << c.name;
    EXPECT_EQ(get_yp_formula(c.name), c.formula) << c.name;
  }
  // The suffix must match a table entry exactly: "(液)" is not "(液体)" and maps to kNoState.
  EXPECT_EQ(state_of_suffix("(指示剂)"), kIndicator);
  EXPECT_EQ(state_of_suffix("(液)"), kNoState);
  EXPECT_EQ(suffix_of_state(kGas), "(气体)");
}

// is_same_fcs(a, b) is one-way. It is true when b holds every reactant and product of a, whatever
// their order or coefficients, so b may carry extra species but a may not.
TEST(IsSameFcs, BHoldsEveryReactantAndProductOfA) {
  using testing::equation;
  auto a = equation("a", {{"Zn(固体)", 1}, {"H+(离子)", 2}}, {{"Zn2+(离子)", 1}, {"H2(气体)", 1}});
  auto b_extra = equation("b", {{"Zn(固体)", 1}, {"H+(离子)", 2}, {"Cl-(离子)", 2}},
                          {{"Zn2+(离子)", 1}, {"H2(气体)", 1}});
  auto other_coefficients = equation("c", {{"H+(离子)", 9}, {"Zn(固体)", 3}}, {{"H2(气体)", 4}, {"Zn2+(离子)", 7}});
  auto missing_product = equation("d", {{"Zn(固体)", 1}, {"H+(离子)", 2}}, {{"H2(气体)", 1}});
  EXPECT_TRUE(is_same_fcs(a, a));
  EXPECT_TRUE(is_same_fcs(a, b_extra));
  EXPECT_FALSE(is_same_fcs(b_extra, a));
  EXPECT_TRUE(is_same_fcs(a, other_coefficients));
  EXPECT_FALSE(is_same_fcs(a, missing_product));
  EXPECT_TRUE(is_same_fcs(missing_product, a));
}

// Molar mass is mass / mol when that quotient is usable, so 10 / 0.5 gives 20. Zero mol, or a
// negative mass giving -2, falls back to 1. Each case gets density 1, the placeholder flag and the
// state read from the suffix.
TEST(Placeholder, KeepsStateAndMolarMassFromTheDocument) {
  struct Case {
    double mass, mol, molar_mass;
  } cases[] = {{10, 0.5, 20}, {0, 0, 1}, {5, 0, 1}, {-4, 2, 1}};
  for (const auto& c : cases) {
    YAOPIN e = make_placeholder_reagent("XyZ(溶解)", c.mass, c.mol);
    EXPECT_EQ(e.state, kDissolved);
    EXPECT_EQ(e.molar_mass, c.molar_mass) << c.mass << "/" << c.mol;
    EXPECT_EQ(e.density, 1.0);
    EXPECT_TRUE(e.placeholder);
    EXPECT_EQ(e.full_name, "XyZ(溶解)");
  }
}

}  // namespace
}  // namespace lab
