// Vessels on the bench: the column path with its stoppers, the tilted
// wedges, the glass laid over the contents and the control boxes.

#include "lab/model/rongqi_slots.h"
#include "lab/render/vessel_drawing.h"
#include "render_fixture.h"

namespace lab::render_testing {
namespace {

class VesselTest : public RenderTest {};

TEST_F(VesselTest, DrawingRecomputesTheColumnAndAnEmptyVesselShowsItsPicture) {
  const int full = place(kBeaker, 100, 100, 100, 100, 40, 100);
  const int empty = place(kBeaker, 100, 250, 100, 100, 40, 100);
  add_water(full, 50);
  rq(empty).liquid_height = 33;  // left from an earlier frame
  auto d = dc();
  draw_rq(d);
  EXPECT_DOUBLE_EQ(rq(full).liquid_height, 50.5);
  EXPECT_DOUBLE_EQ(rq(empty).liquid_height, 0);
  EXPECT_TRUE(platform::same_pixels(composed(empty), glass_picture(40, 100)));
  // The water shows inside the glass (white water over white glass stays
  // white; its 6/7 outline row at 49 shows at 65 %).
  EXPECT_NE(bench.pixel(100 - 20 + 10, 100 - 50 + 49), platform::kWhite);
  EXPECT_EQ(bench.pixel(100 - 20 + 10, 100 - 50 + 47), platform::kWhite);
}

TEST_F(VesselTest, StoppersAreDrawnOnTheBenchBehindTheGlass) {
  const int i = place(kConicalFlask, 100, 100, 100, 100, 40, 60);
  rq(i)[VesselSlots::stopper] = 1;
  rq(i)[VesselSlots::stopper_box.left] = -6, rq(i)[VesselSlots::stopper_box.top] = -40,
  rq(i)[VesselSlots::stopper_box.right] = 6, rq(i)[VesselSlots::stopper_box.bottom] = -25;
  rq(i)[VesselSlots::stopper_colour] = 0x6E6E6E;
  auto d = dc();
  draw_rq(d);
  // Above the picture the stopper shows unmixed; over the glass outline it is mixed half and half.
  EXPECT_EQ(bench.pixel(100, 100 - 35), 0x6E6E6E);
  EXPECT_EQ(bench.pixel(100, 100 - 30), platform::rgb((0x6E + 0x40) / 2, (0x6E + 0x40) / 2, (0x6E + 0x40) / 2));
}

TEST_F(VesselTest, TiltedBeakerShowsAWedgeAndKeepsItsColumn) {
  EXPECT_EQ(wedge_top(*tilt_wedge(kBeaker, 100), 50), 0);  // trunc(35 - 50 x 70 x 0.01)
  EXPECT_EQ(wedge_top(*tilt_wedge(kMeasuringCylinder, 250), 100), 8);  // trunc(25 - 16.8)
  EXPECT_FALSE(tilt_wedge(kDropper, 0).has_value());
  EXPECT_FALSE(tilt_wedge(kTestTube, 97).has_value());

  const int i = place(kBeaker, 100, 100, 100, 100, 47, 36);
  const YAOPIN ink = reagent("蓝墨水(液体)", kLiquid, 18, platform::rgb(0, 0, 200));
  add_liquid(i, ink, 25);
  rq(i).state = kTilted;
  rq(i).liquid_ml = 25;
  rq(i).liquid_height = 12.5;
  auto d = dc();
  draw_rq(d);
  EXPECT_DOUBLE_EQ(rq(i).liquid_height, 12.5);
  // The wedge's surface runs from (1, 35) up to (45, 35 - 17); its deep end is blue.
  const int left = 100 - 23, top = 100 - 18;
  EXPECT_GT(platform::blue_of(bench.pixel(left + 43, top + 30)), 200);
  EXPECT_LT(platform::red_of(bench.pixel(left + 43, top + 30)), 100);
  EXPECT_EQ(bench.pixel(left + 5, top + 10), platform::kWhite);
}

// A few drops of ink, or a pinch of a black solid, in a tilted beaker fill
// less than a row of the wedge; each still shows as a thin wedge at the
// deep end.
TEST_F(VesselTest, ATiltedBeakerShowsAFewDropsOrAPinch) {
  const struct {
    const char* what;
    bool solid;
    double ml;
  } cases[] = {{"0.2 ml of ink", false, 0.2}, {"0.05 ml of ink", false, 0.05}, {"0.02 ml of a black solid", true, 0.02}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lab().allrq.clear();
    const int i = place(kBeaker, 100, 100, 100, 100, 47, 36);
    if (c.solid) {
      add_mol(i, reagent("CuO(固体)", kSolid, 80, platform::rgb(0, 0, 0), 8.0), c.ml * 8 / 80);
      rq(i).solid_ml = c.ml;
    } else {
      add_liquid(i, reagent("蓝墨水(液体)", kLiquid, 18, platform::rgb(0, 0, 200)), c.ml);
      rq(i).liquid_ml = c.ml;
    }
    rq(i).state = kTilted;
    bench.fill(platform::kWhite);
    auto d = dc();
    draw_rq(d);
    // Rows at the deep end (x = 45 of the picture, above its base at 35) that are not white.
    int rows = 0;
    for (int y = 1; y < 34; ++y) rows += composed(i).pixel(44, y) != platform::kWhite ? 1 : 0;
    EXPECT_GE(rows, 3);
  }
}

TEST_F(VesselTest, LargeBottleShowsItsContentsAtThirtyPercent) {
  const YAOPIN ink = reagent("红墨水(液体)", kLiquid, 18, platform::rgb(0, 0, 0));
  const int small = place(kWideBottle, 100, 100, 100, 100, 30, 50);
  const int big = place(kWideBottle, 1000, 200, 100, 1000, 30, 50);
  add_liquid(small, ink, 100);
  add_liquid(big, ink, 1000);
  auto d = dc();
  draw_rq(d);
  // White glass: e = 1.65 - 0.00392 x 255; the contents weigh e (small) or 0.3 e (big).
  const double e = 1.65 - 0.00392 * 255;
  EXPECT_EQ(platform::red_of(composed(small).pixel(15, 30)), static_cast<int>(255 * (1 - e)));
  EXPECT_EQ(platform::red_of(composed(big).pixel(15, 30)), static_cast<int>(255 * (1 - 0.3 * e)));
}

TEST_F(VesselTest, ControlBoxesOnlyForTheSelectedBuretteWhileRunning) {
  const int i = place(kAcidBurette, 0, 100, 150, 50, 40, 250);
  rq(i)[VesselSlots::tap_closed] = 0;  // tap open
  lab().sel_type = kAcidBurette;
  lab().sel_index = i;
  const std::vector<ControlBox> boxes = control_boxes(lab(), i);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].box, (platform::Rect{100 + 20 + 10, 150 + 125 - 70, 100 + 20 + 45, 150 + 125 - 50}));
  EXPECT_TRUE(boxes[0].filled);
  EXPECT_FALSE(boxes[1].filled);
  for (int state : {kRunning, kPaused, kStopped}) {
    lab().run_state = state;
    bench.fill(platform::kWhite);
    auto d = dc();
    draw_rq(d);
    EXPECT_EQ(bench.pixel(150, 150 + 125 - 70) == 0xC83200, state == kRunning) << state;
    EXPECT_EQ(bench.pixel(140, 150 + 125 - 60) == 0xC8FFC8, state == kRunning) << state;
  }
}

}  // namespace
}  // namespace lab::render_testing
