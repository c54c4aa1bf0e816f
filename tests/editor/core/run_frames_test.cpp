// The frames of a running bench: at most one per 16 ms, drawn only when
// the picture could differ, and handed to the window as the boxes that
// changed; the particles move with the steps, not with the frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "lab/engine/deposit_particles.h"
#include "lab/session/bench_drawing.h"

namespace editor_test {
namespace {

const std::string kPrecipitation = std::string(CORVANE_DATA_DIR) + "/examples/precipitation.cvn";

// What the window shows: the boxes of each change copied from the bench.
struct Screen {
  platform::Bitmap picture;
  int paints = 0;
  long long painted_pixels = 0;
  long long shown_pixels = 0;  // the whole bench at each paint

  void follow(const editor::Editor& editor) {
    const platform::Bitmap& bench = editor.bench();
    if (picture.width() != bench.width() || picture.height() != bench.height())
      picture.set_size(bench.width(), bench.height());
    ++paints;
    shown_pixels += static_cast<long long>(bench.width()) * bench.height();
    for (const platform::Rect& r : editor.changed_boxes()) {
      painted_pixels += static_cast<long long>(r.width()) * r.height();
      for (int y = r.top; y < r.bottom; ++y)
        std::copy(bench.row32(y) + r.left, bench.row32(y) + r.right, picture.row32(y) + r.left);
    }
  }
};

int pixels_differing(const platform::Bitmap& a, const platform::Bitmap& b) {
  if (a.width() != b.width() || a.height() != b.height()) return a.width() * a.height() + 1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.row32(y)[x] != b.row32(y)[x];
  return n;
}

// Examples that pour, cloud and settle (precipitation), burn and react
// (displacement) and bubble (hydrogen): after every frame the window's
// picture, made only of changed boxes, is what a full redraw of the bench
// paints at that moment, also after frames that were not drawn because
// nothing had changed, and after the zoom changed while running.
TEST(RunFrames, ThePartlyRepaintedWindowShowsWhatAFullRedrawPaintsThroughoutARun) {
  struct Case {
    const char* name;
    int frames;
    int zoom_at;  // the frame after which the zoom changes; -1: never
    bool zoom_in;
  };
  const Case cases[] = {
      {"precipitation", 240, -1, false},  // 4 s: pouring, clouding and the first settling
      {"displacement", 120, 60, false},
      {"hydrogen", 120, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFixture f(true);
    f.start(std::string(CORVANE_DATA_DIR) + "/examples/" + c.name + ".cvn", CORVANE_DATA_DIR, 500, 300);
    Screen screen;
    f.editor->on_bench_changed = [&] { screen.follow(*f.editor); };
    f.editor->redraw();
    lab::BenchDrawing reference(f.ts.services(), lab::EngineFlavour::editor());
    reference.load_fixed_pictures(f.lab());
    platform::Bitmap full;

    f.editor->run();
    screen.paints = 0;
    screen.painted_pixels = 0;
    screen.shown_pixels = 0;
    for (int t = 0; t < c.frames; ++t) {
      f.ts.clock.advance(17);  // each tick a step and a frame
      f.timer.tick();
      full.set_size(f.editor->bench().width(), f.editor->bench().height());
      reference.redraw(f.lab(), full);
      ASSERT_EQ(pixels_differing(screen.picture, full), 0) << "frame " << t;
      if (t != c.zoom_at) continue;
      const int width = full.width();
      c.zoom_in ? f.editor->zoom_in() : f.editor->zoom_out();
      ASSERT_NE(f.editor->bench().width(), width) << "the zoom did not change";
    }
    f.editor->stop();
    EXPECT_GT(screen.paints, 20);
    // Most of the bench stands still: far less than whole frames were painted.
    EXPECT_LT(screen.painted_pixels, screen.shown_pixels / 4);
  }
}

// One second in ticks of a millisecond: a bench where nothing moves is not
// repainted at all; a moving one at most once per 16 ms.
TEST(RunFrames, AStillBenchIsNotRepaintedAndAMovingOneAtMostSixtyTimesASecond) {
  struct Case {
    const char* name;
    std::string document;
    int most;
    int least;
  };
  const Case cases[] = {{"titration waiting for its button", std::string(CORVANE_DATA_DIR) + "/examples/titration_curve.cvn", 0, 0},
                        {"precipitation", kPrecipitation, 1000 / 16 + 1, 30}};
  for (const Case& c : cases) {
    EditorFixture f(true);
    f.start(c.document, CORVANE_DATA_DIR, 500, 300);
    f.editor->run();
    f.ts.clock.advance(100);  // the first frame after Run may differ
    f.timer.tick();
    f.ts.clock.advance(100);
    f.timer.tick();
    int paints = 0;
    f.editor->on_bench_changed = [&] { ++paints; };
    for (int ms = 0; ms < 1000; ++ms) {
      f.ts.clock.advance(1);
      f.timer.tick();
    }
    EXPECT_LE(paints, c.most) << c.name;
    EXPECT_GE(paints, c.least) << c.name;
  }
}

// The same run, once shown at the run's frame rate and once redrawn after
// every step: the chemistry and the settled layers come out the same.
TEST(RunFrames, PrecipitateSettlesTheSameWhateverTheFrameRate) {
  struct Run {
    EditorFixture f{true};
    explicit Run(bool redraw_every_step) {
      f.start(kPrecipitation, CORVANE_DATA_DIR, 500, 300);
      f.ts.random.seed(1);  // the start-up seeds it from the time of day
      f.editor->run();
      for (int t = 0; t < 500; ++t) {  // 3 s in steps of 6 ms
        f.ts.clock.advance(6);
        f.timer.tick();
        if (redraw_every_step) f.editor->redraw();
      }
    }
  };
  Run framed(false);
  Run every_step(true);
  const lab::Lab& a = framed.f.lab();
  const lab::Lab& b = every_step.f.lab();
  ASSERT_EQ(a.rq_count(), b.rq_count());
  int layers = 0;
  for (int i = 0; i < a.rq_count(); ++i) {
    const auto u = static_cast<std::size_t>(i);
    EXPECT_EQ(a.allrq[u].settled, b.allrq[u].settled) << i;
    EXPECT_EQ(a.allrq[u].new_solid, b.allrq[u].new_solid) << i;
    const lab::TDeposit* da = a.alldeposit[u].get();
    const lab::TDeposit* db = b.alldeposit[u].get();
    ASSERT_EQ(da == nullptr, db == nullptr) << i;
    if (!da) continue;
    const lab::PixelLayer& la = da->settled_layer();
    const lab::PixelLayer& lb = db->settled_layer();
    ASSERT_EQ(la.width(), lb.width()) << i;
    ASSERT_EQ(la.height(), lb.height()) << i;
    int differing = 0;
    for (int y = 0; y < la.height(); ++y)
      for (int x = 0; x < la.width(); ++x) differing += la.pixel(x, y) != lb.pixel(x, y);
    EXPECT_EQ(differing, 0) << i;
    layers += la.width() * la.height() > 0;
  }
  EXPECT_GE(layers, 3);
}

}  // namespace
}  // namespace editor_test
