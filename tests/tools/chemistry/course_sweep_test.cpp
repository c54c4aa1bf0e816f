// The experiments of the school course (junior school, and the senior
// course's compulsory and elective chemistry) run on the reaction engine
// with the shipped libraries. Each row is run with ionic reactions off, on,
// or in both settings, and at step lengths of 5, 20 and 50 ms: the verdict
// must not depend on either. Experiments the lab's design cannot show are
// named in the README instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "lab/model/rongqi_slots.h"
#include "lab/engine/amounts.h"
#include "lab/engine/liquid_colour.h"
#include "lab/engine/reaction_engine.h"
#include "lab/engine/substances.h"
#include "lab/model/lab.h"
#include "platform/services.h"

namespace chemistry::testing {
namespace {

// One reagent put into the beaker: a library name with its state suffix, and an amount in mol
// added to whatever is already there.
struct Amount {
  const char* name;
  double mol;
};

// An inclusive range in mol checked after the run. The name may be "A or B", and then the sum of
// both is checked.
struct Bound {
  const char* name;
  double at_least;
  double at_most;
};

// Which ionic settings a row runs in. With both, the row becomes two cases, molecular and ionic.
enum class Ionic { off, on, both };
// The colour family the liquid must fall in. in_family decides it from the three colour channels.
enum class Family { any, red, blue, brown, green, colourless, yellow, violet };

// A row: what goes into a 250 ml beaker (water in ml, then reagents in mol;
// "惰性气体(气体)" is the air of an open vessel, which holds no oxygen), the
// ionic switch, the temperature the vessel is held at (20: not heated), an
// ignition (a burning spoon or a spark), how long it runs, then bounds on
// amounts, a pH band (read with ionic reactions on only: without ions a
// liquid counts as neutral) and the colour family of the liquid.
struct Row {
  // Rows are brace-initialised in field order, so the trailing fields may be left off. A row that
  // needs ignition must also spell out the pH band and family before it, as the burning rows do
  // with 0, 14, Family::any, true.
  const char* experiment;
  // Converted to mol by dividing by water's molar mass, so 1 ml counts as 1 g. At 18.015 g/mol, 50
  // ml is about 2.78 mol. With 0 the water entry is still placed in the vessel, holding no amount.
  double water_ml;
  std::vector<Amount> contents;
  Ionic ionic;
  // Only a value above 20 turns heating on and sets the vessel's temperature. At 20 or below the
  // vessel keeps its own settings.
  double temperature;
  // The run lasts seconds divided by the step length, rounded. For 60 s that is 12000 steps at 5
  // ms, 3000 at 20 ms and 1200 at 50 ms.
  double seconds;
  std::vector<Bound> bounds;
  // The defaults 0 and 14 mean the pH is not checked. A narrower band is checked only in the ionic
  // case, even for rows that also run molecular.
  double ph_low = 0, ph_high = 14;
  Family family = Family::any;
  // When set, the vessel's ignited slot is set before the run, standing for a burning spoon or a
  // spark.
  bool ignited = false;
};

// An upper bound of kNone means the substance must be absent apart from at most 0.000001 mol.
constexpr double kNone = 1e-6;  // "none": at most a trace
// Used as an upper bound to mean "at least this much" with no ceiling.
constexpr double kAny = 1e9;

// The tests are separate, so one colour can belong to several families. Channels r=200, g=100,
// b=50 pass red (200 > 80, 200 > 120), brown (200 > 75, 100 > 50) and yellow (200 > 90, 100 > 80).
// A row only asks for its own family.
bool in_family(int colour, Family f) {
  const int r = lab::red_channel(colour), g = lab::green_channel(colour), b = lab::blue_channel(colour);
  switch (f) {
    case Family::red: return r > b + 30 && r > g + 20;
    // Example: r=40, g=130, b=230 is blue because 230 > 70. It is not green, since 130 > 245
    // fails.
    case Family::blue: return b > r + 30;
    case Family::brown: return r > b + 25 && g > b;
    case Family::green: return g > r + 15 && g > b + 15;
    case Family::colourless: return std::min({r, g, b}) > 200;  // water itself is a very light blue
    case Family::yellow: return r > b + 40 && g > b + 30;
    case Family::violet: return r > g + 30 && b > g + 30;
    case Family::any: return true;
  }
  // Reached only by a value outside the enumerators.
  return false;
}

// The tables are defined further down but are needed by all_cases, which the instantiation at the
// end calls while the program starts. Each returns a function-local static built on first call, so
// the table exists whenever it is asked for. The Row pointers kept in Case stay valid for the life
// of the program.
const std::vector<Row>& junior_rows();
const std::vector<Row>& compulsory_rows();
const std::vector<Row>& elective_rows();

// Every row of the three parts of the course, each with the ionic settings
// it is run in.
struct Case {
  // Points into one of the static row tables.
  const Row* row;
  // True for the run with ionic reactions on.
  bool ionic;
};

// Cases come in a fixed order: junior, compulsory, then elective rows, with the molecular case
// before the ionic one within a row. A gtest parameter is an index into this order, so inserting a
// row shifts every later index. Rows marked off, on and both give 1 + 1 + 2 = 4 cases.
std::vector<Case> all_cases() {
  std::vector<Case> cases;
  for (const auto* rows : {&junior_rows(), &compulsory_rows(), &elective_rows()})
    for (const Row& row : *rows) {
      // Off and both rows get a molecular case.
      if (row.ionic != Ionic::on) cases.push_back({&row, false});
      // On and both rows get an ionic case.
      if (row.ionic != Ionic::off) cases.push_back({&row, true});
    }
  return cases;
}

// One row in a fresh lab, at one step length.
class CourseSweep : public ::testing::TestWithParam<std::tuple<int, double>> {
 protected:
  // Each test gets a new lab built from the shipped reagent and equation libraries, so no amount
  // or vessel carries over between cases.
  CourseSweep() : lab_(std::make_unique<lab::Lab>()) {
    lab().services = services_.services();
    const std::filesystem::path res = std::filesystem::path(CORVANE_DATA_DIR) / "res";
    // EXPECT rather than ASSERT: a failed load is reported, but construction goes on and the case
    // then fails on its own checks.
    EXPECT_TRUE(lab().load_allyp(res / "allyp.txt").ok());
    EXPECT_TRUE(lab().load_allfcs(res / "allfcs.txt").ok());
    // Runs after both libraries are loaded, because check divides by water_entry's molar mass to
    // turn millilitres into mol.
    lab().set_water_entry();
    lab().step_dt = step();
    // The lab must be in the running state when the case starts, and check requires it to remain
    // so after the run.
    lab().run_state = lab::kRunning;
  }

  // The step length in seconds: 0.005, 0.02 or 0.05, the second element of the test parameter.
  double step() const { return std::get<1>(GetParam()); }
  lab::Lab& lab() { return *lab_; }
  lab::RONGQI& rq(int i) { return lab().allrq[static_cast<std::size_t>(i)]; }

  // Reuses the vessel's entry for the name if it has one, and otherwise adds the library's entry.
  // A name missing from the library fails the ASSERT, which returns from add only. check goes on
  // with that reagent absent.
  void add(int i, const char* name, double mol) {
    lab::RONGQI& v = rq(i);
    int k = v.find_yp_in_rq(name);
    if (k < 0) k = v.add_yp(lab().allyp.find_ref(name));
    ASSERT_GE(k, 0) << name << " is not in the reagent library";
    // Amounts add up, so naming a reagent twice, or water plus a water row, accumulates.
    v.yp_mol[static_cast<std::size_t>(k)] += mol;
    // Totals are recounted after every addition, so the vessel's totals match its contents before
    // the engine's first step.
    lab::count_rq_totals(lab(), i);
  }

  // "A or B": the sum of both forms (a salt and the ion it stands as with
  // ionic reactions on).
  double mol(int i, std::string_view names) {
    // Splits on " or " and sums each name found in the vessel. Names not in the vessel add 0. With
    // "Na2SO4(溶解) or SO42-(离子)" the first piece runs up to the separator and the second to the
    // end. start then lands past the end and the loop stops. A name without " or " takes one pass.
    double sum = 0;
    for (std::size_t start = 0; start <= names.size();) {
      std::size_t end = names.find(" or ", start);
      if (end == std::string_view::npos) end = names.size();
      const int k = rq(i).find_yp_in_rq(std::string(names.substr(start, end - start)));
      if (k >= 0) sum += rq(i).yp_mol[static_cast<std::size_t>(k)];
      // Skips the four characters of " or ".
      start = end + 4;
    }
    return sum;
  }

  void check(const Row& row, bool ionic) {
    // Every failure message in this case carries the experiment, the ionic setting and the step
    // length.
    SCOPED_TRACE(std::string(row.experiment) + (ionic ? ", ionic" : ", molecular") + ", step " + std::to_string(step()));
    // A fresh beaker per call. A negative index means it could not be made, and the case stops
    // here.
    const int v = lab().create_rq(lab::kBeaker, 250, 300, 300);
    ASSERT_GE(v, 0);
    // The capacity is set to 250, matching the 250 ml beaker the rows are written for.
    rq(v).capacity = 250;
    add(v, "H2O(液体)", row.water_ml / lab().water_entry->molar_mass);
    for (const Amount& a : row.contents) add(v, a.name, a.mol);
    // Set before the first step, so every step of the run uses the row's ionic setting.
    rq(v)[lab::ReactionSlots::ionic] = ionic ? 1 : 0;
    if (row.ignited) rq(v)[lab::ReactionSlots::ignited] = 1;
    if (row.temperature > 20) {
      rq(v).heat_kind = 1;
      rq(v).temperature = row.temperature;
    }
    // Adding 0.5 before truncation rounds to the nearest step. For example, 30 s at 0.02 gives
    // 1500 even if the division comes out just under.
    const int steps = static_cast<int>(row.seconds / step() + 0.5);
    for (int s = 0; s < steps; ++s) {
      // Each step reacts the vessel and then recounts its totals, as add does, so the next step
      // sees current totals.
      engine_.react_rq(lab(), v);
      lab::count_rq_totals(lab(), v);
    }
    // Bounds are checked once, at the end of the run. Intermediate amounts do not matter.
    for (const Bound& b : row.bounds) {
      EXPECT_GE(mol(v, b.name), b.at_least) << b.name;
      EXPECT_LE(mol(v, b.name), b.at_most) << b.name;
    }
    // The colour and pH use the vessel rule that matches the engine's flavour, the same way the
    // lab would show the liquid.
    const lab::LiquidColour c = lab::liquid_colour(lab(), v, lab::vessel_rule(engine_.flavour()));
    // The pH is checked only with ionic reactions on, since without ions a liquid counts as
    // neutral.
    if (ionic && (row.ph_low > 0 || row.ph_high < 14)) {
      EXPECT_GE(c.ph, row.ph_low);
      EXPECT_LE(c.ph, row.ph_high);
    }
    // On failure the colour is printed in hexadecimal so the channels can be read off.
    EXPECT_TRUE(in_family(c.colour, row.family)) << std::hex << c.colour;
    // The engine must not have left the running state during the run.
    EXPECT_EQ(lab().run_state, lab::kRunning);
  }

  // Declared before lab_, so it is destroyed after the lab, which holds what services_.services()
  // returned.
  platform::TestServices services_;
  std::unique_ptr<lab::Lab> lab_;
  lab::ReactionEngine engine_;
};

// The first parameter is a case index into all_cases and the second the step length, so every case
// runs at all three steps.
TEST_P(CourseSweep, RunsAsTheCourseSays) {
  // all_cases is rebuilt for each test. Its order matches the one used to size the parameter
  // range.
  const Case c = all_cases()[static_cast<std::size_t>(std::get<0>(GetParam()))];
  check(*c.row, c.ionic);
}

const std::vector<Row>& junior_rows() {
  static const std::vector<Row> rows = {
      // Oxygen: 0.01 mol of chlorate gives 0.015 mol of oxygen with the
      // catalyst in under a minute; without it, slowly and only above 400 °C.
      {"potassium chlorate and manganese dioxide heated", 0, {{"KClO3(固体)", 0.01}, {"MnO2(固体)", 0.005}}, Ionic::both, 300,
       60, {{"O2(气体)", 0.0149, 0.0151}, {"MnO2(固体)", 0.005, 0.005}}},
      {"potassium chlorate alone at 300 °C", 0, {{"KClO3(固体)", 0.01}}, Ionic::both, 300, 30, {{"O2(气体)", 0, kNone}}},
      {"potassium permanganate heated", 0, {{"KMnO4(固体)", 0.01}}, Ionic::both, 250, 60,
       {{"O2(气体)", 0.0049, 0.0051}, {"K2MnO4(固体)", 0.0049, kAny}}},
      {"hydrogen peroxide on manganese dioxide", 50, {{"H2O2(溶解)", 0.01}, {"MnO2(固体)", 0.002}}, Ionic::both, 20, 30,
       {{"O2(气体)", 0.0049, 0.0051}, {"H2O2(溶解)", 0, kNone}}},
      {"hydrogen peroxide alone", 50, {{"H2O2(溶解)", 0.01}}, Ionic::both, 20, 10, {{"O2(气体)", 0, kNone}}},
      // Burning in a jar of oxygen: the fuel is used up or the oxygen.
      {"charcoal burns in oxygen", 0, {{"C(固体)", 0.005}, {"O2(气体)", 0.01}}, Ionic::both, 20, 20,
       {{"C(固体)", 0, kNone}, {"CO2(气体)", 0.0049, 0.0051}}, 0, 14, Family::any, true},
      {"sulfur burns in oxygen", 0, {{"S(固体)", 0.005}, {"O2(气体)", 0.01}}, Ionic::both, 20, 20,
       {{"SO2(气体)", 0.0049, 0.0051}}, 0, 14, Family::any, true},
      {"red phosphorus burns in oxygen", 0, {{"P(固体)", 0.004}, {"O2(气体)", 0.01}}, Ionic::both, 20, 30,
       {{"P2O5(固体)", 0.0019, 0.0021}}, 0, 14, Family::any, true},
      {"iron wire burns in oxygen", 0, {{"Fe(固体)", 0.006}, {"O2(气体)", 0.01}}, Ionic::both, 20, 20,
       {{"Fe3O4(固体)", 0.0019, 0.0021}}, 0, 14, Family::any, true},
      {"magnesium burns in air with oxygen", 0, {{"Mg(固体)", 0.004}, {"O2(气体)", 0.01}}, Ionic::both, 20, 20,
       {{"MgO(固体)", 0.0039, 0.0041}}, 0, 14, Family::any, true},
      {"hydrogen burns in oxygen", 0, {{"H2(气体)", 0.004}, {"O2(气体)", 0.004}}, Ionic::both, 20, 10,
       {{"H2(气体)", 0, kNone}, {"O2(气体)", 0.0019, 0.0021}}, 0, 14, Family::any, true},
      {"methane burns", 0, {{"CH4(气体)", 0.002}, {"O2(气体)", 0.01}}, Ionic::both, 20, 10, {{"CO2(气体)", 0.0019, 0.0021}},
       0, 14, Family::any, true},
      {"alcohol burns", 0, {{"C2H5OH(液体)", 0.002}, {"O2(气体)", 0.01}}, Ionic::both, 20, 20,
       {{"CO2(气体)", 0.0039, 0.0041}}, 0, 14, Family::any, true},
      // Without ignition nothing burns.
      {"charcoal in oxygen, not lit", 0, {{"C(固体)", 0.005}, {"O2(气体)", 0.01}}, Ionic::both, 20, 10,
       {{"CO2(气体)", 0, kNone}}},
      // Carbon dioxide: marble and dilute hydrochloric acid (0.02 mol of acid
      // dissolves 0.01 mol of marble, and the carbonic acid of the saturated
      // liquid about 0.001 more as hydrogen carbonate; 0.0038 mol of the gas
      // saturate 100 ml); lime water turns milky.
      {"marble and dilute hydrochloric acid", 100, {{"CaCO3(固体)", 0.02}, {"HCl(溶解)", 0.02}, {"惰性气体(气体)", 0.005}},
       Ionic::both, 20, 60, {{"CaCO3(固体)", 0.0085, 0.0101}, {"CO2(气体)", 0.004, kAny}}},
      {"carbon dioxide into lime water", 100, {{"Ca(OH)2(溶解)", 0.001}, {"CO2(气体)", 0.0008}}, Ionic::both, 20, 10,
       {{"CaCO3(固体)", 0.00075, 0.00081}}},
      {"caustic soda absorbs carbon dioxide", 50, {{"NaOH(溶解)", 0.01}, {"CO2(气体)", 0.004}}, Ionic::both, 20, 20,
       {{"CO2(气体)", 0, kNone}, {"CO2(溶解)", 0, 0.0001}}},
      {"lime water and soda", 50, {{"Ca(OH)2(溶解)", 0.001}, {"Na2CO3(溶解)", 0.002}}, Ionic::both, 20, 10,
       {{"CaCO3(固体)", 0.00095, 0.00101}}},
      {"carbon dioxide in water with litmus", 100, {{"CO2(溶解)", 0.003}, {"石蕊(指示剂)", 0.0001}}, Ionic::on, 20, 20, {},
       3.4, 5.0, Family::red},
      {"carbonic acid boiled", 100, {{"H2CO3(溶解)", 0.002}}, Ionic::both, 100, 10, {{"H2CO3(溶解)", 0, kNone}}},
      // Hydrogen and the activity series.
      {"zinc and dilute sulfuric acid", 50, {{"Zn(固体)", 0.02}, {"H2SO4(溶解)", 0.01}}, Ionic::both, 20, 60,
       {{"H2(气体)", 0.0098, 0.0101}, {"Zn(固体)", 0.0099, 0.0102}}},
      {"magnesium and dilute hydrochloric acid", 50, {{"Mg(固体)", 0.005}, {"HCl(溶解)", 0.02}}, Ionic::both, 20, 20,
       {{"H2(气体)", 0.0049, 0.0051}, {"Mg(固体)", 0, kNone}}},
      {"iron and dilute hydrochloric acid", 50, {{"Fe(固体)", 0.005}, {"HCl(溶解)", 0.02}}, Ionic::both, 20, 60,
       {{"H2(气体)", 0.0049, 0.0051}}, 0, 14, Family::any},
      {"aluminium and dilute hydrochloric acid", 50, {{"Al(固体)", 0.004}, {"HCl(溶解)", 0.03}}, Ionic::both, 20, 60,
       {{"H2(气体)", 0.0059, 0.0061}}},
      {"copper and dilute hydrochloric acid", 50, {{"Cu(固体)", 0.01}, {"HCl(溶解)", 0.02}}, Ionic::both, 20, 20,
       {{"H2(气体)", 0, kNone}, {"Cu(固体)", 0.01, 0.01}}},
      {"copper and dilute sulfuric acid", 50, {{"Cu(固体)", 0.01}, {"H2SO4(溶解)", 0.01}}, Ionic::both, 20, 20,
       {{"H2(气体)", 0, kNone}, {"Cu(固体)", 0.01, 0.01}}},
      {"iron nail in copper sulfate", 50, {{"Fe(固体)", 0.02}, {"CuSO4(溶解)", 0.005}}, Ionic::both, 20, 60,
       {{"Cu(固体)", 0.0049, 0.0051}}, 0, 14, Family::green},
      {"copper wire in silver nitrate", 50, {{"Cu(固体)", 0.01}, {"AgNO3(溶解)", 0.004}}, Ionic::both, 20, 60,
       {{"Ag(固体)", 0.0039, 0.0041}}, 0, 14, Family::blue},
      {"zinc in iron(II) sulfate", 50, {{"Zn(固体)", 0.01}, {"FeSO4(溶解)", 0.002}}, Ionic::both, 20, 60,
       {{"Fe(固体)", 0.0019, 0.0021}}},
      {"copper in iron(II) sulfate", 50, {{"Cu(固体)", 0.01}, {"FeSO4(溶解)", 0.002}}, Ionic::both, 20, 20,
       {{"Fe(固体)", 0, kNone}}},
      {"silver in copper sulfate", 50, {{"Ag(固体)", 0.01}, {"CuSO4(溶解)", 0.002}}, Ionic::both, 20, 20,
       {{"Cu(固体)", 0, kNone}}},
      // The metal salts left behind hydrolyse a little: the liquid ends
      // weakly acidic (iron(II) and zinc sulfate about pH 5), never alkaline.
      {"iron in copper sulfate leaves a weakly acidic liquid", 50,
       {{"Fe(固体)", 0.02}, {"CuSO4(溶解)", 0.005}, {"酚酞(指示剂)", 0.0001}}, Ionic::on, 20, 60, {{"Cu(固体)", 0.0049, 0.0051}},
       4.0, 6.5, Family::green},
      {"zinc in copper sulfate leaves a weakly acidic liquid", 50,
       {{"Zn(固体)", 0.02}, {"CuSO4(溶解)", 0.005}, {"酚酞(指示剂)", 0.0001}}, Ionic::on, 20, 60, {{"Cu(固体)", 0.0049, 0.0051}},
       4.0, 6.5, Family::colourless},
      {"zinc in copper sulfate", 50, {{"Zn(固体)", 0.02}, {"CuSO4(溶解)", 0.005}}, Ionic::both, 20, 60,
       {{"Cu(固体)", 0.0049, 0.0051}, {"Zn(固体)", 0.0149, 0.0151}}},
      {"magnesium in copper sulfate", 50, {{"Mg(固体)", 0.01}, {"CuSO4(溶解)", 0.004}}, Ionic::both, 20, 30,
       {{"Cu(固体)", 0.0039, 0.0041}}},
      {"aluminium in copper sulfate", 50, {{"Al(固体)", 0.01}, {"CuSO4(溶解)", 0.003}}, Ionic::both, 20, 60,
       {{"Cu(固体)", 0.0029, 0.0031}, {"Al(固体)", 0.007, 0.0081}}},  // with ionic reactions on, the aluminium also dissolves a little in the acid of the salts' hydrolysis
      {"zinc in silver nitrate", 50, {{"Zn(固体)", 0.01}, {"AgNO3(溶解)", 0.004}}, Ionic::both, 20, 60,
       {{"Ag(固体)", 0.0039, 0.0041}}},
      {"magnesium in zinc sulfate", 50, {{"Mg(固体)", 0.01}, {"ZnSO4(溶解)", 0.003}}, Ionic::both, 20, 30,
       {{"Zn(固体)", 0.0029, 0.0031}}},
      {"zinc in copper chloride", 50, {{"Zn(固体)", 0.01}, {"CuCl2(溶解)", 0.003}}, Ionic::both, 20, 30,
       {{"Cu(固体)", 0.0029, 0.0031}}},
      {"iron in copper nitrate", 50, {{"Fe(固体)", 0.01}, {"Cu(NO3)2(溶解)", 0.003}}, Ionic::both, 20, 60,
       {{"Cu(固体)", 0.0029, 0.0031}}},
      {"aluminium in silver nitrate", 50, {{"Al(固体)", 0.01}, {"AgNO3(溶解)", 0.003}}, Ionic::both, 20, 60,
       {{"Ag(固体)", 0.0029, 0.0031}}},
      {"copper in zinc sulfate stays", 50, {{"Cu(固体)", 0.01}, {"ZnSO4(溶解)", 0.003}}, Ionic::both, 20, 20,
       {{"Zn(固体)", 0, kNone}}},
      {"zinc and dilute hydrochloric acid", 50, {{"Zn(固体)", 0.02}, {"HCl(溶解)", 0.02}}, Ionic::both, 20, 60,
       {{"H2(气体)", 0.0098, 0.0101}}},
      {"iron and dilute sulfuric acid", 50, {{"Fe(固体)", 0.01}, {"H2SO4(溶解)", 0.005}}, Ionic::both, 20, 60,
       {{"H2(气体)", 0.0049, 0.0051}, {"Fe(固体)", 0.0049, 0.0051}}},
      {"magnesium and dilute sulfuric acid", 50, {{"Mg(固体)", 0.004}, {"H2SO4(溶解)", 0.01}}, Ionic::both, 20, 30,
       {{"H2(气体)", 0.0039, 0.0041}, {"Mg(固体)", 0, kNone}}},
      {"magnesium and acetic acid", 50, {{"Mg(固体)", 0.002}, {"CH3COOH(溶解)", 0.01}}, Ionic::both, 20, 30,
       {{"H2(气体)", 0.0019, 0.0021}, {"Mg(固体)", 0, kNone}}},
      // Acids, bases and indicators.
      {"litmus in dilute hydrochloric acid", 50, {{"HCl(溶解)", 0.005}, {"石蕊(指示剂)", 0.0001}}, Ionic::on, 20, 5, {}, 0.5, 1.5,
       Family::red},
      {"litmus in caustic soda", 50, {{"NaOH(溶解)", 0.005}, {"石蕊(指示剂)", 0.0001}}, Ionic::on, 20, 5, {}, 12.5, 13.5,
       Family::blue},
      {"phenolphthalein in caustic soda", 50, {{"NaOH(溶解)", 0.005}, {"酚酞(指示剂)", 0.0001}}, Ionic::on, 20, 5, {}, 12.5, 13.5,
       Family::red},
      {"phenolphthalein in vinegar", 50, {{"CH3COOH(溶解)", 0.005}, {"酚酞(指示剂)", 0.0001}}, Ionic::on, 20, 5, {}, 2.5, 3.3,
       Family::colourless},
      {"methyl orange in dilute hydrochloric acid", 50, {{"HCl(溶解)", 0.005}, {"甲基橙(指示剂)", 0.0001}}, Ionic::on, 20, 5,
       {}, 0.5, 1.5, Family::red},
      {"hydrochloric acid neutralised exactly", 50, {{"HCl(溶解)", 0.005}, {"NaOH(溶解)", 0.005}, {"酚酞(指示剂)", 0.0001}},
       Ionic::both, 20, 10, {}, 6, 8, Family::colourless},
      {"sulfuric acid and caustic soda", 50, {{"H2SO4(溶解)", 0.005}, {"NaOH(溶解)", 0.01}}, Ionic::both, 20, 5,
       {{"Na2SO4(溶解) or SO42-(离子)", 0.0049, 0.0051}, {"NaOH(溶解) or OH-(离子)", 0, 0.0001}}},
      // Salts: precipitations and the gases of carbonates.
      {"copper sulfate and caustic soda", 50, {{"CuSO4(溶解)", 0.005}, {"NaOH(溶解)", 0.01}}, Ionic::both, 20, 5,
       {{"Cu(OH)2(固体)", 0.0049, 0.0051}}},
      {"iron(III) chloride and caustic soda", 50, {{"FeCl3(溶解)", 0.002}, {"NaOH(溶解)", 0.006}}, Ionic::both, 20, 10,
       {{"Fe(OH)3(固体)", 0.0019, 0.0021}}},
      {"silver nitrate and salt", 50, {{"AgNO3(溶解)", 0.002}, {"NaCl(溶解)", 0.003}}, Ionic::both, 20, 5,
       {{"AgCl(固体)", 0.0019, 0.0021}}},
      {"barium chloride and sodium sulfate", 50, {{"BaCl2(溶解)", 0.002}, {"Na2SO4(溶解)", 0.003}}, Ionic::both, 20, 5,
       {{"BaSO4(固体)", 0.0019, 0.0021}}},
      {"barium chloride and dilute sulfuric acid", 50, {{"BaCl2(溶解)", 0.002}, {"H2SO4(溶解)", 0.003}}, Ionic::both, 20, 5,
       {{"BaSO4(固体)", 0.0019, 0.0021}}},
      {"soda and calcium chloride", 50, {{"Na2CO3(溶解)", 0.002}, {"CaCl2(溶解)", 0.003}}, Ionic::both, 20, 5,
       {{"CaCO3(固体)", 0.0019, 0.0021}}},
      // Any pair of soluble salts whose ions make a precipitate gives it,
      // with ionic reactions off as well as on.
      {"silver nitrate and ammonium chloride", 50, {{"AgNO3(溶解)", 0.002}, {"NH4Cl(溶解)", 0.003}}, Ionic::both, 20, 5,
       {{"AgCl(固体)", 0.0019, 0.0021}}},
      {"silver nitrate and magnesium chloride", 50, {{"AgNO3(溶解)", 0.002}, {"MgCl2(溶解)", 0.002}}, Ionic::both, 20, 5,
       {{"AgCl(固体)", 0.0019, 0.0021}}},
      {"barium nitrate and potassium sulfate", 50, {{"Ba(NO3)2(溶解)", 0.002}, {"K2SO4(溶解)", 0.003}}, Ionic::both, 20, 5,
       {{"BaSO4(固体)", 0.0019, 0.0021}}},
      {"barium chloride and copper sulfate", 50, {{"BaCl2(溶解)", 0.002}, {"CuSO4(溶解)", 0.003}}, Ionic::both, 20, 5,
       {{"BaSO4(固体)", 0.0019, 0.0021}}, 0, 14, Family::blue},
      {"potash and calcium chloride", 50, {{"K2CO3(溶解)", 0.002}, {"CaCl2(溶解)", 0.003}}, Ionic::both, 20, 5,
       {{"CaCO3(固体)", 0.0019, 0.0021}}},
      {"copper chloride and caustic potash", 50, {{"CuCl2(溶解)", 0.002}, {"KOH(溶解)", 0.005}}, Ionic::both, 20, 5,
       {{"Cu(OH)2(固体)", 0.0019, 0.0021}}},
      {"iron(III) nitrate and caustic soda", 50, {{"Fe(NO3)3(溶解)", 0.001}, {"NaOH(溶解)", 0.004}}, Ionic::both, 20, 5,
       {{"Fe(OH)3(固体)", 0.00095, 0.00101}}},
      {"Bordeaux mixture", 100, {{"CuSO4(溶解)", 0.001}, {"Ca(OH)2(溶解)", 0.001}}, Ionic::both, 20, 10,
       {{"Cu(OH)2(固体)", 0.00095, 0.00101}}},
      {"lime precipitates magnesium from sea water", 100, {{"MgCl2(溶解)", 0.001}, {"Ca(OH)2(溶解)", 0.0012}}, Ionic::both, 20,
       10, {{"Mg(OH)2(固体)", 0.00095, 0.00101}}},
      {"barium hydroxide and soda", 50, {{"Ba(OH)2(溶解)", 0.002}, {"Na2CO3(溶解)", 0.003}}, Ionic::both, 20, 5,
       {{"BaCO3(固体)", 0.0019, 0.0021}}},
      {"soda and excess hydrochloric acid", 50, {{"Na2CO3(溶解)", 0.005}, {"HCl(溶解)", 0.02}, {"惰性气体(气体)", 0.005}},
       Ionic::both, 20, 30, {{"CO2(气体)", 0.003, kAny}}},
      {"baking soda and excess hydrochloric acid", 50, {{"NaHCO3(溶解)", 0.005}, {"HCl(溶解)", 0.02}, {"惰性气体(气体)", 0.005}},
       Ionic::both, 20, 30, {{"CO2(气体)", 0.003, kAny}}},
      {"vinegar on baking soda", 50, {{"NaHCO3(溶解)", 0.005}, {"CH3COOH(溶解)", 0.02}, {"惰性气体(气体)", 0.005}}, Ionic::both,
       20, 30, {{"CO2(气体)", 0.003, kAny}}},
      {"quicklime slakes", 50, {{"CaO(固体)", 0.01}}, Ionic::both, 20, 20, {{"CaO(固体)", 0, kNone}}},
      {"ammonium chloride and slaked lime heated", 0, {{"NH4Cl(固体)", 0.02}, {"Ca(OH)2(固体)", 0.01}}, Ionic::both, 200, 120,
       {{"NH3(气体)", 0.019, 0.0201}}},
      {"black copper oxide in dilute sulfuric acid", 50, {{"CuO(固体)", 0.002}, {"H2SO4(溶解)", 0.005}}, Ionic::both, 20, 60,
       {{"CuO(固体)", 0, 0.0001}}, 0, 14, Family::blue},
      {"rust in dilute hydrochloric acid", 50, {{"Fe2O3(固体)", 0.001}, {"HCl(溶解)", 0.01}}, Ionic::both, 20, 60,
       {{"Fe2O3(固体)", 0, 0.0001}}, 0, 14, Family::yellow},
      // The other strong acids do what hydrochloric acid does.
      {"magnesium oxide in dilute sulfuric acid", 50, {{"MgO(固体)", 0.002}, {"H2SO4(溶解)", 0.005}}, Ionic::both, 20, 30,
       {{"MgO(固体)", 0, 0.0001}}},
      {"copper hydroxide in dilute nitric acid", 50, {{"Cu(OH)2(固体)", 0.002}, {"HNO3(溶解)", 0.01}}, Ionic::both, 20, 30,
       {{"Cu(OH)2(固体)", 0, 0.0001}}, 0, 14, Family::blue},
      {"aluminium hydroxide in dilute sulfuric acid", 50, {{"Al(OH)3(固体)", 0.002}, {"H2SO4(溶解)", 0.006}}, Ionic::both, 20, 30,
       {{"Al(OH)3(固体)", 0, 0.0001}}},
      {"marble and dilute nitric acid", 100, {{"CaCO3(固体)", 0.005}, {"HNO3(溶解)", 0.02}, {"惰性气体(气体)", 0.005}}, Ionic::both,
       20, 60, {{"CaCO3(固体)", 0, 0.0001}}},
      {"barium carbonate dissolves in nitric acid, barium sulfate does not", 50,
       {{"BaCO3(固体)", 0.001}, {"BaSO4(固体)", 0.001}, {"HNO3(溶解)", 0.01}}, Ionic::both, 20, 30,
       {{"BaCO3(固体)", 0, 0.0001}, {"BaSO4(固体)", 0.001, 0.001}}},
      {"potash and dilute sulfuric acid", 50, {{"K2CO3(溶解)", 0.005}, {"H2SO4(溶解)", 0.01}, {"惰性气体(气体)", 0.005}},
       Ionic::both, 20, 30, {{"CO2(气体)", 0.003, kAny}}},
      {"milk of lime and hydrochloric acid", 50, {{"Ca(OH)2(固体)", 0.005}, {"HCl(溶解)", 0.012}}, Ionic::both, 20, 30,
       {{"Ca(OH)2(固体)", 0, 0.0001}}},
      {"sodium sulfide and hydrochloric acid", 50, {{"Na2S(溶解)", 0.002}, {"HCl(溶解)", 0.006}}, Ionic::both, 20, 30,
       {{"Na2S(溶解)", 0, 0.0001}, {"S2-(离子)", 0, 0.0001}}},
      // Reduction of oxides.
      {"hydrogen over hot copper oxide", 0, {{"CuO(固体)", 0.005}, {"H2(气体)", 0.01}}, Ionic::both, 300, 30,
       {{"Cu(固体)", 0.0049, 0.0051}}},
      {"charcoal and copper oxide at red heat", 0, {{"CuO(固体)", 0.01}, {"C(固体)", 0.01}}, Ionic::both, 900, 60,
       {{"Cu(固体)", 0.0099, 0.0101}}},
      {"carbon monoxide over hot copper oxide", 0, {{"CuO(固体)", 0.005}, {"CO(气体)", 0.01}}, Ionic::both, 300, 30,
       {{"Cu(固体)", 0.0049, 0.0051}, {"CO2(气体)", 0.0049, 0.0051}}},
      {"iron and sulfur heated", 0, {{"Fe(固体)", 0.005}, {"S(固体)", 0.005}}, Ionic::both, 300, 30,
       {{"FeS(固体)", 0.0049, 0.0051}}},
      {"mercury(II) oxide heated strongly", 0, {{"HgO(固体)", 0.004}}, Ionic::both, 500, 30, {{"O2(气体)", 0.0019, 0.0021}}},
      {"limestone burnt", 0, {{"CaCO3(固体)", 0.01}}, Ionic::both, 900, 90, {{"CaO(固体)", 0.0099, 0.0101}}},
      {"ammonium hydrogen carbonate heated", 0, {{"NH4HCO3(固体)", 0.005}}, Ionic::both, 100, 30,
       {{"NH3(气体)", 0.0049, 0.0051}, {"CO2(气体)", 0.0049, 0.0051}}},
      {"carbon monoxide over hot iron oxide", 0, {{"Fe2O3(固体)", 0.002}, {"CO(气体)", 0.01}}, Ionic::both, 900, 30,
       {{"Fe(固体)", 0.0039, 0.0041}}},
      {"copper heated in oxygen", 0, {{"Cu(固体)", 0.004}, {"O2(气体)", 0.01}}, Ionic::both, 300, 30,
       {{"CuO(固体)", 0.0039, 0.0041}}},
      {"malachite heated", 0, {{"Cu2(OH)2CO3(固体)", 0.002}}, Ionic::both, 300, 30, {{"CuO(固体)", 0.0039, 0.0041}}},
      {"salt dissolves", 100, {{"NaCl(固体)", 0.1}}, Ionic::both, 20, 10, {{"NaCl(固体)", 0, kNone}}},
      {"blue vitriol heated", 0, {{"CuSO4·5H2O(固体)", 0.002}}, Ionic::both, 200, 60, {{"CuSO4(固体)", 0.0019, 0.0021}}},
      {"white copper sulfate and a drop of water", 0.2, {{"CuSO4(固体)", 0.001}}, Ionic::off, 20, 10,
       {{"CuSO4·5H2O(固体)", 0.0007, 0.0011}}},  // a quarter of it dissolves in the drop; with ions on, the dissolved share ionises and less hydrate is left
  };
  // Every call returns the same static table, whose row addresses are what Case.row keeps.
  return rows;
}


// Worked example from the first row: 2 Na + 2 H2O → 2 NaOH + H2 turns 0.005 mol of sodium into
// 0.0025 mol of hydrogen, bound 0.0024–0.0026. The 0.005 mol of hydroxide in 50 ml is 0.1 mol/L,
// pH 13, inside the band 12.5–13.5. That band is checked only in the row's ionic case.
const std::vector<Row>& compulsory_rows() {
  // Built once on first call, like the other two tables. The rows marked only on or only off, with
  // the comments above them, are the ones whose verdict holds in just one setting.
  static const std::vector<Row> rows = {
      // Sodium and its compounds.
      {"sodium in water with phenolphthalein", 50, {{"Na(固体)", 0.005}, {"酚酞(指示剂)", 0.0001}}, Ionic::both, 20, 30,
       {{"H2(气体)", 0.0024, 0.0026}, {"Na(固体)", 0, kNone}}, 12.5, 13.5},
      {"sodium in water turns phenolphthalein red", 50, {{"Na(固体)", 0.005}, {"酚酞(指示剂)", 0.0001}}, Ionic::on, 20, 30, {},
       12.5, 13.5, Family::red},
      {"sodium burns to its peroxide", 0, {{"Na(固体)", 0.004}, {"O2(气体)", 0.01}}, Ionic::both, 20, 20,
       {{"Na2O2(固体)", 0.0019, 0.0021}}, 0, 14, Family::any, true},
      {"sodium peroxide and water", 50, {{"Na2O2(固体)", 0.004}}, Ionic::both, 20, 20, {{"O2(气体)", 0.0019, 0.0021}}},
      {"sodium peroxide and carbon dioxide", 0, {{"Na2O2(固体)", 0.004}, {"CO2(气体)", 0.01}}, Ionic::both, 20, 20,
       {{"O2(气体)", 0.0019, 0.0021}}},
      {"baking soda heated", 0, {{"NaHCO3(固体)", 0.01}}, Ionic::both, 200, 60,
       {{"CO2(气体)", 0.0049, 0.0051}, {"Na2CO3(固体)", 0.0049, 0.0051}}},
      {"soda heated stays", 0, {{"Na2CO3(固体)", 0.01}}, Ionic::both, 200, 30, {{"CO2(气体)", 0, kNone}}},
      {"soda and half its acid", 50, {{"Na2CO3(溶解)", 0.01}, {"HCl(溶解)", 0.01}}, Ionic::both, 20, 10,
       {{"NaHCO3(溶解) or HCO3-(离子)", 0.0095, kAny}, {"CO2(气体)", 0, 0.0003}}},
      {"soda solution is alkaline", 100, {{"Na2CO3(溶解)", 0.01}, {"酚酞(指示剂)", 0.0001}}, Ionic::on, 20, 5, {}, 11.2, 12.0,
       Family::red},
      {"baking soda solution is weakly alkaline", 100, {{"NaHCO3(溶解)", 0.01}, {"酚酞(指示剂)", 0.0001}}, Ionic::on, 20, 10, {},
       7.5, 9.2},
      // Aluminium and its amphoteric compounds.
      {"aluminium in caustic soda", 50, {{"Al(固体)", 0.004}, {"NaOH(溶解)", 0.01}}, Ionic::both, 20, 60,
       {{"H2(气体)", 0.0059, 0.0061}}},
      {"aluminium hydroxide in hydrochloric acid", 50, {{"Al(OH)3(固体)", 0.002}, {"HCl(溶解)", 0.01}}, Ionic::both, 20, 30,
       {{"Al(OH)3(固体)", 0, 0.0001}}},
      {"aluminium hydroxide in caustic soda", 50, {{"Al(OH)3(固体)", 0.002}, {"NaOH(溶解)", 0.005}}, Ionic::both, 20, 30,
       {{"Al(OH)3(固体)", 0, 0.0001}}},
      {"aluminium chloride and excess ammonia water", 50, {{"AlCl3(溶解)", 0.002}, {"NH3(溶解)", 0.02}}, Ionic::both, 20, 20,
       {{"Al(OH)3(固体)", 0.0019, 0.0021}}},
      {"aluminium oxide in caustic soda", 50, {{"Al2O3(固体)", 0.001}, {"NaOH(溶解)", 0.01}}, Ionic::both, 20, 60,
       {{"Al2O3(固体)", 0, 0.0001}}},
      {"zinc oxide in caustic soda", 50, {{"ZnO(固体)", 0.002}, {"NaOH(溶解)", 0.01}}, Ionic::both, 20, 60,
       {{"ZnO(固体)", 0, 0.0001}}},
      {"aluminate and carbon dioxide", 30, {{"NaAlO2(溶解)", 0.002}, {"CO2(气体)", 0.002}}, Ionic::both, 20, 10,
       {{"Al(OH)3(固体)", 0.0015, kAny}}},
      {"aluminate and baking soda", 30, {{"NaAlO2(溶解)", 0.002}, {"NaHCO3(溶解)", 0.003}}, Ionic::both, 20, 10,
       {{"Al(OH)3(固体)", 0.0019, 0.0021}}},
      // Iron and its compounds.
      {"iron(II) hydroxide turns red-brown in oxygen", 50, {{"Fe(OH)2(固体)", 0.002}, {"O2(气体)", 0.002}}, Ionic::both, 20, 30,
       {{"Fe(OH)3(固体)", 0.0019, 0.0021}}},
      {"iron(III) and thiocyanate", 50, {{"FeCl3(溶解)", 0.0005}, {"KSCN(溶解)", 0.0015}}, Ionic::both, 20, 10, {}, 0, 14,
       Family::red},
      // With ionic reactions on, the iron also dissolves in the acid of the iron(III) ion's hydrolysis
      // (hydrogen), and the hydrolysed ion it leaves keeps a yellow tint: molecular only.
      {"iron powder reduces iron(III)", 50, {{"FeCl3(溶解)", 0.002}, {"Fe(固体)", 0.01}}, Ionic::off, 20, 60,
       {{"Fe(固体)", 0.0089, 0.0091}}, 0, 14, Family::green},
      {"chlorine water oxidises iron(II)", 50, {{"FeCl2(溶解)", 0.002}, {"Cl2(溶解)", 0.002}}, Ionic::both, 20, 10,
       {{"FeCl2(溶解)", 0, 0.0001}, {"Fe2+(离子)", 0, 0.0001}}, 0, 14, Family::yellow},
      {"chlorine gas into iron(II) chloride", 50, {{"FeCl2(溶解)", 0.002}, {"Cl2(气体)", 0.002}}, Ionic::both, 20, 10,
       {{"FeCl2(溶解)", 0, 0.0001}, {"Fe2+(离子)", 0, 0.0001}}, 0, 14, Family::yellow},
      {"peroxide oxidises iron(II) in acid", 50, {{"FeSO4(溶解)", 0.002}, {"H2O2(溶解)", 0.002}, {"H2SO4(溶解)", 0.002}}, Ionic::both,
       20, 20, {{"FeSO4(溶解)", 0, 0.0001}, {"Fe2+(离子)", 0, 0.0001}}, 0, 14, Family::yellow},
      {"chlorine gas into potassium bromide", 50, {{"KBr(溶解)", 0.006}, {"Cl2(气体)", 0.002}}, Ionic::both, 20, 10,
       {{"Br2(溶解)", 0.0019, 0.0021}}},
      {"iron(III) chloride etches copper", 50, {{"FeCl3(溶解)", 0.004}, {"Cu(固体)", 0.01}}, Ionic::both, 20, 60,
       {{"Cu(固体)", 0.0079, 0.0081}}},
      {"iron(III) chloride into boiling water", 50, {{"FeCl3(溶解)", 0.001}}, Ionic::both, 100, 10,
       {{"Fe(OH)3(固体)", 0, kNone}}, 0, 14, Family::brown},
      {"iron and steam at red heat", 0, {{"Fe(固体)", 0.03}, {"H2O(气体)", 0.04}}, Ionic::both, 850, 60,
       {{"H2(气体)", 0.01, kAny}, {"Fe3O4(固体)", 0.0025, kAny}}},
      {"sodium in copper sulfate solution", 50, {{"Na(固体)", 0.004}, {"CuSO4(溶解)", 0.001}}, Ionic::both, 20, 30,
       {{"Cu(OH)2(固体)", 0.00095, 0.00101}, {"Cu(固体)", 0, kNone}, {"H2(气体)", 0.0019, 0.0021}}},
      {"aluminium chloride and excess caustic soda", 50, {{"AlCl3(溶解)", 0.001}, {"NaOH(溶解)", 0.005}}, Ionic::both, 20, 30,
       {{"Al(OH)3(固体)", 0, 0.0001}}},
      {"iron(II) sulfate and caustic soda", 50, {{"FeSO4(溶解)", 0.002}, {"NaOH(溶解)", 0.005}}, Ionic::both, 20, 5,
       {{"Fe(OH)2(固体)", 0.0019, 0.0021}}},
      {"thermite", 0, {{"Al(固体)", 0.004}, {"Fe2O3(固体)", 0.002}}, Ionic::both, 900, 10, {{"Fe(固体)", 0.0039, 0.0041}}},
      {"magnesium burns in carbon dioxide", 0, {{"Mg(固体)", 0.004}, {"CO2(气体)", 0.01}}, Ionic::both, 20, 20,
       {{"C(固体)", 0.0019, 0.0021}, {"MgO(固体)", 0.0039, 0.0041}}, 0, 14, Family::any, true},
      // Chlorine and the halogens.
      {"chlorine water into excess caustic soda", 50, {{"Cl2(溶解)", 0.002}, {"NaOH(溶解)", 0.006}}, Ionic::both, 20, 10,
       {{"Cl2(溶解)", 0, kNone}, {"HClO(溶解)", 0, 0.0001}}},
      {"chlorine gas into caustic soda", 50, {{"Cl2(气体)", 0.002}, {"NaOH(溶解)", 0.006}}, Ionic::both, 20, 10,
       {{"Cl2(气体)", 0, kNone}}},
      {"chlorine water and potassium bromide", 50, {{"Cl2(溶解)", 0.002}, {"KBr(溶解)", 0.006}}, Ionic::both, 20, 10,
       {{"Br2(溶解)", 0.0017, 0.0021}}},
      {"chlorine water and potassium iodide", 50, {{"Cl2(溶解)", 0.0005}, {"KI(溶解)", 0.01}}, Ionic::both, 20, 10,
       {{"I2(固体)", 0, kNone}, {"Cl2(溶解)", 0, 0.00005}}, 0, 14, Family::brown},
      {"bromine water and potassium iodide", 50, {{"Br2(溶解)", 0.001}, {"KI(溶解)", 0.01}}, Ionic::both, 20, 10,
       {{"Br2(溶解)", 0, 0.00005}}, 0, 14, Family::brown},
      {"iodine in potassium iodide solution", 100, {{"I2(固体)", 0.001}, {"KI(溶解)", 0.01}}, Ionic::both, 20, 20,
       {{"I2(固体)", 0, 0.0001}}, 0, 14, Family::brown},
      {"chlorine water, iodide and starch", 50, {{"Cl2(溶解)", 0.0005}, {"KI(溶解)", 0.002}, {"淀粉(溶解)", 0.002}}, Ionic::both,
       20, 10, {}, 0, 14, Family::blue},
      {"hydrogen burns in chlorine", 0, {{"H2(气体)", 0.004}, {"Cl2(气体)", 0.004}}, Ionic::both, 20, 10,
       {{"HCl(气体)", 0.0079, 0.0081}}, 0, 14, Family::any, true},
      {"sodium burns in chlorine", 0, {{"Na(固体)", 0.004}, {"Cl2(气体)", 0.004}}, Ionic::both, 20, 10,
       {{"NaCl(固体)", 0.0039, 0.0041}}, 0, 14, Family::any, true},
      {"iron burns in chlorine", 0, {{"Fe(固体)", 0.002}, {"Cl2(气体)", 0.004}}, Ionic::both, 20, 20,
       {{"FeCl3(固体)", 0.0019, 0.0021}}, 0, 14, Family::any, true},
      {"copper burns in chlorine", 0, {{"Cu(固体)", 0.002}, {"Cl2(气体)", 0.004}}, Ionic::both, 20, 20,
       {{"CuCl2(固体)", 0.0019, 0.0021}}, 0, 14, Family::any, true},
      {"manganese dioxide and concentrated hydrochloric acid heated", 5, {{"MnO2(固体)", 0.005}, {"HCl(溶解)", 0.06}}, Ionic::both,
       90, 60, {{"Cl2(气体)", 0.001, kAny}}},
      {"manganese dioxide and dilute hydrochloric acid heated", 50, {{"MnO2(固体)", 0.005}, {"HCl(溶解)", 0.01}}, Ionic::both,
       90, 30, {{"Cl2(气体)", 0, kNone}}},
      {"silver halides: iodide wins", 50,
       {{"AgNO3(溶解)", 0.001}, {"NaCl(溶解)", 0.002}, {"KBr(溶解)", 0.002}, {"KI(溶解)", 0.002}}, Ionic::both, 20, 30,
       {{"AgI(固体)", 0.00095, 0.00101}, {"AgCl(固体)", 0, 0.00005}, {"AgBr(固体)", 0, 0.00005}}},
      {"silver chloride turns yellow with iodide", 50, {{"AgCl(固体)", 0.001}, {"KI(溶解)", 0.003}}, Ionic::both, 20, 30,
       {{"AgI(固体)", 0.00095, 0.00101}}},
      {"silver bromide test", 50, {{"AgNO3(溶解)", 0.002}, {"NaBr(溶解)", 0.003}}, Ionic::both, 20, 5,
       {{"AgBr(固体)", 0.0019, 0.0021}}},
      // Chlorine water: a third of the chlorine has reacted with the water
      // (hydrochloric and hypochlorous acid), so litmus turns red.
      {"chlorine water is acidic", 50, {{"Cl2(溶解)", 0.002}, {"石蕊(指示剂)", 0.0001}}, Ionic::on, 20, 10, {}, 1.0, 2.5,
       Family::red},
      {"iodine turns starch blue", 50, {{"I2(溶解)", 0.0005}, {"淀粉(溶解)", 0.002}}, Ionic::both, 20, 10,
       {{"蓝色淀粉(溶解)", 0.00049, kAny}}, 0, 14, Family::blue},
      {"iodine in iodide solution turns starch blue", 50, {{"I2(固体)", 0.0005}, {"KI(溶解)", 0.005}, {"淀粉(溶解)", 0.002}},
       Ionic::both, 20, 20, {{"I2(固体)", 0, kNone}}, 0, 14, Family::blue},
      {"iron(III) oxidises iodide", 50, {{"FeCl3(溶解)", 0.002}, {"KI(溶解)", 0.004}}, Ionic::both, 20, 30,
       {{"FeCl3(溶解)", 0, 0.0001}, {"Fe3+(离子)", 0, 0.0001}}, 0, 14, Family::brown},
      {"iron(III), iodide and starch", 50, {{"FeCl3(溶解)", 0.001}, {"KI(溶解)", 0.004}, {"淀粉(溶解)", 0.002}}, Ionic::both, 20,
       30, {}, 0, 14, Family::blue},
      {"iron(II) shows no red with thiocyanate", 50, {{"FeCl2(溶解)", 0.002}, {"KSCN(溶解)", 0.006}}, Ionic::both, 20, 10,
       {{"Fe(SCN)3(溶解)", 0, kNone}, {"[Fe(SCN)]2+(离子)", 0, kNone}}},
      {"iron(II) and thiocyanate turn red with chlorine water", 50,
       {{"FeCl2(溶解)", 0.002}, {"KSCN(溶解)", 0.006}, {"Cl2(溶解)", 0.002}}, Ionic::both, 20, 20, {}, 0, 14, Family::red},
      // What of the permanganate dissolves in the acid's water (about 0.4 mol/L)
      // gives no chlorine: see the README.
      {"permanganate and concentrated hydrochloric acid", 3, {{"KMnO4(固体)", 0.002}, {"HCl(溶解)", 0.06}}, Ionic::both, 20, 60,
       {{"KMnO4(固体)", 0, 0.0001}, {"Cl2(气体)", 0.0015, kAny}}},
      // Sulfur and its compounds.
      {"sulfur dioxide in water is acidic", 100, {{"SO2(溶解)", 0.005}, {"石蕊(指示剂)", 0.0001}}, Ionic::on, 20, 10, {}, 1.3,
       2.8, Family::red},
      {"sulfur dioxide bleaches magenta", 20, {{"品红(溶解)", 0.0001}, {"SO2(溶解)", 0.001}}, Ionic::both, 20, 5,
       {{"品红(溶解)", 0, kNone}}},
      {"bleached magenta heated", 20, {{"无色品红(溶解)", 0.0001}}, Ionic::both, 100, 10, {{"品红(溶解)", 0.00009, kAny}}},
      {"sulfur dioxide and hydrogen sulfide", 50, {{"SO2(溶解)", 0.001}, {"H2S(溶解)", 0.002}}, Ionic::both, 20, 10,
       {{"S(固体)", 0.0029, 0.0031}}},
      {"sulfur dioxide decolourises permanganate", 50, {{"KMnO4(溶解)", 0.0002}, {"SO2(溶解)", 0.002}}, Ionic::both, 20, 10,
       {{"KMnO4(溶解)", 0, kNone}, {"MnO4-(离子)", 0, kNone}}},
      {"sulfur dioxide decolourises bromine water", 50, {{"Br2(溶解)", 0.001}, {"SO2(溶解)", 0.002}}, Ionic::both, 20, 10,
       {{"Br2(溶解)", 0, kNone}}},
      {"copper in hot concentrated sulfuric acid", 0.5, {{"Cu(固体)", 0.01}, {"H2SO4(溶解)", 0.1}}, Ionic::both, 150, 120,
       {{"Cu(固体)", 0, 0.0005}, {"SO2(气体)", 0.009, kAny}}},
      {"copper in cold concentrated sulfuric acid", 0.5, {{"Cu(固体)", 0.01}, {"H2SO4(溶解)", 0.1}}, Ionic::both, 20, 30,
       {{"SO2(气体)", 0, kNone}}},
      {"iron in cold concentrated sulfuric acid", 1, {{"Fe(固体)", 0.02}, {"H2SO4(溶解)", 0.1}}, Ionic::both, 20, 30,
       {{"H2(气体)", 0, 1e-5}, {"Fe(固体)", 0.0199, kAny}}},
      {"sugar and concentrated sulfuric acid", 1, {{"C12H22O11(固体)", 0.01}, {"H2SO4(溶解)", 0.1}}, Ionic::both, 20, 30,
       {{"C(固体)", 0.05, kAny}}},
      {"sulfate test in acid", 50, {{"Na2SO4(溶解)", 0.002}, {"HCl(溶解)", 0.005}, {"BaCl2(溶解)", 0.003}}, Ionic::both, 20, 5,
       {{"BaSO4(固体)", 0.0019, 0.0021}}},
      {"iron sulfide and dilute hydrochloric acid", 50, {{"FeS(固体)", 0.005}, {"HCl(溶解)", 0.02}}, Ionic::both, 20, 30,
       {{"FeS(固体)", 0, 0.0001}}},
      {"sodium sulfite and sulfuric acid", 20, {{"Na2SO3(固体)", 0.005}, {"H2SO4(溶解)", 0.01}}, Ionic::both, 20, 30,
       {{"Na2SO3(固体)", 0, 0.0001}, {"Na2SO3(溶解)", 0, 0.0001}}},
      {"sulfur dioxide into caustic soda", 50, {{"SO2(溶解)", 0.002}, {"NaOH(溶解)", 0.006}}, Ionic::both, 20, 10,
       {{"SO2(溶解)", 0, 0.0001}, {"H2SO3(溶解)", 0, 0.0001}}},
      {"hydrogen sulfide into caustic soda", 50, {{"H2S(溶解)", 0.002}, {"NaOH(溶解)", 0.006}}, Ionic::both, 20, 10,
       {{"H2S(溶解)", 0, 0.0001}}},
      {"charcoal in hot concentrated sulfuric acid", 0.5, {{"C(固体)", 0.005}, {"H2SO4(溶解)", 0.1}}, Ionic::both, 150, 60,
       {{"C(固体)", 0, 0.0001}, {"SO2(气体)", 0.0099, kAny}}},
      // With ionic reactions on, the chloride of the salt that dissolves stays in the little water as
      // hydrochloric acid (its solubility is counted per water, not per acid): molecular only.
      {"salt and concentrated sulfuric acid warmed", 0.5, {{"NaCl(固体)", 0.01}, {"H2SO4(溶解)", 0.1}}, Ionic::off, 90, 60,
       {{"HCl(气体)", 0.005, kAny}}},
      // Nitrogen and its compounds.
      {"ammonia water is alkaline", 100, {{"NH3(溶解)", 0.01}, {"酚酞(指示剂)", 0.0001}}, Ionic::on, 20, 10, {}, 10.7, 11.5,
       Family::red},
      {"ammonia and hydrogen chloride meet", 0, {{"NH3(气体)", 0.002}, {"HCl(气体)", 0.002}}, Ionic::both, 20, 5,
       {{"NH4Cl(固体)", 0.0019, 0.0021}}},
      {"ammonium chloride heated", 0, {{"NH4Cl(固体)", 0.002}}, Ionic::both, 400, 60, {{"NH3(气体)", 0.0019, 0.0021}}},
      {"ammonium salt and alkali boiled", 20, {{"NH4Cl(溶解)", 0.01}, {"NaOH(溶解)", 0.012}}, Ionic::both, 100, 60,
       {{"NH3(气体)", 0.008, kAny}}},
      {"copper in concentrated nitric acid", 5, {{"Cu(固体)", 0.01}, {"HNO3(溶解)", 0.1}, {"惰性气体(气体)", 0.005}}, Ionic::both,
       20, 30, {{"Cu(固体)", 0, 0.0001}, {"NO2(气体)", 0.004, kAny}, {"NO(气体)", 0, 0.002}}},
      {"copper in dilute nitric acid", 50, {{"Cu(固体)", 0.01}, {"HNO3(溶解)", 0.05}}, Ionic::both, 20, 60,
       {{"NO(气体)", 0.002, kAny}, {"NO2(气体)", 0, kNone}}},
      {"nitric oxide meets oxygen", 0, {{"NO(气体)", 0.002}, {"O2(气体)", 0.002}}, Ionic::both, 20, 10,
       {{"NO(气体)", 0, kNone}}},
      {"nitrogen dioxide and water", 10, {{"NO2(气体)", 0.003}}, Ionic::both, 20, 60, {{"NO(气体)", 0.0005, kAny}}},
      {"aluminium in cold concentrated nitric acid", 5, {{"Al(固体)", 0.02}, {"HNO3(溶解)", 0.1}}, Ionic::both, 20, 30,
       {{"H2(气体)", 0, kNone}, {"NO2(气体)", 0, kNone}, {"Al(固体)", 0.02, kAny}}},
      // Iodine and peroxide.
      {"iodine sublimes", 0, {{"I2(固体)", 0.002}}, Ionic::both, 150, 20, {{"I2(气体)", 0.0019, 0.0021}}},
      {"peroxide oxidises iodide in acid", 50, {{"H2O2(溶解)", 0.001}, {"KI(溶解)", 0.004}, {"H2SO4(溶解)", 0.002}}, Ionic::both,
       20, 30, {{"H2O2(溶解)", 0, 0.0001}}, 0, 14, Family::brown},
      // Elements and periodicity: magnesium leaves cold water alone.
      {"magnesium and cold water", 50, {{"Mg(固体)", 0.002}}, Ionic::both, 20, 30, {{"H2(气体)", 0, kNone}}},
      {"magnesium in hot water turns phenolphthalein pink", 50, {{"Mg(固体)", 0.002}, {"酚酞(指示剂)", 0.0001}}, Ionic::on, 95, 60,
       {{"H2(气体)", 0.0005, kAny}}, 9.0, 11.0, Family::red},
      // Organic chemistry of the compulsory course.
      {"ethylene decolourises bromine water", 50, {{"C2H4(气体)", 0.002}, {"Br2(溶解)", 0.001}}, Ionic::both, 20, 10,
       {{"Br2(溶解)", 0, kNone}, {"C2H4Br2(液体)", 0.00099, 0.00101}}},
      {"ethylene decolourises acidified permanganate", 50, {{"KMnO4(溶解)", 0.0002}, {"C2H4(气体)", 0.001}, {"H2SO4(溶解)", 0.005}},
       Ionic::both, 20, 20, {{"KMnO4(溶解)", 0, kNone}, {"MnO4-(离子)", 0, kNone}}},
      {"methane leaves bromine water alone", 50, {{"CH4(气体)", 0.002}, {"Br2(溶解)", 0.001}}, Ionic::both, 20, 10,
       {{"Br2(溶解)", 0.00099, kAny}}},
      {"benzene leaves permanganate alone", 50, {{"C6H6(液体)", 0.01}, {"KMnO4(溶解)", 0.0002}, {"H2SO4(溶解)", 0.005}}, Ionic::both,
       20, 10, {{"KMnO4(溶解) or MnO4-(离子)", 0.000199, kAny}}, 0, 14, Family::violet},
      {"sodium in ethanol", 0, {{"Na(固体)", 0.004}, {"C2H5OH(液体)", 0.1}}, Ionic::both, 20, 60, {{"H2(气体)", 0.0019, 0.0021}}},
      {"acetic acid and soda", 50, {{"CH3COOH(溶解)", 0.02}, {"Na2CO3(溶解)", 0.005}, {"惰性气体(气体)", 0.005}}, Ionic::both, 20,
       30, {{"CO2(气体)", 0.002, kAny}}},
      {"esterification at 80 °C", 0, {{"CH3COOH(溶解)", 0.1}, {"C2H5OH(液体)", 0.1}, {"H2SO4(溶解)", 0.003}}, Ionic::both, 80, 240,
       {{"CH3COOC2H5(液体)", 0.060, 0.072}}},
      {"glucose and fresh copper hydroxide boiled", 20, {{"C6H12O6(溶解)", 0.002}, {"Cu(OH)2(固体)", 0.002}}, Ionic::both, 100, 30,
       {{"Cu2O(固体)", 0.00085, 0.00101}, {"CuO(固体)", 0, 0.0002}}},
      {"the silver mirror", 20, {{"CH3CHO(溶解)", 0.001}, {"Ag(NH3)2OH(溶解)", 0.002}}, Ionic::both, 60, 30,
       {{"Ag(固体)", 0.0015, kAny}}},
      {"silver-ammonia solution made and the mirror", 20, {{"AgNO3(溶解)", 0.002}, {"NH3(溶解)", 0.008}, {"CH3CHO(溶解)", 0.001}},
       Ionic::both, 60, 60, {{"Ag(固体)", 0.0015, kAny}, {"AgNO3(溶解)", 0, 0.0001}}},
      {"hydrogen peroxide on iron(III) chloride", 50, {{"H2O2(溶解)", 0.01}, {"FeCl3(溶解)", 0.002}}, Ionic::both, 20, 60,
       {{"O2(气体)", 0.003, kAny}}},
      {"ethanol oxidised on hot copper", 0, {{"C2H5OH(液体)", 0.05}, {"O2(气体)", 0.005}, {"Cu(固体)", 0.005}}, Ionic::both, 70,
       60, {{"CH3CHO(溶解)", 0.0095, 0.0101}, {"Cu(固体)", 0.0049, 0.0051}}},
      {"oxalic acid decolourises acidified permanganate", 50,
       {{"KMnO4(溶解)", 0.0002}, {"H2C2O4(溶解)", 0.002}, {"H2SO4(溶解)", 0.005}}, Ionic::both, 20, 20,
       {{"KMnO4(溶解)", 0, kNone}, {"MnO4-(离子)", 0, kNone}}},
      {"acidified permanganate oxidises iron(II)", 50, {{"KMnO4(溶解)", 0.0002}, {"FeSO4(溶解)", 0.002}, {"H2SO4(溶解)", 0.005}},
       Ionic::both, 20, 10, {{"KMnO4(溶解)", 0, kNone}, {"MnO4-(离子)", 0, kNone}}},
      {"acidified permanganate oxidises hydrogen peroxide", 50,
       {{"KMnO4(溶解)", 0.0002}, {"H2O2(溶解)", 0.002}, {"H2SO4(溶解)", 0.005}}, Ionic::both, 20, 10,
       {{"KMnO4(溶解)", 0, kNone}, {"MnO4-(离子)", 0, kNone}, {"O2(气体)", 0.0004, kAny}}},
  };
  // The same static table is returned to every caller.
  return rows;
}

// Worked pH examples: 0.005 mol of hydrochloric acid in 50 ml is 0.1 mol/L, pH 1, band 0.9–1.1.
// 0.0005 mol of sulfuric acid in 100 ml gives 0.01 mol/L of hydrogen ion, pH 2, band 1.9–2.1. Most
// pH rows are marked on because the band is read only with ions on.
const std::vector<Row>& elective_rows() {
  // "pure water" has no reagents at all: its beaker holds only the 100 ml of water, and its pH
  // must land between 6.5 and 7.5. In the lime water row, most of the 0.01 mol of solid must stay
  // undissolved (0.0076–0.0079 mol left).
  static const std::vector<Row> rows = {
      // Rates and equilibria.
      {"thiosulfate and sulfuric acid", 50, {{"Na2S2O3(溶解)", 0.002}, {"H2SO4(溶解)", 0.004}}, Ionic::both, 20, 30,
       {{"S(固体)", 0.0019, 0.0021}}},
      {"thiocyanatoiron deepens with more thiocyanate", 50, {{"FeCl3(溶解)", 0.0002}, {"KSCN(溶解)", 0.006}}, Ionic::both, 20, 10,
       {}, 0, 14, Family::red},
      {"nitrogen dioxide pairs to dinitrogen tetroxide", 0, {{"NO2(气体)", 0.004}, {"惰性气体(气体)", 0.006}}, Ionic::both, 20, 30,
       {{"N2O4(气体)", 0.0005, 0.0019}}},
      {"esterification is an equilibrium", 0, {{"CH3COOC2H5(液体)", 0.1}, {"H2O(液体)", 0.1}, {"H2SO4(溶解)", 0.003}}, Ionic::both,
       80, 240, {{"CH3COOH(溶解)", 0.02, 0.05}}},
      // Electrolytes and pH.
      {"0.1 mol/L hydrochloric acid", 50, {{"HCl(溶解)", 0.005}}, Ionic::on, 20, 5, {}, 0.9, 1.1},
      {"0.1 mol/L acetic acid", 50, {{"CH3COOH(溶解)", 0.005}}, Ionic::on, 20, 10, {}, 2.7, 3.1},
      {"0.1 mol/L caustic soda", 50, {{"NaOH(溶解)", 0.005}}, Ionic::on, 20, 5, {}, 12.9, 13.1},
      {"0.1 mol/L ammonia water", 50, {{"NH3(溶解)", 0.005}}, Ionic::on, 20, 10, {}, 10.8, 11.4},
      {"0.005 mol/L sulfuric acid", 100, {{"H2SO4(溶解)", 0.0005}}, Ionic::on, 20, 5, {}, 1.9, 2.1},
      {"pure water", 100, {}, Ionic::on, 20, 10, {}, 6.5, 7.5},
      {"salt water is neutral", 100, {{"NaCl(溶解)", 0.01}, {"石蕊(指示剂)", 0.0001}}, Ionic::on, 20, 10, {}, 6.5, 7.5,
       Family::violet},
      {"ammonium chloride solution is acidic", 100, {{"NH4Cl(溶解)", 0.01}}, Ionic::on, 20, 10, {}, 4.8, 5.4},
      {"sodium acetate solution is alkaline", 100, {{"CH3COONa(溶解)", 0.01}}, Ionic::on, 20, 10, {}, 8.5, 9.2},
      {"iron(III) chloride solution is acidic", 100, {{"FeCl3(溶解)", 0.01}}, Ionic::on, 20, 10, {}, 1.3, 2.2},
      {"aluminium chloride solution is acidic", 100, {{"AlCl3(溶解)", 0.01}}, Ionic::on, 20, 10, {}, 2.6, 3.5},
      {"zinc sulfate solution is weakly acidic", 100, {{"ZnSO4(溶解)", 0.01}}, Ionic::on, 20, 10, {}, 4.5, 5.5},
      {"sodium sulfide solution", 100, {{"Na2S(溶解)", 0.01}}, Ionic::on, 20, 5, {}, 12.5, 13.3},
      {"bleach solution is alkaline", 100, {{"NaClO(溶解)", 0.01}}, Ionic::on, 20, 10, {}, 9.5, 10.5},
      {"lime water", 100, {{"Ca(OH)2(固体)", 0.01}}, Ionic::on, 20, 10, {{"Ca(OH)2(固体)", 0.0076, 0.0079}}, 12.2, 12.7},
      // A titration: phenolphthalein turns at the end point.
      {"titration: 10 % beyond the end point", 50, {{"HCl(溶解)", 0.005}, {"NaOH(溶解)", 0.0055}, {"酚酞(指示剂)", 0.0001}},
       Ionic::on, 20, 5, {}, 11.5, 12.5, Family::red},
      // Hydrolysis in use and precipitates turning into less soluble ones.
      {"the foam extinguisher", 50, {{"Al2(SO4)3(溶解)", 0.001}, {"NaHCO3(溶解)", 0.006}}, Ionic::both, 20, 30,
       {{"Al(OH)3(固体)", 0.0019, 0.0021}, {"CO2(气体)", 0.003, kAny}}},
      {"magnesium hydroxide turns into iron(III) hydroxide", 50, {{"Mg(OH)2(固体)", 0.003}, {"FeCl3(溶解)", 0.002}}, Ionic::both,
       20, 60, {{"Fe(OH)3(固体)", 0.0019, 0.0021}, {"Mg(OH)2(固体)", 0, 0.0002}}},
      {"copper hydroxide dissolves in excess ammonia water", 20,
       {{"Cu(OH)2(固体)", 0.001}, {"NH3(溶解)", 0.01}, {"(NH4)2SO4(溶解)", 0.001}}, Ionic::both, 20, 10,
       {{"Cu(OH)2(固体)", 0, 0.0001}}, 0, 14, Family::blue},
      {"zinc hydroxide in excess alkali", 20, {{"Zn(OH)2(固体)", 0.001}, {"NaOH(溶解)", 0.004}}, Ionic::both, 20, 10,
       {{"Zn(OH)2(固体)", 0, 0.0001}}},
      {"copper sulfide from acid solution", 50, {{"CuSO4(溶解)", 0.002}, {"H2S(溶解)", 0.003}}, Ionic::both, 20, 5,
       {{"CuS(固体)", 0.0019, 0.0021}}},
      {"lead iodide", 50, {{"Pb(NO3)2(溶解)", 0.001}, {"KI(溶解)", 0.003}}, Ionic::both, 20, 5, {{"PbI2(固体)", 0.00095, 0.00101}}},
      {"excess carbon dioxide clears lime water", 100, {{"Ca(OH)2(溶解)", 0.001}, {"CO2(气体)", 0.01}}, Ionic::both, 20, 120,
       {{"CaCO3(固体)", 0, 0.0002}}},
      {"hard water boiled", 100, {{"Ca(HCO3)2(溶解)", 0.002}}, Ionic::both, 100, 30, {{"CaCO3(固体)", 0.001, 0.0021}}},
      {"vinegar dissolves marble", 50, {{"CaCO3(固体)", 0.002}, {"CH3COOH(溶解)", 0.01}}, Ionic::both, 20, 60,
       {{"CaCO3(固体)", 0, 0.0001}}},
      // Organic chemistry of the elective course.
      {"acetylene from carbide", 50, {{"CaC2(固体)", 0.005}}, Ionic::both, 20, 30, {{"C2H2(气体)", 0.0049, 0.0051}}},
      {"acetylene decolourises bromine water", 50, {{"C2H2(气体)", 0.002}, {"Br2(溶解)", 0.001}}, Ionic::both, 20, 10,
       {{"Br2(溶解)", 0, kNone}}},
      {"acetaldehyde and fresh copper hydroxide boiled", 20,
       {{"CH3CHO(溶解)", 0.002}, {"Cu(OH)2(固体)", 0.002}, {"NaOH(溶解)", 0.004}}, Ionic::both, 100, 30,
       {{"Cu2O(固体)", 0.00085, 0.00101}, {"CuO(固体)", 0, 0.0002}}},
      {"ethyl acetate in caustic soda", 50, {{"CH3COOC2H5(液体)", 0.005}, {"NaOH(溶解)", 0.01}}, Ionic::both, 60, 60,
       {{"CH3COOC2H5(液体)", 0, 0.0002}}},
      {"phenol dissolves in caustic soda", 50, {{"C6H5OH(固体)", 0.01}, {"NaOH(溶解)", 0.015}}, Ionic::both, 20, 30,
       {{"C6H5OH(固体)", 0, kNone}}},
      {"carbon dioxide sets phenol free", 50, {{"C6H5ONa(溶解)", 0.005}, {"CO2(气体)", 0.01}}, Ionic::both, 20, 30,
       {{"C6H5ONa(溶解)", 0, 0.0005}}},
      {"bromine water and phenol", 50, {{"C6H5OH(溶解)", 0.001}, {"Br2(溶解)", 0.004}}, Ionic::both, 20, 10,
       {{"C6H2Br3OH(固体)", 0.00095, 0.00101}}},
      {"iron(III) chloride turns phenol violet", 50, {{"C6H5OH(溶解)", 0.006}, {"FeCl3(溶解)", 0.001}}, Ionic::both, 20, 10, {}, 0,
       14, Family::violet},
  };
  // Returned to all_cases like the other two. Together the three tables fix the size of the
  // parameter range.
  return rows;
}



// The row count is fixed when the test program starts: gtest needs the
// parameters before main runs.
INSTANTIATE_TEST_SUITE_P(Rows, CourseSweep,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(all_cases().size())),
                                            ::testing::Values(0.005, 0.02, 0.05)));

}  // namespace
}  // namespace chemistry::testing
