// Run, pause and stop from the editor: the 1 ms timer, the lock of the
// editing commands, the stand-in for the program editor at a faulty line,
// and ticks that never nest.

#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace editor_test {
namespace {

int count(const std::vector<std::string>& calls, const std::string& name) {
  return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

void set_program(lab::Lab& lab, int n, const std::vector<std::string>& lines) {
  lab::Program& p = lab.allcx.cx[static_cast<std::size_t>(n)];
  for (std::size_t i = 0; i < lines.size(); ++i) p.lines[i] = lines[i];
  p.line_count = static_cast<int>(lines.size());
}

TEST(RunControl, RunLocksEditingAndTheTimerStepsTheBench) {
  EditorFixture f;
  f.start();
  add_small_bench(f.lab());
  f.lab().save_to_list();
  ASSERT_TRUE(f.editor->controls().run.undo);

  f.editor->run();
  const auto& c = f.editor->controls().run;
  EXPECT_EQ(f.lab().run_state, lab::kRunning);
  EXPECT_TRUE(f.timer.active());
  EXPECT_EQ(f.timer.interval, 1);
  EXPECT_FALSE(c.run_button);
  EXPECT_TRUE(c.stop_button);
  EXPECT_TRUE(c.pause_button);
  EXPECT_FALSE(c.editing);
  EXPECT_FALSE(c.undo);
  EXPECT_FALSE(c.canvas_hints);

  // A tick steps only when the clock moved by more than 5 ms.
  const int redraws = count(f.renderer->calls, "redraw");
  f.ts.clock.advance(5);
  f.timer.tick();
  EXPECT_EQ(count(f.renderer->calls, "redraw"), redraws);
  f.ts.clock.advance(1);
  f.timer.tick();
  EXPECT_EQ(count(f.renderer->calls, "redraw"), redraws + 1);
  EXPECT_EQ(count(f.renderer->calls, "plot_fun_graph"), 1);
  EXPECT_NEAR(f.lab().lab_time, 0.006, 1e-12);

  f.editor->pause();
  EXPECT_EQ(f.lab().run_state, lab::kPaused);
  EXPECT_FALSE(f.timer.active());
  EXPECT_TRUE(c.pause_down);
  EXPECT_TRUE(c.run_button);
  EXPECT_FALSE(c.editing);  // still locked while paused
  EXPECT_EQ(f.ts.sound.calls.back(), "stop");

  f.editor->run();  // resume
  EXPECT_TRUE(f.timer.active());
  EXPECT_NEAR(f.lab().lab_time, 0.006, 1e-12);

  f.lab().allrq[0].x = 999;  // the run moved something
  f.editor->stop();
  EXPECT_EQ(f.lab().run_state, lab::kStopped);
  EXPECT_FALSE(f.timer.active());
  EXPECT_EQ(f.lab().allrq[0].x, 100);  // the bench from before Run
  EXPECT_TRUE(c.editing);
  EXPECT_TRUE(c.undo);
  EXPECT_FALSE(c.stop_button);
  EXPECT_FALSE(c.pause_down);
}

TEST(RunControl, ControlsOutsideTheirStateDoNothing) {
  EditorFixture f;
  f.start();
  const auto calls = f.renderer->calls.size();
  f.editor->pause();
  f.editor->stop();
  EXPECT_EQ(f.renderer->calls.size(), calls);
  EXPECT_EQ(f.lab().run_state, lab::kStopped);
  f.editor->run();
  f.editor->run();  // already running: no second snapshot or reset
  f.lab().lab_time = 3;
  f.editor->run();
  EXPECT_EQ(f.lab().lab_time, 3);
}

TEST(RunControl, AFaultyClockProgramAsksWhetherToStop) {
  for (bool stop : {true, false}) {
    SCOPED_TRACE(stop ? "stop" : "go on");
    EditorFixture f;
    f.start();
    set_program(f.lab(), 0, {"b=2"});  // no variable b
    f.editor->run();
    f.messages().script(stop ? platform::Answer::Yes : platform::Answer::No);
    f.ts.clock.advance(10);
    f.timer.tick();

    const auto& shown = f.messages().shown;
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().text.find("(程序中第1行有误)"), std::string::npos);
    EXPECT_EQ(shown.back().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(f.lab().run_state, stop ? lab::kStopped : lab::kRunning);
    EXPECT_EQ(f.timer.active(), !stop);
    EXPECT_EQ(f.editor->controls().run.editing, stop);
  }
}

// Message boxes that deliver timer ticks while they are open, as a modal
// loop does.
class TickingMessageBoxes final : public platform::MessageBoxes {
 public:
  platform::Answer show(const std::string& text, const std::string&, platform::Buttons) override {
    texts.push_back(text);
    for (int i = 0; i < 3; ++i) {
      clock->advance(10);
      timer->tick();
    }
    return platform::Answer::No;
  }
  platform::ManualClock* clock = nullptr;
  platform::ManualTimer* timer = nullptr;
  std::vector<std::string> texts;
};

TEST(RunControl, TicksDuringAModalBoxOfAStepDoNotNest) {
  TickingMessageBoxes boxes;
  EditorFixture f(false, &boxes);
  boxes.clock = &f.ts.clock;
  boxes.timer = &f.timer;
  f.start();
  set_program(f.lab(), 0, {"b=2"});
  f.editor->run();
  const int redraws = count(f.renderer->calls, "redraw");
  f.ts.clock.advance(10);
  f.timer.tick();
  // One step, one redraw; the ticks inside the boxes found a step running.
  EXPECT_EQ(count(f.renderer->calls, "redraw"), redraws + 1);
  EXPECT_EQ(f.lab().run_state, lab::kRunning);
  EXPECT_FALSE(boxes.texts.empty());
}

}  // namespace
}  // namespace editor_test
