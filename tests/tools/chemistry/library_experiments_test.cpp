// The generated libraries run the school experiments in the reaction
// engine: vessels with the editor's default settings, stepped as a running
// lab steps them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lab/engine/amounts.h"
#include "lab/engine/liquid_colour.h"
#include "lab/engine/reaction_engine.h"
#include "lab/engine/substances.h"
#include "lab/model/lab.h"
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
  rq(v).ext[0] = 1;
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

}  // namespace
}  // namespace chemistry::testing
