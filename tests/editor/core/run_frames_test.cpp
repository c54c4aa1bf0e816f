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

// Every shipped example but the balance: after every frame the window's
// picture, made only of changed boxes, and the bench itself are what a
// full redraw of the bench paints at that moment, also after frames that
// were not drawn because nothing had changed, and after the zoom or the
// window's size changed while running. The moving examples pour, cloud and
// settle (precipitation), burn and react (displacement, combustion), bubble
// (hydrogen, kipp), heat over a flame (oxygen): their frames are drawn again
// only where pieces changed. (The balance seats what lies on its pans while
// it is drawn, so a second drawing of the same moment is a frame ahead.)
TEST(RunFrames, ThePartlyRepaintedWindowShowsWhatAFullRedrawPaintsThroughoutARun) {
  enum class Event { none, zoom_in, zoom_out, resize, move };
  struct Case {
    const char* name;
    int frames;
    bool moving;
    int event_at;  // the frame after which the event happens; -1: never
    Event event;
  };
  const Case cases[] = {
      {"precipitation", 240, true, 150, Event::resize},  // 4 s: pouring, clouding and the first settling
      {"displacement", 120, true, 60, Event::zoom_out},
      {"hydrogen", 120, true, 40, Event::zoom_in},
      {"combustion", 90, true, 45, Event::zoom_in},
      {"oxygen", 60, true, 20, Event::move},
      {"sodium_water", 60, true, -1, Event::none},
      {"copper_sulfate", 60, true, 30, Event::resize},
      {"chlorine", 60, true, -1, Event::none},
      {"kipp", 60, true, 30, Event::zoom_in},
      {"carbon_dioxide", 60, true, -1, Event::none},
      {"starch_iodine", 60, true, 30, Event::move},
      {"titration_curve", 20, false, -1, Event::none},
      {"neutralisation", 20, false, -1, Event::none},
      {"indicators", 20, false, -1, Event::none},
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
    const auto& drawing = dynamic_cast<const lab::BenchDrawing&>(f.editor->renderer());

    f.editor->run();
    screen.paints = 0;
    screen.painted_pixels = 0;
    screen.shown_pixels = 0;
    const int partial_before = drawing.partial_redraws();
    for (int t = 0; t < c.frames; ++t) {
      f.ts.clock.advance(17);  // each tick a step and a frame
      f.timer.tick();
      full.set_size(f.editor->bench().width(), f.editor->bench().height());
      reference.redraw(f.lab(), full);
      ASSERT_EQ(pixels_differing(f.editor->bench(), full), 0) << "frame " << t;
      ASSERT_EQ(pixels_differing(screen.picture, full), 0) << "frame " << t;
      if (t != c.event_at) continue;
      const int width = full.width();
      switch (c.event) {
        case Event::zoom_in:
          f.editor->zoom_in();
          break;
        case Event::zoom_out:
          f.editor->zoom_out();
          break;
        case Event::resize:
          f.editor->set_view_size(640, 380);
          f.editor->resized();
          break;
        case Event::move:  // a text box, far from where it was and over other pieces
          ASSERT_TRUE(f.lab().allzhushi[0].in_use);
          f.lab().allzhushi[0].x += 150;
          f.lab().allzhushi[0].y += 20;
          continue;
        case Event::none:
          break;
      }
      ASSERT_NE(f.editor->bench().width(), width) << "the bench kept its size";
    }
    const int partial = drawing.partial_redraws() - partial_before;
    f.editor->stop();
    if (!c.moving) continue;
    EXPECT_GT(screen.paints, 20);
    // Most of the bench stands still: far less than whole frames were
    // painted, and most frames were drawn again only in part.
    EXPECT_LT(screen.painted_pixels, screen.shown_pixels / 4);
    EXPECT_GT(partial, screen.paints / 2);
  }
}

// What the drawing reads from and writes to each object, and the run's
// sums, as text (a difference then names the object and the value).
std::string drawn_state(const lab::Lab& lab) {
  std::string out;
  for (int i = 0; i < lab.rq_count(); ++i) {
    const lab::RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
    out += "object " + std::to_string(i) + ":";
    for (int v : {rq.x, rq.y, rq.state, rq.rq_int_end, rq.liquid_color}) out += " " + std::to_string(v);
    for (double v : rq.kind_reals()) out += " " + std::to_string(v);
    for (double v : {rq.liquid_height, rq.temperature, rq.liquid_ml, rq.gas_ml, rq.solid_ml, rq.bubble_count})
      out += " " + std::to_string(v);
    for (int v : rq.opt) out += " " + std::to_string(v);
    for (int k = 0; k < rq.yp_count && k < lab::kMaxSubstances; ++k)
      out += " " + std::to_string(rq.yp_mol[static_cast<std::size_t>(k)]) + "/" +
             std::to_string(rq.settled[static_cast<std::size_t>(k)]);
    out += "\n";
  }
  return out;
}

// Drawing a frame in part leaves the lab as the full redraw does (the
// drawing settles liquid heights, thermometer readings, the pans' loads
// and the streams' phases): two runs of the same examples, one drawn in
// part and one in full, give the same lab at every frame.
TEST(RunFrames, AFrameDrawnInPartLeavesTheLabAsAFullRedrawDoes) {
  for (const char* name : {"precipitation", "oxygen", "balance", "displacement"}) {
    SCOPED_TRACE(name);
    struct Run {
      EditorFixture f{true};
      Run(const char* example, bool in_part) {
        f.start(std::string(CORVANE_DATA_DIR) + "/examples/" + example + ".cvn", CORVANE_DATA_DIR, 500, 300);
        f.ts.random.seed(1);  // the start-up seeds it from the time of day
        dynamic_cast<lab::BenchDrawing&>(f.editor->renderer()).set_draw_in_part(in_part);
        f.editor->run();
      }
      void frame() {
        f.ts.clock.advance(17);
        f.timer.tick();
      }
    };
    Run in_part(name, true);
    Run whole(name, false);
    for (int t = 0; t < 150; ++t) {
      in_part.frame();
      whole.frame();
      ASSERT_EQ(drawn_state(in_part.f.lab()), drawn_state(whole.f.lab())) << "frame " << t;
    }
    EXPECT_GT(dynamic_cast<const lab::BenchDrawing&>(in_part.f.editor->renderer()).partial_redraws(), 75);
  }
}

// A flame flickers anew at every drawing: a lamp that drew one is drawn
// again at the next frame even when nothing of the lab changed, and only
// in part.
TEST(RunFrames, AFlameIsDrawnAgainAtEveryFrameWhenNothingElseChanged) {
  EditorFixture f(true);
  f.start(std::string(CORVANE_DATA_DIR) + "/examples/hydrogen.cvn", CORVANE_DATA_DIR, 500, 300);
  f.editor->run();
  for (int t = 0; t < 10; ++t) {  // the gas burns at the tube's end
    f.ts.clock.advance(17);
    f.timer.tick();
  }
  auto& drawing = dynamic_cast<lab::BenchDrawing&>(f.editor->renderer());
  for (int t = 0; t < 3; ++t) {
    const std::uint64_t flames = drawing.resources().flame().draws();
    const int partial = drawing.partial_redraws();
    drawing.redraw_changed(f.lab(), f.editor->bench());
    EXPECT_GT(drawing.resources().flame().draws(), flames) << t;
    EXPECT_EQ(drawing.partial_redraws(), partial + 1) << t;
  }
  f.editor->stop();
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
