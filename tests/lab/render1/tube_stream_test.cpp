// Tubes (walls, white core, sleeves, glass lines, the flame at a burning
// end) and the pour, drip and drain streams.

#include "lab/model/rongqi_slots.h"
#include "lab/render/stream_drawing.h"
#include "lab/render/tube_drawing.h"
#include "render_fixture.h"

namespace lab::render_testing {
namespace {

class TubeTest : public RenderTest {};

TEST_F(TubeTest, WhiteCoreWidthFollowsTheZoom) {
  const int t = lab().create_dg(100, 50, 100, 250, 4);
  (void)t;
  for (const auto& [zoom, core] : {std::pair{1.4, 1}, std::pair{1.5, 2}, std::pair{1.0, 1}, std::pair{2.0, 2}}) {
    lab().zoom = zoom;
    bench.fill(0x808080);
    auto d = dc();
    draw_dg(d);
    int white = 0;
    for (int x = 90; x < 110; ++x) white += bench.pixel(x, 150) == platform::kWhite ? 1 : 0;
    EXPECT_EQ(white, core) << zoom;
    EXPECT_EQ(bench.canvas().pen().width, 1);
  }
}

TEST_F(TubeTest, SleevesOnlyAtJoinedEndsWithLongEnoughLegs) {
  DAOGUAN dg;
  dg.variant = 1;  // down from (0, 0) to (0, 40), then across to (30, 40)
  dg.x1 = 0, dg.y1 = 0, dg.x2 = 30, dg.y2 = 40;
  dg.end1_kind = kTubeKind;
  dg.end2_kind = 5;  // an object: no sleeve
  const auto s1 = tube_sleeve(dg, 1, 1.0);
  ASSERT_TRUE(s1.has_value());
  EXPECT_EQ(s1->to, (platform::Point{0, 5}));
  EXPECT_FALSE(tube_sleeve(dg, 2, 1.0).has_value());
  dg.end2_kind = kTubeEnd2Kind;
  EXPECT_EQ(tube_sleeve(dg, 2, 2.0)->to, (platform::Point{20, 40}));
  dg.x2 = 5;  // the last leg is 5 long: 5 x zoom or shorter gives none
  EXPECT_FALSE(tube_sleeve(dg, 2, 1.0).has_value());
  EXPECT_TRUE(tube_sleeve(dg, 2, 0.9).has_value());
}

TEST_F(TubeTest, GlassLinesStayOffScreenAndStraightSlopesArePlain) {
  bench.fill(platform::kWhite);
  draw_glass_line(bench, 1300, 10, 1250, 200, 0);
  draw_glass_line(bench, -5, 10, -1, 200, 0);
  EXPECT_TRUE(platform::same_pixels(bench, platform::Bitmap(400, 300)));
  // A far end that lies beyond the bench is walked only where it is visible.
  draw_glass_line(bench, 10, 10, 1199, -3e8f, 0);
  draw_glass_line(bench, 10, 10, 3e38f, 12, 0);
  draw_glass_tube(bench, 3, 20, 100, 120, 100, 0);  // exactly horizontal: plain lines 3 px apart
  EXPECT_EQ(bench.pixel(50, 100), platform::kBlack);
  EXPECT_EQ(bench.pixel(50, 103), platform::kBlack);
  EXPECT_EQ(bench.pixel(50, 101), platform::kWhite);
  draw_glass_tube(bench, 3, 200, 50, 260, 120, 0);  // sloped: shaded, never pure black inside
  int shaded = 0;
  for (int y = 60; y < 110; ++y)
    for (int x = 200; x < 270; ++x) shaded += bench.pixel(x, y) != platform::kWhite ? 1 : 0;
  EXPECT_GT(shaded, 60);
}

TEST_F(TubeTest, FlameCornersAtBurningEnds) {
  // The top of a downward vertical leg: the upright flame sits at (ex - 2, ey - 20).
  EXPECT_EQ(tube_flame_corner(4, 1, 50, 40, 50, 90, 6, 20)->corner, (platform::Point{48, 20}));
  EXPECT_FALSE(tube_flame_corner(4, 1, 50, 40, 50, 90, 6, 20)->turned);
  EXPECT_EQ(tube_flame_corner(4, 1, 50, 90, 50, 40, 6, 20)->corner, (platform::Point{47, 90}));
  EXPECT_EQ(tube_flame_corner(3, 2, 10, 40, 80, 40, 20, 6)->corner, (platform::Point{-10, 37}));
  EXPECT_EQ(tube_flame_corner(3, 2, 80, 40, 10, 40, 20, 6)->corner, (platform::Point{80, 39}));
  EXPECT_FALSE(tube_flame_corner(4, 1, 50, 40, 50, 40, 6, 20).has_value());
  EXPECT_DOUBLE_EQ(sloped_flame_degrees(0, 0, -10, 10), -45);

  // Drawn only while running, with gas flowing at the burning end.
  const int t = lab().create_dg(100, 100, 100, 200, 4);
  DAOGUAN& dg = lab().alldg[static_cast<std::size_t>(t)];
  dg.flow_kind = 3;
  dg[TubeSlots::flow_look] = 1;
  dg[TubeSlots::flame_end] = 1;
  dg.flow_end = 1;
  auto flame_shown = [&] {
    bench.fill(0x808080);
    auto d = dc();
    draw_dg(d);
    int light = 0;
    for (int y = 80; y < 96; ++y)
      for (int x = 98; x < 104; ++x) light += bench.pixel(x, y) != 0x808080 ? 1 : 0;
    return light > 0;
  };
  dg.gas_passed = 0.5;
  lab().run_state = kPaused;
  EXPECT_FALSE(flame_shown());
  lab().run_state = kRunning;
  EXPECT_TRUE(flame_shown());
  dg.gas_passed = 0.001;
  EXPECT_FALSE(flame_shown());
  EXPECT_EQ(dg[TubeSlots::flame_end], 1);  // kept while the gas still burns
  dg[TubeSlots::flow_look] = 0;
  flame_shown();
  EXPECT_EQ(dg[TubeSlots::flame_end], 0);
}

class StreamTest : public RenderTest {
 protected:
  static YAOPIN ink() { return reagent("蓝墨水(液体)", kLiquid, 18, platform::rgb(0, 0, 200)); }
  // A tilted 100 ml beaker (47 x 36) holding liquid, whose spout lies
  // `above` x zoom above the top of an upright 100 ml beaker (36 x 47).
  std::pair<int, int> pour_setup(double above) {
    const double z = lab().zoom;
    const int target = place(kBeaker, 100, 200, 200, 100, 36, 47);
    const double top = 200 - 47 / 2.0 * z;
    const int spout_y = static_cast<int>(top - above * z);
    // Spout: (cx - 23.5 z + z, cy + 18 z - z).
    const int cx = static_cast<int>(195 + 22.5 * z);
    const int cy = static_cast<int>(spout_y - 17 * z);
    const int source = place(kBeaker, 100, cx, cy, 100, 47, 36);
    rq(source).state = kTilted;
    rq(source).liquid_ml = 30;
    add_liquid(source, ink(), 30);
    return {source, target};
  }
  int stream_pixels(int x) {
    int n = 0;
    for (int y = 0; y < 300; ++y) n += bench.pixel(x, y) != platform::kWhite ? 1 : 0;
    return n;
  }
};

TEST_F(StreamTest, ASpoutJustAboveABeakerPoursOneFarAboveDoesNot) {
  for (double zoom : {1.0, 1.5}) {
    for (const auto& [above, pours] : {std::pair{10.0, true}, std::pair{60.0, false}}) {
      lab().new_all_data();
      lab().zoom = zoom;
      const auto [source, target] = pour_setup(above);
      const auto spout = spout_point(lab(), source, zoom);
      ASSERT_TRUE(spout.has_value());
      EXPECT_EQ(pour_receiver(lab(), *spout, zoom) == target, pours) << zoom << " " << above;
    }
  }
}

TEST_F(StreamTest, StreamsOnlyWhileRunningAndThePhaseCycles) {
  const auto [source, target] = pour_setup(10);
  (void)target;
  rq(source).liquid_ml = 30;
  const auto spout = *spout_point(lab(), source, 1.0);
  for (int state : {kStopped, kPaused}) {
    lab().run_state = state;
    bench.fill(platform::kWhite);
    auto d = dc();
    draw_pour_stream(d);
    EXPECT_EQ(stream_pixels(spout.x), 0) << state;
  }
  lab().run_state = kRunning;
  std::vector<int> phases;
  for (int n = 0; n < 9; ++n) {
    phases.push_back(rq(source).rq_int_end);
    bench.fill(platform::kWhite);
    res().stream_draws.fill(0);  // a new frame
    auto d = dc();
    draw_pour_stream(d);
    EXPECT_EQ(rq(source).rq_int_end, phases.back()) << "drawing does not run the stream on: the step does";
    step_stream_phases(lab(), res(), RunPace::kPassSeconds);  // one pass of run time
  }
  EXPECT_EQ(phases, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0}));
  EXPECT_GT(stream_pixels(spout.x), 5);
  lab().dragging = 1;
  bench.fill(platform::kWhite);
  auto d = dc();
  draw_pour_stream(d);
  EXPECT_EQ(stream_pixels(spout.x), 0);
}

TEST_F(StreamTest, BuretteDripsOnlyWhenOpenOverTheFlask) {
  // A 100 ml conical flask (48 x 60) under a burette (40 x 250) whose tip,
  // 13 px left of its centre, is over the flask's centre line.
  const int flask = place(kConicalFlask, 100, 200, 250, 100, 48, 60);
  const int burette = place(kAcidBurette, 0, 213, 80, 50, 40, 250);
  add_liquid(burette, ink(), 40);
  rq(burette).liquid_ml = 40;
  lab().run_state = kRunning;
  for (const auto& [clamp, drips] : {std::pair{1, false}, std::pair{0, true}}) {
    rq(burette)[VesselSlots::tap_closed] = clamp;
    EXPECT_EQ(drip_outlet(lab(), burette, 1.0).has_value(), !clamp);
    bench.fill(platform::kWhite);
    auto d = dc();
    draw_pour_stream(d);
    EXPECT_EQ(stream_pixels(200) > 0, drips) << clamp;
  }
  EXPECT_EQ(drip_receiver(lab(), burette, drip_outlet(lab(), burette, 1.0)->tip, 1.0), flask);
  // Beside the flask's centre line by more than 5 px: no receiver.
  rq(burette).x = 213 + 6;
  EXPECT_EQ(drip_receiver(lab(), burette, drip_outlet(lab(), burette, 1.0)->tip, 1.0), -1);
}

}  // namespace
}  // namespace lab::render_testing
