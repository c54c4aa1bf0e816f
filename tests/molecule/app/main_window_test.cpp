// Start-up, the idle handler's enabling rules, the command table and the
// help, web, mail and about commands.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "app_test_support.h"
#include "molecule/app/command_table.h"

namespace molecule::testing {
namespace {

// Two idle calls give exactly one render: the first idle moment draws the scene and the second
// draws nothing more. With no snapshots yet, undo (N109) and redo (N63) are disabled.
TEST(MainWindow, StartsEmptyAndRendersOnceAtTheFirstIdleMoment) {
  Harness h;
  EXPECT_EQ(h.c().caption(), "Quenvarolistex-三维分子模型");
  EXPECT_EQ(h.c().style_index(), 0);
  // The harness folder has no "temp" entry, while "snapshots" and "picture" exist there as
  // directories.
  EXPECT_FALSE(std::filesystem::exists(h.folder / "temp"));  // snapshots live outside the program folder
  EXPECT_TRUE(std::filesystem::is_directory(h.folder / "snapshots"));
  EXPECT_TRUE(std::filesystem::is_directory(h.folder / "picture"));
  h.c().application_idle();
  h.c().application_idle();
  EXPECT_EQ(h.port.renders, 1);
  EXPECT_FALSE(h.c().board().enabled("N109"));
  EXPECT_FALSE(h.c().board().enabled("N63"));
  EXPECT_FALSE(h.c().board().enabled("SpeedButton14"));
  EXPECT_TRUE(h.c().board().down("N27"));
  EXPECT_TRUE(h.c().board().down("N28"));
  EXPECT_TRUE(h.c().board().down("N110"));
}

// A run's snapshots live in <temp>/moldex-undo/<process id>, outside the
// program's folder (which the user may not be able to write: there "temp"
// is a file here), and go when the window closes; folders that killed runs
// left behind are removed at the next start.
TEST(MainWindow, ARunKeepsItsSnapshotsInTheTemporaryFolderNotTheProgramFolder) {
  const std::filesystem::path base =
      std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "molecule_app" / "MainWindow" / "snapshot_folders";
  // Wiping the base first keeps leftovers from an earlier run from deciding the result.
  std::filesystem::remove_all(base);
  const std::filesystem::path program = base / "program";
  const std::filesystem::path temp = base / "user_temp";
  std::filesystem::create_directories(program);
  // "temp" under the program folder is an ordinary file, so a snapshot folder could never be made
  // there. It must still be a file at the end.
  std::ofstream(program / "temp") << "not a folder";
  // The folder is named by a process id the test takes to be unused. folders_for must remove it as
  // abandoned.
  const std::filesystem::path abandoned = temp / "moldex-undo" / "999999998";  // no such process
  std::filesystem::create_directories(abandoned);
  std::ofstream(abandoned / "temp1.tmp") << "2107";

  const MainController::Folders folders = MainController::folders_for(program, temp);
  EXPECT_EQ(folders.program, program);
  // The run's folder is <temp>/moldex-undo/<this process id>.
  EXPECT_EQ(folders.snapshots, temp / "moldex-undo" / std::to_string(::getpid()));
  EXPECT_FALSE(std::filesystem::exists(abandoned));

  FakePort port;
  platform::TestServices seams;
  platform::ManualTimer timer;
  {
    platform::ManualTimer frame_timer;
    MainController c(port, seams.services(), timer, frame_timer, folders, Harness::kWidth, Harness::kHeight);
    // Each SpeedButton2 click arms one methane placement, and the left press and release place it.
    // The second placement leaves temp1.tmp in the run's folder.
    c.click_button("SpeedButton2");
    c.FormMouseDown(MouseButton::left, 400, 300);
    c.FormMouseUp(MouseButton::left, 400, 300);
    c.click_button("SpeedButton2");
    c.FormMouseDown(MouseButton::left, 200, 300);
    c.FormMouseUp(MouseButton::left, 200, 300);
    EXPECT_TRUE(std::filesystem::is_regular_file(folders.snapshots / "temp1.tmp"));
    EXPECT_TRUE(seams.messages.shown.empty());
    c.N109Click();  // undo takes the second methane away
    EXPECT_EQ(c.model().store.molecule_count, 1);
  }
  EXPECT_FALSE(std::filesystem::exists(folders.snapshots));  // closing takes the run's snapshots away
  EXPECT_TRUE(std::filesystem::is_regular_file(program / "temp"));
}

// Without a folder given, the snapshots go to the user's own temporary
// folder in the system's ($TMPDIR), never under the program.
TEST(MainWindow, TheDefaultSnapshotFolderIsTheUsersTemporaryFolder) {
  const std::filesystem::path tmp =
      std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "molecule_app" / "MainWindow" / "tmpdir";
  std::filesystem::remove_all(tmp);
  std::filesystem::create_directories(tmp);
  // The old value is copied at once, because a later setenv may overwrite the storage that getenv
  // pointed to.
  const char* old = std::getenv("TMPDIR");
  const std::string kept = old != nullptr ? old : "";
  ::setenv("TMPDIR", tmp.c_str(), 1);
  const MainController::Folders folders = MainController::folders_for(tmp / "program");
  // TMPDIR is restored straight after folders_for, before any expectation, so a failed check
  // cannot leave the environment changed.
  if (old != nullptr) ::setenv("TMPDIR", kept.c_str(), 1); else ::unsetenv("TMPDIR");
  EXPECT_EQ(folders.snapshots,
            tmp / ("corvane-" + std::to_string(::getuid())) / "moldex-undo" / std::to_string(::getpid()));
}

TEST(MainWindow, EnablingRulesFollowTheStoreAndTheEliminationItemsAreEnabled) {
  Harness h;
  // The elimination items N67, N68, N69, N82 and HH3 are enabled from the very start, with no
  // molecule present.
  for (const char* name : {"N67", "N68", "N69", "N82", "HH3"})
    EXPECT_TRUE(h.c().board().enabled(name)) << name;
  h.c().choose_item("N2");  // New enables the template buttons
  h.place_methane(200, 300);
  h.place_methane(600, 300);
  // Enabling is recomputed only in the idle handler, so it runs before the menu and button states
  // are read.
  h.c().application_idle();  // two objects or more: compile and VRML by the rule
  EXPECT_TRUE(h.c().board().enabled("C1"));
  EXPECT_TRUE(h.c().board().enabled("N69"));
  EXPECT_TRUE(h.c().board().enabled("SpeedButton2"));
  EXPECT_TRUE(h.c().board().enabled("SpeedButton6"));
  EXPECT_TRUE(h.c().board().enabled("N74"));  // a submenu with items of its own
}

TEST(MainWindow, ShortcutsAreUniqueAndPrecisionNoLongerSharesCtrlE) {
  std::set<std::string_view> seen;
  // Items without a shortcut are skipped. Every other shortcut may appear only once across the
  // main menu.
  for (const MenuItemSpec& item : main_menu_items()) {
    if (item.shortcut.empty()) continue;
    EXPECT_TRUE(seen.insert(item.shortcut).second) << item.shortcut << " twice";
  }
  EXPECT_EQ(find_menu_item("N15")->shortcut, "Ctrl+E");
  EXPECT_EQ(find_menu_item("N94")->shortcut, "Ctrl+Shift+E");
}

TEST(MainWindow, EveryItemNamesAnExistingParentAndObjectNamesAreUnique) {
  std::set<std::string_view> names;
  // One name set is shared by both menus and the tool buttons, so a name reused across them also
  // fails. An item must hang under one of the two top menus or under an item flagged as a submenu.
  for (auto items : {main_menu_items(), popup_menu_items()}) {
    for (const MenuItemSpec& item : items) {
      EXPECT_TRUE(names.insert(item.name).second) << item.name;
      const bool top = item.parent == "MainMenu1" || item.parent == "PopupMenu1";
      const MenuItemSpec* parent = find_menu_item(item.parent);
      EXPECT_TRUE(top || (parent != nullptr && (parent->flags & item_flag::submenu))) << item.name;
    }
  }
  for (const ToolButtonSpec& button : tool_buttons()) EXPECT_TRUE(names.insert(button.name).second) << button.name;
}

TEST(MainWindow, ForwardingItemsActExactlyLikeTheirTargets) {
  struct Pair {
    const char* item;
    const char* button;
  };
  const Pair pairs[] = {{"N43", "SpeedButton10"}, {"N17", "SpeedButton10"}, {"N44", "SpeedButton15"},
                        {"N16", "SpeedButton15"}, {"N18", "SpeedButton18"}, {"N19", "SpeedButton16"},
                        {"Z2", "SpeedButton19"},  {"CH41", "SpeedButton2"}, {"N13", "SpeedButton6"}};
  // A fresh harness is used for each side, so the item and its button start from the same state.
  // The compared fields are scale, timer activity, rotation and both placement flags.
  for (const Pair& p : pairs) {
    Harness by_item, by_button;
    by_item.c().choose_item(p.item);
    by_button.c().click_button(p.button);
    const TSence& a = by_item.scene().scene;
    const TSence& b = by_button.scene().scene;
    EXPECT_EQ(a.scale_x, b.scale_x) << p.item;
    EXPECT_EQ(by_item.timer.active(), by_button.timer.active()) << p.item;
    EXPECT_EQ(by_item.c().state().rotating_x, by_button.c().state().rotating_x) << p.item;
    EXPECT_EQ(by_item.c().state().methane_placement, by_button.c().state().methane_placement) << p.item;
    EXPECT_EQ(by_item.c().state().benzene_placement, by_button.c().state().benzene_placement) << p.item;
  }
}

TEST(MainWindow, SelectFromThePopUpTogglesTheButtonToo) {
  Harness h;
  // N54 toggles select mode and keeps SpeedButton1's down state in step with it. Select mode and
  // methane placement switch each other off.
  h.c().choose_item("N54");
  EXPECT_TRUE(h.c().board().down("SpeedButton1"));
  EXPECT_EQ(h.c().state().select_mode, 1);
  h.c().choose_item("N54");
  EXPECT_FALSE(h.c().board().down("SpeedButton1"));
  EXPECT_EQ(h.c().state().select_mode, 0);
  h.c().click_button("SpeedButton1");
  h.c().click_button("SpeedButton2");  // methane placement leaves select mode
  EXPECT_EQ(h.c().state().select_mode, 0);
  EXPECT_FALSE(h.c().board().down("SpeedButton1"));
  h.c().click_button("SpeedButton1");  // and select mode ends the placement
  EXPECT_EQ(h.c().state().methane_placement, 0);
}

TEST(MainWindow, HelpWebAndMailGoThroughTheShellWithTheHourglass) {
  Harness h;
  // The shell reports failure here, yet no message is shown. The calls are recorded in order: the
  // help index under the program folder, a web address and a mail address.
  h.seams.shell.result = false;  // no handler installed: nothing visible happens
  h.c().choose_item("N42");
  h.c().click_button("SpeedButton29");
  h.c().choose_item("N93");
  ASSERT_EQ(h.seams.shell.calls.size(), 3u);
  EXPECT_EQ(h.seams.shell.calls[0], "open " + (h.folder / "帮助/index.htm").string());
  EXPECT_EQ(h.seams.shell.calls[1].rfind("open http", 0), 0u);
  EXPECT_EQ(h.seams.shell.calls[2].rfind("open mailto:", 0), 0u);
  // A busy depth of 0 shows that every hourglass raised around a shell call was lowered again.
  EXPECT_EQ(h.port.busy_depth, 0);  // the cursor is back
  EXPECT_TRUE(h.seams.messages.shown.empty());
  h.c().choose_item("N41");
  EXPECT_EQ(h.port.abouts, 1);
}

TEST(MainWindow, TheFormulaOfTwoMethanes) {
  Harness h;
  // With nothing placed, the status bar holds only the caption. With two methanes it holds CH4
  // twice, separated by spaces.
  h.c().choose_item("N111");
  EXPECT_EQ(h.c().status_text(), "当前分子的分子式：");
  h.place_methane(200, 300);
  h.place_methane(600, 300);
  h.c().choose_item("N111");
  EXPECT_EQ(h.c().status_text(), "当前分子的分子式：CH4   CH4");
}

TEST(MainWindow, StyleAndLineWidthCommandsKeepListAndTicksInStep) {
  Harness h;
  h.place_methane(400, 300);
  // List entry 5 sets model_style 3 and asks for focus back; N106 then selects entry 1 with
  // ball_stick_type 0.
  h.c().ComboBox1Change(5);  // wireframe
  EXPECT_EQ(h.c().style_index(), 5);
  EXPECT_EQ(h.scene().style.model_style, 3);
  EXPECT_GE(h.port.focus_requests, 1);
  h.c().choose_item("N106");
  EXPECT_EQ(h.c().style_index(), 1);
  EXPECT_EQ(h.scene().style.ball_stick_type, 0);
  // N81 sets line width 8 and moves the tick to it from N110, which was down at start.
  h.c().choose_item("N81");
  EXPECT_FLOAT_EQ(h.model().environment.line_width, 8);
  EXPECT_TRUE(h.c().board().down("N81"));
  EXPECT_FALSE(h.c().board().down("N110"));
  h.c().choose_item("N94");
  EXPECT_EQ(h.port.precision_dialogs, 1);
  EXPECT_FLOAT_EQ(h.model().environment.precision_large, 20);
  EXPECT_EQ(h.port.busy_depth, 0);
}

TEST(MainWindow, ToolBarAndTemplateToggles) {
  Harness h;
  h.c().choose_item("N27");
  EXPECT_FALSE(h.c().board().visible("ControlBar1"));
  EXPECT_FALSE(h.c().board().down("N27"));
  h.c().choose_item("N27");
  EXPECT_TRUE(h.c().board().visible("ControlBar1"));
  h.c().choose_item("N28");
  EXPECT_FALSE(h.c().board().visible("CoolBar2"));
  // N9 asks the port to close the window once.
  h.c().choose_item("N9");
  EXPECT_EQ(h.port.close_requests, 1);
}

TEST(MainWindow, TheInitialViewResetsAnglesScalesAndModes) {
  Harness h;
  for (int i = 0; i < 3; ++i) h.c().FormKeyDown(view_key::left);
  // Ninety presses of 'a' leave SpeedButton10 disabled, which the assertion requires. N62 must
  // enable it again, along with resetting the angles, the scale and select mode.
  for (int i = 0; i < 90; ++i) h.c().FormKeyDown(view_key::a);
  ASSERT_FALSE(h.c().board().enabled("SpeedButton10"));
  h.c().FormKeyDown(view_key::space);
  h.c().choose_item("N62");
  EXPECT_EQ(h.scene().scene.view_angle_y, 0);
  EXPECT_EQ(h.scene().scene.scale_x, 1);
  EXPECT_EQ(h.c().state().select_mode, 0);
  EXPECT_FALSE(h.c().board().down("SpeedButton1"));
  EXPECT_TRUE(h.c().board().enabled("SpeedButton10"));
}

}  // namespace
}  // namespace molecule::testing
