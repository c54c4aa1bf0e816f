// The reagent and equation libraries as the build generates them: their
// file layout, the figures of every reagent, the balance of every
// equation and the experiments the content supports.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "generated_libraries.h"
#include "platform/number_text.h"
#include "platform/text_codec.h"
#include "tools/chemistry/library_content.h"

namespace chemistry::testing {
namespace {

// Parallel to kStateWords below: the suffix at index s marks state number s + 1, so "(固体)" is
// state 1 and "(指示剂)" is state 6.
const char* const kSuffixes[] = {"(固体)", "(液体)", "(气体)", "(溶解)", "(离子)", "(指示剂)"};
const char* const kStateWords[] = {"固体", "液体", "气体", "溶解", "离子", "指示剂"};

// Takes the text from the last '(' on, so "Ca(OH)2(固体)" gives "(固体)" and not "(OH)2(固体)". A name
// with no '(' makes substr throw std::out_of_range.
std::string suffix_of(const std::string& name) { return name.substr(name.rfind('(')); }

// Keyed by full name. On a repeated name emplace keeps the first reagent, so the map ends up
// smaller than the vector; the uniqueness check below relies on this.
std::map<std::string, FileReagent> by_name(const std::vector<FileReagent>& reagents) {
  std::map<std::string, FileReagent> index;
  for (const auto& r : reagents) index.emplace(r.full_name, r);
  return index;
}

TEST(LibraryFiles, AreGbkTextWithCrLfInTheLibraryLayout) {
  for (const char* file : {"res/allyp.txt", "res/allfcs.txt"}) {
    std::string bytes = data_file_bytes(file);
    ASSERT_FALSE(bytes.empty()) << file;
    for (std::size_t i = 0; i < bytes.size(); ++i)
      if (bytes[i] == '\n') ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << file << ": bare LF at byte " << i;
    EXPECT_TRUE(bytes.ends_with("</over>\r\n")) << file;
    // Both files must decode as GBK lines, not only carry CR LF endings.
    EXPECT_TRUE(platform::decode_gbk_lines(bytes).ok()) << file;
  }
  auto reagents = generated_reagents();
  auto equations = generated_equations();
  EXPECT_GE(reagents.size(), 200u);
  EXPECT_GE(equations.size(), 150u);
  EXPECT_LE(reagents.size(), 1000u);
  EXPECT_LE(equations.size(), 1000u);
  // The map and the vector differ in size only when some full name occurs more than once.
  EXPECT_EQ(by_name(reagents).size(), reagents.size()) << "every full name is unique";
}

TEST(LibraryFiles, EveryReagentAgreesWithItsNameAndFigures) {
  auto reagents = generated_reagents();
  ASSERT_FALSE(reagents.empty());
  auto book = composition_book();
  // The colour of water is the colour of any colourless liquid. The check on liquids at the end of
  // the loop compares against it, and at() throws if water is missing.
  int water_color = by_name(reagents).at("H2O(液体)").color;
  for (const auto& r : reagents) {
    SCOPED_TRACE(r.full_name);
    int state = 0;
    // State stays 0 when the suffix is none of the six, and the ASSERT below then stops this test.
    for (int s = 0; s < 6; ++s)
      if (suffix_of(r.full_name) == kSuffixes[s]) state = s + 1;
    ASSERT_NE(state, 0) << "state suffix";
    EXPECT_EQ(r.state, state);
    EXPECT_EQ(r.state_word, kStateWords[state - 1]);
    EXPECT_EQ(r.key_name, r.full_name);
    EXPECT_EQ(r.value100, 100);
    EXPECT_EQ(r.value1000, 1000);
    EXPECT_EQ(r.text_c, "");
    // The limit is on the GBK bytes of the name, not on its UTF-8 length.
    EXPECT_LE(platform::utf8_to_gbk(r.full_name)->size(), 99u);
    // Valence must be a whole number from -7 to 7.
    EXPECT_EQ(r.valence, std::trunc(r.valence));
    EXPECT_LE(std::abs(r.valence), 7);

    Composition composition;
    std::string why;
    ASSERT_TRUE(book.composition_of(r, composition, why)) << why;
    double formula_mass = molar_mass(composition);
    // The tolerance is 0.1 % of the mass worked out from the formula. For a formula mass of
    // 18.015, the stored value may be off by about 0.018.
    EXPECT_NEAR(r.molar_mass, formula_mass, formula_mass * 0.001) << "molar mass within 0.1 %";

    EXPECT_GE(r.color, 0);
    EXPECT_LE(r.color, 0xFFFFFF);
    // Cases 1, 2 and 3 are solid, liquid and gas. Dissolved reagents, ions and indicators must
    // store a density of 0.
    switch (state) {
      case 1:
        EXPECT_GE(r.density, 0.5);
        EXPECT_LE(r.density, 22.0);
        EXPECT_NE(r.color, 0xFFFFFF) << "white is the pictures' transparent colour";
        break;
      case 2:
        EXPECT_GE(r.density, 0.5);
        EXPECT_LE(r.density, 14.0);
        EXPECT_NE(r.color, 0) << "a colourless liquid has the colour of water";
        break;
      case 3:
        // Density in g per cm3 is the molar mass over 22400 cm3 per mol. For O2, 32 / 22400 gives
        // about 0.00143, within 0.1 %.
        EXPECT_NEAR(r.density, r.molar_mass / 22400, r.molar_mass / 22400 * 0.001) << "22.4 l per mol";
        EXPECT_GE(r.density, 0.00001);
        break;
      default: EXPECT_EQ(r.density, 0); break;
    }
    EXPECT_GE(r.solubility, 0);
    EXPECT_LE(r.solubility, 400) << "g per 100 g water at 20 °C";
    // Ions (5) and indicators (6) carry no solubility of their own.
    if (state == 5 || state == 6) EXPECT_EQ(r.solubility, 0);
    // A liquid whose colour differs from water's must be one of these two.
    if (state == 2 && r.color != water_color) EXPECT_TRUE(r.full_name == "Br2(液体)" || r.full_name == "Hg(液体)");
  }
}

TEST(LibraryFiles, FormsOfOneFormulaShareTheirSolubility) {
  auto reagents = generated_reagents();
  std::map<std::string, std::vector<FileReagent>> forms;
  // Only states 1 to 4 are grouped. The key is the formula before the last '(', so "NaCl(固体)" and
  // "NaCl(溶解)" fall in one group.
  for (const auto& r : reagents)
    if (r.state <= 4) forms[r.full_name.substr(0, r.full_name.rfind('('))].push_back(r);
  int pairs = 0;
  for (const auto& [formula, list] : forms) {
    bool dissolved = std::any_of(list.begin(), list.end(), [](auto& r) { return r.state == 4; });
    // A group counts only when it has a dissolved form and at least one other form.
    if (!dissolved || list.size() < 2) continue;
    ++pairs;
    for (const auto& r : list) {
      EXPECT_GT(r.solubility, 0) << r.full_name;
      // Each form must equal the first form of its group, so all forms of the group share one
      // value.
      EXPECT_EQ(r.solubility, list.front().solubility) << r.full_name;
    }
  }
  EXPECT_GE(pairs, 40);
  // Figures a teacher checks first (g per 100 g of water at 20 °C).
  const std::pair<const char*, double> known[] = {
      {"NaCl(固体)", 36.0},    {"KNO3(固体)", 31.6},   {"Ca(OH)2(固体)", 0.165}, {"NaOH(固体)", 109},
      {"NaHCO3(固体)", 9.6},   {"CuSO4(固体)", 20.7},  {"NH4Cl(固体)", 37.2},    {"CO2(气体)", 0.169},
      {"I2(固体)", 0.029},     {"KMnO4(固体)", 6.38},  {"AgNO3(固体)", 222}};
  auto index = by_name(reagents);
  // Tolerance is 3 % of the expected value. NaCl at 36.0 may be 34.92 to 37.08.
  for (const auto& [name, s] : known) EXPECT_NEAR(index.at(name).solubility, s, s * 0.03) << name;
}

// Hue in degrees (0..360), saturation and lightness (0..1) of a TColor.
struct Hsl {
  double hue, saturation, lightness;
};
Hsl hsl_of(int color) {
  // The red channel is the low byte and blue is bits 16 to 23. So 0x0000FF is pure red (hue 0) and
  // 0xFF0000 is pure blue (hue 240).
  double r = (color & 0xFF) / 255.0, g = ((color >> 8) & 0xFF) / 255.0, b = ((color >> 16) & 0xFF) / 255.0;
  double hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
  double l = (hi + lo) / 2;
  // The d == 0 case also covers black and white, where 1 - |2l - 1| is 0 and the division would be
  // by zero.
  double s = d == 0 ? 0 : d / (1 - std::abs(2 * l - 1));
  double h = 0;
  if (d > 0) {
    // Adding 6 before fmod keeps the hue non-negative when g < b. For r = 1, g = 0, b = 0.5 this
    // gives 5.5, that is 330 degrees.
    if (hi == r) h = 60 * std::fmod((g - b) / d + 6, 6);
    else if (hi == g) h = 60 * ((b - r) / d + 2);
    else h = 60 * ((r - g) / d + 4);
  }
  return {h, s, l};
}

TEST(LibraryFiles, ColoursLookAsInTheLaboratory) {
  auto index = by_name(generated_reagents());
  struct Hue {
    const char* name;
    double from, to;  // hue range in degrees
  };
  const Hue hues[] = {
      {"CuSO4(溶解)", 190, 250},   {"Cu2+(离子)", 190, 250},   {"Cu(OH)2(固体)", 190, 250},
      {"KMnO4(溶解)", 270, 330},   {"MnO4-(离子)", 270, 330},  {"FeCl3(溶解)", 25, 55},
      {"Fe3+(离子)", 25, 55},      {"Fe(OH)3(固体)", 0, 30},   {"I2(溶解)", 20, 45},
      {"NO2(气体)", 0, 30},        {"Cl2(气体)", 55, 90},      {"蓝色淀粉(溶解)", 200, 250},
      {"FeSO4(溶解)", 90, 150},    {"Fe(SCN)3(溶解)", 340, 360}, {"S(固体)", 45, 60},
      {"Cu(固体)", 10, 30},        {"Br2(溶解)", 20, 45},      {"AgI(固体)", 45, 60},
  };
  for (const auto& h : hues) {
    // Each named colour must fall in its hue range and have saturation of at least 0.3, so a
    // near-grey with the right hue still fails.
    Hsl c = hsl_of(index.at(h.name).color);
    EXPECT_GE(c.hue, h.from) << h.name;
    EXPECT_LE(c.hue, h.to) << h.name;
    EXPECT_GE(c.saturation, 0.3) << h.name;
  }
  // White solids must be light (at least 0.9) and nearly grey (saturation at most 0.1).
  for (const char* white : {"AgCl(固体)", "BaSO4(固体)", "CaCO3(固体)", "NaCl(固体)", "MgO(固体)"}) {
    Hsl c = hsl_of(index.at(white).color);
    EXPECT_GE(c.lightness, 0.9) << white;
    EXPECT_LE(c.saturation, 0.1) << white;
  }
  for (const char* black : {"CuO(固体)", "MnO2(固体)", "C(固体)", "Fe3O4(固体)", "CuS(固体)"})
    EXPECT_LE(hsl_of(index.at(black).color).lightness, 0.15) << black;
  // Colourless gases are stored as 0xFFFFFF, while colourless solutions and ions (next loop) are
  // stored as 0.
  for (const char* colourless : {"O2(气体)", "H2(气体)", "CO2(气体)", "惰性气体(气体)"})
    EXPECT_EQ(index.at(colourless).color, 0xFFFFFF) << colourless;
  for (const char* colourless : {"NaCl(溶解)", "HCl(溶解)", "H+(离子)", "Na+(离子)"})
    EXPECT_EQ(index.at(colourless).color, 0) << colourless;
}

TEST(LibraryFiles, HoldEveryNameTheLabLooksUp) {
  auto index = by_name(generated_reagents());
  const char* names[] = {"H2O(液体)", "惰性气体(气体)", "O2(气体)",      "H+(离子)",
                         "I2(溶解)",  "蓝色淀粉(溶解)", "甲基橙(指示剂)", "石蕊(指示剂)",
                         "酚酞(指示剂)", "Li(固体)",    "Na(固体)",       "K(固体)",
                         "HClO(溶解)", "SO2(气体)"};
  // count is 0 or 1 on a map, so it works as the truth value.
  for (const char* name : names) EXPECT_TRUE(index.count(name)) << name;
  // Every symbol of the flame-colour table has a dissolved salt or an ion.
  for (const char* flame : {"Na+(离子)", "Li+(离子)", "K+(离子)", "Ca2+(离子)", "Sr2+(离子)", "Cu2+(离子)",
                            "Ba2+(离子)", "NaCl(溶解)", "LiCl(溶解)", "KCl(溶解)", "CaCl2(溶解)",
                            "SrCl2(溶解)", "CuCl2(溶解)", "BaCl2(溶解)"})
    EXPECT_TRUE(index.count(flame)) << flame;
}

// Any text that platform::parse_real accepts counts as a number.
bool is_number(std::string_view text) { return platform::parse_real(text).has_value(); }

TEST(LibraryFiles, EveryEquationBalancesAndUsesKnownNamesAndWords) {
  auto reagents = generated_reagents();
  auto equations = generated_equations();
  ASSERT_FALSE(equations.empty());
  auto index = by_name(reagents);
  auto book = composition_book();
  std::set<std::string> formulas;
  // Formulas without their state suffix. The catalyst word below names a formula, not a full name.
  for (const auto& r : reagents) formulas.insert(r.full_name.substr(0, r.full_name.rfind('(')));
  int water_tags = 0;
  for (std::size_t i = 0; i < equations.size(); ++i) {
    const auto& e = equations[i];
    SCOPED_TRACE(e.id);
    // Ids must run "方程式0", "方程式1" and so on, in file order with no gaps.
    EXPECT_EQ(e.id, "方程式" + std::to_string(i));
    EXPECT_GE(e.reactants.size(), 1u);
    EXPECT_GE(e.products.size(), 1u);
    Composition left, right;
    int left_charge = 0, right_charge = 0;
    bool ionic = false;
    // Adds a term's atoms, times its coefficient, to one side. An unknown name is reported and
    // skipped, so that side's balance is then checked without it. The ASSERT returns only from
    // this lambda, so the loop goes on to the next term.
    auto add = [&](const FileTerm& t, Composition& side, int& charge) {
      EXPECT_GE(t.coef, 1) << t.name;
      auto it = index.find(t.name);
      if (it == index.end()) {
        ADD_FAILURE() << "\"" << t.name << "\" is not in the reagent library";
        return;
      }
      Composition c;
      std::string why;
      ASSERT_TRUE(book.composition_of(it->second, c, why)) << why;
      add_composition(side, c, t.coef);
      // Only ions (state 5) carry charge, as coefficient times valence; 2 H+ adds 2. Any ion on
      // either side makes the equation ionic.
      if (it->second.state == 5) {
        charge += t.coef * static_cast<int>(it->second.valence);
        ionic = true;
      }
    };
    for (const auto& t : e.reactants) add(t, left, left_charge);
    for (const auto& t : e.products) add(t, right, right_charge);
    EXPECT_EQ(left, right) << "atoms balance";
    EXPECT_EQ(left_charge, right_charge) << "charge balances";
    // The type word must follow from whether an ion occurred, not be set on its own.
    EXPECT_EQ(e.type, ionic ? "离子" : "普通");
    EXPECT_TRUE(e.mode == "单向" || e.mode == "可逆") << e.mode;
    EXPECT_GT(e.rate, 0);
    EXPECT_LE(e.rate, 1);
    EXPECT_GE(e.equilibrium, 0);
    EXPECT_LE(e.equilibrium, 100);
    EXPECT_EQ(e.text_d, "");
    // Only one tag value is allowed, and the count check after the loop requires exactly one
    // equation to carry it.
    if (e.tag == "水的电离") ++water_tags;
    else EXPECT_EQ(e.tag, "");

    std::size_t words = 0;
    // Words are split on single spaces. Two spaces in a row give an empty word, which no rule
    // accepts, and an empty condition has no words.
    for (std::size_t start = 0; start < e.condition.size();) {
      std::size_t end = e.condition.find(' ', start);
      if (end == std::string::npos) end = e.condition.size();
      std::string w = e.condition.substr(start, end - start);
      start = end + 1;
      ++words;
      // substr(7) skips the UTF-8 bytes of two Chinese characters (3 bytes each) and the
      // comparison sign. For "浓度>6" this leaves "6", which must parse as a number.
      bool known = w == "加热" || w == "加强热" || w == "高温" || w == "点燃" || w == "电解" ||
                   ((w.starts_with("温度>") || w.starts_with("温度<") || w.starts_with("浓度>") ||
                     w.starts_with("浓度<")) && is_number(w.substr(7)));
      // substr(9) skips the three Chinese characters of the prefix, so "催化剂MnO2" leaves "MnO2",
      // which must be a reagent formula. The catalyst word must end the condition.
      if (w.starts_with("催化剂")) {
        known = formulas.count(w.substr(9)) == 1;
        EXPECT_EQ(end, e.condition.size()) << "the catalyst word comes last";
      }
      EXPECT_TRUE(known) << "condition word \"" << w << "\"";
    }
    EXPECT_LE(words, 10u);
    // Only a condition that is exactly "点燃" counts as combustion here. A combustion needs a
    // non-empty effect, and every other equation must have none.
    if (e.condition == "点燃") {
      EXPECT_EQ(e.reactants.size(), 2u) << "a combustion has a fuel and a gas";
      EXPECT_FALSE(e.effect.empty());
    } else {
      EXPECT_EQ(e.effect, "");
    }
  }
  EXPECT_EQ(water_tags, 1);
}

TEST(LibraryFiles, SourceTablesPassEveryContentCheck) {
  // The hand-written source tables behind the generated files. Each problem that check_content
  // returns becomes its own failure.
  auto reagents = read_reagent_table(source_file_text("tools/chemistry/reagents.tsv"));
  ASSERT_TRUE(reagents.ok()) << reagents.error();
  auto equations = read_equation_table(source_file_text("tools/chemistry/equations.txt"));
  ASSERT_TRUE(equations.ok()) << equations.error();
  auto problems = check_content(*reagents, *equations);
  for (const auto& p : problems) ADD_FAILURE() << p;
}

// An equation of the library with exactly these reactants and products.
const FileEquation* find_equation(const std::vector<FileEquation>& equations, std::set<std::string> reactants,
                                  std::set<std::string> products) {
  // Sides are compared as sets of names, so coefficients and term order do not matter, and the
  // first equation that matches is returned.
  for (const auto& e : equations) {
    std::set<std::string> r, p;
    for (const auto& t : e.reactants) r.insert(t.name);
    for (const auto& t : e.products) p.insert(t.name);
    if (r == reactants && p == products) return &e;
  }
  return nullptr;
}

TEST(LibraryFiles, SupportTheExperimentsOfTheCourse) {
  auto equations = generated_equations();
  struct Experiment {
    const char* what;
    std::set<std::string> reactants, products;
    std::vector<std::string> conditions;  // words the condition must hold
    const char* mode;
    // An empty effect requires the equation to have none. A null effect accepts any non-empty
    // effect, as the combustions without a fixed word expect.
    const char* effect;
  };
  const Experiment course[] = {
      {"oxygen from potassium chlorate", {"KClO3(固体)"}, {"KCl(固体)", "O2(气体)"}, {"加热", "催化剂MnO2"}, "单向", ""},
      {"oxygen from permanganate", {"KMnO4(固体)"}, {"K2MnO4(固体)", "MnO2(固体)", "O2(气体)"}, {"加热"}, "单向", ""},
      {"oxygen from peroxide", {"H2O2(溶解)"}, {"H2O(液体)", "O2(气体)"}, {"催化剂MnO2"}, "单向", ""},
      {"hydrogen, Kipp generator", {"Zn(固体)", "H2SO4(溶解)"}, {"ZnSO4(溶解)", "H2(气体)"}, {}, "单向", ""},
      {"hydrogen from hydrochloric acid", {"Zn(固体)", "HCl(溶解)"}, {"ZnCl2(溶解)", "H2(气体)"}, {}, "单向", ""},
      {"carbon dioxide from marble", {"CaCO3(固体)", "HCl(溶解)"}, {"CaCl2(溶解)", "H2O(液体)", "CO2(气体)"}, {}, "单向", ""},
      {"lime water turns milky", {"Ca(OH)2(溶解)", "CO2(气体)"}, {"CaCO3(固体)", "H2O(液体)"}, {}, "单向", ""},
      {"carbon burns", {"C(固体)", "O2(气体)"}, {"CO2(气体)"}, {"点燃"}, "单向", nullptr},
      {"sulfur burns", {"S(固体)", "O2(气体)"}, {"SO2(气体)"}, {"点燃"}, "单向", nullptr},
      {"phosphorus burns", {"P(固体)", "O2(气体)"}, {"P2O5(固体)"}, {"点燃"}, "单向", "烟雾"},
      {"iron burns", {"Fe(固体)", "O2(气体)"}, {"Fe3O4(固体)"}, {"点燃"}, "单向", "火星四射"},
      {"magnesium burns", {"Mg(固体)", "O2(气体)"}, {"MgO(固体)"}, {"点燃"}, "单向", nullptr},
      {"hydrogen burns", {"H2(气体)", "O2(气体)"}, {"H2O(液体)"}, {"点燃"}, "单向", nullptr},
      {"strong acid and base", {"HCl(溶解)", "NaOH(溶解)"}, {"NaCl(溶解)", "H2O(液体)"}, {}, "单向", ""},
      {"weak acid and strong base", {"CH3COOH(溶解)", "NaOH(溶解)"}, {"CH3COONa(溶解)", "H2O(液体)"}, {}, "单向", ""},
      {"strong acid and weak base", {"HCl(溶解)", "NH3(溶解)"}, {"NH4Cl(溶解)"}, {}, "单向", ""},
      {"silver chloride", {"AgNO3(溶解)", "NaCl(溶解)"}, {"AgCl(固体)", "NaNO3(溶解)"}, {}, "单向", ""},
      {"barium sulfate", {"BaCl2(溶解)", "H2SO4(溶解)"}, {"BaSO4(固体)", "HCl(溶解)"}, {}, "单向", ""},
      {"copper hydroxide", {"CuSO4(溶解)", "NaOH(溶解)"}, {"Cu(OH)2(固体)", "Na2SO4(溶解)"}, {}, "单向", ""},
      {"iron(III) hydroxide", {"FeCl3(溶解)", "NaOH(溶解)"}, {"Fe(OH)3(固体)", "NaCl(溶解)"}, {}, "单向", ""},
      {"calcium carbonate", {"CaCl2(溶解)", "Na2CO3(溶解)"}, {"CaCO3(固体)", "NaCl(溶解)"}, {}, "单向", ""},
      {"iron displaces copper", {"Fe(固体)", "CuSO4(溶解)"}, {"FeSO4(溶解)", "Cu(固体)"}, {}, "单向", ""},
      {"copper displaces silver", {"Cu(固体)", "AgNO3(溶解)"}, {"Cu(NO3)2(溶解)", "Ag(固体)"}, {}, "单向", ""},
      {"lithium and water", {"Li(固体)", "H2O(液体)"}, {"LiOH(溶解)", "H2(气体)"}, {}, "单向", ""},
      {"sodium and water", {"Na(固体)", "H2O(液体)"}, {"NaOH(溶解)", "H2(气体)"}, {}, "单向", ""},
      {"potassium and water", {"K(固体)", "H2O(液体)"}, {"KOH(溶解)", "H2(气体)"}, {}, "单向", ""},
      {"iodine and starch", {"I2(溶解)", "淀粉(溶解)"}, {"蓝色淀粉(溶解)"}, {}, "单向", ""},
      {"ammonia", {"NH4Cl(固体)", "Ca(OH)2(固体)"}, {"CaCl2(固体)", "NH3(气体)", "H2O(气体)"}, {"加热"}, "单向", ""},
      {"chlorine", {"MnO2(固体)", "HCl(溶解)"}, {"MnCl2(溶解)", "Cl2(气体)", "H2O(液体)"}, {"加热", "浓度>6"}, "单向", ""},
      {"copper and concentrated nitric acid", {"Cu(固体)", "HNO3(溶解)"}, {"Cu(NO3)2(溶解)", "NO2(气体)", "H2O(液体)"}, {"浓度>8"}, "单向", ""},
      {"copper and dilute nitric acid", {"Cu(固体)", "HNO3(溶解)"}, {"Cu(NO3)2(溶解)", "NO(气体)", "H2O(液体)"}, {}, "单向", ""},
      {"NO2 and N2O4", {"NO2(气体)"}, {"N2O4(气体)"}, {}, "可逆", ""},
      {"iron(III) thiocyanate", {"FeCl3(溶解)", "KSCN(溶解)"}, {"Fe(SCN)3(溶解)", "KCl(溶解)"}, {}, "可逆", ""},
      {"iron(III) thiocyanate, ionic", {"Fe3+(离子)", "SCN-(离子)"}, {"[Fe(SCN)]2+(离子)"}, {}, "可逆", ""},
      {"water ionisation", {"H2O(液体)"}, {"H+(离子)", "OH-(离子)"}, {}, "可逆", ""},
      {"ionic neutralisation", {"H+(离子)", "OH-(离子)"}, {"H2O(液体)"}, {}, "单向", ""},
      {"ionic silver chloride", {"Ag+(离子)", "Cl-(离子)"}, {"AgCl(固体)"}, {}, "单向", ""},
      {"ionic barium sulfate", {"Ba2+(离子)", "SO42-(离子)"}, {"BaSO4(固体)"}, {}, "单向", ""},
      {"ionic zinc and acid", {"Zn(固体)", "H+(离子)", "Cl-(离子)"}, {"ZnCl2(溶解)", "H2(气体)"}, {}, "单向", ""},
      {"ionic acetic acid", {"CH3COOH(溶解)"}, {"H+(离子)", "CH3COO-(离子)"}, {}, "可逆", ""},
  };
  for (const auto& x : course) {
    SCOPED_TRACE(x.what);
    const FileEquation* e = find_equation(equations, x.reactants, x.products);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->mode, x.mode);
    // Each word only has to appear somewhere in the condition text, so the equation may carry more
    // conditions than listed.
    for (const auto& word : x.conditions) EXPECT_NE(e->condition.find(word), std::string::npos) << word;
    if (x.effect) EXPECT_EQ(e->effect, x.effect);
    else EXPECT_FALSE(e->effect.empty());
  }
  auto water = find_equation(equations, {"H2O(液体)"}, {"H+(离子)", "OH-(离子)"});
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->tag, "水的电离");
  // With water at 55.5 mol per litre, the stored constant must be about 1e-14 / 55.5, which is
  // roughly 1.8e-16.
  EXPECT_NEAR(water->equilibrium * 55.5, 1e-14, 1e-15) << "Kw over the concentration of water";
}

}  // namespace
}  // namespace chemistry::testing
