/*
 * Drives BenchMouse, the bench's mouse state machine, through presses, moves and releases, and
 * checks what it asks of the surface and the hooks. The fixture builds the machine with hooks that
 * count edits, snapshots and releases while running, record run-button indexes and popup menus,
 * and report whether a step is busy. RecordingSurface logs each drawing call as a string. The
 * glass-rod tests call release_glass_rod directly on a running lab that has water defined. The
 * last test runs a button's program through RunLoop and reads the caption of its error.
 */
#include "lab/bench/bench_mouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/bench/release_actions.h"
#include "lab/engine/amounts.h"
#include "lab/engine/reaction_engine.h"
#include "lab/model/rongqi_slots.h"
#include "lab/run/run_loop.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "tests/lab/bench/bench_test_fixture.h"

namespace lab::test {
namespace {

// Records what the machine asks of the bench.
class RecordingSurface final : public BenchSurface {
 public:
  // Logs "redraw still" while lab->dragging is nonzero. This separates the redraw at a press,
  // where the drag has already begun, from the plain redraw after the release.
  void redraw() override { calls.push_back(lab->dragging ? "redraw still" : "redraw"); }
  void keep_back_layer() override { calls.push_back("keep"); }
  void show_back_layer() override { calls.push_back("back"); }
  void draw_moving_layer(LayerOrder order) override {
    calls.push_back(order == LayerOrder::press ? "moving press" : "moving drag");
  }
  void draw_band() override { calls.push_back("band"); }
  void bench_changed() override {}
  void set_cursor(BenchCursor c) override { cursor = c; }
  void set_hints(bool shown) override { hints = shown; }
  void reload_pictures(int) override {}

  // Read by redraw, so the fixture constructor sets it before any mouse call.
  Lab* lab = nullptr;
  std::vector<std::string> calls;
  BenchCursor cursor = BenchCursor::arrow;
  bool hints = true;
};

class BenchMouseTest : public MouseBenchFixture {
 protected:
  BenchMouseTest() { surface.lab = lab.get(); }

  // Each call replaces the previous machine. The hooks capture the fixture, so counters, buttons
  // and menus keep accumulating across machines within one test.
  BenchMouse& machine(BenchProgram program = BenchProgram::editor) {
    BenchMouseHooks hooks;
    hooks.modified = [this] { ++modified; };
    hooks.snapshot = [this] { ++snapshots; };
    hooks.released_while_running = [this] { ++clock_restarts; };
    hooks.run_button = [this](int k) { buttons.push_back(k); };
    hooks.busy = [this] { return busy; };
    hooks.popup = [this](BenchMenu menu, int, int) { menus.push_back(menu == BenchMenu::band ? "band" : "objects"); };
    mouse = std::make_unique<BenchMouse>(*lab, program, surface, std::move(hooks));
    return *mouse;
  }
  void click(BenchButton button, int x, int y) {
    mouse->mouse_down(button, x, y);
    mouse->mouse_up(button, x, y);
  }
  // Presses, moves to the midpoint, then to the target, and releases there; drag(300, 200, 320,
  // 210) passes through (310, 205).
  void drag(int x, int y, int tx, int ty) {
    mouse->mouse_down(BenchButton::left, x, y);
    mouse->mouse_move((x + tx) / 2, (y + ty) / 2);
    mouse->mouse_move(tx, ty);
    mouse->mouse_up(BenchButton::left, tx, ty);
  }

  RecordingSurface surface;
  std::unique_ptr<BenchMouse> mouse;
  int modified = 0, snapshots = 0, clock_restarts = 0;
  bool busy = false;
  std::vector<int> buttons;
  std::vector<std::string> menus;
};

TEST_F(BenchMouseTest, ADragDrawsTwoLayersAndEndsInOneSnapshot) {
  machine();
  const int beaker = add(kBeaker, 100, 200, 200, 60, 60);
  const int other = add(kBeaker, 100, 400, 200, 60, 60);
  mouse->mouse_down(BenchButton::left, 200, 200);
  EXPECT_EQ(surface.calls, (std::vector<std::string>{"redraw still", "keep", "moving press"}));
  // Only the pressed beaker is marked to move; the one 200 px to the right stays unmarked.
  EXPECT_EQ(lab->move_mark[beaker], 1);
  EXPECT_EQ(lab->move_mark[other], 0);
  EXPECT_FALSE(surface.hints);
  surface.calls.clear();
  mouse->mouse_move(230, 210);
  EXPECT_EQ(surface.calls, (std::vector<std::string>{"back", "moving drag"}));
  // The press was at the beaker's centre (200, 200), so a move to x 230 puts its x at 230.
  EXPECT_EQ(rq(beaker).x, 230);
  mouse->mouse_move(250, 210);
  EXPECT_EQ(surface.cursor, BenchCursor::hand);  // over the beaker as the step began
  EXPECT_EQ(snapshots, 0);
  surface.calls.clear();
  mouse->mouse_up(BenchButton::left, 250, 210);
  EXPECT_EQ(surface.calls, (std::vector<std::string>{"redraw"}));
  EXPECT_EQ(snapshots, 1);
  EXPECT_GT(modified, 0);
  EXPECT_EQ(lab->dragging, 0);
  EXPECT_EQ(lab->select_band, (std::array<int, 4>{0, 0, 0, 0}));  // a band without extent is cleared
  EXPECT_TRUE(surface.hints);
  // A click that moves nothing takes no snapshot, and moving the mouse over
  // the bench with something selected changes nothing.
  click(BenchButton::left, 250, 210);
  // The edit count after the click, so the hover move that follows can be shown to add none.
  const int edits = modified;
  mouse->mouse_move(260, 220);
  EXPECT_EQ(snapshots, 1);
  EXPECT_EQ(modified, edits);
}

TEST_F(BenchMouseTest, ABandSelectionIsDraggedWholeUntilAPressOutsideIt) {
  machine();
  const int a = add(kBeaker, 100, 200, 200, 60, 60);
  const int b = add(kBeaker, 100, 300, 200, 60, 60);
  const int c = add(kBeaker, 100, 500, 200, 60, 60);
  mouse->mouse_down(BenchButton::left, 100, 100);
  // While the band is being drawn nothing is selected (sel_type -1); the release turns it into a
  // band selection with sel_type 0.
  EXPECT_EQ(lab->sel_type, -1);
  mouse->mouse_move(350, 300);
  EXPECT_EQ(surface.calls.back(), "band");
  mouse->mouse_up(BenchButton::left, 350, 300);
  EXPECT_EQ(lab->sel_type, 0);
  EXPECT_EQ(lab->select_band, (std::array<int, 4>{100, 100, 350, 300}));
  // The beakers at x 200 and 300 lie inside the band from x 100 to 350; the one at 500 does not.
  EXPECT_EQ(rq(a).selected + rq(b).selected + rq(c).selected, 2);
  drag(300, 200, 320, 210);  // grabs b: a moves along
  // Grabbing b and moving it 20 px right moves a by the same 20, from 200 to 220, while c stays.
  EXPECT_EQ(rq(a).x, 220);
  EXPECT_EQ(rq(b).x, 320);
  EXPECT_EQ(rq(c).x, 500);
  drag(500, 200, 510, 200);  // c is outside: the marks go
  EXPECT_EQ(rq(a).selected, 0);
  EXPECT_EQ(rq(a).x, 220);
  EXPECT_EQ(rq(c).x, 510);
}

TEST_F(BenchMouseTest, RightClicksOpenTheMenuOfWhatTheyHit) {
  machine();
  add(kBeaker, 100, 200, 200, 60, 60);
  click(BenchButton::right, 200, 200);
  EXPECT_EQ(lab->sel_type, kBeaker);
  click(BenchButton::right, 600, 600);  // nothing, no band, nothing copied
  lab->copy_type = kBeaker;
  click(BenchButton::right, 600, 600);
  lab->copy_type = 0;
  lab->select_band = {500, 500, 700, 700};
  click(BenchButton::right, 600, 600);  // inside the band: it stays for the band menu
  // Four clicks give three menus: the beaker, the empty bench once something is copied, and the
  // band. The empty click with nothing copied and no band opens none.
  EXPECT_EQ(menus, (std::vector<std::string>{"objects", "objects", "band"}));
  click(BenchButton::right, 800, 800);  // outside: the band collapses
  EXPECT_EQ(lab->select_band, (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(snapshots, 0);

  // The player opens the objects menu even on empty bench with nothing copied, and leaves sel_type
  // at 0.
  machine(BenchProgram::player);
  menus.clear();
  click(BenchButton::right, 600, 600);
  EXPECT_EQ(menus, (std::vector<std::string>{"objects"}));
  EXPECT_EQ(lab->sel_type, 0);
}

TEST_F(BenchMouseTest, NothingHappensWhileAStepRunsOrInsideAnotherHandler) {
  machine();
  const int beaker = add(kBeaker, 100, 200, 200, 60, 60);
  // With busy answering true, a whole drag neither moves the beaker nor draws anything.
  busy = true;
  drag(200, 200, 260, 200);
  EXPECT_EQ(rq(beaker).x, 200);
  EXPECT_TRUE(surface.calls.empty());
  busy = false;
  // A menu that opens inside the release and delivers a press of its own.
  mouse->hooks().popup = [this](BenchMenu, int, int) { drag(200, 200, 260, 200); };
  click(BenchButton::right, 200, 200);
  EXPECT_EQ(rq(beaker).x, 200);
}

TEST_F(BenchMouseTest, WhileRunningADragIsNoStepAndReleasesOperateHandlesAndButtons) {
  machine();
  lab->run_state = kRunning;
  // The dropper's box is 190..210 by 150..250; its marks start 11 px right of the picture, at x
  // 221.
  const int dropper = add(kDropper, 0, 200, 200, 21, 101);
  add_button(500, 100, 80, 30);
  click(BenchButton::left, 200, 200);
  ASSERT_EQ(lab->sel_type, kDropper);
  mouse->mouse_down(BenchButton::left, 221, 160);  // its "吸取" mark: the dropper stays
  EXPECT_EQ(lab->adjust_key, 2);
  // While running, moving with the mark held sets dragging but leaves the dropper's x at 200.
  mouse->mouse_move(300, 300);
  EXPECT_EQ(lab->dragging, 1);
  EXPECT_EQ(rq(dropper).x, 200);
  mouse->mouse_up(BenchButton::left, 221, 160);
  EXPECT_EQ(lab->adjust_key, 1);
  // The button centred at (500, 100), 80 by 30, spans 460..540 by 85..115, so (530, 110) runs
  // button 0.
  click(BenchButton::left, 530, 110);
  EXPECT_EQ(buttons, std::vector<int>{0});
  // Three releases so far happened while running: the click on the dropper, the release of its
  // mark and the button click.
  EXPECT_GE(clock_restarts, 3);
  // Paused, a button does nothing.
  lab->run_state = kPaused;
  click(BenchButton::left, 530, 110);
  EXPECT_EQ(buttons, std::vector<int>{0});
}

// Defines liquid water with molar mass 18 and density 1, and sets the lab running, the state in
// which these tests call release_glass_rod.
class GlassRod : public MouseBenchFixture {
 protected:
  GlassRod() {
    YAOPIN water;
    water.full_name = "H2O(液体)";
    water.state = kLiquid;
    water.molar_mass = 18;
    water.density = 1.0;
    lab->allyp.append(water);
    lab->run_state = kRunning;
  }
  // Stores ml / 18 moles of water, so 20 ml becomes 20/18 mol, then recomputes the beaker's totals
  // from those moles.
  int beaker_with_water(int x, double ml) {
    const int i = add(kBeaker, 100, x, 300, 50, 60);
    rq(i).capacity = 100;
    const int k = rq(i).add_yp(lab->allyp.ref(lab->find_yp("H2O(液体)")));
    rq(i).yp_mol[k] = ml / 18;
    count_rq_totals(*lab, i);
    rq(i).liquid_height = 20;  // the liquid's column: y 310..329
    return i;
  }
  // Builds an upright rod whose ends sit 50 px above and below its centre, clears its remembered
  // vessel to -1 and selects it.
  int rod(int x, int y) {
    const int r = add(kGlassRod, 1, x, y, 6, 100);
    rq(r)[GlassRodSlots::upper_end.x] = 0;
    rq(r)[GlassRodSlots::upper_end.y] = -50;
    rq(r)[GlassRodSlots::lower_end.x] = 0;
    rq(r)[GlassRodSlots::lower_end.y] = 50;
    rq(r).auto_fcs = -1;
    lab->sel_type = kGlassRod;
    lab->sel_index = r;
    return r;
  }
};

TEST_F(GlassRod, DippedThenTouchedToATestCardItLeavesATenthOfAMillilitre) {
  const int beaker = beaker_with_water(200, 20);
  const int card = add(kPhPaper, 1, 400, 300, 60, 40);
  const int r = rod(200, 320 - 50);  // tip at (200, 320), in the liquid
  // Released with its tip in the liquid, the rod remembers the beaker in auto_fcs and the call
  // returns true.
  EXPECT_TRUE(release_glass_rod(*lab));
  EXPECT_EQ(rq(r).auto_fcs, beaker);
  rq(r).x = 410;
  // The card at (400, 300), 60 by 40, spans 370..430 by 280..320, so the tip at (410, 305) is on
  // it.
  rq(r).y = 305 - 50;  // tip on the card
  EXPECT_FALSE(release_glass_rod(*lab));
  EXPECT_NEAR(rq(card).liquid_ml, 0.1, 1e-9);
  EXPECT_NEAR(rq(beaker).liquid_ml, 19.9, 1e-9);
  EXPECT_EQ(rq(card)[PhCardSlots::drop_spot.left], 40 - 5);  // tip 40 px right of, 25 px below the card's corner
  EXPECT_EQ(rq(card)[PhCardSlots::drop_spot.top], 25 - 2);
  EXPECT_DOUBLE_EQ(rq(card)[PhCardSlots::wet], 10.0);
  EXPECT_EQ(rq(r).auto_fcs, -1);
}

TEST_F(GlassRod, AStaleRememberedVesselIsNeverUsed) {
  const int beaker = beaker_with_water(200, 20);
  const int card = add(kPhPaper, 1, 400, 300, 60, 40);
  const int r = rod(410, 255);
  struct Case {
    int remembered;
  } cases[] = {{57}, {card}, {r}, {-7}};
  for (const Case& c : cases) {
    rq(r).auto_fcs = c.remembered;
    EXPECT_FALSE(release_glass_rod(*lab));
    EXPECT_EQ(rq(card).liquid_ml, 0.0) << c.remembered;
    EXPECT_EQ(rq(r).auto_fcs, -1);
  }
  EXPECT_NEAR(rq(beaker).liquid_ml, 20, 1e-9);
}

// A button runs a three-line program whose last line assigns zz, a name never added as a variable.
// The handler's caption must name the third line, and with the handler returning false the lab is
// still running afterwards.
TEST(ButtonProgram, AFailureAtTheThirdLineNamesItInTheCaption) {
  platform::TestServices services;
  platform::ManualTimer timer;
  Lab lab;
  lab.services = services.services();
  ReactionEngine engine;
  std::vector<std::string> captions;
  RunHooks hooks;
  hooks.show_program_error = [&](const ProgramError&, const std::string& caption) {
    captions.push_back(caption);
    return false;
  };
  RunLoop loop(lab, engine, RunFlavour::editor, std::move(hooks), &timer);
  Variable a;
  a.name = "a";
  ASSERT_TRUE(lab.allbl.add_bl(a));
  Program& p = lab.allcx.cx[1];
  p.lines[0] = "a=1";
  p.lines[1] = "a=2";
  p.lines[2] = "zz=3";
  p.line_count = 3;
  lab.allcx.count = 2;
  ASSERT_EQ(lab.add_button(), 0);
  // Button 0 is centred at (100, 100), 40 by 20, so it spans 80..120 by 90..110 and the press at
  // (110, 105) lands on it.
  lab.allbutton[0].x = 100;
  lab.allbutton[0].y = 100;
  lab.allbutton[0].btn_width = 40;
  lab.allbutton[0].btn_height = 20;
  // Started before the click, since a button acts only while running, as the paused case above
  // shows.
  loop.run();
  BenchMouseHooks mouse_hooks;
  mouse_hooks.run_button = [&](int k) { loop.run_button(k); };
  class NullSurface final : public BenchSurface {
    void redraw() override {}
    void keep_back_layer() override {}
    void show_back_layer() override {}
    void draw_moving_layer(LayerOrder) override {}
    void draw_band() override {}
    void bench_changed() override {}
    void set_cursor(BenchCursor) override {}
    void set_hints(bool) override {}
    void reload_pictures(int) override {}
  } surface;
  BenchMouse mouse(lab, BenchProgram::editor, surface, std::move(mouse_hooks));
  mouse.mouse_down(BenchButton::left, 110, 105);
  mouse.mouse_up(BenchButton::left, 110, 105);
  EXPECT_EQ(captions, std::vector<std::string>{"(程序中第3行有误)"});
  EXPECT_EQ(lab.run_state, kRunning);
}

}  // namespace
}  // namespace lab::test
