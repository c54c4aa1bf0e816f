// The editor's command table: each menu item and tool-bar button once, with
// one rule and one handler; the states a real run leaves; and where each
// handler goes.

#include "editor/core/command_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "editor/core/editor_window.h"
#include "editor/core/launchers.h"
#include "editor/core/main_menu.h"
#include "editor_fixture.h"
#include "lab/bench/clipboard.h"

namespace editor_test {
namespace {

using editor::Command;
using editor::CommandContext;

// The main window as far as the handlers reach it: which of its commands
// ran, in order.
class RecordingWindow final : public editor::EditorWindow {
 public:
  lab::TextClipboard& clipboard() override {
    record("clipboard");
    return memory;
  }
  void print() override { record("print"); }
  void print_setup() override { record("print_setup"); }
  void quit() override { record("quit"); }
  void lab_settings() override { record("lab_settings"); }
  void make_courseware() override { record("make_courseware"); }
  void properties() override { record("properties"); }
  void copy_band_picture() override { record("copy_band_picture"); }
  void choose_ground_color() override { record("choose_ground_color"); }
  void variable_editor() override { record("variable_editor"); }
  void open_program_editor() override { record("program_editor"); }
  void open_reagent_library_editor() override { record("reagent_library"); }
  void open_equation_library_editor() override { record("equation_library"); }
  void about() override { record("about"); }
  void toggle_tools_bar() override { record("tools_bar"); }
  void toggle_vessel_bar() override { record("vessel_bar"); }

  std::string calls;
  lab::MemoryClipboard memory;

 private:
  void record(const char* call) { calls += std::string(calls.empty() ? "" : " ") + call; }
};

TEST(CommandTable, EveryItemAndButtonIsThereOnceWithOneRuleAndOneHandler) {
  std::set<std::string_view> places{editor::kToolBar, editor::kBandMenu};
  for (const editor::MainMenuHeading& h : editor::kMainMenuHeadings) places.insert(h.name);
  std::set<std::string_view> names;
  std::string locked;
  std::string tool_bar;
  for (const Command& c : editor::commands()) {
    EXPECT_TRUE(names.insert(c.name).second) << c.name << " is in the table twice";
    EXPECT_EQ(places.count(c.place), 1u) << c.name;
    EXPECT_EQ(editor::find_command(c.name), &c) << c.name;
    if (c.separator()) {
      EXPECT_TRUE(!c.enabled && !c.run && !c.checked && c.shortcut.empty()) << c.name;
      EXPECT_NE(c.place, editor::kToolBar) << c.name;
      continue;
    }
    EXPECT_TRUE(c.enabled) << c.name << " has no rule";
    EXPECT_TRUE(c.run) << c.name << " has no handler";
    EXPECT_FALSE(c.hidden()) << c.name;
    EXPECT_EQ(c.glyph.empty(), c.place != editor::kToolBar) << c.name;
    if (c.locked_while_running()) locked += std::string(c.name) + " ";
    if (c.place == editor::kToolBar) tool_bar += std::string(c.name) + ":" + std::string(c.glyph) + " ";
  }
  EXPECT_EQ(locked,
            "Menu_new Menu_open N33 Menu_save Menu_save_as N27 N29 Menu_lab_set Menu_set_ground_color N31 N32 "
            "SpeedButton_new SpeedButton_open SpeedButton_save ");
  EXPECT_EQ(tool_bar,
            "SpeedButton_new:new SpeedButton_open:open SpeedButton_save:save SpeedButton_print:print "
            "SpeedButton19:run SpeedButton20:stop SpeedButton21:pause SpeedButton28:zoom_in SpeedButton29:zoom_out "
            "SpeedButton34:undo SpeedButton35:redo ");
  EXPECT_EQ(editor::find_command("Menu_nothing"), nullptr);
}

// Each command's state as "E" or "-", "*" when ticked.
std::string state(const Command& c, const lab::Lab& lab, const CommandContext& context) {
  return std::string(editor::command_enabled(c, lab, context) ? "E" : "-") +
         (editor::command_checked(c, lab, context) ? "*" : "");
}

TEST(CommandTable, StatesFollowARealRunAndTheSelection) {
  EditorFixture f;
  f.start();
  add_small_bench(f.lab());
  f.lab().save_to_list();
  f.lab().sel_type = lab::kBeaker;
  f.lab().sel_index = 0;
  ASSERT_EQ(f.lab().allrq[0].kind, lab::kBeaker);

  std::map<std::string, std::string> states;  // name -> state stopped, running, paused, stopped again
  auto take = [&] {
    CommandContext context;
    context.controls = f.editor->controls();
    context.recording = f.editor->recording();
    for (const Command& c : editor::commands())
      if (!c.separator()) states[std::string(c.name)] += state(c, f.lab(), context) + " ";
  };
  take();
  f.editor->run();
  take();
  f.editor->pause();
  take();
  f.editor->stop();
  take();

  const std::pair<const char*, const char*> expected[] = {
      {"Menu_new", "E - - E "},
      {"Menu_open", "E - - E "},
      {"N33", "E - - E "},
      {"Menu_save", "E - - E "},
      {"Menu_save_as", "E - - E "},
      {"Menu_save_to_picture", "E E E E "},
      {"N34", "E E E E "},
      {"N27", "E - - E "},
      {"N29", "E - - E "},
      {"Menu_print_set", "E E E E "},
      {"Menu_print", "E E E E "},
      {"Menu_quit", "E E E E "},
      {"Menu_lab_set", "E - - E "},
      {"N42", "E - - E "},
      {"N43", "- - - - "},
      {"Menu_copy", "E E E E "},
      {"Menu_cut", "E E E E "},
      {"Menu_paste", "- - - - "},
      {"Menu_delete", "E E E E "},
      {"Menu_property", "E E E E "},
      {"N36", "E E E E "},
      {"Menu_set_ground_color", "E - - E "},
      {"N23", "E - E E "},
      {"N24", "- E E - "},
      {"N25", "- E E - "},
      {"N20", "E E E E "},
      {"N21", "E E E E "},
      {"N31", "E - - E "},
      {"N32", "E - - E "},
      {"Menu_calculator", "E E E E "},
      {"Menu_tools_bar", "E* E* E* E* "},
      {"Menu_vessel_bar", "E* E* E* E* "},
      {"Menu_show_help", "E E E E "},
      {"Menu_about", "E E E E "},
      {"Menu_home_page", "E E E E "},
      {"Menu_update_page", "E E E E "},
      {"Menu_mail_to_work_group", "E E E E "},
      {"N37", "E E E E "},
      {"N38", "E E E E "},
      {"SpeedButton_new", "E - - E "},
      {"SpeedButton_open", "E - - E "},
      {"SpeedButton_save", "E - - E "},
      {"SpeedButton_print", "E E E E "},
      {"SpeedButton19", "E - E E "},
      {"SpeedButton20", "- E E - "},
      {"SpeedButton21", "- E -* - "},
      {"SpeedButton28", "E E E E "},
      {"SpeedButton29", "- - - - "},
      {"SpeedButton34", "E - - E "},
      {"SpeedButton35", "- - - - "},
  };
  EXPECT_EQ(states.size(), std::size(expected));
  for (const auto& [name, columns] : expected) EXPECT_EQ(states[name], columns) << name;
}

// What a handler did, seen from outside: the window's commands, the file
// dialogs asked, the desktop programs started, and the run, zoom and
// recording it left.
std::string effects(EditorFixture& f, const RecordingWindow& window, double zoom_before) {
  std::string seen = window.calls;
  auto add = [&seen](const std::string& what) { seen += (seen.empty() ? "" : " ") + what; };
  for (const auto& request : f.ts.files.requests) add(request.first + "_dialog");
  if (!f.browse.requests.empty()) add("browse_dialog");
  // The calculator and the help page depend on what the machine has: either
  // way they are named.
  for (const std::string& call : f.ts.shell.calls) {
    if (call.rfind("start ", 0) == 0) {
      add("calculator");
    } else {
      add(call.find(editor::kHelpPage) != std::string::npos ? "help" : call);
    }
  }
  for (const auto& shown : f.ts.messages.shown) {
    if (shown.text == editor::kNoCalculator) add("calculator");
    if (shown.text.find(editor::kNoHelpPage) != std::string::npos) add("help");
  }
  if (f.lab().run_state == lab::kRunning) add("running");
  if (f.lab().zoom > zoom_before) add("zoomed_in");
  if (f.editor->recording()) add("recording");
  return seen;
}

TEST(CommandTable, EachHandlerReachesTheCommandItNames) {
  const std::pair<const char*, const char*> expected[] = {
      {"Menu_new", ""},
      {"Menu_open", "open_dialog"},
      {"N33", "browse_dialog"},
      {"Menu_save", "save_dialog"},
      {"Menu_save_as", "save_dialog"},
      {"Menu_save_to_picture", "save_dialog"},
      {"N34", "recording"},
      {"N27", "save_dialog"},
      {"N29", "make_courseware"},
      {"Menu_print_set", "print_setup"},
      {"Menu_print", "print"},
      {"Menu_quit", "quit"},
      {"Menu_lab_set", "lab_settings"},
      {"N42", ""},
      {"N43", ""},
      {"Menu_copy", "clipboard"},
      {"Menu_cut", "clipboard"},
      {"Menu_paste", "clipboard"},
      {"Menu_delete", ""},
      {"Menu_property", "properties"},
      {"N36", "copy_band_picture"},
      {"Menu_set_ground_color", "choose_ground_color"},
      {"N23", "running"},
      {"N24", ""},
      {"N25", ""},
      {"N20", "variable_editor"},
      {"N21", "program_editor"},
      {"N31", "reagent_library"},
      {"N32", "equation_library"},
      {"Menu_calculator", "calculator"},
      {"Menu_tools_bar", "tools_bar"},
      {"Menu_vessel_bar", "vessel_bar"},
      {"Menu_show_help", "help"},
      {"Menu_about", "about"},
      {"Menu_home_page", "open http://www.tovasksoft.com"},
      {"Menu_update_page", "open http://www.tovasksoft.com"},
      {"Menu_mail_to_work_group", "open mailto:lab@tovasksoft.com"},
      {"N37", "copy_band_picture"},
      {"N38", "save_dialog"},
      {"SpeedButton_new", ""},
      {"SpeedButton_open", "open_dialog"},
      {"SpeedButton_save", "save_dialog"},
      {"SpeedButton_print", "print"},
      {"SpeedButton19", "running"},
      {"SpeedButton20", ""},
      {"SpeedButton21", ""},
      {"SpeedButton28", "zoomed_in"},
      {"SpeedButton29", ""},
      {"SpeedButton34", ""},
      {"SpeedButton35", ""},
  };
  std::size_t handlers = 0;
  for (const Command& c : editor::commands()) handlers += c.run ? 1 : 0;
  EXPECT_EQ(handlers, std::size(expected));
  for (const auto& [name, seen] : expected) {
    const Command* command = editor::find_command(name);
    ASSERT_TRUE(command) << name;
    EditorFixture f;
    f.free_bytes = std::uintmax_t{1} << 40;
    f.start();
    RecordingWindow window;
    const double zoom = f.lab().zoom;
    command->run(*f.editor, window);
    EXPECT_EQ(effects(f, window, zoom), seen) << name;
    if (f.editor->recording()) f.editor->set_recording(false);
  }
}

TEST(CommandTable, ACommandRunsOnlyWhenItsRuleHoldsNow) {
  EditorFixture f;
  f.start();
  RecordingWindow window;
  CommandContext context;
  context.controls = f.editor->controls();
  EXPECT_TRUE(editor::run_command("Menu_print", *f.editor, window, context));
  EXPECT_FALSE(editor::run_command("Menu_property", *f.editor, window, context));  // nothing selected
  EXPECT_FALSE(editor::run_command("N4", *f.editor, window, context));             // a separator
  EXPECT_FALSE(editor::run_command("Menu_nothing", *f.editor, window, context));
  context.controls.run.editing = false;  // running: the lock wins over the rule
  EXPECT_FALSE(editor::run_command("Menu_lab_set", *f.editor, window, context));
  EXPECT_TRUE(editor::run_command("Menu_about", *f.editor, window, context));
  EXPECT_EQ(window.calls, "print about");
}

}  // namespace
}  // namespace editor_test
