// The generated libraries run the school experiments in the reaction
// engine: vessels with the editor's default settings, stepped as a running
// lab steps them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lab/engine/amounts.h"
#include "lab/engine/liquid_colour.h"
#include "lab/engine/reaction_engine.h"
#include "lab/engine/substances.h"
#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "platform/services.h"

namespace chemistry::testing {
namespace {

constexpr double kStep = 0.02;  // s

struct Amount {
  const char* name;
  double mol;
};

class LibraryExperiments : public ::testing::Test {
 protected:
  LibraryExperiments() : lab_(std::make_unique<lab::Lab>()) {
    lab().services = services_.services();
    const std::filesystem::path res = std::filesystem::path(CORVANE_DATA_DIR) / "res";
    EXPECT_TRUE(lab().load_allyp(res / "allyp.txt").ok());
    EXPECT_TRUE(lab().load_allfcs(res / "allfcs.txt").ok());
    lab().set_water_entry();  // as the start-up sequence does after loading
    lab().step_dt = kStep;
    lab().run_state = lab::kRunning;
  }

  lab::Lab& lab() { return *lab_; }
  lab::RONGQI& rq(int i) { return lab().allrq[static_cast<std::size_t>(i)]; }

  // A 250 ml beaker with the editor's defaults (automatic equations and
  // dissolution on, ionic equations off, speed 1) holding water and the
  // given substances.
  int beaker(double water_ml, const std::vector<Amount>& contents) {
    const int i = lab().create_rq(lab::kBeaker, 250, 100 + 80 * lab().rq_count(), 300);
    rq(i).capacity = 250;
    add(i, "H2O(液体)", water_ml / lab().water_entry->molar_mass);
    for (const Amount& a : contents) add(i, a.name, a.mol);
    return i;
  }

  void add(int i, const char* name, double mol) {
    lab::RONGQI& v = rq(i);
    int k = v.find_yp_in_rq(name);
    if (k < 0) k = v.add_yp(lab().allyp.find_ref(name));
    ASSERT_GE(k, 0) << name << " is not in the reagent library";
    v.yp_mol[static_cast<std::size_t>(k)] += mol;
    lab::count_rq_totals(lab(), i);
  }

  void run(int i, double seconds) {
    for (int s = 0; s < static_cast<int>(seconds / kStep + 0.5); ++s) {
      engine_.react_rq(lab(), i);
      lab::count_rq_totals(lab(), i);
    }
  }

  double mol(int i, const char* name) {
    const int k = rq(i).find_yp_in_rq(name);
    return k < 0 ? 0.0 : rq(i).yp_mol[static_cast<std::size_t>(k)];
  }

  lab::LiquidColour colour(int i) { return lab::liquid_colour(lab(), i, lab::vessel_rule(engine_.flavour())); }

  platform::TestServices services_;
  std::unique_ptr<lab::Lab> lab_;
  lab::ReactionEngine engine_;
};

TEST_F(LibraryExperiments, TheSchoolExperimentsReact) {
  struct Case {
    const char* name;
    std::vector<Amount> contents;
    double seconds;
    Amount product;  // at least this much forms
  } cases[] = {
      // 0.0005 mol/s of hydrogen: about 11 ml a second.
      {"zinc in dilute sulfuric acid", {{"Zn(固体)", 0.02}, {"H2SO4(溶解)", 0.01}}, 2, {"H2(气体)", 0.0009}},
      {"copper sulfate and caustic soda", {{"CuSO4(溶解)", 0.005}, {"NaOH(溶解)", 0.01}}, 1, {"Cu(OH)2(固体)", 0.0049}},
      {"iron nail in copper sulfate", {{"Fe(固体)", 0.02}, {"CuSO4(溶解)", 0.005}}, 5, {"Cu(固体)", 0.0009}},
      {"hydrochloric acid and caustic soda", {{"HCl(溶解)", 0.005}, {"NaOH(溶解)", 0.005}}, 1, {"NaCl(溶解)", 0.0049}},
      // The first 0.0019 mol saturate the 50 ml of water (0.169 g per 100 g);
      // the gas shows after about 4 s.
      {"marble and hydrochloric acid", {{"CaCO3(固体)", 0.02}, {"HCl(溶解)", 0.02}}, 6, {"CO2(气体)", 0.001}},
      {"carbon dioxide into lime water", {{"Ca(OH)2(溶解)", 0.001}, {"CO2(气体)", 0.002}}, 1, {"CaCO3(固体)", 0.0009}},
      {"peroxide on manganese dioxide", {{"H2O2(溶解)", 0.01}, {"MnO2(固体)", 0.005}}, 2, {"O2(气体)", 0.0009}},
  };
  for (const Case& c : cases) {
    const int v = beaker(50, c.contents);
    run(v, c.seconds);
    EXPECT_GE(mol(v, c.product.name), c.product.mol) << c.name;
    EXPECT_GE(rq(v).fcs_count, 1) << c.name;
    EXPECT_EQ(lab().run_state, lab::kRunning) << c.name;
  }
}

TEST_F(LibraryExperiments, PeroxideNeedsTheCatalyst) {
  const int v = beaker(50, {{"H2O2(溶解)", 0.01}});
  run(v, 2);
  EXPECT_EQ(mol(v, "O2(气体)"), 0);
  EXPECT_DOUBLE_EQ(mol(v, "H2O2(溶解)"), 0.01);
}

// A titration: the pH follows the ions, so the vessel runs the ionic
// equations. Phenolphthalein stays colourless in the acid and up to the end
// point and turns pink once the base is in excess.
TEST_F(LibraryExperiments, PhenolphthaleinTurnsPinkOnceTheBaseIsInExcess) {
  const int v = beaker(50, {{"HCl(溶解)", 0.005}, {"酚酞(指示剂)", 0.0001}});
  rq(v)[lab::ReactionSlots::ionic] = 1;
  run(v, 0.5);
  const int acid = colour(v).colour;
  EXPECT_LT(colour(v).ph, 2);

  add(v, "NaOH(溶解)", 0.0045);  // 90 % of the acid
  run(v, 1);
  EXPECT_LT(colour(v).ph, 8);
  EXPECT_EQ(colour(v).colour, acid);

  add(v, "NaOH(溶解)", 0.001);  // 0.0005 mol beyond the end point
  run(v, 1);
  const lab::LiquidColour pink = colour(v);
  EXPECT_GT(pink.ph, 10);
  EXPECT_NE(pink.colour, acid);
  EXPECT_GT(lab::red_channel(pink.colour), lab::green_channel(pink.colour) + 40);
  EXPECT_NEAR(mol(v, "OH-(离子)") + mol(v, "NaOH(溶解)"), 0.0005, 0.00005);
}

// Experiments a chemistry teacher checks first, each with the reason for
// its expected figures. A row: what goes into a 250 ml beaker (water, then
// reagents in mol; "air" is the inert gas that fills an open vessel), the
// vessel's ionic-equation switch and temperature (20: not heated; a heated
// vessel is held at the temperature), how long it runs, then bounds on
// amounts, a pH band and the colour family of the liquid.
enum class Family { any, red, blue, brown, green, colourless };

struct Bound {
  const char* name;
  double at_least;
  double at_most;
};

struct TeacherRow {
  const char* experiment;
  double water_ml;
  std::vector<Amount> contents;
  bool ionic;
  double temperature;
  double seconds;
  std::vector<Bound> bounds;
  double ph_low = 0, ph_high = 14;
  Family family = Family::any;
};

bool in_family(int colour, Family f) {
  const int r = lab::red_channel(colour), g = lab::green_channel(colour), b = lab::blue_channel(colour);
  switch (f) {
    case Family::red: return r > b + 30;
    case Family::blue: return b > r + 30;
    case Family::brown: return r > b + 25 && g > b;
    case Family::green: return g > r + 30 && g > b + 30;
    case Family::colourless: return std::min({r, g, b}) > 200;
    case Family::any: return true;
  }
  return false;
}

constexpr double kNone = 1e-6;  // "none": at most a trace
constexpr double kAny = 1e9;

class TeacherExperiments : public LibraryExperiments {
 protected:
  void check(const TeacherRow& row) {
    SCOPED_TRACE(row.experiment);
    const int v = beaker(row.water_ml, row.contents);
    rq(v)[lab::ReactionSlots::ionic] = row.ionic ? 1 : 0;
    if (row.temperature > 20) {
      rq(v).heat_kind = 1;
      rq(v).temperature = row.temperature;
    }
    run(v, row.seconds);
    for (const Bound& b : row.bounds) {
      EXPECT_GE(mol(v, b.name), b.at_least) << b.name;
      EXPECT_LE(mol(v, b.name), b.at_most) << b.name;
    }
    const lab::LiquidColour c = colour(v);
    if (row.ph_low > 0 || row.ph_high < 14) {
      EXPECT_GE(c.ph, row.ph_low);
      EXPECT_LE(c.ph, row.ph_high);
    }
    EXPECT_TRUE(in_family(c.colour, row.family)) << std::hex << c.colour;
    EXPECT_EQ(lab().run_state, lab::kRunning);
  }
};

TEST_F(TeacherExperiments, TheExperimentsATeacherChecks) {
  const TeacherRow rows[] = {
      // Saturated carbonic acid has pH 3.9: 0.034 mol/L of dissolved CO2,
      // 1.7E-3 of it hydrated, Ka 2.5E-4. The dissolved gas stays dissolved.
      {"carbonated water with litmus", 100, {{"CO2(溶解)", 0.003}, {"石蕊(指示剂)", 0.0001}, {"惰性气体(气体)", 0.006}},
       true, 20, 30, {{"CO2(气体)", 0, 0.0003}}, 3.4, 5.0, Family::red},
      // Equimolar acid and alcohol with a few drops of sulfuric acid: K 4
      // gives 2/3 ester; ethylene needs 170 °C, far above this warm bath.
      {"esterification at 80 °C", 0, {{"CH3COOH(溶解)", 0.1}, {"C2H5OH(液体)", 0.1}, {"H2SO4(溶解)", 0.003}}, false, 80, 240,
       {{"CH3COOC2H5(液体)", 0.060, 0.072}, {"C2H4(气体)", 0, kNone}}},
      // 0.02 mol HCl dissolves 0.01 mol of the 0.05 mol of marble; 0.0038
      // mol CO2 saturate 100 ml, the rest escapes. Calcium hydrogen
      // carbonate reaches about 0.01 mol/L, not all the marble.
      {"marble and dilute hydrochloric acid", 100, {{"CaCO3(固体)", 0.05}, {"HCl(溶解)", 0.02}, {"惰性气体(气体)", 0.005}},
       false, 20, 120, {{"CaCO3(固体)", 0.037, 0.0401}, {"CO2(气体)", 0.004, kAny}}},
      {"marble and dilute hydrochloric acid, ionic", 100,
       {{"CaCO3(固体)", 0.05}, {"HCl(溶解)", 0.02}, {"惰性气体(气体)", 0.005}}, true, 20, 120,
       {{"CaCO3(固体)", 0.037, 0.0401}, {"CO2(气体)", 0.004, kAny}}},
      // 0.1 mol HNO3 in 5 ml of water (20 mol/L): 2 NO2 a copper, of which
      // some pairs to colourless N2O4 in the air of the vessel. Water takes
      // up only a little NO2 in that time.
      {"copper in concentrated nitric acid", 5, {{"Cu(固体)", 0.01}, {"HNO3(溶解)", 0.1}, {"惰性气体(气体)", 0.005}},
       false, 20, 30, {{"Cu(固体)", 0, 0.0001}, {"NO2(气体)", 0.004, kAny}, {"NO(气体)", 0, 0.0015}}},
      // Dilute (1 mol/L) nitric acid: 2 NO for 3 Cu, no brown gas.
      {"copper in dilute nitric acid", 50, {{"Cu(固体)", 0.01}, {"HNO3(溶解)", 0.05}}, false, 20, 60,
       {{"NO(气体)", 0.002, kAny}, {"NO2(气体)", 0, kNone}}},
      // Nitric acid oxidises through its nitrate: never hydrogen.
      {"zinc in dilute nitric acid", 50, {{"Zn(固体)", 0.02}, {"HNO3(溶解)", 0.05}}, false, 20, 30,
       {{"NO(气体)", 0.002, kAny}, {"H2(气体)", 0, kNone}}},
      {"zinc in dilute nitric acid, ionic", 50, {{"Zn(固体)", 0.02}, {"HNO3(溶解)", 0.05}}, true, 20, 30,
       {{"NO(气体)", 0.002, kAny}, {"H2(气体)", 0, kNone}}},
      {"iron in dilute nitric acid", 50, {{"Fe(固体)", 0.02}, {"HNO3(溶解)", 0.05}}, false, 20, 30,
       {{"NO(气体)", 0.001, kAny}, {"H2(气体)", 0, kNone}}},
      // Cold concentrated acids passivate iron and aluminium.
      {"iron in cold concentrated sulfuric acid", 1, {{"Fe(固体)", 0.02}, {"H2SO4(溶解)", 0.1}}, false, 20, 30,
       {{"H2(气体)", 0, kNone}, {"Fe(固体)", 0.02, kAny}}},
      // (a trace in the first step, while the acid ionises)
      {"iron in cold concentrated sulfuric acid, ionic", 1, {{"Fe(固体)", 0.02}, {"H2SO4(溶解)", 0.1}}, true, 20, 30,
       {{"H2(气体)", 0, 1e-5}, {"Fe(固体)", 0.0199, kAny}}},
      {"aluminium in cold concentrated nitric acid", 5, {{"Al(固体)", 0.02}, {"HNO3(溶解)", 0.1}}, false, 20, 30,
       {{"H2(气体)", 0, kNone}, {"NO2(气体)", 0, kNone}, {"Al(固体)", 0.02, kAny}}},
      // Zinc reduces concentrated sulfuric acid to sulfur dioxide.
      {"zinc in concentrated sulfuric acid", 1, {{"Zn(固体)", 0.01}, {"H2SO4(溶解)", 0.1}}, false, 20, 60,
       {{"SO2(气体)", 0.005, kAny}, {"H2(气体)", 0, kNone}}},
      // Hot concentrated acid dissolves all the copper although the little
      // water in it boils off.
      {"copper in hot concentrated sulfuric acid", 0.5, {{"Cu(固体)", 0.01}, {"H2SO4(溶解)", 0.1}}, false, 150, 120,
       {{"Cu(固体)", 0, 0.0005}, {"SO2(气体)", 0.009, kAny}}},
      // Ammonium salt and alkali: the ammonia leaves the boiling solution.
      {"ammonium chloride and caustic soda, boiled", 20, {{"NH4Cl(溶解)", 0.01}, {"NaOH(溶解)", 0.012}}, false, 100, 60,
       {{"NH3(气体)", 0.008, kAny}}},
      {"ammonium chloride and caustic soda, boiled, ionic", 20, {{"NH4Cl(溶解)", 0.01}, {"NaOH(溶解)", 0.012}}, true, 100,
       60, {{"NH3(气体)", 0.008, kAny}}},
      // 36 g of salt in 100 g of water: 0.62 mol of the 1 mol stays solid.
      {"too much salt, ionic", 100, {{"NaCl(固体)", 1.0}}, true, 20, 20, {{"NaCl(固体)", 0.3, 0.45}}},
      // Lime water: 0.165 g of calcium hydroxide in 100 g of water, ions and
      // molecules together (0.0022 mol); pH 12.4.
      {"lime water, ionic", 100, {{"Ca(OH)2(固体)", 0.01}}, true, 20, 10, {{"Ca(OH)2(固体)", 0.0076, 0.0079}}, 12.2, 12.7},
      // Acid dissolves the blue hydroxide in solutions of any strength.
      {"copper hydroxide in 0.02 mol/L hydrochloric acid, ionic", 100, {{"Cu(OH)2(固体)", 0.001}, {"HCl(溶解)", 0.002}},
       true, 20, 30, {{"Cu(OH)2(固体)", 0, 0.00005}}},
      // Permanganate oxidises chloride only in concentrated hydrochloric acid.
      {"acidified permanganate and salt water", 50,
       {{"KMnO4(溶解)", 0.001}, {"NaCl(溶解)", 0.01}, {"H2SO4(溶解)", 0.01}}, true, 20, 30, {{"Cl2(气体)", 0, kNone}}},
      // Half an equivalent of acid turns carbonate into hydrogen carbonate.
      {"soda and half its acid", 50, {{"Na2CO3(溶解)", 0.01}, {"HCl(溶解)", 0.01}}, false, 20, 10,
       {{"NaHCO3(溶解)", 0.0095, kAny}, {"CO2(气体)", 0, 0.0003}}},
      // Salt solutions reach their pH within seconds: sulfide and carbonate
      // hydrolyse (0.1 mol/L: pH 13.0 and 11.6), the hydrated iron(III),
      // aluminium and copper ions are acids (0.1 mol/L: pH 1.6, 3.0, 4.0).
      {"sodium sulfide solution after 5 s", 100, {{"Na2S(溶解)", 0.01}}, true, 20, 5, {}, 12.5, 13.3},
      {"soda solution after 5 s", 100, {{"Na2CO3(溶解)", 0.01}}, true, 20, 5, {}, 11.2, 12.0},
      {"iron(III) chloride solution", 100, {{"FeCl3(溶解)", 0.01}}, true, 20, 10, {}, 1.3, 2.2},
      {"aluminium chloride solution", 100, {{"AlCl3(溶解)", 0.01}}, true, 20, 10, {}, 2.6, 3.5},
      {"copper sulfate solution", 100, {{"CuSO4(溶解)", 0.01}}, true, 20, 10, {}, 3.5, 4.7},
      // Iodine set free beside excess iodide stays dissolved as brown
      // triiodide (0.03 mol/L); the water holds only 0.00006 mol of iodine
      // itself.
      {"chlorine water and excess potassium iodide", 50, {{"Cl2(溶解)", 0.0015}, {"KI(溶解)", 0.02}}, true, 20, 10,
       {{"I2(固体)", 0, 0.0001}}, 0, 14, Family::brown},
      // Iodine water: 100 ml of water take 0.029 g (0.00011 mol) of the
      // crystals and turn yellow-brown; a little iodine in 0.02 mol/L iodide
      // is brown too, two thirds of it triiodide (K capped at 100).
      {"iodine water", 100, {{"I2(固体)", 0.001}}, false, 20, 10, {{"I2(溶解)", 0.0001, 0.00012}}, 0, 14, Family::brown},
      {"iodine in potassium iodide solution", 100, {{"I2(溶解)", 0.0002}, {"KI(溶解)", 0.002}}, true, 20, 10,
       {{"I3-(离子)", 0.00012, kAny}}, 0, 14, Family::brown},
      // Slightly soluble: 0.21 g of calcium sulfate in 100 g of water.
      {"calcium sulfate in water", 100, {{"CaSO4(固体)", 0.01}}, false, 20, 10, {{"CaSO4(溶解)", 0.0012, 0.0017}}},
      {"ammonium hydrogen carbonate in water", 100, {{"NH4HCO3(固体)", 0.05}}, false, 20, 10,
       {{"NH4HCO3(固体)", 0, kNone}}},
      // Potassium manganate dissolves to a green solution (2 g in 100 ml,
      // far from saturation), with ionic equations into manganate ions.
      {"potassium manganate in water", 100, {{"K2MnO4(固体)", 0.01}}, false, 20, 10,
       {{"K2MnO4(固体)", 0, kNone}, {"K2MnO4(溶解)", 0.0099, kAny}}, 0, 14, Family::green},
      {"potassium manganate in water, ionic", 100, {{"K2MnO4(固体)", 0.01}}, true, 20, 10,
       {{"K2MnO4(固体)", 0, kNone}, {"MnO42-(离子)", 0.0099, kAny}}, 0, 14, Family::green},
      // Chlorate decomposes slowly without a catalyst above about 400 °C.
      {"potassium chlorate at 450 °C", 0, {{"KClO3(固体)", 0.01}}, false, 450, 120, {{"O2(气体)", 0.001, kAny}}},
  };
  for (const TeacherRow& row : rows) check(row);
}

// The classic experiments the libraries add, each as it shows in a beaker.
TEST_F(TeacherExperiments, TheClassicsReact) {
  const TeacherRow rows[] = {
      // Acidified permanganate is decolourised by iron(II), ethylene and
      // oxalic acid (each in excess).
      {"permanganate and iron(II) sulfate", 50, {{"KMnO4(溶解)", 0.0002}, {"FeSO4(溶解)", 0.002}, {"H2SO4(溶解)", 0.005}},
       false, 20, 10, {{"KMnO4(溶解)", 0, kNone}, {"Fe2(SO4)3(溶解)", 0.0004, kAny}}},
      {"permanganate and ethylene", 50, {{"KMnO4(溶解)", 0.0002}, {"C2H4(气体)", 0.001}, {"H2SO4(溶解)", 0.005}}, false, 20,
       20, {{"KMnO4(溶解)", 0, kNone}, {"CO2(气体)", 0, kAny}}},
      {"permanganate and oxalic acid", 50, {{"KMnO4(溶解)", 0.0002}, {"H2C2O4(溶解)", 0.001}, {"H2SO4(溶解)", 0.005}}, false,
       20, 10, {{"KMnO4(溶解)", 0, kNone}}},
      {"permanganate and iron(II), ionic", 50, {{"KMnO4(溶解)", 0.0002}, {"FeSO4(溶解)", 0.002}, {"H2SO4(溶解)", 0.005}}, true,
       20, 10, {{"KMnO4(溶解)", 0, kNone}, {"MnO4-(离子)", 0, kNone}}},
      // Peroxide in excess takes all the permanganate, two and a half mol of
      // oxygen a mol of it, and leaves a colourless liquid; without a
      // trace of manganese dioxide the peroxide itself stays.
      {"permanganate and hydrogen peroxide", 50, {{"KMnO4(溶解)", 0.0002}, {"H2O2(溶解)", 0.002}, {"H2SO4(溶解)", 0.005}},
       false, 20, 10, {{"KMnO4(溶解)", 0, kNone}, {"O2(气体)", 0.00045, 0.00055}, {"H2O2(溶解)", 0.0014, 0.0016}}, 0, 14,
       Family::colourless},
      {"permanganate and hydrogen peroxide, ionic", 50,
       {{"KMnO4(溶解)", 0.0002}, {"H2O2(溶解)", 0.002}, {"H2SO4(溶解)", 0.005}}, true, 20, 10,
       {{"KMnO4(溶解)", 0, kNone}, {"MnO4-(离子)", 0, kNone}, {"O2(气体)", 0.00045, 0.00055}}, 0, 14, Family::colourless},
      // 2 Na2O2 + 2 CO2: half a mol of oxygen a mol of peroxide.
      {"sodium peroxide and carbon dioxide", 0, {{"Na2O2(固体)", 0.01}, {"CO2(气体)", 0.01}}, false, 20, 20,
       {{"O2(气体)", 0.0045, 0.005}}},
      {"iron and steam at red heat", 0, {{"Fe(固体)", 0.03}, {"H2O(气体)", 0.04}}, false, 850, 60,
       {{"H2(气体)", 0.01, kAny}, {"Fe3O4(固体)", 0.0025, kAny}}},
      {"aluminate and carbon dioxide", 30, {{"NaAlO2(溶解)", 0.002}, {"CO2(气体)", 0.002}}, false, 20, 10,
       {{"Al(OH)3(固体)", 0.0015, kAny}}},
      {"zinc hydroxide in excess alkali", 20, {{"Zn(OH)2(固体)", 0.001}, {"NaOH(溶解)", 0.004}}, false, 20, 10,
       {{"Zn(OH)2(固体)", 0, 0.0001}, {"Na2ZnO2(溶解)", 0.0009, kAny}}},
      {"zinc hydroxide in excess alkali, ionic", 20, {{"Zn(OH)2(固体)", 0.001}, {"NaOH(溶解)", 0.004}}, true, 20, 10,
       {{"Zn(OH)2(固体)", 0, 0.0001}}},
      {"copper hydroxide in excess ammonia water", 20,
       {{"Cu(OH)2(固体)", 0.001}, {"NH3(溶解)", 0.01}, {"(NH4)2SO4(溶解)", 0.001}}, false, 20, 10,
       {{"Cu(OH)2(固体)", 0, 0.0001}, {"[Cu(NH3)4]SO4(溶解)", 0.0009, kAny}}, 0, 14, Family::blue},
      {"the silver mirror in a warm water bath", 20, {{"CH3CHO(溶解)", 0.001}, {"Ag(NH3)2OH(溶解)", 0.002}}, false, 60, 30,
       {{"Ag(固体)", 0.0015, kAny}}},
      {"sugar and concentrated sulfuric acid", 1, {{"C12H22O11(固体)", 0.01}, {"H2SO4(溶解)", 0.1}}, false, 20, 30,
       {{"C(固体)", 0.05, kAny}}},
      {"sulfur dioxide bleaches magenta", 20, {{"品红(溶解)", 0.0001}, {"SO2(溶解)", 0.001}}, false, 20, 5,
       {{"品红(溶解)", 0, kNone}}},
      {"bleached magenta heated", 20, {{"无色品红(溶解)", 0.0001}}, false, 100, 10, {{"品红(溶解)", 0.00009, kAny}}},
      // A clear sol: no precipitate.
      {"iron(III) chloride into boiling water", 50, {{"FeCl3(溶解)", 0.001}}, false, 100, 10,
       {{"氢氧化铁胶体(溶解)", 0.0009, kAny}, {"Fe(OH)3(固体)", 0, kNone}}},
      {"white phosphorus in warm oxygen", 0, {{"P4(固体)", 0.001}, {"O2(气体)", 0.01}}, false, 45, 20,
       {{"P2O5(固体)", 0.0019, kAny}}},
  };
  for (const TeacherRow& row : rows) check(row);
}

}  // namespace
}  // namespace chemistry::testing
