/*
 * Drives a run-only bench through a fixture that starts a compiled example document. It checks
 * which run, stop and pause controls are enabled in each run state, and that the timer is active
 * only while running. It checks that a failing clock or button program stops the run without
 * messages and leaves the written document as it was before the run. It also covers how zoom
 * rescales the bench, and how the valve and condenser settings read, clamp and refuse input. Each
 * test builds its own fixture, so no state carries from one test to the next.
 */
#include "lab/play/run_only_bench.h"

#include <gtest/gtest.h>

#include <cmath>

#include "lab/engine/liquid_colour.h"
#include "lab/engine/substances.h"
#include "lab/model/rongqi_slots.h"
#include "lab/play/condenser_setting.h"
#include "lab/play/valve_setting.h"
#include "play_fixture.h"

namespace lab::play_test {
namespace {

// Flattens the six run-control flags into one comparable value so each state is checked with a
// single EXPECT_EQ; the field order is the order of the brace lists in the tests.
struct Enabled {
  bool run_button, run_menu, stop_button, stop_menu, pause_button, pause_menu;
  bool operator==(const Enabled&) const = default;
};

Enabled enabled(const RunOnlyBench& b) {
  const RunControls& c = b.controls().run;
  return {c.run_button, c.run_menu, c.stop_button, c.stop_menu, c.pause_button, c.pause_menu};
}

// Compiles the named example into an executable and starts it, expecting the start to report
// ready, so every test using this fixture begins stopped with that document loaded.
struct Started : PlayFixture {
  explicit Started(const std::string& name, const std::string& document = "hydrogen") : PlayFixture(name) {
    EXPECT_EQ(start(exe(document + ".exe", compiled(shaded_archive(), example(document)))), PlayerStart::ready);
  }
};

TEST(RunOnlyBench, RunControlsFollowTheRunState) {
  Started f("controls");
  // SpeedButton19 / N6, SpeedButton20 / N8, SpeedButton21 / N13.
  EXPECT_EQ(enabled(*f.bench), (Enabled{true, true, false, true, false, true})) << "at start";
  f.bench->run();
  EXPECT_EQ(enabled(*f.bench), (Enabled{false, false, true, true, true, true})) << "running";
  EXPECT_TRUE(f.timer.active());
  // Pausing turns the timer off and swaps which controls are enabled: run comes back while both
  // pause controls go off.
  f.bench->pause();
  EXPECT_EQ(enabled(*f.bench), (Enabled{true, true, true, true, false, false})) << "paused";
  EXPECT_FALSE(f.timer.active());
  f.bench->pause();  // 暂停/继续 only pauses
  EXPECT_EQ(f.lab().run_state, kPaused);
  // Run from the paused state resumes, returning the state to kRunning.
  f.bench->run();
  EXPECT_EQ(f.lab().run_state, kRunning);
  f.bench->stop();
  EXPECT_EQ(enabled(*f.bench), (Enabled{true, true, false, false, false, false})) << "stopped";
  EXPECT_FALSE(f.timer.active());
}

TEST(RunOnlyBench, StopWhileStoppedOnlyResetsTheTime) {
  Started f("stop_stopped");
  // The document is written before lab_time is changed, so matching it afterwards shows stop
  // touched nothing else the writer records.
  const auto document = write_lab_document(f.lab());
  f.lab().lab_time = 12.5;
  f.bench->stop();
  EXPECT_EQ(f.lab().lab_time, 0);
  EXPECT_EQ(write_lab_document(f.lab()), document);
  EXPECT_EQ(f.lab().run_state, kStopped);
}

TEST(RunOnlyBench, AFailingClockProgramStopsTheRunSilentlyAndRestoresTheBench) {
  Started f("clock_program");
  // Slot 0 of allcx.cx holds the program this test treats as the clock's; button programs sit from
  // index 1 on, as the button test below uses.
  Program& clock = f.lab().allcx.cx[0];
  clock.lines[0] = "b=2";  // there is no variable b
  clock.line_count = 1;
  // The snapshot is taken after prepar, so the state expected back after the failed run is the
  // prepared bench, not the freshly loaded one.
  f.bench->prepar();
  const auto before = write_lab_document(f.lab());
  f.bench->run();
  f.run_for(100);
  EXPECT_EQ(f.lab().run_state, kStopped);
  EXPECT_FALSE(f.timer.active());
  EXPECT_EQ(write_lab_document(f.lab()), before);
  // An empty message list shows the program failure reaches the user as no message at all.
  EXPECT_TRUE(f.messages().empty());
  EXPECT_EQ(enabled(*f.bench), (Enabled{true, true, false, false, false, false}));
}

TEST(RunOnlyBench, RunningTheHydrogenExampleBubblesWithoutASound) {
  Started f("silent");
  f.bench->run();
  f.run_for(4000);
  EXPECT_EQ(f.lab().run_state, kRunning);
  double hydrogen = 0;
  // Sums the moles of every substance named exactly "H2(气体)" across all vessels; k is cast because
  // yp_mol is indexed by size_t.
  for (const RONGQI& rq : f.lab().allrq)
    for (int k = 0; k < substance_count(rq); ++k)
      if (substance_name(rq, k) == "H2(气体)") hydrogen += rq.yp_mol[static_cast<std::size_t>(k)];
  EXPECT_GT(hydrogen, 0) << "zinc and acid made hydrogen";
  // rfind with position 0 tests only for a "play" prefix, so any recorded sound call starting with
  // play fails and is printed.
  for (const std::string& call : f.ts.sound.calls) EXPECT_EQ(call.rfind("play", 0), std::string::npos) << call;
  f.bench->stop();
}

TEST(RunOnlyBench, VesselsAreDrawnWithThePlayersColourRules) {
  Started f("colours");
  // A beaker of 100 ml water with a blue solute at 0.03 mol/L.
  YAOPIN blue;
  blue.full_name = blue.key_name = "蓝色物质(溶解)";
  blue.state = kDissolved;
  blue.color = make_colour(0, 0, 255);
  blue.molar_mass = 100;
  blue.density = 1;
  f.lab().allyp.append(blue);
  const int b = f.lab().create_rq(kBeaker, 250, 600, 300);
  RONGQI& beaker = f.lab().allrq[static_cast<std::size_t>(b)];
  beaker.capacity = 250;
  const int w = beaker.add_yp(f.lab().water_entry);
  // 100 g of water at 18 g/mol is about 5.56 mol; 0.003 mol of solute in 0.1 L gives the 0.03
  // mol/L stated above.
  beaker.yp_mol[static_cast<std::size_t>(w)] = 100.0 / 18;
  beaker.yp_mass[static_cast<std::size_t>(w)] = 100;
  const int s = beaker.add_yp(f.lab().allyp.find_ref(blue.full_name));
  beaker.yp_mol[static_cast<std::size_t>(s)] = 0.003;
  // The bitmap and prepar run before the vessel is read, so liquid_color holds what the bench
  // itself computed.
  f.lab().host->set_rq_bitmap(f.lab());
  f.bench->prepar();
  const RONGQI& drawn = f.lab().allrq[static_cast<std::size_t>(b)];
  const LiquidColour player = liquid_colour(f.lab(), b, vessel_rule(EngineFlavour::player()));
  const LiquidColour editor = liquid_colour(f.lab(), b, vessel_rule(EngineFlavour::editor()));
  // The player rule turns the pure blue solute into (94, 98, 252) while the editor rule keeps (0,
  // 0, 255); the drawn vessel must carry the player result and not the editor one.
  EXPECT_EQ(player.solute, make_colour(94, 98, 252));
  EXPECT_EQ(editor.solute, make_colour(0, 0, 255));
  EXPECT_EQ(drawn.liquid_color, player.colour);
  EXPECT_NE(drawn.liquid_color, editor.colour);
}

TEST(RunOnlyBench, ClosingWhileRunningStopsTheTimerFirst) {
  Started f("close");
  f.bench->run();
  f.run_for(50);
  // close is called while the timer is active, so it has to stop the run as well as clear the
  // bench; a vessel count of 0 shows the bench was emptied.
  f.bench->close();
  EXPECT_FALSE(f.timer.active());
  EXPECT_EQ(f.lab().run_state, kStopped);
  EXPECT_EQ(f.lab().rq_count(), 0);
  f.run_for(50);  // a late tick does nothing
  EXPECT_EQ(f.lab().rq_count(), 0);
}

TEST(RunOnlyBench, ZoomRescalesTheBench) {
  Started f("zoom");
  const double zoom = f.lab().zoom;
  const int x = f.lab().allrq[0].x;
  f.bench->zoom_in();
  // Each zoom_in adds 0.1, and the bench width is 700 times the new zoom, truncated: from 1.0 the
  // width would become 770.
  EXPECT_NEAR(f.lab().zoom, zoom + 0.1, 1e-9);
  EXPECT_EQ(f.bench->bench().width(), static_cast<int>(700 * f.lab().zoom));
  // Positions are divided by the old zoom and multiplied by the new one, then rounded: x 300 at
  // zoom 1.0 becomes 330 at 1.1.
  EXPECT_EQ(f.lab().allrq[0].x, static_cast<int>(std::round(x / zoom * f.lab().zoom)));
  f.bench->zoom_out();
  EXPECT_NEAR(f.lab().zoom, zoom, 1e-9);
  // zoom_out is expected enabled only when the zoom is above 1.01, so at 1.0 it is disabled, while
  // zoom_in stays enabled.
  EXPECT_EQ(f.bench->controls().zoom_out, !(zoom <= 1.01));
  EXPECT_TRUE(f.bench->controls().zoom_in);

  // A fixed-size bench (the plug-in control's) keeps the view's size.
  SessionSeams fixed = SessionSeams::run_only(f.ts.services(), nullptr);
  // With fixed_size the bench stays at the 640 x 400 set by set_view_size after prepar, even
  // though the zoom is 1.5.
  fixed.fixed_size = true;
  RunOnlyBench control(fixed);
  control.set_view_size(640, 400);
  control.lab().zoom = 1.5;
  control.prepar();
  EXPECT_EQ(control.bench().width(), 640);
  EXPECT_EQ(control.bench().height(), 400);
}

TEST(ValveSetting, SliderAndPercentFollowTheOpening) {
  PlayFixture f("valve");
  const int v = f.lab().create_rq(kKippValve, 0, 10, 10);
  f.lab().allrq[static_cast<std::size_t>(v)][KippSlots::opening] = 0.37;
  ValveSetting valve(f.lab(), v);
  // The slider spans 0 to 50 for openings 0 to 1: 0.37 × 50 = 18.5 gives position 18, and the
  // percent text is "37".
  EXPECT_EQ(valve.slider_position(), 18);
  EXPECT_EQ(valve.percent_text(), "37");
  struct Case {
    int position;
    const char* text;
    double opening;
  };
  // A slide maps back as position / 50, capped at 1: 33 gives 0.66 and "66", and 70 is capped to
  // 1.0 and "100".
  for (const Case& c : {Case{0, "0", 0.0}, Case{25, "50", 0.5}, Case{33, "66", 0.66}, Case{50, "100", 1.0},
                        Case{70, "100", 1.0}}) {
    EXPECT_EQ(valve.slide(c.position), c.text);
    EXPECT_DOUBLE_EQ(f.lab().allrq[static_cast<std::size_t>(v)][KippSlots::opening], c.opening);
  }
  // cancel puts back the opening read when the ValveSetting was built, 0.37, undoing every slide
  // above.
  valve.cancel();
  EXPECT_DOUBLE_EQ(f.lab().allrq[static_cast<std::size_t>(v)][KippSlots::opening], 0.37);
  // Not a valve: nothing changes.
  const int beaker = f.lab().create_rq(kBeaker, 100, 50, 50);
  ValveSetting other(f.lab(), beaker);
  other.slide(40);
  EXPECT_EQ(f.lab().allrq[static_cast<std::size_t>(beaker)][KippSlots::opening], 0);
}

}  // namespace
}  // namespace lab::play_test

namespace lab::play_test {
namespace {

TEST(CondenserSetting, TemperaturesFromMinus30To20AreTaken) {
  Lab lab;
  const int c = lab.create_rq(kCondenser, 0, 10, 10);
  // A new condenser reads as 20, the top of the accepted range.
  EXPECT_EQ(condenser_temperature_text(lab, c), "20");
  struct Case {
    const char* text;
    std::optional<std::string_view> refusal;
    double stored;
  };
  // The range is inclusive, so -30 and 20 both store. " 5.5 " is trimmed and stored, and every
  // later refused case returns its refusal text while keeping that 5.5.
  const Case cases[] = {
      {"-30", std::nullopt, -30},         {"20", std::nullopt, 20},          {" 5.5 ", std::nullopt, 5.5},
      {"-30.1", kTemperatureRange, 5.5},  {"20.01", kTemperatureRange, 5.5}, {"abc", kTemperatureNotReal, 5.5},
      {"", kTemperatureNotReal, 5.5},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(set_condenser_temperature(lab, c, k.text), k.refusal) << k.text;
    EXPECT_DOUBLE_EQ(lab.allrq[static_cast<std::size_t>(c)].temperature, k.stored) << k.text;
  }
}

}  // namespace
}  // namespace lab::play_test

namespace lab::play_test {
namespace {

TEST(RunOnlyBench, AFailingButtonProgramClickedWhileRunningStopsTheRunSilently) {
  Started f("button_program");
  const int k = f.lab().add_button();
  ASSERT_GE(k, 0);
  BUTTON& button = f.lab().allbutton[static_cast<std::size_t>(k)];
  // The button's top-left corner is at (650, 60), the same point the mouse presses and releases
  // below.
  button.x = 650;
  button.y = 60;
  button.width = button.btn_width = 60;
  button.height = button.btn_height = 24;
  // Button k's program lives at index k + 1 of allcx.cx.
  Program& program = f.lab().allcx.cx[static_cast<std::size_t>(k + 1)];
  program.lines[0] = "b=2";  // there is no variable b
  program.line_count = 1;
  f.bench->prepar();
  const auto before = write_lab_document(f.lab());
  f.bench->run();
  f.run_for(50);
  // A full down/up pair on the button while running starts its program, whose failure must stop
  // the run exactly like the clock case.
  f.bench->mouse().mouse_down(BenchButton::left, 650, 60);
  f.bench->mouse().mouse_up(BenchButton::left, 650, 60);
  EXPECT_EQ(f.lab().run_state, kStopped);
  EXPECT_FALSE(f.timer.active());
  EXPECT_EQ(write_lab_document(f.lab()), before);
  EXPECT_TRUE(f.messages().empty());
}

}  // namespace
}  // namespace lab::play_test
