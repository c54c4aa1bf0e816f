/*
 * Tests popup_menu1, which builds the right-click menu model for the current selection and program
 * (editor, player or control): each item's visibility, enabled and checked flags, and its caption.
 * select_new puts a fresh object with a given state and stopper into the selection. rule_items
 * reduces the model to the object-rule items, with a "*" on checked ones, so each case can be
 * compared as a sorted list. The last test covers the PopupCommands table that maps item names to
 * handlers.
 */
#include "lab/bench/popup_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "lab/model/rongqi_slots.h"
#include "tests/lab/bench/bench_test_fixture.h"

namespace lab::test {
namespace {

using Names = std::vector<std::string>;

// The item of that name; a missing item fails the test (and reads as an
// empty item) instead of being dereferenced.
PopupItem item(const PopupModel& model, std::string_view name) {
  // find returns null for a missing name, which sends the test to ADD_FAILURE.
  if (const PopupItem* found = model.find(name)) return *found;
  ADD_FAILURE() << "no item " << name;
  // The item is value-initialised, so every flag is false and the caption is empty. Checks that
  // follow fail instead of crashing.
  return {};
}

class PopupMenu : public MouseBenchFixture {
 protected:
  // The object is 40 by 80 at 200,200. Its stopper slot is written directly, and it becomes the
  // selection.
  void select_new(int kind, int size, int state = kUpright, int stopper = 0) {
    const int i = add(kind, size, 200, 200, 40, 80, state);
    rq(i)[VesselSlots::stopper] = stopper;
    lab->sel_type = kind;
    lab->sel_index = i;
  }
  // The visible items the object rules decide (everything but the
  // always-shown items of each program).
  Names rule_items(BenchProgram program) {
    // The list is built once and shared by every call. Only names in it are reported, in menu
    // order.
    static const Names rules = {"N18", "N45", "N15", "N11", "N12", "N14", "N40", "N39", "N10",
                                "N9",  "N7",  "N2",  "N44", "N1",  "N46", "N16", "N5"};
    Names shown;
    for (const PopupItem& item : popup_menu1(*lab, program).items) {
      if (!item.visible) continue;
      // The player and the control show N16 and N5 whatever is selected, so they are left out
      // here; the editor keeps them as rule items.
      if (program != BenchProgram::editor && (item.name == "N16" || item.name == "N5")) continue;
      for (const std::string& r : rules)
        if (item.name == r) shown.push_back(item.name + (item.checked ? "*" : ""));
    }
    return shown;
  }
};

TEST_F(PopupMenu, TheObjectRulesShowTickAndCaptionTheStateItems) {
  struct Case {
    int kind, size, state, stopper;
    Names editor;  // the player and the control show the same without "N16"
    const char* n2_caption;
  } cases[] = {
      {kBeaker, 100, kUpright, 0, {"N18", "N45", "N15", "N16"}, "橡皮塞"},
      {kBeaker, 100, kTilted, 0, {"N18*", "N15", "N16"}, ""},
      {kBeaker, 100, kInverted, 0, {"N45*", "N15", "N16"}, ""},
      {kConicalFlask, 100, kUpright, 0, {"N18", "N15", "N2", "N44", "N1", "N16"}, "橡皮塞"},
      {kConicalFlask, 100, kUpright, 1, {"N2*", "N1", "N16"}, "橡皮塞"},
      {kConicalFlask, 100, kUpright, 2, {"N44*", "N1", "N16"}, ""},
      {kTestTube, 0, kUpright, 0, {"N18", "N45", "N15", "N2", "N1", "N16"}, "塞子"},
      {kTestTube, 0, kTilted, 0, {"N18*", "N15", "N16"}, ""},
      {kTestTube, 97, kUpright, 0, {"N2", "N1", "N16"}, "塞子"},
      {kVolumetricFlask, 100, kUpright, 1, {"N45", "N15", "N2*", "N1", "N16"}, "塞子"},
      {kVolumetricFlask, 100, kInverted, 1, {"N45*", "N15", "N16"}, ""},
      {kIronStand, 0, kUpright, 0, {"N11", "N12", "N14", "N10"}, ""},
      {kFunnel, 50, kUpright, 0, {"N40", "N39", "N16"}, ""},
      {kCondenser, 0, kUpright, 0, {"N46"}, ""},
      {kDropper, 0, kUpright, 0, {"N45", "N15"}, ""},
      {kAlcoholLamp, 0, kUpright, 1, {"N9", "N7"}, ""},
  };
  // Each case selects a new object; earlier objects stay on the bench, but only the selection
  // drives the menu.
  for (const Case& c : cases) {
    select_new(c.kind, c.size, c.state, c.stopper);
    Names editor_order;
    // Both lists are sorted before comparing, because rule_items gives menu order and the case
    // lists are written in another order.
    for (const std::string& name : c.editor) editor_order.push_back(name);
    Names shown = rule_items(BenchProgram::editor);
    std::sort(shown.begin(), shown.end());
    std::sort(editor_order.begin(), editor_order.end());
    EXPECT_EQ(shown, editor_order) << c.kind << " state " << c.state << " stopper " << c.stopper;
    Names player;
    // The player's expected list is the editor's without N16, which rule_items drops outside the
    // editor.
    for (const std::string& name : editor_order)
      if (name != "N16") player.push_back(name);
    for (BenchProgram program : {BenchProgram::player, BenchProgram::control}) {
      Names p = rule_items(program);
      std::sort(p.begin(), p.end());
      EXPECT_EQ(p, player) << c.kind;
    }
    // An empty n2_caption means the caption is not checked for that case.
    if (*c.n2_caption) EXPECT_EQ(item(popup_menu1(*lab, BenchProgram::editor), "N2").caption, c.n2_caption);
  }
}

TEST_F(PopupMenu, LampCaptionsFollowTheFlame) {
  struct Case {
    int kind, out;
    const char* caption;
  } cases[] = {{kAlcoholLamp, 0, "熄灭酒精灯"},
               {kAlcoholLamp, 1, "点燃酒精灯"},
               {kBlastLamp, 0, "熄灭酒精喷灯"},
               {kBlastLamp, 1, "点燃酒精喷灯"}};
  for (const Case& c : cases) {
    // The flame flag goes in through select_new's stopper argument, so it lands in
    // VesselSlots::stopper.
    select_new(c.kind, 0, kUpright, c.out);
    EXPECT_EQ(item(popup_menu1(*lab, BenchProgram::player), "N9").caption, c.caption);
  }
}

TEST_F(PopupMenu, TheEditorsClipboardAndPropertyItemsFollowTheSelection) {
  struct Case {
    int sel_type;
    bool copy, del, property;
  } cases[] = {
      {0, false, false, false},           {kBeaker, true, true, true},
      {kTubeKind, false, true, false},    {kButtonKind, false, true, true},
      {kBalance, false, true, false},     {kWeightBox, false, false, false},
      {kDropper, true, true, false},      {kPhPaper, true, true, false},
      {kAnnotationKind, true, true, true}, {kIronStand, true, true, false},
  };
  for (const Case& c : cases) {
    // sel_type values strictly between 100 and 1000 get a real object. The others are set as
    // sel_type with index 0 only, without creating anything.
    if (c.sel_type > 100 && c.sel_type < 1000) {
      select_new(c.sel_type, 0);
    } else {
      lab->sel_type = c.sel_type;
      lab->sel_index = 0;
    }
    const PopupModel m = popup_menu1(*lab, BenchProgram::editor);
    EXPECT_EQ(item(m, "PopupMenu_copy").enabled, c.copy) << c.sel_type;
    EXPECT_EQ(item(m, "PopupMenu_cut").enabled, c.copy) << c.sel_type;
    EXPECT_EQ(item(m, "PopupMenu_delete").enabled, c.del) << c.sel_type;
    EXPECT_EQ(item(m, "PopupMenu_property").enabled, c.property) << c.sel_type;
    // Nothing has been copied yet, so paste stays disabled for every case until copy_type is set
    // below.
    EXPECT_FALSE(item(m, "PopupMenu_paste").enabled);
    EXPECT_FALSE(item(m, "N5").visible);
  }
  lab->copy_type = kBeaker;
  EXPECT_TRUE(item(popup_menu1(*lab, BenchProgram::editor), "PopupMenu_paste").enabled);
}

TEST_F(PopupMenu, ThePlayersEmptyMenuAndTheControlsShorterOne) {
  lab->sel_type = 0;
  // The player's fixed items in menu order when nothing is selected. The control's list differs
  // only by lacking N5 and N4.
  EXPECT_EQ(popup_menu1(*lab, BenchProgram::player).visible_names(),
            (Names{"PopupMenu_property", "N3", "N6", "N8", "N13", "N16", "N17", "N5", "N4"}));
  // Property is disabled with no selection and enabled once a kipp valve is selected.
  EXPECT_FALSE(item(popup_menu1(*lab, BenchProgram::player), "PopupMenu_property").enabled);
  EXPECT_EQ(popup_menu1(*lab, BenchProgram::control).visible_names(),
            (Names{"PopupMenu_property", "N3", "N6", "N8", "N13", "N16", "N17"}));
  select_new(kKippValve, 0);
  EXPECT_TRUE(item(popup_menu1(*lab, BenchProgram::player), "PopupMenu_property").enabled);
  // With this context, N6 turns disabled while N8 stays enabled.
  PopupContext running{false, true, true};
  const PopupModel m = popup_menu1(*lab, BenchProgram::player, running);
  EXPECT_FALSE(item(m, "N6").enabled);
  EXPECT_TRUE(item(m, "N8").enabled);
  EXPECT_EQ(item(m, "N17").caption, "关于Drunelvast");
}

TEST(PopupCommandTable, RunsHandlersByName) {
  PopupCommands commands;
  int ran = 0;
  // ran counts how often the handler is called.
  commands.set("N18", [&] { ++ran; });
  EXPECT_TRUE(commands.run("N18"));
  // run on a name with no handler returns false and calls nothing, so ran stays 1.
  EXPECT_FALSE(commands.run("N45"));
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(commands.has("N18"));
}

}  // namespace
}  // namespace lab::test
