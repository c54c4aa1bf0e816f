// The shipped example experiments open, react visibly while running and
// come back unchanged at Stop (real pictures, libraries and drawing).

#include <gtest/gtest.h>

#include <functional>

#include "editor_fixture.h"
#include "lab/render/lab_bitmap.h"
#include "platform/canvas/color.h"
#include "platform/canvas/qt_bridge.h"

namespace editor_test {
namespace {

double mol_of(const lab::Lab& lab, int kind, const std::string& name) {
  for (const auto& rq : lab.allrq) {
    if (rq.kind != kind) continue;
    const int k = rq.find_yp_in_rq(name);
    if (k >= 0) return rq.yp_mol[static_cast<std::size_t>(k)];
  }
  return 0;
}

const lab::RONGQI* first_of(const lab::Lab& lab, int kind) {
  for (const auto& rq : lab.allrq)
    if (rq.kind == kind) return &rq;
  return nullptr;
}

int differing_pixels(const platform::Bitmap& a, const platform::Bitmap& b) {
  if (a.width() != b.width() || a.height() != b.height()) return a.width() * a.height();
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

bool pink(int colour) { return platform::red_of(colour) > platform::green_of(colour) + 60; }

struct ExampleCase {
  const char* file;
  double seconds;
  std::function<void(const lab::Lab&)> check;
  bool indicator = false;
};

class Examples : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(Examples, RunsReactsAndStopRestoresTheBench) {
  const ExampleCase& c = GetParam();
  EditorFixture f(true);
  f.start(std::string(CORVANE_DATA_DIR) + "/examples/" + c.file, {}, 650, 420);
  ASSERT_EQ(f.lab().file_name, std::string(CORVANE_DATA_DIR) + "/examples/" + c.file);
  ASSERT_GT(f.lab().rq_count(), 0);
  EXPECT_TRUE(f.messages().shown.empty()) << f.messages().shown[0].text;
  const platform::Bitmap before = f.editor->bench();

  f.editor->run();
  const int ticks = static_cast<int>(c.seconds * 100);
  int samples = 0, pink_samples = 0;
  for (int t = 0; t < ticks; ++t) {
    f.ts.clock.advance(10);
    f.timer.tick();
    if (t < ticks / 2) continue;
    for (const auto& rq : f.lab().allrq) {
      if (rq.kind != lab::kConicalFlask) continue;
      ++samples;
      pink_samples += pink(rq.liquid_color);
    }
  }
  c.check(f.lab());
  // Phenolphthalein: the flask stays pink through the second half of the run.
  if (c.indicator) EXPECT_GT(pink_samples * 2, samples) << pink_samples << " of " << samples;
  const int changed = differing_pixels(before, f.editor->bench());
  EXPECT_GT(changed, 300);
  platform::to_qimage(f.editor->bench())
      .save(QString::fromStdString((fresh_folder(std::string("example_") + c.file) / "running.png").string()));

  f.editor->stop();
  const int left = differing_pixels(before, f.editor->bench());
  EXPECT_LT(left, before.width() * before.height() / 200) << "pixels still changed after Stop";
  EXPECT_TRUE(f.messages().shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, Examples,
    ::testing::Values(
        ExampleCase{"hydrogen.cvn", 6.0,
                    [](const lab::Lab& lab) {
                      EXPECT_GT(mol_of(lab, lab::kConicalFlask, "ZnSO4(溶解)"), 0.0025);
                      EXPECT_GT(mol_of(lab, lab::kGasJar, "H2(气体)"), 0.0005);
                      ASSERT_TRUE(first_of(lab, lab::kGasJar));
                      EXPECT_LT(first_of(lab, lab::kGasJar)->liquid_ml, 50);  // water pushed out
                      EXPECT_GT(mol_of(lab, lab::kTestTube, "H2(气体)"), 0.001);
                    }},
        ExampleCase{"neutralisation.cvn", 4.0,
                    [](const lab::Lab& lab) {
                      EXPECT_LT(first_of(lab, lab::kBaseBurette)->liquid_ml, 1);
                      EXPECT_GT(mol_of(lab, lab::kConicalFlask, "OH-(离子)"), 0.002);
                    },
                    true},
        ExampleCase{"copper_sulfate.cvn", 6.0,
                    [](const lab::Lab& lab) {
                      EXPECT_GT(mol_of(lab, lab::kBeaker, "Cu(OH)2(固体)"), 0.011);
                      EXPECT_GT(mol_of(lab, lab::kTestTube, "Cu(固体)"), 0.001);
                      EXPECT_GT(mol_of(lab, lab::kTestTube, "FeSO4(溶解)"), 0.001);
                    }}),
    [](const auto& info) {
      std::string name = info.param.file;
      return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace editor_test
