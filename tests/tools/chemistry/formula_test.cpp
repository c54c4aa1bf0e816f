/*
 * Checks the formula parser. The first test feeds each parsed composition to molar_mass and
 * compares it with hand-summed atomic weights. The second compares element counts directly for
 * groups, hydrates and repeated elements. The third lists text the parser must reject, and the
 * last fixes the charge suffixes that charge_text writes.
 */
#include "tools/chemistry/formula.h"

#include <gtest/gtest.h>

namespace chemistry {
namespace {

TEST(Formula, MolarMassesAddTheAtomicWeights) {
  // Expected values worked out by hand from the atomic weights
  // H 1.008, C 12.011, N 14.007, O 15.999, K 39.098, Ca 40.078, Mn 54.938,
  // Fe 55.845, Cu 63.546, S 32.06, Al 26.982.
  struct Case {
    const char* formula;
    double mass;
  };
  const Case cases[] = {
      {"H2O", 18.015},          {"CO2", 44.009},           {"Ca(OH)2", 74.092},
      {"(NH4)2SO4", 132.134},   {"CuSO4·5H2O", 249.677},   {"K4[Fe(CN)6]", 368.345},
      {"[Fe(SCN)]", 113.923},   {"C6H12O6", 180.156},      {"Fe2(SO4)3", 399.858},
      {"KMnO4", 158.032},       {"Al2(SO4)3", 342.132},    {"(CH3COO)2Ca", 158.166},
  };
  for (const auto& c : cases) {
    auto composition = parse_formula(c.formula);
    ASSERT_TRUE(composition.ok()) << c.formula << ": " << composition.error();
    // The 1e-9 tolerance requires molar_mass to reproduce the three-decimal sums exactly; for
    // example, H2O is 2 × 1.008 + 15.999 = 18.015.
    EXPECT_NEAR(molar_mass(*composition), c.mass, 1e-9) << c.formula;
  }
}

TEST(Formula, GroupsHydratesAndRepeatedElementsAddUp) {
  auto acetate = parse_formula("(CH3COO)2Ca");
  ASSERT_TRUE(acetate.ok());
  // Each CH3COO group holds C2 H3 O2, and the trailing 2 doubles it to C4 H6 O4, beside one Ca.
  EXPECT_EQ(*acetate, (Composition{{"C", 4}, {"H", 6}, {"O", 4}, {"Ca", 1}}));
  auto vitriol = parse_formula("CuSO4·5H2O");
  ASSERT_TRUE(vitriol.ok());
  // The 5 before H2O multiplies the whole water unit, adding 10 H and 5 O to the 4 O of the
  // sulfate, for 9 O.
  EXPECT_EQ(*vitriol, (Composition{{"Cu", 1}, {"S", 1}, {"O", 9}, {"H", 10}}));
  auto ester = parse_formula("CH3COOC2H5");
  ASSERT_TRUE(ester.ok());
  EXPECT_EQ(*ester, (Composition{{"C", 4}, {"H", 8}, {"O", 2}}));
}

TEST(Formula, RefusesWhatIsNoFormula) {
  const char* bad[] = {"", "h2o", "Xx2", "Ca(OH2", "CaOH)2", "2H2O", "H0", "CuSO4·", "()", "NaCl ", "H+", "C1000"};
  for (const char* text : bad) EXPECT_FALSE(parse_formula(text).ok()) << "\"" << text << "\"";
}

TEST(Formula, ChargeTextAsIonNamesWriteIt) {
  // A zero charge writes nothing, a magnitude of 1 writes the sign alone, and larger magnitudes
  // put the digit before the sign.
  EXPECT_EQ(charge_text(0), "");
  EXPECT_EQ(charge_text(1), "+");
  EXPECT_EQ(charge_text(2), "2+");
  EXPECT_EQ(charge_text(-1), "-");
  EXPECT_EQ(charge_text(-3), "3-");
}

}  // namespace
}  // namespace chemistry
