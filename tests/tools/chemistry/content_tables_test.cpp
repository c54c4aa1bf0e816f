// The source-table readers and the content checks, on small tables.

#include <gtest/gtest.h>

#include <string>

#include "tools/chemistry/library_content.h"

namespace chemistry {
namespace {

// Eight tab-separated columns in this order. A table whose rows lack this header line is reported
// with "column header", as the last reagent case shows.
const std::string kHeader = "name\tformula\tcharge\tvalence\tcolour\tdensity\tsolubility\tsource\n";

// Fifteen rows, which the first test reads by position: 0 water, 1 hydrogen, 7 the copper(II) ion,
// 12 dissolved salt, 13 ethanol, 14 starch. A "-" formula column leaves the formula to the name.
// Only starch, whose name is no formula, gives one. Solid and dissolved salt both carry solubility
// 36, the pairing the solubility checks ask for.
const std::string kReagents =
    "# a small library\n" + kHeader +
    "H2O(液体)\t-\t0\t-2\t#D2E6FA\t1.0\t0\tw\n"
    "H2(气体)\t-\t0\t0\tcolourless\tgas\t0\tw\n"
    "O2(气体)\t-\t0\t0\tcolourless\tgas\t0\tw\n"
    "H+(离子)\t-\t1\t1\tcolourless\t-\t0\tw\n"
    "OH-(离子)\t-\t-1\t-1\tcolourless\t-\t0\tw\n"
    "Na+(离子)\t-\t1\t1\tcolourless\t-\t0\tw\n"
    "Cl-(离子)\t-\t-1\t-1\tcolourless\t-\t0\tw\n"
    "Cu2+(离子)\t-\t2\t2\t#2882E6\t-\t0\tw\n"
    "Cu+(离子)\t-\t1\t1\tcolourless\t-\t0\tw\n"
    "Cu(固体)\t-\t0\t0\t#BE5A32\t8.96\t0\tw\n"
    "CuO(固体)\t-\t0\t2\t#191919\t6.31\t0\tw\n"
    "NaCl(固体)\t-\t0\t1\t#F5F5F5\t2.165\t36\tw\n"
    "NaCl(溶解)\t-\t0\t1\tcolourless\t-\t36\tw\n"
    "C2H5OH(液体)\t-\t0\t0\tcolourless\t0.789\t0\tw\n"
    "淀粉(溶解)\tC6H10O5\t0\t0\tcolourless\t-\t0\tw\n";

// The one equation tagged as water's ionisation. Nearly every equation list below starts with it,
// because the checks demand exactly one equation with that tag.
const std::string kWater = "H2O(液体) <=> H+(离子) + OH-(离子) | K 1.8E-16 | rate 0.00001 | tag 水的电离 | why w\n";

// A reading error comes back as the only problem. Callers can then search one text whether the
// table failed to read or failed a check.
std::vector<std::string> problems_of(const std::string& reagents, const std::string& equations) {
  auto r = read_reagent_table(reagents);
  if (!r) return {r.error()};
  auto e = read_equation_table(equations);
  if (!e) return {e.error()};
  return check_content(*r, *e);
}

// Each line gets its own newline, so an empty list joins to "" and tests can compare against "".
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

TEST(ContentTables, SmallLibraryPassesAndReadsItsFigures) {
  auto reagents = read_reagent_table(kReagents);
  ASSERT_TRUE(reagents.ok()) << reagents.error();
  ASSERT_EQ(reagents->size(), 15u);
  const auto& water = (*reagents)[0];
  EXPECT_EQ(water.state, lab::kLiquid);
  // The molar mass comes from the formula: 2 × 1.008 + 15.999 = 18.015.
  EXPECT_DOUBLE_EQ(water.molar_mass, 18.015);
  EXPECT_EQ(water.color, 0xFAE6D2);  // #D2E6FA as 0x00BBGGRR
  const auto& hydrogen = (*reagents)[1];
  EXPECT_EQ(hydrogen.color, 0xFFFFFF);                // a colourless gas leaves no tint
  EXPECT_DOUBLE_EQ(hydrogen.density, 0.00009);        // 2.016 / 22400 to 4 digits
  EXPECT_EQ((*reagents)[7].formula, "Cu");            // "Cu2+" less its charge
  EXPECT_EQ((*reagents)[7].charge, 2);
  EXPECT_EQ((*reagents)[13].color, water.color);      // colourless liquids look like water
  EXPECT_EQ((*reagents)[12].color, 0);                // colourless solute: no colour of its own
  EXPECT_EQ((*reagents)[14].formula, "C6H10O5");
  // Hydrogen burning, with its ignition condition and flame effect, sits beside the water line,
  // and the two together raise no problem.
  EXPECT_TRUE(problems_of(kReagents, kWater + "2 H2(气体) + O2(气体) = 2 H2O(液体) | cond 点燃 | rate 0.002 | effect 淡蓝色火焰 | why w\n").empty());
}

TEST(ContentTables, EquationProblemsAreNamed) {
  struct Case {
    const char* what;
    std::string equations;
    const char* expected;
  };
  // Each case adds one equation after the water line and looks only for a fragment of the expected
  // message. The surrounding wording can change without breaking the case.
  const Case cases[] = {
      {"atoms", "2 H2(气体) + O2(气体) = H2O(液体) | rate 1 | why w\n", "atoms do not balance"},
      {"charge", "Cu2+(离子) = Cu+(离子) | rate 1 | why w\n", "charge does not balance"},
      {"unknown name", "H2(气体) + Xe(气体) = H2O(液体) | rate 1 | why w\n", "is not in the reagent table"},
      {"word", "2 H2(气体) + O2(气体) = 2 H2O(液体) | cond 光照 | rate 1 | why w\n", "unknown condition word"},
      {"catalyst last", "CuO(固体) + H2(气体) = Cu(固体) + H2O(液体) | cond 催化剂Cu 加热 | rate 1 | why w\n",
       "the catalyst word ends"},
      {"catalyst formula", "CuO(固体) + H2(气体) = Cu(固体) + H2O(液体) | cond 加热 催化剂Pt | rate 1 | why w\n",
       "no reagent's formula"},
      {"upper concentration", "CuO(固体) + H2(气体) = Cu(固体) + H2O(液体) | cond 浓度<5 | rate 1 | why w\n",
       "cannot hold with the gas reactant \"H2(气体)\""},
      {"temperature number", "CuO(固体) + H2(气体) = Cu(固体) + H2O(液体) | cond 温度>abc | rate 1 | why w\n",
       "no number after"},
      {"effect missing", "2 H2(气体) + O2(气体) = 2 H2O(液体) | cond 点燃 | rate 1 | why w\n", "needs its burning effect"},
      {"effect misplaced", "2 H2(气体) + O2(气体) = 2 H2O(液体) | cond 加热 | rate 1 | effect 烟雾 | why w\n",
       "only a combustion"},
      {"K range", "NaCl(溶解) <=> Na+(离子) + Cl-(离子) | K 150 | rate 1 | why w\n", "K must lie in 0..100"},
      {"K on one-way", "NaCl(溶解) = Na+(离子) + Cl-(离子) | K 1 | rate 1 | why w\n", "only one, has K"},
      {"rate", "NaCl(溶解) = Na+(离子) + Cl-(离子) | rate 0 | why w\n", "rate must be above 0"},
      {"why", "NaCl(溶解) = Na+(离子) + Cl-(离子) | rate 1\n", "justification"},
      {"side", "NaCl(溶解) + NaCl(溶解) = Na+(离子) + Cl-(离子) | rate 1 | why w\n", "stands twice"},
      {"arrow", "NaCl(溶解) -> Na+(离子) + Cl-(离子) | rate 1 | why w\n", "no \" = \""},
      {"hidden", "NaCl(溶解) <=> Na+(离子) + Cl-(离子) | K 100 | rate 1 | why w\n"
                 "NaCl(溶解) + C2H5OH(液体) <=> Na+(离子) + Cl-(离子) + C2H5OH(液体) | K 100 | rate 1 | why w\n",
       "never matched once line"},
      {"repeated", "NaCl(溶解) = Na+(离子) + Cl-(离子) | rate 1 | why w\nNaCl(溶解) = Na+(离子) + Cl-(离子) | rate 2 | why w\n",
       "repeats line"},
      {"two water tags", "H2O(液体) <=> H+(离子) + OH-(离子) | K 1 | rate 1 | tag 水的电离 | why w\n",
       "exactly one equation carries"},
  };
  for (const auto& c : cases) {
    auto problems = joined(problems_of(kReagents, kWater + c.equations));
    EXPECT_NE(problems.find(c.expected), std::string::npos) << c.what << ":\n" << problems;
  }
  // With no equation tagged as water's ionisation, the same message fires for none as it does for
  // two.
  auto without_water = joined(problems_of(kReagents, "NaCl(溶解) = Na+(离子) + Cl-(离子) | rate 1 | why w\n"));
  EXPECT_NE(without_water.find("exactly one equation carries"), std::string::npos);
}

// An equation that needs a catalyst joins only vessels holding it, so a
// larger equation containing it still runs elsewhere, unless that larger
// one takes or makes the catalyst itself.
TEST(ContentTables, ACatalysedEquationHidesOnlyThoseThatTakeOrMakeItsCatalyst) {
  // A copper-catalysed burning of hydrogen. without_copper is the same change with ethanol on both
  // sides. making_copper takes copper oxide and makes copper, the catalyst itself.
  const std::string catalysed = "2 H2(气体) + O2(气体) = 2 H2O(液体) | cond 催化剂Cu | rate 1 | why w\n";
  const std::string without_copper =
      "2 H2(气体) + O2(气体) + C2H5OH(液体) = 2 H2O(液体) + C2H5OH(液体) | rate 1 | why w\n";
  const std::string making_copper = "CuO(固体) + 3 H2(气体) + O2(气体) = Cu(固体) + 3 H2O(液体) | rate 1 | why w\n";
  // The larger equation without copper still runs in vessels lacking copper, so it is not hidden
  // and the library is sound.
  EXPECT_EQ(joined(problems_of(kReagents, kWater + catalysed + without_copper)), "");
  EXPECT_NE(joined(problems_of(kReagents, kWater + catalysed + making_copper)).find("never matched once line"),
            std::string::npos);
  const std::string uncatalysed = "2 H2(气体) + O2(气体) = 2 H2O(液体) | cond 加热 | rate 1 | why w\n";
  // The heated, uncatalysed form matches wherever the larger one could, so the larger one is
  // reported as never matched.
  EXPECT_NE(joined(problems_of(kReagents, kWater + uncatalysed + without_copper)).find("never matched once line"),
            std::string::npos);
}

// Each change a vessel can make is written for both settings of its ionic
// switch: a molecular equation whose reactant the library ionises needs an
// ionic twin of the same net change, an ionic equation a molecular one,
// unless it is one of the solution's own equilibria or says why not.
TEST(ContentTables, EveryChangeHasItsTwinInTheOtherIonicSetting) {
  // Silver and sodium nitrate salts and their ions are added, so a precipitation has both a
  // molecular and an ionic form.
  const std::string salts = kReagents + "AgCl(固体)\t-\t0\t1\t#F5F5F5\t5.56\t0\tw\n"
                                        "AgNO3(溶解)\t-\t0\t1\tcolourless\t-\t0\tw\n"
                                        "NaNO3(溶解)\t-\t0\t1\tcolourless\t-\t0\tw\n"
                                        "Ag+(离子)\t-\t1\t1\tcolourless\t-\t0\tw\n"
                                        "NO3-(离子)\t-\t-1\t-1\tcolourless\t-\t0\tw\n";
  // Strong ionisations (K 100) of each dissolved salt make the library treat these salts as
  // ionised. That is what calls for twins.
  const std::string ionised = kWater +
                              "NaCl(溶解) <=> Na+(离子) + Cl-(离子) | K 100 | rate 0.1 | why w\n"
                              "AgNO3(溶解) <=> Ag+(离子) + NO3-(离子) | K 100 | rate 0.1 | why w\n"
                              "NaNO3(溶解) <=> Na+(离子) + NO3-(离子) | K 100 | rate 0.1 | why w\n";
  const std::string molecular = "AgNO3(溶解) + NaCl(溶解) = AgCl(固体) + NaNO3(溶解) | rate 0.02 | why w\n";
  // Net change Ag+ + Cl- → AgCl, the same as the molecular equation once the spectator sodium and
  // nitrate ions are removed.
  const std::string twin = "Ag+(离子) + Cl-(离子) = AgCl(固体) | rate 0.02 | why w\n";
  // With only this weak ionisation of salt, and none of silver nitrate, the molecular equation's
  // reactants count as molecules and need no ionic twin.
  const std::string weak = "NaCl(溶解) <=> Na+(离子) + Cl-(离子) | K 0.001 | rate 0.1 | why w\n";
  struct Case {
    const char* what;
    std::string equations;
    const char* expected;  // empty: sound
  } cases[] = {
      {"both settings", ionised + molecular + twin, ""},
      {"no ionic twin", ionised + molecular, "no ionic equation makes this change"},
      {"no molecular twin", ionised + twin, "no molecular equation makes this change"},
      {"said why", ionised + "Ag+(离子) + Cl-(离子) = AgCl(固体) | rate 0.02 | single taken as read | why w\n", ""},
      {"said why needlessly", ionised + molecular + "Ag+(离子) + Cl-(离子) = AgCl(固体) | rate 0.02 | single x | why w\n",
       "has its counterpart or needs none"},
      {"reactants that stay molecules", kWater + weak + molecular, ""},
      {"never runs", ionised + "AgNO3(溶解) + NaCl(溶解) = AgCl(固体) + NaNO3(溶解) | cond 电解 | rate 1 | why w\n", ""},
  };
  for (const Case& c : cases) {
    auto problems = joined(problems_of(salts, c.equations));
    // An empty expectation means the whole problem text must be empty, not merely lacking some
    // fragment.
    if (std::string(c.expected).empty())
      EXPECT_EQ(problems, "") << c.what;
    else
      EXPECT_NE(problems.find(c.expected), std::string::npos) << c.what << ":\n" << problems;
  }
}

// With ionic reactions off every pair of soluble salts whose ions make a
// precipitate needs its own molecular equation: silver nitrate with
// potassium chloride as well as with salt.
TEST(ContentTables, EveryPairOfSaltsThatPrecipitatesHasItsMolecularEquation) {
  // Potassium and calcium salts and their ions are added to the silver salts, giving more pairs
  // whose ions meet as silver chloride.
  const std::string salts = kReagents + "AgCl(固体)\t-\t0\t1\t#F5F5F5\t5.56\t0\tw\n"
                                        "AgNO3(溶解)\t-\t0\t1\tcolourless\t-\t0\tw\n"
                                        "NaNO3(溶解)\t-\t0\t1\tcolourless\t-\t0\tw\n"
                                        "KCl(溶解)\t-\t0\t1\tcolourless\t-\t0\tw\n"
                                        "KNO3(溶解)\t-\t0\t1\tcolourless\t-\t0\tw\n"
                                        "CaCl2(固体)\t-\t0\t2\t#F5F5F5\t2.15\t0.1\tw\n"
                                        "CaCl2(溶解)\t-\t0\t2\tcolourless\t-\t0.1\tw\n"
                                        "Ca(NO3)2(溶解)\t-\t0\t2\tcolourless\t-\t0\tw\n"
                                        "Ag+(离子)\t-\t1\t1\tcolourless\t-\t0\tw\n"
                                        "K+(离子)\t-\t1\t1\tcolourless\t-\t0\tw\n"
                                        "Ca2+(离子)\t-\t2\t2\tcolourless\t-\t0\tw\n"
                                        "NO3-(离子)\t-\t-1\t-1\tcolourless\t-\t0\tw\n";
  const std::string ionised = kWater +
                              "NaCl(溶解) <=> Na+(离子) + Cl-(离子) | K 100 | rate 0.1 | why w\n"
                              "KCl(溶解) <=> K+(离子) + Cl-(离子) | K 100 | rate 0.1 | why w\n"
                              "CaCl2(溶解) <=> Ca2+(离子) + 2 Cl-(离子) | K 100 | rate 0.1 | why w\n"
                              "AgNO3(溶解) <=> Ag+(离子) + NO3-(离子) | K 100 | rate 0.1 | why w\n"
                              "NaNO3(溶解) <=> Na+(离子) + NO3-(离子) | K 100 | rate 0.1 | why w\n"
                              "KNO3(溶解) <=> K+(离子) + NO3-(离子) | K 100 | rate 0.1 | why w\n"
                              "Ca(NO3)2(溶解) <=> Ca2+(离子) + 2 NO3-(离子) | K 100 | rate 0.1 | why w\n"
                              "Ag+(离子) + Cl-(离子) = AgCl(固体) | rate 0.02 | why w\n"
                              "AgNO3(溶解) + NaCl(溶解) = AgCl(固体) + NaNO3(溶解) | rate 0.02 | why w\n";
  const std::string potassium = "AgNO3(溶解) + KCl(溶解) = AgCl(固体) + KNO3(溶解) | rate 0.02 | why w\n";
  // Only the sodium chloride pair has its molecular equation here, so the potassium chloride pair
  // is reported.
  auto problems = joined(problems_of(salts, ionised));
  EXPECT_NE(problems.find("AgNO3(溶解) and KCl(溶解) need a molecular equation"), std::string::npos) << problems;
  // The sparingly soluble calcium chloride of this table is left to the course.
  EXPECT_EQ(problems.find("CaCl2"), std::string::npos) << problems;
  // Once the potassium equation is added the text is empty, so no other pair in this table is
  // asked for.
  EXPECT_EQ(joined(problems_of(salts, ionised + potassium)), "");
}

TEST(ContentTables, ReagentProblemsAreNamed) {
  struct Case {
    const char* what;
    std::string row;
    const char* expected;
  };
  const Case cases[] = {
      {"suffix", "KCl(粉末)\t-\t0\t1\t#F5F5F5\t1.98\t0\tw\n", "state suffixes"},
      {"element", "Xy(固体)\t-\t0\t0\t#F5F5F5\t1.0\t0\tw\n", "unknown element"},
      {"ion charge", "Fe(离子)\t-\t3\t3\tcolourless\t-\t0\tw\n", "does not end in its charge"},
      {"uncharged ion", "Fe3+(离子)\t-\t0\t0\tcolourless\t-\t0\tw\n", "does not end in its charge"},
      {"ion valence", "Fe3+(离子)\t-\t3\t2\tcolourless\t-\t0\tw\n", "an ion's valence is its charge"},
      {"gas density", "N2(气体)\t-\t0\t0\tcolourless\t0.00125\t0\tw\n", "a gas's density is"},
      {"solute density", "KCl(溶解)\t-\t0\t1\tcolourless\t1.0\t0\tw\n", "have no density"},
      {"solid density", "KCl(固体)\t-\t0\t1\t#F5F5F5\t0\t0\tw\n", "density must be a number"},
      {"colourless solid", "KCl(固体)\t-\t0\t1\tcolourless\t1.98\t0\tw\n", "a solid has a colour"},
      {"colour text", "KCl(固体)\t-\t0\t1\twhite\t1.98\t0\tw\n", "colour must be"},
      {"unpaired solubility", "KCl(固体)\t-\t0\t1\t#F5F5F5\t1.98\t34\tw\n", "solubility 0"},
      {"valence", "KCl(固体)\t-\t0\t9\t#F5F5F5\t1.98\t0\tw\n", "valence must lie"},
      {"twice", "Cu(固体)\t-\t0\t0\t#BE5A32\t8.96\t0\tw\n", "listed twice"},
      {"not a formula", "酚酞(指示剂)\t-\t0\t0\tcolourless\t-\t0\tw\n", "give its composition"},
      {"formula given twice", "KCl(固体)\tKCl\t0\t1\t#F5F5F5\t1.98\t0\tw\n", "leave the formula column"},
      {"source", "KCl(固体)\t-\t0\t1\t#F5F5F5\t1.98\t0\t\n", "source of the figures"},
      {"columns", "KCl(固体)\t-\t0\t1\t#F5F5F5\t1.98\n", "8 tab-separated columns"},
  };
  for (const auto& c : cases) {
    // Each bad row is appended to the full small library, with only water's equation beside it, so
    // any problem comes from that row.
    auto problems = joined(problems_of(kReagents + c.row, kWater));
    EXPECT_NE(problems.find(c.expected), std::string::npos) << c.what << ":\n" << problems;
  }
  // The lambda replaces the first occurrence of `from`. Every call below passes text that contains
  // it.
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
  };
  // The first "colourless\t-\t36" is in the dissolved-salt row, so dissolved salt now says 35
  // while the solid says 36.
  auto mismatch = replaced(kReagents, "colourless\t-\t36", "colourless\t-\t35");
  EXPECT_NE(joined(problems_of(mismatch, kWater)).find("share one solubility"), std::string::npos);
  // The solid salt's solubility drops to 0, leaving the dissolved form's 36 without a solid
  // partner.
  auto unpaired = replaced(kReagents, "#F5F5F5\t2.165\t36", "#F5F5F5\t2.165\t0");
  EXPECT_NE(joined(problems_of(unpaired, kWater)).find("give its solubility"), std::string::npos);
  // A lone data row with no header line.
  EXPECT_NE(joined(problems_of("H2O(液体)\t-\t0\t0\t#D2E6FA\t1\t0\tw\n", kWater)).find("column header"),
            std::string::npos);
}

TEST(ContentTables, LibraryLinesFollowTheFileLayout) {
  // The header plus one copper oxide row, which yields exactly one library record.
  auto reagents = read_reagent_table(kHeader + "CuO(固体)\t-\t0\t2\t#191919\t6.31\t0\tw\n");
  ASSERT_TRUE(reagents.ok()) << reagents.error();
  // After the marker and "</next>" come the name (twice) and then the molar mass, 63.546 + 15.999
  // = 79.545. The valence 2 and the state word follow. The colour #191919 is written in decimal:
  // 0x19 × 65536 + 0x19 × 256 + 0x19 = 1644825. The density 6.31 comes next, and "</over>" closes
  // the list.
  platform::LineList expected_reagents = {
      "//-----Quenvarolistex药品库-----", "</next>", "CuO(固体)", "CuO(固体)", "79.545", "2", "固体", "1",
      "1644825", "6.31", "100", "1000", "", "0", "</over>"};
  EXPECT_EQ(reagent_library_lines(*reagents), expected_reagents);

  // Comment and blank lines are skipped. The equations are named 方程式0 and 方程式1 by their position
  // among the equation lines.
  auto equations = read_equation_table(
      "# comment\n\n2 H+(离子) + CuO(固体) = Cu2+(离子) + H2O(液体) | cond 浓度>0.000001 | rate 0.0003 | why w\n"
      "Cl2(气体) <=> 2 Cl(气体) | K 1.5E-5 | rate 1 | why w\n");
  ASSERT_TRUE(equations.ok()) << equations.error();
  // Each equation gives its reactant and product counts, then the names, then the coefficients. A
  // flag and the condition follow, then the rate and K. The one-way equation writes 100 where K
  // goes and is marked 单向. The reversible one carries its K of 1.5E-5 and is marked 可逆. The
  // equation with ions among its reagents is marked 离子, the other 普通.
  platform::LineList expected_equations = {
      "//-----Quenvarolistex方程式库-----", "</next>", "方程式0", "2", "2", "H+(离子)", "CuO(固体)",
      "Cu2+(离子)", "H2O(液体)", "2", "1", "1", "1", "0", "浓度>0.000001", "0.0003", "100", "单向", "离子", "", "",
      "", "</next>", "方程式1", "1", "1", "Cl2(气体)", "Cl(气体)", "1", "2", "0", "", "1", "1.5E-5", "可逆",
      "普通", "", "", "", "</over>"};
  EXPECT_EQ(equation_library_lines(*equations), expected_equations);
}

}  // namespace
}  // namespace chemistry
