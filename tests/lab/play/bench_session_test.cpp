// The bench session every lab window runs on: the zoom buttons follow one
// rule, whichever program opened the document and whatever the run did.

#include "lab/session/bench_session.h"

#include <gtest/gtest.h>

#include <memory>

#include "lab/session/bench_drawing.h"
#include "play_fixture.h"

namespace lab::play_test {
namespace {

TEST(BenchControls, ZoomButtonsFollowOneRule) {
  struct Case {
    double zoom;
    bool zoom_in, zoom_out;
  };
  const Case cases[] = {
      {1.0, true, false},  {1.01, true, false}, {1.02, true, true},  {1.1, true, true},
      {1.9, true, true},   {1.98, true, true},  {1.99, false, true}, {2.0, false, true},
      {1.0 + 10 * 0.1, false, true},  // ten steps land a hair above 2.0
  };
  for (const Case& c : cases) {
    BenchControls controls;
    controls.follow_zoom(c.zoom);
    EXPECT_EQ(controls.zoom_in, c.zoom_in) << c.zoom;
    EXPECT_EQ(controls.zoom_out, c.zoom_out) << c.zoom;
  }
}

// A bench of one beaker saved at zoom 1.9, opened by each program's
// session, run for a while and stopped: both zoom buttons stay enabled
// and the zoom stays 1.9 throughout.
TEST(BenchSession, ADocumentSavedAtZoomOnePointNineRunsAndStopsThere) {
  PlayFixture f("zoom_1_9");
  const fs::path document = f.root / "zoom19.cvn";
  {
    Lab& saved = f.lab();
    saved.create_rq(kBeaker, 1, 200, 150);
    saved.zoom = 1.9;
    ASSERT_TRUE(saved.save_file(document.string(), 1));
    saved.new_all_data();
  }
  struct Program {
    const char* name;
    EngineFlavour flavour;
    RunFlavour run_flavour;
    BenchProgram program;
    bool fixed_size;
  };
  const Program programs[] = {
      {"editor", EngineFlavour::editor(), RunFlavour::editor, BenchProgram::editor, false},
      {"player", EngineFlavour::player(), RunFlavour::player, BenchProgram::player, false},
      {"control", EngineFlavour::plugin(), RunFlavour::player, BenchProgram::control, true},
  };
  for (const Program& p : programs) {
    SCOPED_TRACE(p.name);
    platform::ManualTimer timer;
    SessionSeams seams;
    seams.services = f.ts.services();
    seams.run_timer = &timer;
    seams.flavour = p.flavour;
    seams.run_flavour = p.run_flavour;
    seams.program = p.program;
    seams.fixed_size = p.fixed_size;
    BenchSession session(seams, std::make_unique<BenchDrawing>(seams.services, seams.flavour));
    session.set_view_size(500, 300);
    ASSERT_TRUE(session.lab().open_file(document.string(), 1));
    session.prepar();

    auto expect_at_one_point_nine = [&](const char* when) {
      EXPECT_NEAR(session.lab().zoom, 1.9, 1e-9) << when;
      EXPECT_TRUE(session.controls().zoom_in) << when;
      EXPECT_TRUE(session.controls().zoom_out) << when;
    };
    expect_at_one_point_nine("opened");
    session.run();
    ASSERT_EQ(session.lab().run_state, kRunning);
    for (int t = 0; t < 100; t += 10) {
      f.ts.clock.advance(10);
      timer.tick();
    }
    expect_at_one_point_nine("running");
    session.stop();
    EXPECT_EQ(session.lab().run_state, kStopped);
    expect_at_one_point_nine("stopped");
    session.zoom_in();
    EXPECT_NEAR(session.lab().zoom, 2.0, 1e-9);
    EXPECT_FALSE(session.controls().zoom_in) << "at 2.0";
    EXPECT_TRUE(session.controls().zoom_out) << "at 2.0";
  }
}

}  // namespace
}  // namespace lab::play_test
