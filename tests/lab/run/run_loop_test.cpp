#include "lab/run/run_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lab/engine/amounts.h"
#include "lab/engine/engine_messages.h"
#include "lab/engine/liquid_colour.h"
#include "lab/model/document.h"
#include "lab/model/lab.h"
#include "lab/model/messages.h"
#include "lab/model/rongqi_slots.h"
#include "lab/physics/devices.h"
#include "lab/run/bench_preparation.h"
#include "platform/number_text.h"
#include "platform/services.h"
#include "platform/timer.h"

namespace lab::test {
namespace {

class RunLoopTest : public ::testing::Test {
 protected:
  RunLoopTest() {
    lab->services = services.services();
    reagent("H2O(液体)", kLiquid, 18, 1.0);
    reagent("H2(气体)", kGas, 2, 0);
    reagent("CO2(气体)", kGas, 44, 0);
    reagent("惰性气体(气体)", kGas, 29, 0);
    lab->set_water_entry();
    services.clock.set(1000);
  }

  // A one-way equation at rate 1.
  static FANGCHENGSHI one_way(const char* reactant, int coef, const char* product) {
    FANGCHENGSHI eq;
    eq.add_reactant(reactant, coef);
    eq.add_product(product, 1);
    eq.rate = 1;
    eq.mode = "单向";
    eq.type = "普通";
    return eq;
  }

  void reagent(const char* name, int state, double molar_mass, double density) {
    YAOPIN y;
    y.full_name = name;
    y.state = state;
    y.molar_mass = molar_mass;
    y.density = density;
    lab->allyp.append(y);
  }

  // The loop with hooks that record what they are asked.
  RunLoop& loop(RunFlavour flavour = RunFlavour::editor) {
    RunHooks hooks;
    hooks.redraw = [this] { ++redraws; };
    hooks.plot_fun_graph = [this] { ++plots; };
    hooks.refresh_vessel_dialog = [this] { ++refreshes; };
    hooks.controls_changed = [this](const RunControls& c) { shown = c; };
    hooks.stage_entered = [this](StepStage s) { stages.push_back(s); };
    hooks.show_program_error = [this](const ProgramError& e, const std::string& caption) {
      errors.push_back(caption);
      error_program = e.cx_error_program;
      state_during_error = lab->run_state;
      services.clock.advance(3000);  // the editor stays open a while
      run_loop->tick();              // ticks while it is open do nothing
      if (press_stop_in_editor) run_loop->stop();
      return press_stop_in_editor;
    };
    run_loop = std::make_unique<RunLoop>(*lab, engine, flavour, std::move(hooks), &timer);
    return *run_loop;
  }

  int beaker(int x = 200, double water_ml = 20) {
    const int i = lab->create_rq(kBeaker, 100, x, 300);
    lab->allrq[i].capacity = 100;
    lab->allbitmap[kComposedSlot + i] = std::make_unique<SizedPicture>(50, 60);
    if (water_ml > 0) put(i, "H2O(液体)", water_ml / 18);
    return i;
  }
  void put(int i, const std::string& name, double mol) {
    RONGQI& rq = lab->allrq[i];
    int k = rq.find_yp_in_rq(name);
    if (k < 0) k = rq.add_yp(lab->allyp.ref(lab->find_yp(name)));
    rq.yp_mol[k] += mol;
    count_rq_totals(*lab, i);
  }
  double mol(int i, const std::string& name) {
    const int k = lab->allrq[i].find_yp_in_rq(name);
    return k < 0 ? 0.0 : lab->allrq[i].yp_mol[k];
  }
  void program(int n, const std::vector<std::string>& lines) {
    Program& p = lab->allcx.cx[n];
    for (std::size_t i = 0; i < lines.size(); ++i) p.lines[i] = lines[i];
    p.line_count = static_cast<int>(lines.size());
    if (lab->allcx.count <= n) lab->allcx.count = n + 1;
  }
  void variable(const std::string& name) {
    Variable v;
    v.name = name;
    ASSERT_TRUE(lab->allbl.add_bl(v));
  }
  std::string value(const std::string& name) {
    const int k = lab->allbl.find_bl(name);
    return k < 0 ? "<none>" : lab->allbl.bl[k].value;
  }
  void tick_at(std::int64_t ms) {
    services.clock.set(ms);
    run_loop->tick();
  }

  platform::TestServices services;
  platform::ManualTimer timer;
  std::unique_ptr<Lab> lab = std::make_unique<Lab>();
  ReactionEngine engine;
  std::unique_ptr<RunLoop> run_loop;
  int redraws = 0, plots = 0, refreshes = 0;
  RunControls shown;
  std::vector<StepStage> stages;
  std::vector<std::string> errors;
  int error_program = -1;
  int state_during_error = -1;
  bool press_stop_in_editor = false;
};

TEST_F(RunLoopTest, TheGatePassesTicksMoreThanFiveMillisecondsApart) {
  loop().run();  // at 1000 ms
  tick_at(1006);
  EXPECT_EQ(plots, 1);
  EXPECT_DOUBLE_EQ(lab->step_dt, 0.006);
  tick_at(1011);  // 5 ms after the last passing tick
  EXPECT_EQ(plots, 1);
  EXPECT_EQ(run_loop->last_tick_clock(), 1006);
  tick_at(1012);
  EXPECT_EQ(plots, 2);
  EXPECT_DOUBLE_EQ(lab->step_dt, 0.006);
  EXPECT_DOUBLE_EQ(lab->lab_time, 0.012);

  lab->dragging = 1;  // no step while dragging, but the tick passes the gate
  tick_at(1030);
  EXPECT_EQ(plots, 2);
  EXPECT_EQ(run_loop->last_tick_clock(), 1030);
  services.clock.set(1050);
  lab->dragging = 0;
  run_loop->note_mouse_up();  // the drag's time is not simulated
  tick_at(1060);
  EXPECT_EQ(plots, 3);
  EXPECT_DOUBLE_EQ(lab->step_dt, 0.010);
}

TEST_F(RunLoopTest, OneStepCallsEveryStageInOrder) {
  loop().run();
  tick_at(1010);
  const std::vector<StepStage> want{
      StepStage::set_rq_heat,
      StepStage::heat_rq,
      StepStage::pour_step,
      StepStage::spoon_lend_step,
      StepStage::react,
      StepStage::spoon_return_step,
      StepStage::count_all_rq_totals,
      StepStage::escape_gas,
      StepStage::fill_inert_gas,
      StepStage::kipp_step,
      StepStage::ph_paper_step,
      StepStage::cloth_step,
      StepStage::set_gas_path,
      StepStage::flow_gas,
      StepStage::balance_step,
      StepStage::rq_to_bl,
      StepStage::clock_program,
      StepStage::bl_to_rq,
      StepStage::refresh_vessel_dialog,
      StepStage::rq_to_bl_again,
      StepStage::plot_fun_graph,
      StepStage::redraw,
  };
  EXPECT_EQ(stages, want);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(value("t"), "0.01");
}

TEST_F(RunLoopTest, RunPauseResumeAndStopDriveTheTimerAndControls) {
  lab->undo_list.push({"a"});
  lab->undo_list.push({"b"});
  loop();
  EXPECT_EQ(run_loop->controls(), RunControls::at_start(RunFlavour::editor));
  run_loop->run();
  EXPECT_TRUE(timer.active());
  EXPECT_EQ(timer.interval, 1);
  EXPECT_FALSE(shown.run_button || shown.editing || shown.undo || shown.canvas_hints);
  EXPECT_TRUE(shown.stop_button && shown.pause_button && shown.pause_menu);

  services.clock.set(1010);
  timer.tick();
  EXPECT_EQ(plots, 1);
  run_loop->pause();
  EXPECT_EQ(lab->run_state, kPaused);
  EXPECT_FALSE(timer.active());
  EXPECT_TRUE(shown.run_button && shown.pause_down && shown.pause_menu && shown.canvas_hints);
  EXPECT_FALSE(shown.pause_button);
  EXPECT_EQ(services.sound.calls.back(), "stop");
  tick_at(1100);  // a tick that still arrives does nothing while paused
  EXPECT_EQ(plots, 1);
  run_loop->pause();  // pausing again does nothing

  services.clock.set(5000);
  run_loop->run();  // resume: the clock reference restarts, nothing is reset
  EXPECT_DOUBLE_EQ(lab->lab_time, 0.010);
  EXPECT_FALSE(shown.pause_down);
  tick_at(5007);
  EXPECT_DOUBLE_EQ(lab->step_dt, 0.007);
  EXPECT_DOUBLE_EQ(lab->lab_time, 0.017);

  run_loop->stop();
  EXPECT_EQ(lab->run_state, kStopped);
  EXPECT_EQ(lab->lab_time, 0);
  EXPECT_FALSE(timer.active());
  EXPECT_TRUE(shown.run_button && shown.editing && shown.undo && shown.canvas_hints);
  EXPECT_FALSE(shown.redo || shown.stop_button || shown.pause_button || shown.pause_down);
  run_loop->stop();  // twice is harmless
  EXPECT_EQ(lab->run_state, kStopped);
}

// Water whose mass comes from its amount (typed in mol, or stored by a
// file that did not match): the document saved before Run comes back to
// the last digit after Stop, the free volume computed from the mass too.
TEST_F(RunLoopTest, RunThenStopGivesTheSavedDocumentBackToTheLastDigit) {
  for (const double mol : {6.93203615856063, 6.3464223328363, 5.56115080905934}) {
    lab = std::make_unique<Lab>();
    lab->services = services.services();
    reagent("H2O(液体)", kLiquid, 18, 1.0);
    reagent("惰性气体(气体)", kGas, 29, 0);
    lab->set_water_entry();
    const int b = beaker(200, 0);
    lab->allrq[b].capacity = 200;
    put(b, "H2O(液体)", mol);
    prepare_bench(*lab);  // as the editor leaves the bench after an edit
    const platform::LineList saved = write_lab_document(*lab);
    loop().run();
    for (int t = 1; t <= 5; ++t) tick_at(1000 + 10 * t);
    run_loop->stop();
    EXPECT_EQ(write_lab_document(*lab), saved) << mol;
  }
}

TEST_F(RunLoopTest, RunPreparesTheBenchAndStopRestoresItKeepingGatheredEquations) {
  const int kept = beaker(100);
  const int reset = beaker(300);
  lab->allrq[reset].auto_fcs = 0;
  const FANGCHENGSHI eq = one_way("H2(气体)", 1, "CO2(气体)");
  lab->allrq[kept].add_fcs(eq);
  lab->allrq[kept].bubble_count = 7;
  lab->copy_type = kBeaker;
  lab->sel_type = kBeaker;
  lab->sel_index = reset;

  loop().run();
  EXPECT_EQ(lab->allrq[kept].bubble_count, 0);
  EXPECT_GE(lab->allrq[kept].find_yp_in_rq("CO2(气体)"), 0);    // participants with zero amounts
  EXPECT_NEAR(mol(reset, "惰性气体(气体)") * 22400, 80, 1e-9);  // the free volume filled
  EXPECT_EQ(lab->copy_type, 0);
  EXPECT_EQ(lab->move_mark[kRunSnapshotMark], 1);

  // During the run: amounts change, equations are gathered, objects come and go.
  put(kept, "H2O(液体)", 1);
  FANGCHENGSHI gathered = eq;
  gathered.products[0] = "H2O(液体)";
  lab->allrq[kept].add_fcs(gathered);
  lab->allrq[reset].add_fcs(gathered);
  lab->create_rq(kTestTube, 0, 500, 500);
  lab->sel_index = 2;
  tick_at(1010);

  run_loop->stop();
  ASSERT_EQ(lab->rq_count(), 2);
  EXPECT_NEAR(mol(kept, "H2O(液体)") * 18, 20, 1e-9);
  EXPECT_EQ(lab->allrq[kept].find_yp_in_rq("CO2(气体)"), -1);
  EXPECT_EQ(lab->allrq[kept].fcs_count, 2);  // automatic: the gathered list
  EXPECT_EQ(lab->allrq[kept].fcs[1].products[0], "H2O(液体)");
  EXPECT_EQ(lab->allrq[reset].fcs_count, 0);  // manual: as before the run
  EXPECT_EQ(lab->sel_type, kBeaker);
  EXPECT_EQ(lab->sel_index, reset);
  EXPECT_EQ(lab->move_mark[kRunSnapshotMark], 0);
  EXPECT_TRUE(lab->allrqfcs.empty());
}

// When the engine halts a run by itself, the run is held with only Stop
// left: Run cannot start again from the bench of the run, and Stop brings
// back exactly the bench of before Run.
TEST_F(RunLoopTest, AfterAHaltOnlyStopIsLeftAndItRestoresTheBenchOfBeforeRun) {
  struct Case {
    const char* what;
    std::function<void(int vessel)> during_run;  // what makes the next step halt
    std::string_view message;
  };
  const Case cases[] = {
      {"a temperature condition that is no number",
       [this](int i) {
         FANGCHENGSHI eq = one_way("H2O(液体)", 1, "H2(气体)");
         eq.condition = "温度>abc";
         lab->allrq[i].add_fcs(eq);
       },
       msg::kBadTemperatureCondition},
      {"a negative amount", [this](int i) { put(i, "H2O(液体)", -10); }, msg::kNegativeAmount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run_loop.reset();  // the old loop lets go of the timer before the new one takes it
    lab->new_all_data();
    services.messages.shown.clear();
    const int i = beaker();
    lab->allrq[i].auto_fcs = 0;
    lab->save_file("", 0);
    const platform::LineList before_run = lab->document_lines;

    loop().run();
    c.during_run(i);
    services.clock.advance(10);
    timer.tick();
    ASSERT_FALSE(services.messages.shown.empty());
    EXPECT_EQ(services.messages.shown.front().text, c.message);
    EXPECT_TRUE(run_loop->halted());
    EXPECT_EQ(lab->run_state, kPaused);
    EXPECT_FALSE(timer.active());
    EXPECT_TRUE(shown.stop_button && shown.stop_menu);
    EXPECT_FALSE(shown.run_button || shown.run_menu || shown.pause_button || shown.pause_menu);
    EXPECT_FALSE(shown.editing);

    run_loop->run();
    EXPECT_EQ(lab->run_state, kPaused) << "Run does not go on from the halted bench";
    EXPECT_EQ(lab->move_mark[kRunSnapshotMark], 1);

    run_loop->stop();
    EXPECT_FALSE(run_loop->halted());
    EXPECT_EQ(lab->run_state, kStopped);
    EXPECT_TRUE(shown.run_button && shown.editing);
    EXPECT_FALSE(shown.stop_button);
    EXPECT_EQ(write_lab_document(*lab), before_run);
    EXPECT_EQ(services.messages.shown.size(), 1u) << "said once";
  }
}

TEST_F(RunLoopTest, TiltedVesselsDoNotReactAndTheKippBodyNeedsItsColumn) {
  struct Case {
    const char* what;
    int kind, state;
    double column;
    bool reacts;
  };
  const Case cases[] = {
      {"upright beaker", kBeaker, kUpright, 0, true},
      {"tilted beaker", kBeaker, kTilted, 0, false},
      {"tilted Kipp body above 36 px", kKippBody, kTilted, 40, true},
      {"Kipp body at 36 px", kKippBody, kUpright, 36, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run_loop.reset();  // the old loop lets go of the timer before the new one takes it
    lab->new_all_data();
    const int v = beaker(200, 0);
    RONGQI& rq = lab->allrq[v];
    rq.kind = c.kind;
    rq.state = c.state;
    rq[VesselSlots::stopper] = 1;  // stoppered: no gas escapes
    rq[VesselSlots::second_stopper] = 1;
    put(v, "H2(气体)", 50 / 22400.0);
    rq.add_fcs(one_way("H2(气体)", 1, "CO2(气体)"));
    loop().run();
    lab->allrq[v].liquid_height = c.column;
    tick_at(services.clock.now_ms() + 100);
    EXPECT_EQ(mol(v, "CO2(气体)") > 0, c.reacts);
    run_loop->stop();
  }
}

TEST_F(RunLoopTest, ClockProgramErrorInTheEditorShowsTheLineAndGoesOn) {
  variable("a");
  program(0, {"a=1", "b=2"});  // line 2: no such variable
  loop().run();
  tick_at(1010);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "(程序中第2行有误)");
  EXPECT_EQ(error_program, 0);
  EXPECT_EQ(state_during_error, kStopped);
  EXPECT_EQ(lab->run_state, kRunning);
  EXPECT_EQ(stages.back(), StepStage::redraw);  // the step went on
  EXPECT_EQ(plots, 1);
  tick_at(4020);  // the next step counts the time the editor was open
  EXPECT_NEAR(lab->step_dt, 3.010, 1e-12);

  press_stop_in_editor = true;
  tick_at(4030);
  EXPECT_EQ(lab->run_state, kStopped);
  EXPECT_EQ(lab->move_mark[kRunSnapshotMark], 0);
}

TEST_F(RunLoopTest, ClockProgramErrorInThePlayerStopsSilently) {
  const int b = beaker();
  program(0, {"b=2"});
  loop(RunFlavour::player).run();
  put(b, "H2O(液体)", 1);
  tick_at(1010);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(lab->run_state, kStopped);
  EXPECT_NEAR(mol(b, "H2O(液体)") * 18, 20, 1e-9);     // the pre-run bench is back
  EXPECT_EQ(stages.back(), StepStage::clock_program);  // the tick ended there
  EXPECT_EQ(refreshes, 0);
  EXPECT_TRUE(services.messages.shown.empty());
}

TEST_F(RunLoopTest, AClickRunsTheProgramOfTheFirstButtonHit) {
  variable("a");
  for (int k = 0; k < 3; ++k) {
    ASSERT_EQ(lab->add_button(), k);
    BUTTON& b = lab->allbutton[k];
    b.x = 100, b.y = 100, b.width = 40, b.height = 20;
  }
  lab->allbutton[2].x = 500;
  program(1, {"a=1"});
  program(2, {"a=2"});
  program(3, {"a=3"});
  loop().run();
  run_loop->run_button_program(119, 109);  // inside buttons 0 and 1: button 0 only
  EXPECT_EQ(value("a"), "1");
  run_loop->run_button_program(120, 100);  // on the edge: no button
  run_loop->run_button_program(500, 100);
  EXPECT_EQ(value("a"), "3");
  lab->allbutton[1].in_use = 0;  // the first free slot ends the scan
  run_loop->run_button_program(500, 100);
  program(3, {"a=9"});
  run_loop->run_button_program(500, 100);
  EXPECT_EQ(value("a"), "3");

  program(1, {"zz=1"});
  run_loop->run_button_program(100, 100);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "(程序中第1行有误)");
  EXPECT_EQ(error_program, 1);
  EXPECT_EQ(lab->run_state, kRunning);
}

TEST_F(RunLoopTest, NothingNestsInsideAStep) {
  loop();
  int nested = 0;
  RunHooks hooks;
  hooks.redraw = [&] {
    if (!run_loop->stepping()) return;  // the bench preparation redraws too
    services.clock.advance(100);
    const std::size_t before = stages.size();
    run_loop->tick();
    run_loop->run_button_program(100, 100);
    nested += static_cast<int>(stages.size() - before);
  };
  hooks.stage_entered = [this](StepStage s) { stages.push_back(s); };
  run_loop = std::make_unique<RunLoop>(*lab, engine, RunFlavour::editor, std::move(hooks), &timer);
  variable("a");
  ASSERT_EQ(lab->add_button(), 0);
  lab->allbutton[0].x = 100, lab->allbutton[0].y = 100, lab->allbutton[0].width = 40, lab->allbutton[0].height = 20;
  program(1, {"a=5"});
  run_loop->run();
  tick_at(1010);
  EXPECT_EQ(nested, 0);
  EXPECT_EQ(stages.size(), 22u);
  EXPECT_EQ(value("a"), "0");
}

// A modal box keeps the timer running: each box opened lets the test act
// from inside it.
class MessageBoxesThatTick final : public platform::MessageBoxes {
 public:
  platform::Answer show(const std::string& text, const std::string&, platform::Buttons) override {
    texts.push_back(text);
    if (while_open) while_open();
    return platform::Answer::Ok;
  }
  std::function<void()> while_open;
  std::vector<std::string> texts;
};

TEST_F(RunLoopTest, TicksAndClicksWhileAButtonProgramShowsItsMessageBoxDoNothing) {
  MessageBoxesThatTick boxes;
  lab->services.messages = &boxes;  // before the loop takes its seams
  variable("a");
  ASSERT_EQ(lab->add_button(), 0);
  lab->allbutton[0].x = 100, lab->allbutton[0].y = 100, lab->allbutton[0].width = 40, lab->allbutton[0].height = 20;
  program(1, {"a=2*pd(1)"});  // the bad operand opens a box
  loop().run();
  std::size_t stages_while_open = 0;
  boxes.while_open = [&] {
    const std::size_t before = stages.size();
    for (int k = 0; k < 3; ++k) tick_at(services.clock.now_ms() + 100);
    run_loop->run_button_program(100, 100);
    stages_while_open += stages.size() - before;
  };

  run_loop->run_button_program(100, 100);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"pd(1)"});  // the nested click opened no second box
  EXPECT_EQ(stages_while_open, 0u);
  EXPECT_EQ(lab->lab_time, 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "(程序中第1行有误)");
  EXPECT_EQ(value("a"), "0");
  EXPECT_EQ(lab->run_state, kRunning);

  boxes.while_open = nullptr;  // closed: the next tick steps again
  tick_at(services.clock.now_ms() + 10);
  EXPECT_EQ(stages.size(), 22u);
}

// The library is the user's file and may lack water. A document's water then
// lives on as a placeholder the library does not hold.
TEST_F(RunLoopTest, WithoutWaterInTheLibraryTheRunIsWarnedOnceAndStaysFinite) {
  lab = std::make_unique<Lab>();
  lab->services = services.services();
  reagent("H2(气体)", kGas, 2, 0);
  reagent("惰性气体(气体)", kGas, 29, 0);
  reagent("HCl(溶解)", kDissolved, 36.5, 0);
  reagent("H+(离子)", kIon, 1, 0);
  reagent("Na(固体)", kSolid, 23, 0.97);
  YAOPIN blue;
  blue.full_name = "CuSO4(溶解)";
  blue.state = kDissolved;
  blue.molar_mass = 160;
  blue.color = 0x3070E0;
  lab->allyp.append(blue);
  lab->set_water_entry();
  lab->set_water_entry();  // a reload looks again but warns no more
  ASSERT_EQ(lab->water_entry, nullptr);

  const YpRef placeholder_water =
      std::make_shared<const YAOPIN>(make_placeholder_reagent("H2O(液体)", 20, 20 / 18.0));
  struct Filling {
    const char* what;
    bool water, solutes;
  };
  const Filling fillings[] = {{"placeholder water and solutes", true, true},
                              {"solutes and no liquid", false, true},
                              {"only placeholder water", true, false}};
  int x = 100;
  std::vector<int> vessels;
  for (const Filling& f : fillings) {
    const int b = beaker(x += 120, 0);
    vessels.push_back(b);
    RONGQI& rq = lab->allrq[b];
    if (f.water) rq.yp_mol[rq.add_yp(placeholder_water)] = 20 / 18.0;
    if (f.solutes)
      for (const char* name : {"HCl(溶解)", "H+(离子)", "CuSO4(溶解)"}) put(b, name, 0.01);
    rq.add_fcs(one_way("HCl(溶解)", 2, "H2(气体)"));
    count_rq_totals(*lab, b);
  }
  // Sodium floating on the placeholder water: it finds no water to take.
  const int metal = lab->create_rq(kAlkaliMetal, 1, lab->allrq[vessels[0]].x, 320);
  lab->allrq[metal].capacity = 0.5;
  lab->allrq[metal][AlkaliMetalSlots::radius] = 5;
  lab->allbitmap[kComposedSlot + metal] = std::make_unique<SizedPicture>(10, 10);
  put(metal, "Na(固体)", 0.01);

  loop().run();
  EXPECT_EQ(lab->allrq[metal].support_kind, kBeaker);
  for (int k = 1; k <= 20; ++k) tick_at(1000 + 10 * k);

  int warnings = 0;
  for (const auto& shown : services.messages.shown) warnings += shown.text == msg::kNoWater;
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(lab->run_state, kRunning);
  EXPECT_LT(mol(vessels[0], "HCl(溶解)"), 0.01);  // the reactions ran
  EXPECT_NEAR(mol(metal, "Na(固体)"), 0.01, 1e-12);
  for (int i = 0; i < lab->rq_count(); ++i) {
    SCOPED_TRACE(lab->allrq[i].name);
    const RONGQI& rq = lab->allrq[i];
    for (int k = 0; k < rq.yp_count; ++k) EXPECT_TRUE(std::isfinite(rq.yp_mol[k]) && rq.yp_mol[k] >= 0) << k;
    EXPECT_TRUE(std::isfinite(rq.liquid_ml) && std::isfinite(rq.liquid_height) && std::isfinite(rq.temperature));
    EXPECT_TRUE(std::isfinite(rq_ph(*lab, i)));
    EXPECT_GE(rq_solution_color(*lab, i, 1, engine.flavour()), 0);
  }
  // Without any water the solutes count at the fixed no-water strength.
  const LiquidColour c = liquid_colour(*lab, vessels[0], solution_rule(engine.flavour()));
  EXPECT_TRUE(c.has_liquid);
  EXPECT_NE(c.solute, c.base);
  EXPECT_EQ(c.ph, 7.0);
}

}  // namespace
}  // namespace lab::test
