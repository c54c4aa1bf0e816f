// The full redraw: its fixed order of drawers, the background, the heat
// assignment and the rubber band; and the reference bench against its
// golden pictures at zoom 1.0 and 1.5.

#include "lab/render/full_redraw.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "golden_picture.h"
#include "lab/model/rongqi_slots.h"
#include "reference_bench.h"
#include "render_fixture.h"

namespace lab::test {
namespace {

namespace fs = std::filesystem;

// Back to front, as the bench is painted.
const std::vector<std::string> kOrder = {
    "draw_picobj",       "draw_fun_graph",   "draw_muk",          "draw_jiujd",
    "draw_tiejt1",       "draw_dg",          "draw_wendj",        "draw_bolb",
    "draw_bos",          "draw_ph",          "draw_hcb",          "draw_blp",
    "draw_ysbt",         "draw_rshch",       "draw_Alkali_Metal", "draw__Kipp_Generator",
    "draw_Filter_Paper", "draw_pour_stream", "draw_rq",           "draw_rq_zhu_shi_s",
    "draw_tiejt2",       "draw_Balance",     "draw_mybutton",     "draw_zhu_shi_s"};

class FullRedraw : public RenderFixture {
 protected:
  std::vector<std::string> traced() {
    std::vector<std::string> names;
    DrawContext dc = context();
    redraw(dc, pictures, {}, [&](std::string_view name) { names.emplace_back(name); });
    return names;
  }
};

TEST_F(FullRedraw, DrawersRunInTheirFixedOrderWithStreamsOnlyWhileRunningUndragged) {
  add(kBeaker, 100, 100, 100);
  add(kIronStand, 0, 300, 200);
  std::vector<std::string> without_streams = kOrder;
  std::erase(without_streams, "draw_pour_stream");
  struct Case {
    int run_state, dragging;
    const std::vector<std::string>& expected;
  };
  const Case cases[] = {{kRunning, 0, kOrder},
                        {kPaused, 0, without_streams},
                        {kStopped, 0, without_streams},
                        {kRunning, 1, without_streams}};
  for (const Case& c : cases) {
    lab->run_state = c.run_state;
    lab->dragging = c.dragging;
    EXPECT_EQ(traced(), c.expected) << c.run_state << " " << c.dragging;
  }
  EXPECT_EQ(std::vector<std::string>(redraw_order().begin(), redraw_order().end()), kOrder);
}

TEST_F(FullRedraw, BackgroundHeatAndRubberBand) {
  const int lamp = add(kAlcoholLamp, 0, 100, 300);
  rq(lamp)[LampSlots::capped] = 0;  // lit, its flame height not yet assigned
  lab->ground_color = 0xC0FFC0;
  lab->select_band = {200, 200, 260, 240};
  DrawContext dc = context();
  redraw(dc, pictures, {});
  EXPECT_EQ(bench.pixel(0, 0), 0xC0FFC0);
  EXPECT_EQ(bench.pixel(bench.width() - 1, bench.height() - 1), 0xC0FFC0);
  EXPECT_EQ(rq(lamp)[LampSlots::flame_height], 36) << "the heat assignment runs before the lamps are drawn";
  EXPECT_EQ(bench.pixel(200, 200), 200);       // dotted: three on ...
  EXPECT_EQ(bench.pixel(203, 200), 0xC0FFC0);  // ... three off
  EXPECT_EQ(bench.canvas().pen().style, platform::PenStyle::solid);
}

// ---- Golden pictures ------------------------------------------------------------

// The reference bench built at a zoom from one picture set, with a bench
// bitmap of the zoomed size.
struct ReferenceScene {
  ReferenceScene(double zoom, int picture_set)
      : resources(services.services()),
        bench(static_cast<int>(reference::kBenchWidth * zoom), static_cast<int>(reference::kBenchHeight * zoom)) {
    lab->services = services.services();
    lab->app_path = CORVANE_DATA_DIR;
    lab->set_picture_set(picture_set);
    reference::build(*lab, resources, pictures, zoom);
  }

  platform::TestServices services;
  std::unique_ptr<Lab> lab = std::make_unique<Lab>();
  RenderResources resources;
  BenchPictures pictures;
  platform::Bitmap bench;
};

class ReferenceBench : public ::testing::TestWithParam<double> {};

TEST_P(ReferenceBench, MatchesItsGoldenPicture) {
  const double zoom = GetParam();
  ReferenceScene scene(zoom, 1);
  auto& [services, lab, resources, pictures, bench] = scene;
  DrawContext dc(*lab, bench, resources);
  // Thermometers read the liquid heights of the frame before.
  redraw(dc, pictures, {});
  redraw(dc, pictures, {});
  EXPECT_TRUE(services.messages.shown.empty()) << services.messages.shown.front().text;

  const std::string name = zoom < 1.25 ? "bench_zoom_10.png" : "bench_zoom_15.png";
  fs::create_directories(CORVANE_TEST_OUTPUT_DIR);
  ASSERT_TRUE(save_png(bench, fs::path(CORVANE_TEST_OUTPUT_DIR) / name));
  // The bench as a document too, to open it in the programs.
  EXPECT_TRUE(
      lab->save_file((fs::path(CORVANE_TEST_OUTPUT_DIR) / fs::path(name).replace_extension(".cvn")).string(), 1));

  const fs::path golden = fs::path(CORVANE_SOURCE_DIR) / "tests/lab/render2/golden" / name;
  if (std::getenv("CORVANE_UPDATE_GOLDEN")) {
    ASSERT_TRUE(save_png(bench, golden));
    GTEST_SKIP() << "golden picture written: " << golden;
  }
  // A few pixels may move with the font rasteriser; the pictures, contents,
  // flames and texts must stay where they are.
  const std::optional<int> differing = pixels_differing_from(bench, golden, 24);
  ASSERT_TRUE(differing) << "no golden picture of this size: " << golden;
  EXPECT_LE(*differing, bench.width() * bench.height() / 1000);
}

INSTANTIATE_TEST_SUITE_P(Zooms, ReferenceBench, ::testing::Values(1.0, 1.5));

// Any zoom of the range, running, and the two layers of a drag.
TEST(ReferenceBenchZooms, DrawsAtEveryZoomInEveryMode) {
  for (double zoom : {1.1, 1.7, 2.0}) {
    ReferenceScene scene(zoom, zoom > 1.5 ? 0 : 1);
    auto& [services, lab, resources, pictures, bench] = scene;
    DrawContext dc(*lab, bench, resources);
    lab->run_state = kRunning;
    for (int frame = 0; frame < 3; ++frame) redraw(dc, pictures, {});
    lab->dragging = 1;
    for (int k = 0; k < lab->rq_count(); k += 3) lab->move_mark[static_cast<std::size_t>(k)] = 1;
    for (int filter : {1, 0}) {
      lab->move_mark[kObjectDrawFilter] = static_cast<unsigned char>(filter);
      redraw(dc, pictures, {});
    }
    EXPECT_TRUE(services.messages.shown.empty()) << zoom;
    EXPECT_LT(count_colour(bench, platform::kWhite), bench.width() * bench.height()) << zoom;
  }
}

}  // namespace
}  // namespace lab::test
