// Zoom: ten steps of 0.1 from 1.0 to 2.0, positions rescaled both ways.

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "lab/model/document.h"
#include "lab/model/rongqi_slots.h"
#include "lab/run/bench_zoom.h"

namespace editor_test {
namespace {

TEST(Zoom, RescalesAPositionAndBack) {
  struct Case {
    int p;
    double from, to;
    int expected;
  };
  // Rounding is half away from zero, which brings a step and its inverse back together: 33 x 1.1 =
  // 36.3 gives 36 and 36 / 1.1 = 32.73 gives 33, while 5 x 1.5 = 7.5 gives 8 and -7.5 gives -8.
  const Case cases[] = {
      {33, 1.0, 1.1, 36}, {36, 1.1, 1.0, 33}, {100, 1.0, 1.1, 110}, {50, 1.0, 1.1, 55},
      {-33, 1.0, 1.1, -36}, {-36, 1.1, 1.0, -33},  // rounded as on the positive side, so it comes back
      {-5, 1.0, 1.5, -8},  {5, 1.0, 1.5, 8},        // halves away from zero
      {7, 0.0, 1.1, 7},      // a zoom of 0 changes nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lab::rescale_position(c.p, c.from, c.to), c.expected) << c.p << " " << c.from << "->" << c.to;
  }
}

TEST(Zoom, TenStepsReachTwoTheEleventhIsRefusedAndTenStepsReturn) {
  EditorFixture f;
  f.start();
  add_small_bench(f.lab());
  lab::Lab& lab = f.lab();
  // The weight box puts slot values that hold positions next to one that does not, to show that
  // zooming rescales only the positions.
  const int wb = lab.create_rq(lab::kWeightBox, 0, 300, 300);
  lab.allrq[static_cast<std::size_t>(wb)][lab::WeightBoxSlots::centre[0].x] = 290;  // 5 g weight x
  lab.allrq[static_cast<std::size_t>(wb)][lab::WeightBoxSlots::centre[5].y] = 279;  // 100 g weight y
  lab.allrq[static_cast<std::size_t>(wb)].opt[12] = 77;   // not a position
  // The note width is not scaled and stays 64, while the select band is cleared by zooming.
  lab.allzhushi[0].width = 64;
  lab.select_band = {1, 2, 30, 40};
  // before is taken after prepar, so the final comparison sees only what zooming changed.
  f.editor->prepar();
  const auto before = lab::write_lab_document(lab);

  for (int step = 1; step <= 10; ++step) {
    f.editor->zoom_in();
    // Zoom in stays offered after steps 1 to 9 and is withdrawn after the tenth, at 2.0.
    EXPECT_EQ(f.editor->controls().zoom_in, step < 10) << step;
    EXPECT_TRUE(f.editor->controls().zoom_out);
  }
  EXPECT_NEAR(lab.zoom, 2.0, 1e-9);
  EXPECT_EQ(lab.select_band, (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(f.editor->bench().width(), 800);
  EXPECT_EQ(f.editor->bench().height(), 600);
  const int x_at_two = lab.allrq[0].x;
  // Positions are rounded at every step, so after ten steps they may sit a pixel or two from the
  // exact double; 290 becomes about 580.
  EXPECT_NEAR(x_at_two, 200, 2);
  EXPECT_NEAR(lab.alldg[0].y2, 180, 2);
  EXPECT_NEAR(lab.allzhushi[0].x, 80, 2);
  EXPECT_NEAR(lab.allrq[static_cast<std::size_t>(wb)][lab::WeightBoxSlots::centre[0].x], 580, 2);
  EXPECT_EQ(lab.allrq[static_cast<std::size_t>(wb)].opt[12], 77);
  EXPECT_EQ(lab.allzhushi[0].width, 64);

  const double two = lab.zoom;
  // At 2.0 a further step is refused, and the zoom and the positions stay as they were.
  f.editor->zoom_in();  // the eleventh
  EXPECT_EQ(lab.zoom, two);
  EXPECT_EQ(lab.allrq[0].x, x_at_two);

  for (int step = 1; step <= 10; ++step) f.editor->zoom_out();
  EXPECT_NEAR(lab.zoom, 1.0, 1e-9);
  EXPECT_FALSE(f.editor->controls().zoom_out);
  EXPECT_TRUE(f.editor->controls().zoom_in);
  EXPECT_EQ(f.editor->bench().width(), 400);
  f.editor->zoom_out();  // refused at 1.0
  EXPECT_NEAR(lab.zoom, 1.0, 1e-9);
  // Every position is back where it was.
  lab.select_band = {1, 2, 30, 40};
  // Zooming cleared the band, so it was set back to its old value above; the documents can then be
  // compared line by line.
  const auto after = lab::write_lab_document(lab);
  // The sizes are checked first, so the loop indexes both documents within range.
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t n = 0; n < after.size(); ++n) EXPECT_EQ(after[n], before[n]) << "line " << n;
}

TEST(Zoom, OneStepMovesTheCentreOfAnObject) {
  EditorFixture f;
  f.start();
  // A beaker at (100, 50): one step gives 110 and 55, and one step back returns exactly to 100 and
  // 50.
  const int i = f.lab().create_rq(lab::kBeaker, 100, 100, 50);
  f.editor->zoom_in();
  EXPECT_EQ(f.lab().allrq[static_cast<std::size_t>(i)].x, 110);
  EXPECT_EQ(f.lab().allrq[static_cast<std::size_t>(i)].y, 55);
  f.editor->zoom_out();
  EXPECT_EQ(f.lab().allrq[static_cast<std::size_t>(i)].x, 100);
  EXPECT_EQ(f.lab().allrq[static_cast<std::size_t>(i)].y, 50);
}

// The editor opens a document saved at zoom 1.9 from its command line,
// runs it and stops: the zoom stays 1.9 and both zoom buttons stay enabled.
TEST(Zoom, ADocumentSavedAtOnePointNineRunsAndStopsAtOnePointNine) {
  const auto dir = fresh_folder("zoom_1_9");
  const std::string document = (dir / "zoom19.cvn").string();
  {
    EditorFixture writer;
    writer.start();
    writer.lab().create_rq(lab::kBeaker, 1, 200, 150);
    writer.lab().zoom = 1.9;
    ASSERT_TRUE(writer.lab().save_file(document, 1));
  }
  EditorFixture f;
  f.start(document);
  // Checked when opened, while running and after stop, each failure labelled with when it
  // happened.
  auto expect_at_one_point_nine = [&f](const char* when) {
    EXPECT_NEAR(f.lab().zoom, 1.9, 1e-9) << when;
    EXPECT_TRUE(f.editor->controls().zoom_in) << when;
    EXPECT_TRUE(f.editor->controls().zoom_out) << when;
  };
  expect_at_one_point_nine("opened");
  f.editor->run();
  ASSERT_EQ(f.lab().run_state, lab::kRunning);
  // Ten ticks, with the clock advanced by 10 before each, let the run go on before the zoom is
  // checked again.
  for (int t = 0; t < 100; t += 10) {
    f.ts.clock.advance(10);
    f.timer.tick();
  }
  expect_at_one_point_nine("running");
  f.editor->stop();
  EXPECT_EQ(f.lab().run_state, lab::kStopped);
  expect_at_one_point_nine("stopped");
}

}  // namespace
}  // namespace editor_test
