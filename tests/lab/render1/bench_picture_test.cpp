// A small bench drawn the way the redraw draws it (tubes, streams,
// vessels, labels) over a run of frames, at zoom 1.0 and 1.5, saved as PNG
// pictures for a look: a beaker of copper sulfate solution, a flask with
// precipitate, a tilted beaker pouring into a test tube and a test tube
// with gas bubbling in through a tube. Uses the generated apparatus
// pictures when the build has made them, else plain glass outlines.

#include <QImage>

#include <algorithm>
#include <filesystem>

#include "lab/engine/bubble_particles.h"
#include "lab/engine/deposit_particles.h"
#include "lab/render/label_drawing.h"
#include "lab/render/particle_steps.h"
#include "lab/render/stream_drawing.h"
#include "lab/render/tube_drawing.h"
#include "lab/render/vessel_drawing.h"
#include "platform/canvas/picture_file.h"
#include "platform/canvas/qt_bridge.h"
#include "render_fixture.h"

namespace lab::render_testing {
namespace {

namespace fs = std::filesystem;

constexpr int kSolutionBlue = 0xE0A040;  // 0x00BBGGRR: a copper blue
constexpr int kPrecipitateBlue = 0xE8B070;

class BenchPictureTest : public RenderTest {
 protected:
  // Loads res/<name> (and res/_<name> as mask) into object i's slots;
  // without generated pictures a glass outline of the given size.
  bool picture(int i, const std::string& name, int w, int h) {
    const fs::path res = fs::path(CORVANE_DATA_DIR) / "res";
    auto picture = platform::load_picture(res / name);
    auto mask = platform::load_picture(res / ("_" + name));
    const bool real = picture.ok() && mask.ok();
    *slot_bitmap(lab(), kPictureSlot + i) = real ? picture.value() : glass_picture(w, h);
    *slot_bitmap(lab(), kMaskSlot + i) = real ? mask.value() : inside_mask(w, h);
    *slot_bitmap(lab(), kComposedSlot + i) = *slot_bitmap(lab(), kPictureSlot + i);
    create_rq_particles(lab(), i, 0, EngineFlavour::editor());
    return real;
  }

  int vessel(int kind, int size, int state, double x, double y, double capacity, const std::string& name, int w,
             int h) {
    const double z = lab().zoom;
    const int i = place(kind, size, static_cast<int>(x * z), static_cast<int>(y * z), capacity, w, h);
    rq(i).state = state;
    real_pictures_ = picture(i, name, w, h) && real_pictures_;
    return i;
  }

  void label(int i, std::vector<std::string> lines, int dx, int dy) {
    rq(i).label.lines = std::move(lines);
    rq(i).label.x = dx;
    rq(i).label.y = dy;
  }

  bool real_pictures_ = true;
};

TEST_F(BenchPictureTest, SmallBenchAtZoomOneAndOneAndAHalf) {
  const YAOPIN water = reagent("H2O(液体)", kLiquid, 18, 0xF8F5EB);
  lab().allyp.set_entry(0, water);
  lab().rebind_reagents();
  const YAOPIN copper_sulfate = reagent("CuSO4(溶解)", kDissolved, 160, kSolutionBlue);
  const YAOPIN hydroxide = reagent("Cu(OH)2(固体)", kSolid, 98, kPrecipitateBlue, 3.4);
  const YAOPIN hydrogen = reagent("H2(气体)", kGas, 2, 0xFFFFFF);

  for (double zoom : {1.0, 1.5}) {
    lab().new_all_data();
    lab().zoom = zoom;
    lab().run_state = kRunning;
    bench = platform::Bitmap(static_cast<int>(470 * zoom), static_cast<int>(270 * zoom));

    const int beaker = vessel(kBeaker, 100, kUpright, 60, 200, 100, "sb100.bmp", 36, 47);
    add_water(beaker, 60);
    add_mol(beaker, copper_sulfate, 0.01);
    label(beaker, {"CuSO4溶液"}, -32, 30);

    const int flask = vessel(kConicalFlask, 100, kUpright, 150, 195, 100, "zxp100.bmp", 48, 60);
    add_water(flask, 50);
    const int solid = add_mol(flask, hydroxide, 0);
    label(flask, {"Cu2+ + 2OH- ═ Cu(OH)2↓"}, -60, 48);

    const int tube = vessel(kTestTube, 0, kUpright, 260, 190, 20, "sg0.bmp", 18, 96);
    add_water(tube, 4);
    add_mol(tube, copper_sulfate, 0.001);
    const int pourer = vessel(kBeaker, 100, kTilted, 281, 110, 100, "dsb100.bmp", 47, 36);
    add_water(pourer, 30);
    add_mol(pourer, copper_sulfate, 0.005);
    rq(pourer).liquid_ml = 30;

    const int bubbler = vessel(kTestTube, 0, kUpright, 380, 190, 20, "sg0.bmp", 18, 96);
    add_water(bubbler, 12);
    add_mol(bubbler, hydrogen, 0.0001);
    label(bubbler, {"H2"}, 14, -60);
    const int gas = lab().create_dg(static_cast<int>(380 * zoom), static_cast<int>(228 * zoom),
                                    static_cast<int>(450 * zoom), static_cast<int>(40 * zoom), 1);
    DAOGUAN& dg = lab().alldg[static_cast<std::size_t>(gas)];
    dg.end1_name = rq(bubbler).name;
    dg.end1_kind = kTestTube;

    int most_grains = 0;
    for (int frame = 0; frame < 60; ++frame) {
      services.clock.advance(30);
      dg.flow_kind = 0;
      dg.flow_end = 1;
      dg.gas_passed = 3;
      if (frame < 12) {
        rq(flask).deposited[static_cast<std::size_t>(solid)] = 0.0004;
        rq(flask).new_solid[static_cast<std::size_t>(solid)] += 0.0004;
      }
      bench.fill(lab().ground_color);
      auto d = dc();
      draw_dg(d);
      draw_pour_stream(d);
      draw_rq(d);
      draw_rq_zhu_shi_s(d);
      step_particles(lab(), res(), 0.006);
      most_grains = std::max(most_grains, lab().alldeposit[static_cast<std::size_t>(flask)]->count());
    }
    EXPECT_GT(rq(beaker).liquid_height, 20);
    EXPECT_GT(lab().allbuble[static_cast<std::size_t>(bubbler)]->count(), 0);
    EXPECT_GT(most_grains, 0);
    EXPECT_EQ(rq(flask).deposited[static_cast<std::size_t>(solid)], 0);
    EXPECT_GT(rq(tube).rq_int_end + rq(pourer).rq_int_end, 0);  // the stream ran

    const fs::path out = fs::path(CORVANE_TEST_OUTPUT_DIR) / "lab_render1";
    fs::create_directories(out);
    const std::string file = zoom == 1.0 ? "small_bench_zoom_1.0.png" : "small_bench_zoom_1.5.png";
    EXPECT_TRUE(platform::to_qimage(bench).save(QString::fromStdString((out / file).string())));
  }
  if (!real_pictures_) GTEST_LOG_(INFO) << "drawn with plain glass outlines (no generated pictures found)";
}

}  // namespace
}  // namespace lab::render_testing
