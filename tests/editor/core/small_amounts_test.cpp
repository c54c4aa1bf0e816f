// Small amounts stay visible on the bench drawn with the shipped pictures:
// a few drops of a blue solution show in every kind of vessel, however
// large the vessel.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "editor_fixture.h"
#include "lab/engine/amounts.h"
#include "lab/model/lab.h"
#include "platform/canvas/color.h"
#include "platform/canvas/qt_bridge.h"

namespace editor_test {
namespace {

// A pixel counts as blue only when its blue part beats its red part by more than 40: blue 200 with
// red 150 passes, but with red 170 it fails, since 200 > 210 is false.
bool bluish(int colour) { return platform::blue_of(colour) > platform::red_of(colour) + 40; }

// Bluish pixels in the box of object i on the bench.
int blue_pixels(const lab::Lab& lab, const platform::Bitmap& bench, int i) {
  const lab::RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  // The box reaches one pixel past half the vessel's size on each side; a width of 61 gives 61 / 2
  // + 1 = 31, so columns x - 31 to x + 31 are scanned.
  const int half_w = lab.rq_width(i) / 2 + 1, half_h = lab.rq_height(i) / 2 + 1;
  int n = 0;
  // The box is centred on the object's x and y; points off the bench are skipped, so a vessel near
  // an edge counts only what is visible.
  for (int y = rq.y - half_h; y <= rq.y + half_h; ++y)
    for (int x = rq.x - half_w; x <= rq.x + half_w; ++x)
      if (x >= 0 && y >= 0 && x < bench.width() && y < bench.height()) n += bluish(bench.pixel(x, y));
  return n;
}

// One vessel case: what labels the case, its picture folder and its test name; kind and size go to
// create_rq, capacity replaces the object's own, and ml is the amount of water put in.
struct ThinLiquid {
  const char* what;
  int kind;
  int size;
  double capacity;
  double ml;
};

class ThinLiquids : public ::testing::TestWithParam<ThinLiquid> {};

// Drawn, the liquid covers at least as many pixels as one row across the
// vessel (the reagent bottles are opaque and left out).
TEST_P(ThinLiquids, AFewDropsShowAsALayer) {
  const ThinLiquid& c = GetParam();
  EditorFixture f(true);
  f.start("", {}, 650, 420);
  lab::Lab& lab = f.lab();
  const int i = lab.create_rq(c.kind, c.size, 300, 220);
  lab::RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  rq.capacity = c.capacity;
  const lab::YpRef blue = lab.allyp.find_ref("CuSO4(溶解)");
  ASSERT_TRUE(blue && lab.water_entry);
  const int w = rq.add_yp(lab.water_entry);
  // The water's mass is set to the case's ml figure, and its mol follows from that mass over the
  // molar mass.
  rq.yp_mass[static_cast<std::size_t>(w)] = c.ml;
  rq.yp_mol[static_cast<std::size_t>(w)] = c.ml / lab.water_entry->molar_mass;
  const int s = rq.add_yp(blue);
  // With this ratio, 0.5 ml of water carries 0.0005 mol of the blue solute.
  rq.yp_mol[static_cast<std::size_t>(s)] = 0.001 * c.ml;  // 1 mol/L
  lab.save_file("", 0);
  ASSERT_TRUE(lab.open_file("", 0));  // with its pictures
  lab.host->prepar(lab);
  // Read after open_file and prepar, so liquid_ml and liquid_height are those of the reopened
  // document, and both are printed if the check fails.
  const lab::RONGQI& drawn = lab.allrq[static_cast<std::size_t>(i)];
  ASSERT_GT(drawn.liquid_ml, 0);
  const int width = lab.rq_width(i);
  // The bench is saved as a picture in a folder for each case so it can be looked at; the check
  // below does not read it.
  platform::to_qimage(f.editor->bench())
      .save(QString::fromStdString((fresh_folder(std::string("thin_liquid_") + c.what) / "bench.png").string()));
  // At least min(width, 20) pixels: a vessel 12 px wide needs 12, and one 80 px wide needs 20.
  EXPECT_GE(blue_pixels(lab, f.editor->bench(), i), std::min(width, 20))
      << "liquid " << drawn.liquid_ml << " ml, column " << drawn.liquid_height << " px";
}

// Test names come from what, with spaces turned to underscores, so "beaker 500 ml" runs as
// beaker_500_ml.
INSTANTIATE_TEST_SUITE_P(Vessels, ThinLiquids,
                         ::testing::Values(ThinLiquid{"beaker 500 ml", lab::kBeaker, 500, 500, 0.5},
                                           ThinLiquid{"beaker 100 ml", lab::kBeaker, 100, 100, 0.2},
                                           ThinLiquid{"conical flask 250 ml", lab::kConicalFlask, 250, 250, 0.5},
                                           ThinLiquid{"flat flask", lab::kFlatFlask, 100, 100, 0.3},
                                           ThinLiquid{"round flask", lab::kRoundFlask, 100, 100, 0.3},
                                           ThinLiquid{"test tube", lab::kTestTube, 0, 50, 0.1},
                                           ThinLiquid{"gas jar", lab::kGasJar, 100, 100, 0.3},
                                           ThinLiquid{"evaporating dish", lab::kEvaporatingDish, 50, 50, 0.2},
                                           ThinLiquid{"measuring cylinder 250 ml", lab::kMeasuringCylinder, 250, 250,
                                                      0.5},
                                           ThinLiquid{"volumetric flask 250 ml", lab::kVolumetricFlask, 250, 250, 0.5},
                                           ThinLiquid{"water trough", lab::kWaterTrough, 1000, 1000, 2}),
                         [](const ::testing::TestParamInfo<ThinLiquid>& info) {
                           std::string name = info.param.what;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace editor_test
