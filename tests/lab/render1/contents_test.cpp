// What a vessel holds, in its working picture: the liquid column by kind,
// the liquid colour with solutes, the iodine rule and the indicators, the
// gas tint and the solid mound.

#include "lab/render/gas_drawing.h"
#include "lab/render/liquid_drawing.h"
#include "lab/render/solid_drawing.h"
#include "render_fixture.h"

namespace lab::render_testing {
namespace {

TEST(LiquidColumn, HeightsAndRectanglesByKind) {
  struct Case {
    int kind;
    int state;
    double volume;
    double capacity;
    int height;
    double column;
    double stored_volume;
    bool painted;
    int top;
  };
  const Case cases[] = {
      {kBeaker, kUpright, 50, 100, 100, 50.5, 50, true, 49},
      {kBeaker, kUpright, 150, 100, 100, 100.5, 100, true, 0},       // capped at the capacity
      {kDropper, kUpright, 90, 100, 100, 53.7, 90, true, 46},        // the dropper's column stops at 53.7
      {kDropper, kTilted, 30, 100, 100, 30.5, 30, false, 0},         // stored, not painted
      {kFunnel, kUpright, 80, 100, 60, 55, 50, true, 5},             // a funnel stores 50
      {kKippBody, kUpright, 100, 400, 130, 36, 100, true, 94},
      {kKippBody, kUpright, 99.999999, 400, 130, 36, 99.999999, true, 94},
      {kCondenser, kUpright, 40, 100, 72, 0, 40, false, 0},
      {kBeaker, kUpright, 50, 0, 100, 0, 0, false, 0},               // no capacity: no column
      {kRoundFlask, kTilted, 50, 250, 90, 0, 50, false, 0},
  };
  for (const Case& c : cases) {
    const LiquidColumn col = liquid_column(c.kind, c.state, c.volume, c.capacity, 40, c.height);
    EXPECT_NEAR(col.height, c.column, 1e-5) << c.kind << " " << c.volume;
    EXPECT_NEAR(col.volume, c.stored_volume, 1e-9) << c.kind;
    ASSERT_EQ(col.rect.has_value(), c.painted) << c.kind;
    if (c.painted) EXPECT_EQ(col.rect->top, c.top) << c.kind;
  }
  // The burette's strip is 15 px wide and ends 16 px above the bottom.
  const LiquidColumn burette = liquid_column(kAcidBurette, kUpright, 25, 50, 40, 250);
  EXPECT_EQ(*burette.rect, (platform::Rect{0, 123, 15, 234}));  // L = 126.5
  // An inverted dropper's liquid hangs from the top.
  EXPECT_EQ(*liquid_column(kDropper, kInverted, 20, 100, 14, 100).rect, (platform::Rect{0, 0, 14, 20}));
}

class ContentsTest : public RenderTest {};

TEST_F(ContentsTest, BeakerColumnIsPaintedFromRow49AndStored) {
  const int i = place(kBeaker, 100, 100, 100, 100, 40, 100);
  add_water(i, 50);
  platform::Bitmap& b = composed(i);
  b.fill(platform::kWhite);
  auto d = dc();
  liquid_indicator_color(d, b, i);
  EXPECT_DOUBLE_EQ(rq(i).liquid_height, 50.5);
  EXPECT_DOUBLE_EQ(rq(i).liquid_ml, 50);
  EXPECT_EQ(rq(i).liquid_color, kWaterColour);
  EXPECT_EQ(b.pixel(20, 48), platform::kWhite);
  EXPECT_NE(b.pixel(20, 49), platform::kWhite);  // the outline row, 6/7 of the colour
  EXPECT_EQ(b.pixel(20, 49), platform::rgb(218, 218, 218));
}

TEST_F(ContentsTest, WithoutLiquidNothingIsWritten) {
  const int i = place(kBeaker, 100, 100, 100, 100, 40, 100);
  rq(i).liquid_ml = 7;
  rq(i).liquid_color = 0x123456;
  platform::Bitmap& b = composed(i);
  b.fill(platform::kWhite);
  auto d = dc();
  liquid_indicator_color(d, b, i);
  EXPECT_EQ(rq(i).liquid_ml, 7);
  EXPECT_EQ(rq(i).liquid_color, 0x123456);
  EXPECT_EQ(b.pixel(20, 99), platform::kWhite);
}

TEST_F(ContentsTest, IndicatorsIodineAndSolutesColourTheLiquid) {
  const YAOPIN h_ion = reagent("H+(离子)", kIon, 1, 0);
  const YAOPIN oh_ion = reagent("OH-(离子)", kIon, 17, 0);
  const YAOPIN methyl_orange = reagent("甲基橙(指示剂)", kIndicator, 327, 0);
  const YAOPIN litmus = reagent("石蕊(指示剂)", kIndicator, 300, 0);
  const YAOPIN salt = reagent("R(溶解)", kDissolved, 100, platform::rgb(23, 23, 23));
  const YAOPIN iodine = reagent("I2(溶解)", kDissolved, 254, platform::rgb(160, 80, 0));
  const YAOPIN copper = reagent("Cu2+(离子)", kIon, 64, platform::rgb(0, 0, 255));
  struct Case {
    const char* what;
    std::vector<std::pair<const YAOPIN*, double>> mol;
    int expected;
  };
  const Case cases[] = {
      {"H+ pH 2 + methyl orange", {{&h_ion, 0.001}, {&methyl_orange, 0.001}}, platform::rgb(255, 127, 127)},
      {"water + methyl orange", {{&methyl_orange, 0.001}}, platform::rgb(255, 229, 127)},
      {"water + litmus", {{&litmus, 0.001}}, platform::rgb(195, 127, 195)},
      // (255 + 2 * 23) / 3 = 100; litmus at pH 9 (1E-5 mol/L of OH-) from red 100.
      {"tinted + litmus pH 9", {{&salt, 0.01}, {&h_ion, 1e-10}, {&oh_ion, 1e-6}, {&litmus, 0.001}}, platform::rgb(85, 82, 132)},
  };
  for (const Case& c : cases) {
    const int i = place(kBeaker, 100, 100, 100, 200, 40, 100);
    add_water(i, 100);
    for (const auto& [entry, mol] : c.mol) add_mol(i, *entry, mol);
    auto d = dc();
    liquid_indicator_color(d, composed(i), i);
    EXPECT_EQ(rq(i).liquid_color, c.expected) << c.what << " got " << std::hex << rq(i).liquid_color;
  }
  // Iodine counts above 0.0001 mol: then the blue copper ions no longer colour
  // the liquid. Below, both do (iodine colours strongly even when dilute).
  for (const auto& [iodine_mol, copper_shows] : {std::pair{0.0001, true}, std::pair{0.00011, false}}) {
    const int i = place(kBeaker, 100, 100, 100, 200, 40, 100);
    add_water(i, 100);
    add_mol(i, iodine, iodine_mol);
    add_mol(i, copper, 0.01);
    auto d = dc();
    liquid_indicator_color(d, composed(i), i);
    const int c = rq(i).liquid_color;
    EXPECT_EQ(platform::blue_of(c) > platform::red_of(c) + 50, copper_shows) << iodine_mol << " " << std::hex << c;
  }
}

TEST_F(ContentsTest, GasTintThinsTowardWhiteByTheFilledShare) {
  EXPECT_EQ(platform::red_of(gas_tint_colour(platform::rgb(0, 200, 200), 100, 50)), 127);
  EXPECT_EQ(gas_tint_colour(platform::rgb(0, 200, 200), 100, 100), platform::rgb(0, 200, 200));
  EXPECT_EQ(gas_tint_colour(platform::rgb(250, 250, 250), 100, 10), platform::kWhite);

  const int i = place(kGasJar, 0, 100, 100, 100, 40, 80);
  add_water(i, 20);
  // 40 ml of gas in 80 ml free space: half filled.
  add_mol(i, reagent("Cl2(气体)", kGas, 71, platform::rgb(0, 255, 0)), 40.0 / 22400);
  platform::Bitmap& b = composed(i);
  b.fill(platform::kWhite);
  auto d = dc();
  liquid_indicator_color(d, b, i);
  draw_gas_tint(d, b, i);
  const int top_of_liquid = static_cast<int>(80 - rq(i).liquid_height);
  EXPECT_EQ(b.pixel(20, 0), platform::rgb(127, 255, 127));
  EXPECT_EQ(b.pixel(20, top_of_liquid - 1), platform::rgb(127, 255, 127));
  EXPECT_NE(b.pixel(20, top_of_liquid + 1), platform::rgb(127, 255, 127));
}

// 3 g of permanganate (1.1 ml) in a 50 ml test tube is drawn as a layer of
// at least a few pixels in every slant (a 2 % share was a hidden line); a
// larger solid, an empty tube and other vessels keep their own volume.
TEST_F(ContentsTest, ASmallSolidInATestTubeIsAVisibleLayer) {
  const struct {
    int slant, w, h;
  } tubes[] = {{0, 20, 120}, {45, 90, 90}, {97, 130, 24}};
  for (const auto& t : tubes) {
    SCOPED_TRACE(t.slant);
    const double shown = shown_solid_volume(kTestTube, t.slant, 1.1, 50, t.w, t.h);
    const SolidMound m = solid_mound(kTestTube, t.slant, shown, 50, t.w, t.h);
    ASSERT_TRUE(m.ellipse);
    switch (t.slant) {
      case 0:
        EXPECT_GE(t.h - (m.ellipse->top + 2), 6);
        break;
      case 45:
        EXPECT_GE(t.h - m.block->top, 6);
        break;
      default:
        EXPECT_GE(m.ellipse->right - 5, 12);  // twice the layer
        break;
    }
    EXPECT_EQ(shown_solid_volume(kTestTube, t.slant, 0, 50, t.w, t.h), 0);
    EXPECT_EQ(shown_solid_volume(kTestTube, t.slant, 25, 50, t.w, t.h), 25);
  }
  EXPECT_EQ(shown_solid_volume(kBeaker, 100, 1.1, 100, 60, 80), 1.1);
}

// Half a gram of zinc (0.07 ml) is a fraction of a row in any vessel but
// a test tube: every vessel that shows a heap shows it at least as a layer
// of a few rows; an empty one shows none.
TEST_F(ContentsTest, ASmallSolidIsAVisibleLayerInEveryVessel) {
  const struct {
    const char* what;
    int kind, size, w, h;
    double capacity;
    int base;  // the row the heap lies on
  } vessels[] = {
      {"beaker", kBeaker, 100, 50, 60, 100, 60},
      {"gas jar", kGasJar, 0, 40, 80, 250, 80},
      {"evaporating dish", kEvaporatingDish, 0, 60, 20, 50, 20},
      {"wide-mouth bottle", kWideBottle, 100, 32, 56, 100, 56},
      {"narrow-mouth bottle", kNarrowBottle, 1000, 32, 58, 100, 58},
      {"filter paper", kFilterPaper, 0, 40, 30, 100, 30},
      {"conical flask", kConicalFlask, 250, 56, 110, 250, 110},
      {"round-bottom flask", kRoundFlask, 100, 60, 81, 100, 81},
      {"flat-bottom flask", kFlatFlask, 100, 60, 81, 100, 81},
      {"volumetric flask", kVolumetricFlask, 250, 60, 150, 250, 150},
      {"funnel: on the paper in the cone", kFunnel, 0, 40, 60, 50, 30},
  };
  for (const auto& v : vessels) {
    SCOPED_TRACE(v.what);
    const SolidMound m = solid_mound(v.kind, v.size, 0.07, v.capacity, v.w, v.h);
    ASSERT_TRUE(m.ellipse);
    EXPECT_GE(v.base - (m.ellipse->top + 2), 6);
    EXPECT_EQ(solid_mound(v.kind, v.size, 0, v.capacity, v.w, v.h).ellipse->top + 2, v.base);
  }
}

// 2 g of manganese dioxide (0.4 ml) kept back on the paper of a 50 ml
// funnel shows as a layer in the tip of the cone; the stem below the tip
// stays clear.
TEST_F(ContentsTest, ASolidOnAFunnelsPaperShowsInTheConeNotTheStem) {
  const int i = place(kFunnel, 0, 100, 100, 50, 40, 60);
  add_mol(i, reagent("MnO2(固体)", kSolid, 87, platform::rgb(30, 30, 30), 5.0), 0.023);
  platform::Bitmap& b = composed(i);
  b.fill(platform::kWhite);
  auto d = dc();
  draw_solid_pile(d, b, i);
  const int tip = 30;
  EXPECT_NE(b.pixel(20, tip - 3), platform::kWhite) << "nothing on the paper";
  for (int y = tip; y < 60; ++y) EXPECT_EQ(b.pixel(20, y), platform::kWhite) << "the stem at row " << y;
}

TEST_F(ContentsTest, SolidMoundCrestAndShapes) {
  // 50 ml in a 100 ml beaker 100 px high: crest at row 48, block from 50 + W div 4.
  const SolidMound m = solid_mound(kBeaker, 100, 50, 100, 40, 100);
  EXPECT_EQ(m.ellipse->top, 48);
  EXPECT_EQ(m.block->top, 60);
  EXPECT_EQ(m.block->bottom, 100);
  // The drying tube is full from row 3 whatever the amount; the spoon's mound stays near its rim.
  EXPECT_EQ(solid_mound(kDryingTube, 0, 0.001, 50, 50, 88).block->top, 3);
  EXPECT_GE(solid_mound(kCombustionSpoon, 0, 5, 5, 15, 132).ellipse->top, 115);
  EXPECT_FALSE(solid_mound(kDryingTube, 0, 1, 50, 50, 88).arc_row.has_value());
  // A capacity of 0 lays nothing on the bottom.
  EXPECT_EQ(solid_mound(kBeaker, 100, 50, 0, 40, 100).ellipse->top, 98);

  const int i = place(kBeaker, 100, 100, 100, 100, 40, 100);
  add_mol(i, reagent("CuO(固体)", kSolid, 80, platform::rgb(30, 30, 30), 8.0), 5);  // 50 ml
  platform::Bitmap& b = composed(i);
  b.fill(platform::kWhite);
  auto d = dc();
  draw_solid_pile(d, b, i);
  EXPECT_EQ(b.pixel(20, 47), platform::kWhite);
  EXPECT_NE(b.pixel(20, 48), platform::kWhite);
  EXPECT_NE(b.pixel(20, 99), platform::kWhite);
}

TEST_F(ContentsTest, PrecipitateInsideTheLiquidCountsOnlyWhenItOutgrowsIt) {
  const int i = place(kBeaker, 100, 100, 100, 100, 40, 100);
  const YAOPIN solid = reagent("CuO(固体)", kSolid, 80, platform::rgb(30, 30, 30), 8.0);
  const int k = add_mol(i, solid, 1);  // 10 ml
  rq(i).new_solid[static_cast<std::size_t>(k)] = 0.5;  // 5 ml still floating
  rq(i).liquid_ml = 50;
  EXPECT_DOUBLE_EQ(visible_solid(lab(), i).volume, 5);
  rq(i).liquid_ml = 4;  // poured off: the whole solid shows
  EXPECT_DOUBLE_EQ(visible_solid(lab(), i).volume, 10);
  // A density of 0 counts no floating volume (and never divides by it).
  YAOPIN odd = reagent("X(固体)", kSolid, 80, 0, 0.0);
  const int j = place(kBeaker, 100, 200, 100, 100, 40, 100);
  const int q = rq(j).add_yp(library(odd));
  rq(j).yp_volume[static_cast<std::size_t>(q)] = 3;
  rq(j).new_solid[static_cast<std::size_t>(q)] = 1;
  rq(j).liquid_ml = 10;
  EXPECT_DOUBLE_EQ(visible_solid(lab(), j).volume, 3);
}

// A settled precipitate in a 100 ml beaker drawn 40 x 100 px, with 80 ml of
// liquid over it: a white one in light grey, a few milligrams as a thin
// layer, and one settled on other solid as its own layer above it.
TEST_F(ContentsTest, SettledPrecipitateShowsAsALayerInItsOwnColour) {
  const int white = platform::rgb(255, 255, 255), black = platform::rgb(20, 20, 20);
  const int red = platform::rgb(200, 60, 40), iron = platform::rgb(120, 120, 120);
  struct Case {
    const char* what;
    int settled_colour;
    double settled_mol;  // of 100 g/mol at 5 g/ml: 0.02 ml per mmol
    double metal_ml;     // compact solid under it
    int row;             // a row inside the layer, and its expected colour
    int colour_at_row;
    int clear_row;  // a row above the layer, still white
  };
  const Case cases[] = {
      // 2 ml of solid, 40 ml loose: rows 60..99, light grey (0.75 of white, 85 %).
      {"white", white, 0.1, 0, 80, platform::rgb(163, 163, 163), 55},
      // 0.002 ml: far less than a row, drawn as 5 ml (a twentieth).
      {"trace", black, 0.0001, 0, 97, platform::rgb(17, 17, 17), 90},
      // 10 ml of grey metal under 40 ml of red: red above row 90, grey
      // (with 15 % of the red under it) below.
      {"on metal", red, 0.1, 10, 70, platform::rgb(170, 51, 34), 45},
      {"on metal", red, 0.1, 10, 96, platform::rgb(112, 94, 91), 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int i = place(kBeaker, 100, 100, 100, 100, 40, 100);
    const std::string name = std::string("P") + std::to_string(&c - cases) + "(固体)";
    const int k = add_mol(i, reagent(name, kSolid, 100, c.settled_colour, 5.0), c.settled_mol);
    rq(i).settled[static_cast<std::size_t>(k)] = c.settled_mol;
    if (c.metal_ml > 0) add_mol(i, reagent("M(固体)", kSolid, 10, iron, 1.0), c.metal_ml / 10);
    rq(i).liquid_ml = 80;
    platform::Bitmap& b = composed(i);
    b.fill(platform::kWhite);
    auto d = dc();
    draw_solid_pile(d, b, i);
    const int got = b.pixel(20, c.row);
    EXPECT_NEAR(platform::red_of(got), platform::red_of(c.colour_at_row), 3) << std::hex << got;
    EXPECT_NEAR(platform::green_of(got), platform::green_of(c.colour_at_row), 3) << std::hex << got;
    EXPECT_NEAR(platform::blue_of(got), platform::blue_of(c.colour_at_row), 3) << std::hex << got;
    EXPECT_EQ(b.pixel(20, c.clear_row), platform::kWhite);
  }
}

}  // namespace
}  // namespace lab::render_testing
