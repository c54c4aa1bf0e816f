/*
 * Checks the editor's menu model against a bench holding one object of each kind. For each
 * selection it checks which Edit and pop-up items are enabled, hidden or ticked, and which
 * property dialog opens. It also checks the full item order, captions and shortcuts, and that
 * running locks the document items while ticks follow the CommandContext. MenuBench selects an
 * object by writing sel_type and sel_index into the Lab, and state_of turns a PopupItem into a
 * short code so whole rows compare as strings. The launcher test checks that help, calculator and
 * web actions go through the shell service, or show a message when nothing can be started.
 */
#include "editor/core/main_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "editor/core/launchers.h"
#include "lab/model/lab.h"
#include "platform/services.h"

namespace editor_test {
namespace {

using editor::CommandContext;
using editor::PropertyDialog;

// One object of each selection the menus distinguish, selected by name.
struct MenuBench {
  lab::Lab lab;
  // Maps each name to the sel_type and index that select() writes into the Lab; "nothing" is type
  // 0.
  std::map<std::string, std::pair<int, int>> selections;  // name -> sel_type, sel_index

  // Each object uses the index returned by the call that created it. The tube has no creating call
  // and is pushed straight into alldg, so its index is 0.
  MenuBench() {
    selections["nothing"] = {0, 0};
    selections["beaker"] = {lab::kBeaker, lab.create_rq(lab::kBeaker, 0, 100, 100)};
    lab.alldg.push_back(lab::DAOGUAN{});
    selections["tube"] = {lab::kTubeKind, 0};
    selections["annotation"] = {lab::kAnnotationKind, lab.add_zhu_shi_s()};
    selections["button"] = {lab::kButtonKind, lab.add_button()};
    selections["curve"] = {lab::kCurveKind, lab.add_fun_graph()};
    selections["balance"] = {lab::kBalance, lab.create_rq(lab::kBalance, 0, 300, 300)};
    selections["weight box"] = {lab::kWeightBox, lab.create_rq(lab::kWeightBox, 0, 400, 300)};
    selections["valve"] = {lab::kKippValve, lab.create_rq(lab::kKippValve, 0, 500, 300)};
    selections["condenser"] = {lab::kCondenser, lab.create_rq(lab::kCondenser, 0, 600, 300)};
    selections["dropper"] = {lab::kDropper, lab.create_rq(lab::kDropper, 0, 650, 300)};
    selections["pH paper"] = {lab::kPhPaper, lab.create_rq(lab::kPhPaper, 0, 700, 300)};
  }
  // at() throws for an unknown name, so a misspelt row fails loudly instead of selecting a
  // default.
  void select(const std::string& name) {
    lab.sel_type = selections.at(name).first;
    lab.sel_index = selections.at(name).second;
  }
};

// Whether the command table lets `name` run now.
bool enabled(std::string_view name, const lab::Lab& lab, const CommandContext& context) {
  // An unknown command name counts as disabled.
  const editor::Command* command = editor::find_command(name);
  return command && editor::command_enabled(*command, lab, context);
}

// The state of an item as "E" (enabled), "-" (disabled), "h" (hidden),
// with "*" when ticked.
std::string state_of(const lab::PopupModel& model, const std::string& name) {
  // "?" marks a missing item, so it cannot be confused with a hidden one.
  const lab::PopupItem* item = model.find(name);
  if (!item) return "?";
  if (!item->visible) return "h";
  return std::string(item->enabled ? "E" : "-") + (item->checked ? "*" : "");
}

// copy_type is never set in the rows, so paste stays disabled in every row until the end. The
// condenser alone shows N46. The beaker and the pH paper show N16. The weight box is the only
// selected object whose Delete is disabled.
TEST(MainMenu, EditAndPopUpItemsFollowTheSelection) {
  MenuBench bench;
  ASSERT_GE(bench.selections["valve"].second, 0);
  struct Row {
    const char* selection;
    // Menu_copy, Menu_cut, Menu_paste, Menu_delete, Menu_property, PopupMenu_property, N16, N46
    const char* states[8];
    PropertyDialog dialog;
  } rows[] = {
      {"nothing", {"-", "-", "-", "-", "-", "-", "h", "h"}, PropertyDialog::none},
      {"beaker", {"E", "E", "-", "E", "E", "E", "E", "h"}, PropertyDialog::vessel},
      {"tube", {"-", "-", "-", "E", "-", "-", "h", "h"}, PropertyDialog::none},
      {"annotation", {"E", "E", "-", "E", "E", "E", "h", "h"}, PropertyDialog::annotation},
      {"button", {"-", "-", "-", "E", "E", "E", "h", "h"}, PropertyDialog::button},
      {"curve", {"-", "-", "-", "E", "E", "E", "h", "h"}, PropertyDialog::curve},
      {"balance", {"-", "-", "-", "E", "-", "-", "h", "h"}, PropertyDialog::none},
      {"weight box", {"-", "-", "-", "-", "-", "-", "h", "h"}, PropertyDialog::none},
      {"valve", {"E", "E", "-", "E", "E", "E", "h", "h"}, PropertyDialog::valve},
      {"condenser", {"E", "E", "-", "E", "E", "E", "h", "E"}, PropertyDialog::vessel},
      {"dropper", {"E", "E", "-", "E", "-", "-", "h", "h"}, PropertyDialog::vessel},
      // The Edit menu opens the pH paper's properties; the pop-up does not.
      {"pH paper", {"E", "E", "-", "E", "E", "-", "E", "h"}, PropertyDialog::vessel},
  };
  const char* edit_items[] = {"Menu_copy", "Menu_cut", "Menu_paste", "Menu_delete", "Menu_property"};
  for (const Row& row : rows) {
    bench.select(row.selection);
    const lab::PopupModel menu = editor::main_menu(bench.lab, CommandContext{});
    // The pop-up is built for the editor program, which is separate from the main menu model.
    const lab::PopupModel popup = lab::popup_menu1(bench.lab, lab::BenchProgram::editor);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(state_of(menu, edit_items[i]), row.states[i]) << row.selection << " " << edit_items[i];
    EXPECT_EQ(state_of(popup, "PopupMenu_property"), row.states[5]) << row.selection;
    EXPECT_EQ(state_of(popup, "N16"), row.states[6]) << row.selection;
    EXPECT_EQ(state_of(popup, "N46"), row.states[7]) << row.selection;
    // A tube and a balance have no property dialog.
    EXPECT_EQ(editor::property_dialog_for(bench.lab.sel_type), row.dialog) << row.selection;
    // The rule a command asks when it runs is the one the menu shows.
    EXPECT_EQ(enabled("Menu_property", bench.lab, CommandContext{}),
              state_of(menu, "Menu_property") == "E")
        << row.selection;
  }
  // Once something has been copied, paste is enabled even with the pH paper still selected.
  bench.lab.copy_type = lab::kBeaker;
  EXPECT_EQ(state_of(editor::main_menu(bench.lab, {}), "Menu_paste"), "E");
}

TEST(MainMenu, EveryItemInOrderWithCaptionsAndShortcuts) {
  lab::Lab lab;
  std::string order;
  // Each heading is written as name, colon, then its items with trailing spaces, then a newline.
  // Separators such as N4 are listed too, so any reordering or removal changes the string.
  for (const editor::MainMenuHeading& h : editor::kMainMenuHeadings) {
    order += std::string(h.name) + ":";
    for (const lab::PopupItem& item : editor::command_states(h.name, lab, {}).items) order += item.name + " ";
    order += "\n";
  }
  EXPECT_EQ(order,
            "Menu_file:Menu_new Menu_open N33 N4 Menu_save Menu_save_as Menu_save_to_picture N34 N26 N27 N29 N8 "
            "Menu_print_set Menu_print N3 Menu_quit \n"
            "Menu_edit:Menu_lab_set N13 N42 N43 N41 Menu_copy Menu_cut Menu_paste Menu_delete N6 Menu_property N35 "
            "N36 N19 Menu_set_ground_color \n"
            "N22:N23 N24 N25 \n"
            "N17:N20 N21 \n"
            "Menu_tool:N31 N32 N30 Menu_calculator \n"
            "Menu_window:Menu_tools_bar Menu_vessel_bar \n"
            "Menu_help:Menu_show_help N28 Menu_about \n"
            "Menu_net:Menu_home_page Menu_update_page Menu_mail_to_work_group \n");
  const lab::PopupModel all = editor::main_menu(lab, {});
  const std::pair<const char*, const char*> shortcuts[] = {{"Menu_save", "Ctrl+S"}, {"N42", "Ctrl+Z"},
                                                           {"N43", "Ctrl+Y"},    {"Menu_copy", "Ctrl+C"},
                                                           {"Menu_cut", "Ctrl+X"}, {"Menu_paste", "Ctrl+V"},
                                                           {"Menu_delete", "Del"}, {"Menu_property", "Ctrl+A"},
                                                           {"Menu_show_help", "F1"}};
  for (const auto& [name, keys] : shortcuts) EXPECT_EQ(all.find(name)->shortcut, keys) << name;
  // N19 exists in the Edit menu but is hidden.
  EXPECT_FALSE(all.find("N19")->visible);
  EXPECT_EQ(all.find("Menu_about")->caption, "关于Quenvarolistex");
}

// The context describes a run in progress with recording on and the tools bar off. vessel_bar is
// left at its default and shows ticked.
TEST(MainMenu, RunStateLocksTheDocumentItemsAndTicksFollowTheContext) {
  lab::Lab lab;
  CommandContext running;
  running.controls.run.editing = false;
  running.controls.run.run_menu = false;
  running.controls.run.stop_menu = running.controls.run.pause_menu = true;
  running.recording = true;
  running.tools_bar = false;
  lab.run_state = lab::kRunning;
  const lab::PopupModel menu = editor::main_menu(lab, running);
  // Items that change the document or its setup are disabled while running.
  for (const char* locked : {"Menu_new", "Menu_open", "N33", "Menu_save", "Menu_save_as", "Menu_lab_set",
                             "Menu_set_ground_color", "N27", "N29", "N31", "N32", "N23"})
    EXPECT_EQ(state_of(menu, locked), "-") << locked;
  for (const char* open : {"N24", "N25", "N20", "N21", "Menu_calculator", "Menu_show_help", "Menu_about"})
    EXPECT_EQ(state_of(menu, open), "E") << open;
  // N34 is ticked because recording is true.
  EXPECT_EQ(state_of(menu, "N34"), "E*");
  EXPECT_EQ(state_of(menu, "Menu_tools_bar"), "E");
  EXPECT_EQ(state_of(menu, "Menu_vessel_bar"), "E*");
  // The command check agrees with the menu: N31 cannot run during a run.
  EXPECT_FALSE(enabled("N31", lab, running));
  EXPECT_FALSE(enabled("N4", lab, {}));  // a separator never runs
}

// The first help call finds no help/index.htm, so it shows one message and makes no shell call;
// once the file exists, help opens it. The calculator predicate accepts both kcalc and xcalc, and
// kcalc is chosen. When the predicate accepts nothing, the only result is the kNoCalculator
// message. The home page and the mail link each add one open call.
TEST(Launchers, HelpCalculatorAndWebLinksGoThroughTheShell) {
  platform::TestServices ts;
  const platform::Services services = ts.services();
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "launchers_help";
  std::filesystem::remove_all(folder);
  editor::show_help(folder, services);
  EXPECT_TRUE(ts.shell.calls.empty());
  ASSERT_EQ(ts.messages.shown.size(), 1u);
  EXPECT_NE(ts.messages.last().text.find("找不到帮助文件"), std::string::npos);
  std::filesystem::create_directories(folder / "help");
  { std::ofstream(folder / "help" / "index.htm") << "<html></html>"; }
  editor::show_help(folder, services);
  ASSERT_EQ(ts.shell.calls.size(), 1u);
  EXPECT_EQ(ts.shell.calls[0], "open " + (folder / "help" / "index.htm").string());

  ts.shell.calls.clear();
  editor::start_calculator(services, [](const std::string& p) { return p == "kcalc" || p == "xcalc"; });
  editor::start_calculator(services, [](const std::string&) { return false; });
  ASSERT_EQ(ts.shell.calls.size(), 1u);
  EXPECT_EQ(ts.shell.calls[0], "start kcalc");
  EXPECT_EQ(ts.messages.last().text, editor::kNoCalculator);

  editor::open_home_page(services);
  editor::mail_to_work_group(services);
  EXPECT_EQ(ts.shell.calls[1], "open http://www.tovasksoft.com");
  EXPECT_EQ(ts.shell.calls[2].rfind("open mailto:", 0), 0u);
}

}  // namespace
}  // namespace editor_test
