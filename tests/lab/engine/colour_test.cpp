#include <algorithm>
#include <functional>
#include <string_view>

#include "engine_fixture.h"
#include "lab/engine/liquid_colour.h"
#include "lab/engine/substances.h"

namespace lab::testing {
namespace {

constexpr int rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

class ColourTest : public EngineTest {
 protected:
  ColourTest() {
    library(reagent("甲基橙(指示剂)", kIndicator, 327, 0, 0));
    library(reagent("石蕊(指示剂)", kIndicator, 300, 0, 0));
    library(reagent("酚酞(指示剂)", kIndicator, 318, 0, 0));
    library(reagent("H+(离子)", kIon, 1, 0, 0));
    library(reagent("OH-(离子)", kIon, 17, 0, 0));
    library(reagent("Blue(溶解)", kDissolved, 100, rgb(0, 0, 255), 0));
    library(reagent("Red(溶解)", kDissolved, 100, rgb(255, 0, 0), 0));
    library(reagent("I2(溶解)", kDissolved, 254, rgb(120, 60, 0), 0));
    library(reagent("Ink(液体)", kLiquid, 100, rgb(100, 100, 100), 1));
    library(reagent("Na+(离子)", kIon, 23, 0, 0));
    library(reagent("K+(离子)", kIon, 39, 0, 0));
    library(reagent("Cu(固体)", kSolid, 64, rgb(200, 100, 50), 8));
    library(reagent("S(固体)", kSolid, 32, rgb(250, 250, 0), 2));
    v = vessel(kBeaker, 2000);
  }
  int colour(const EngineFlavour& f = EngineFlavour::editor()) { return rq_solution_color(lab(), v, 1, f); }
  int v = -1;
};

TEST_F(ColourTest, LiquidsAndIndicatorsInWater) {
  EXPECT_EQ(colour(), 0xFFFFFF);  // no liquid
  water(v, 1000);
  EXPECT_EQ(colour(), kWaterColour);
  EXPECT_EQ(rq_solution_color(lab(), v, 2, EngineFlavour::editor()), shaded_liquid_colour(kWaterColour));
  struct Case {
    const char* indicator;
    double h_plus;  // mol in the litre of water
    double hydroxide;
    int expected;
  } cases[] = {
      {"甲基橙(指示剂)", 0, 0, rgb(255, 229, 127)},
      {"石蕊(指示剂)", 0, 0, rgb(195, 127, 195)},
      {"酚酞(指示剂)", 0, 0, kWaterColour},
      {"甲基橙(指示剂)", 0.1, 0, rgb(255, 127, 127)},  // pH 1
      {"酚酞(指示剂)", 0.1, 0, kWaterColour},
      {"甲基橙(指示剂)", 0.001, 0, rgb(255, 127, 127)},   // pH 3
      {"甲基橙(指示剂)", 0.0001, 0, rgb(255, 185, 127)},  // pH 4
      {"石蕊(指示剂)", 1e-9, 1e-5, rgb(162, 167, 217)},  // pH 9
      // H+ drained to a trace while no base is there: neutral, not pH 13.
      {"酚酞(指示剂)", 1e-13, 0, kWaterColour},
      {"石蕊(指示剂)", 1e-13, 1e-7, rgb(195, 127, 195)},
  };
  for (const Case& c : cases) {
    int ind = put(v, c.indicator, 0.001);
    int h = put(v, "H+(离子)", c.h_plus);
    int oh = put(v, "OH-(离子)", c.hydroxide);
    EXPECT_EQ(colour(), c.expected) << c.indicator << " " << c.h_plus;
    rq(v).remove_yp(oh);
    rq(v).remove_yp(h);
    rq(v).remove_yp(ind);
  }
  put(v, "H+(离子)", 0.1);
  EXPECT_NEAR(liquid_colour(lab(), v, solution_rule(EngineFlavour::editor())).ph, 1.0, 1e-12);
}

// The pH is that of the liquid once its H+ and OH- have neutralised each
// other and the water's ion product holds again: an H+ amount drained
// below its balance by an equilibrium is no strong base.
TEST_F(ColourTest, PhComesFromTheNetAcidWithWatersIonProductRestored) {
  water(v, 1000);
  struct Case {
    double h_plus, hydroxide;  // mol in the litre of water
    double ph;
  } cases[] = {
      {0.1, 0, 1.0},          {0.02, 0.01, 2.0},     {0.01, 0.01, 7.0}, {0, 0.01, 12.0},
      {1e-13, 0, 7.0},        {1e-13, 1e-7, 7.209}, {1e-7, 1e-7, 7.0}, {1e-3, 1e-13, 3.0},
  };
  for (const Case& c : cases) {
    int h = put(v, "H+(离子)", c.h_plus);
    int oh = put(v, "OH-(离子)", c.hydroxide);
    EXPECT_NEAR(liquid_colour(lab(), v, solution_rule(EngineFlavour::editor())).ph, c.ph, 0.001)
        << c.h_plus << " " << c.hydroxide;
    rq(v).remove_yp(oh);
    rq(v).remove_yp(h);
  }
}

TEST_F(ColourTest, IndicatorsOnATintedLiquidShiftTheRedChannel) {
  water(v, 500);
  put(v, "Ink(液体)", 5);  // 500 ml: the base is the mean of water and ink
  put(v, "石蕊(指示剂)", 0.001);
  put(v, "H+(离子)", 1e-9 * 0.5);  // pH 9
  put(v, "OH-(离子)", 1e-5 * 0.5);
  LiquidColour c = liquid_colour(lab(), v, solution_rule(EngineFlavour::editor()));
  int r = red_channel(c.mixed);
  int shifted = (r + 70) / 2;
  EXPECT_EQ(c.colour, rgb(shifted, (shifted + 80) / 2, (shifted + 180) / 2));
}

TEST_F(ColourTest, FaintSolutesFadeTowardsNearWhite) {
  water(v, 1000);
  put(v, "Red(溶解)", 0.005);  // 0.005 mol/L: halfway to the pale colour
  LiquidColour c = liquid_colour(lab(), v, solution_rule(EngineFlavour::editor()));
  EXPECT_EQ(c.solute, rgb(245, 122, 124));
  int w = kWaterColour;
  EXPECT_EQ(c.colour, rgb((red_channel(w) + 2 * 245) / 3, (green_channel(w) + 2 * 122) / 3, (blue_channel(w) + 2 * 124) / 3));
}

// Iodine, permanganate and their kind colour water at a fraction of the
// concentration a copper salt needs: saturated iodine water is
// yellow-brown, 0.001 mol/L permanganate purple, under every rule; a weak
// colour fades as before.
TEST_F(ColourTest, StronglyColouredSolutesShowWhenDilute) {
  library(reagent("KMnO4(溶解)", kDissolved, 158, rgb(130, 30, 130), 0));
  water(v, 1000);
  struct Case {
    const char* solute;
    double mol_per_litre;
    std::function<bool(int)> looks;
  } cases[] = {
      {"I2(溶解)", 0.0011, [](int c) { return red_channel(c) > blue_channel(c) + 60 && green_channel(c) > blue_channel(c); }},
      {"KMnO4(溶解)", 0.001, [](int c) { return std::min(red_channel(c), blue_channel(c)) > green_channel(c) + 60; }},
      {"Blue(溶解)", 0.001, [](int c) { return c == rgb(211, 220, 248); }},  // 10 % of the blue at 0.01
  };
  for (const Case& c : cases) {
    const int k = put(v, c.solute, c.mol_per_litre);
    for (const SoluteRule rule : {solution_rule(EngineFlavour::editor()), vessel_rule(EngineFlavour::player())}) {
      const int solute = liquid_colour(lab(), v, rule).solute;
      if (std::string_view(c.solute) == "Blue(溶解)" && rule.gentle_fade) continue;
      EXPECT_TRUE(c.looks(solute)) << c.solute << " " << c.mol_per_litre << " " << std::hex << solute;
    }
    rq(v).remove_yp(k);
  }
}

TEST_F(ColourTest, PlayerAndEditorColoursDiffer) {
  water(v, 1000);
  put(v, "Blue(溶解)", 0.03);
  EXPECT_EQ(liquid_colour(lab(), v, vessel_rule(EngineFlavour::player())).solute, rgb(94, 98, 252));
  EXPECT_EQ(liquid_colour(lab(), v, vessel_rule(EngineFlavour::editor())).solute, rgb(0, 0, 255));
  EXPECT_EQ(liquid_colour(lab(), v, solution_rule(EngineFlavour::player())).solute, rgb(0, 0, 255));
  EXPECT_EQ(liquid_colour(lab(), v, vessel_rule(EngineFlavour::plugin())).solute, rgb(94, 98, 252));

  // The editor lets only iodine colour the liquid: 0.00011 mol/L at fifty
  // times a copper salt's strength shows 55 % of its colour.
  put(v, "I2(溶解)", 0.00011);
  EXPECT_EQ(liquid_colour(lab(), v, solution_rule(EngineFlavour::editor())).solute, rgb(171, 143, 111));
  int player = liquid_colour(lab(), v, solution_rule(EngineFlavour::player())).solute;  // blue outweighs it
  EXPECT_GT(blue_channel(player), red_channel(player) + 150);
  put(v, "I2(溶解)", 0.0001);  // exactly the threshold does not count
  EXPECT_EQ(liquid_colour(lab(), v, solution_rule(EngineFlavour::editor())).solute,
            liquid_colour(lab(), v, solution_rule(EngineFlavour::player())).solute);
}

TEST_F(ColourTest, WithoutWaterSolutesCountAtFullColourAndPhIsNeutral) {
  put(v, "Ink(液体)", 1);
  put(v, "Blue(溶解)", 0.001);
  put(v, "Red(溶解)", 0.5);
  put(v, "H+(离子)", 1);
  put(v, "甲基橙(指示剂)", 0.001);
  for (EngineFlavour f : {EngineFlavour::editor(), EngineFlavour::player()}) {
    LiquidColour c = liquid_colour(lab(), v, vessel_rule(f));
    EXPECT_EQ(c.solute, rgb(127, 0, 127));  // plain average
    EXPECT_EQ(c.ph, 7.0);
  }
  lab().water_entry.reset();  // a library without water
  water(v, 0);
  EXPECT_EQ(liquid_colour(lab(), v, vessel_rule(EngineFlavour::editor())).solute, rgb(127, 0, 127));
}

TEST_F(ColourTest, SolidColourWeighsSettledSolidsByVolume) {
  EXPECT_EQ(rq_solid_color(lab(), v, 1), 0);
  put(v, "Cu(固体)", 1);  // 8 ml
  put(v, "S(固体)", 0.5);  // 8 ml
  EXPECT_EQ(rq_solid_color(lab(), v, 1), rgb(225, 175, 25));
  EXPECT_EQ(rq_solid_color(lab(), v, 2), rgb(225 * 5 / 6, 175 * 5 / 6, 25 * 5 / 6));
  EXPECT_EQ(rq_solid_color(lab(), v, 3), 0);
}

TEST(ElementSymbol, FirstCharacterAndALowerCaseSecond) {
  struct Case {
    const char* name;
    const char* symbol;
  } cases[] = {{"Na(固体)", "Na"}, {"H+(离子)", "H"}, {"K(固体)", "K"}, {"H2O(液体)", "H"},
               {"CuSO4(溶解)", "Cu"}, {"蓝色淀粉(溶解)", "蓝"}, {"", ""}};
  for (auto c : cases) EXPECT_EQ(element_symbol(c.name), c.symbol) << c.name;
  EXPECT_EQ(flame_color_of("Na"), rgb(240, 220, 55));
  EXPECT_EQ(flame_color_of("Ne"), rgb(249, 2, 57));
  EXPECT_EQ(flame_color_of("H"), 0);
}

TEST_F(ColourTest, FlameColourAveragesTheMetalIons) {
  water(v, 100);
  EXPECT_EQ(rq_flame_color(lab(), v), 0);
  put(v, "Na+(离子)", 0.01);
  put(v, "Blue(溶解)", 0.01);
  put(v, "K+(离子)", 0.01);
  EXPECT_EQ(rq_flame_color(lab(), v), rgb(186, 174, 118));
  put(v, "Na+(离子)", 0.000009);  // below 0.00001 mol it does not count
  EXPECT_EQ(rq_flame_color(lab(), v), rgb(133, 128, 182));
}

}  // namespace
}  // namespace lab::testing
