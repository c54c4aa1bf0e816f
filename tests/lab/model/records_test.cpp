// Records and tables: reset, defaults, lookups, compaction, checked adds.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lab/model/lab.h"
#include "lab/model/messages.h"
#include "lab_fixture.h"

namespace lab {
namespace {

using testing::fill_sample_bench;
using testing::LabWithServices;

// Dirties the counts, pictures, run state and display settings, then checks which of them
// new_all_data clears and which it keeps.
TEST(LabReset, LeavesOnlyTimeVariableAndOneEmptyProgram) {
  LabWithServices lab;
  fill_sample_bench(*lab);
  lab->allbitmap[kComposedSlot + 1] = std::make_unique<SizedPicture>(40, 50);
  lab->allbitmap[kCurveBitmapSlot] = std::make_unique<SizedPicture>(240, 240);
  lab->run_state = kPaused;
  lab->lab_time = 12.5;
  lab->sel_type = kBeaker;
  lab->sel_index = 1;
  lab->value_digits = 7;
  lab->zoom = 1.7;
  lab->tietu_mode = 0;

  // After the reset only variable "t" remains, with one program that has no lines.
  lab->new_all_data();

  EXPECT_EQ(lab->rq_count(), 0);
  EXPECT_EQ(lab->dg_count(), 0);
  EXPECT_EQ(lab->rq_serial, 0);
  EXPECT_EQ(lab->dg_serial, 0);
  EXPECT_EQ(lab->zhu_shi_s_count(), 0);
  EXPECT_EQ(lab->button_count(), 0);
  EXPECT_EQ(lab->fun_graph_count(), 0);
  EXPECT_EQ(lab->allbl.count, 1);
  EXPECT_EQ(lab->allbl.bl[0].name, "t");
  EXPECT_EQ(lab->allbl.bl[0].note, "时间变量");
  EXPECT_EQ(lab->allcx.count, 1);
  EXPECT_EQ(lab->allcx.cx[0].line_count, 0);
  // Every curve slot of every graph, used or not, has both axes rebound to "数值0".
  for (const auto& g : lab->allgraph)
    for (int k = 0; k < kCurvesPerGraph; ++k) {
      EXPECT_EQ(g.x_bl[static_cast<std::size_t>(k)], "数值0");
      EXPECT_EQ(g.y_bl[static_cast<std::size_t>(k)], "数值0");
    }
  EXPECT_EQ(lab->picture_width(kComposedSlot + 1), 0);
  EXPECT_EQ(lab->picture_width(kCurveBitmapSlot), 0);
  EXPECT_EQ(lab->run_state, kStopped);
  EXPECT_EQ(lab->lab_time, 0);
  EXPECT_EQ(lab->sel_type, 0);
  EXPECT_EQ(lab->sel_index, 0);
  EXPECT_EQ(lab->value_digits, 3);
  // Kept: zoom, picture set, libraries.
  EXPECT_EQ(lab->zoom, 1.7);
  EXPECT_EQ(lab->tietu_mode, 0);
  // The fixture's reagent library keeps its five entries through the reset.
  EXPECT_EQ(lab->allyp.count(), 5);
  // Button slots get the reset colours and the label font with colour 0.
  EXPECT_EQ(lab->allbutton[0].face_color, 0xBFBFBF);
  EXPECT_EQ(lab->allbutton[0].font_color, 0);
  EXPECT_EQ(lab->allbutton[0].font_name, "宋体");
  EXPECT_TRUE(lab->allzhushi[0].lines.empty());
}

// init_rq resets a slot that already holds an object. The label moves to (0, 90), the temperature
// becomes 20, ext and opt get their defaults and the name is emptied. The four pictures indexed by
// the object are freed, while the label's lines are left alone.
TEST(InitRq, GivesNewObjectDefaultsAndFreesItsPictures) {
  LabWithServices lab;
  int i = lab->create_rq(kTestTube, 0, 10, 20);
  RONGQI& rq = lab->allrq[static_cast<std::size_t>(i)];
  rq.label.y = 5;
  rq.ext = {};
  rq.temperature = 80;
  rq.opt.fill(9);
  rq.label.lines = {"kept"};
  // Each picture kind has its own range in allbitmap, and an object's picture sits at that range's
  // base plus the object index.
  for (int base : {kPictureSlot, kMaskSlot, kComposedSlot, kExtraSlot})
    lab->allbitmap[static_cast<std::size_t>(base + i)] = std::make_unique<SizedPicture>(1, 1);

  lab->init_rq(i);

  EXPECT_EQ(rq.label.x, 0);
  EXPECT_EQ(rq.label.y, 90);
  EXPECT_EQ(rq.temperature, 20.0);
  EXPECT_EQ(rq.ext[1], 1);
  EXPECT_EQ(rq.ext[2], 10);
  // Only opt[5] and opt[11] get the 0x646464 default; the other opt entries are zeroed.
  EXPECT_EQ(rq.opt[5], 0x646464);
  EXPECT_EQ(rq.opt[11], 0x646464);
  EXPECT_EQ(rq.opt[0], 0);
  EXPECT_EQ(rq.auto_fcs, 1);
  EXPECT_EQ(rq.rq_id, 0);
  EXPECT_TRUE(rq.name.empty());
  EXPECT_EQ(rq.label.lines, std::vector<std::string>{"kept"});  // the label's lines are the caller's
  for (int base : {kPictureSlot, kMaskSlot, kComposedSlot, kExtraSlot}) EXPECT_EQ(lab->picture_width(base + i), 0);
}

// Lookups are exact comparisons, so a trailing blank, a different case or an empty name all give
// -1. find_yp_in_rq also gives -1 for an object without the substance and for an index past the
// objects, such as 7.
TEST(Lookups, CompareNamesExactly) {
  LabWithServices lab;
  fill_sample_bench(*lab);
  EXPECT_EQ(lab->find_rq("容器1"), 1);
  EXPECT_EQ(lab->find_rq("容器1 "), -1);
  EXPECT_EQ(lab->find_rq(""), -1);
  EXPECT_EQ(lab->find_dg("导管1"), 1);
  EXPECT_EQ(lab->find_dg("导管2"), -1);
  EXPECT_EQ(lab->find_yp_in_rq(0, "HCl(溶解)"), 1);
  EXPECT_EQ(lab->find_yp_in_rq(0, "hcl(溶解)"), -1);
  EXPECT_EQ(lab->find_yp_in_rq(1, "HCl(溶解)"), -1);
  EXPECT_EQ(lab->find_yp_in_rq(7, "HCl(溶解)"), -1);
}

// Compaction slides the in-use entries down over the freed slot 0 in order. The table's last slot,
// 99, ends up unused and empty.
TEST(Compaction, ClosesTheGapOrChangesNothing) {
  LabWithServices lab;
  for (int s = 0; s < 4; ++s) {
    // add_zhu_shi_s and add_button return the index of the slot they fill, counting 0, 1, 2, 3
    // here.
    ASSERT_EQ(lab->add_zhu_shi_s(), s);
    lab->allzhushi[static_cast<std::size_t>(s)].lines = {"a" + std::to_string(s)};
    ASSERT_EQ(lab->add_button(), s);
    lab->allbutton[static_cast<std::size_t>(s)].caption = "b" + std::to_string(s);
  }
  lab->allzhushi[0].in_use = 0;
  lab->allbutton[0].in_use = 0;
  lab->compact_zhu_shi_s();
  lab->compact_button();
  EXPECT_EQ(lab->zhu_shi_s_count(), 3);
  EXPECT_EQ(lab->button_count(), 3);
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(lab->allzhushi[static_cast<std::size_t>(s)].lines[0], "a" + std::to_string(s + 1));
    EXPECT_EQ(lab->allbutton[static_cast<std::size_t>(s)].caption, "b" + std::to_string(s + 1));
  }
  EXPECT_EQ(lab->allzhushi[99].in_use, 0);
  EXPECT_TRUE(lab->allzhushi[99].lines.empty());

  // A full table has no free slot in 0..99: nothing moves.
  for (auto& a : lab->allzhushi) {
    a.in_use = 1;
    a.lines = {"x"};
  }
  lab->allzhushi[0].lines = {"first"};
  lab->compact_zhu_shi_s();
  EXPECT_EQ(lab->allzhushi[0].lines[0], "first");
}

// Each table hands out indexes 0 to usable - 1 in order. The next add returns -1 and posts exactly
// one message, the one belonging to that table.
TEST(CheckedAdds, RefuseBeyondCapacityWithTheirMessage) {
  struct Case {
    const char* what;
    std::function<int(Lab&)> add;
    int usable;
    std::string_view message;
  } cases[] = {
      {"objects", [](Lab& l) { return l.create_rq(kBeaker, 100, 0, 0); }, kMaxObjects, msg::kObjectsFull},
      {"tubes", [](Lab& l) { return l.create_dg(0, 0, 1, 1, 5); }, kMaxTubes, msg::kTubesFull},
      {"annotations", [](Lab& l) { return l.add_zhu_shi_s(); }, kUsableAnnotations, msg::kAnnotationsFull},
      {"buttons", [](Lab& l) { return l.add_button(); }, kUsableButtons, msg::kButtonsFull},
      {"curves", [](Lab& l) { return l.add_fun_graph(); }, kUsableCurves, msg::kCurvesFull},
  };
  for (const auto& c : cases) {
    LabWithServices lab;
    for (int n = 0; n < c.usable; ++n) ASSERT_EQ(c.add(*lab), n) << c.what;
    // A fresh fixture per case means this refusal is the only message posted.
    EXPECT_EQ(c.add(*lab), -1) << c.what;
    ASSERT_EQ(lab.messages().size(), 1u) << c.what;
    EXPECT_EQ(lab.messages()[0], c.message);
  }
}

// Names take the serial, not the count. After creating 容器0 and 容器1 and removing one, the next
// object is still named 容器2, so a name is not reused.
TEST(CheckedAdds, NamesCarryTheNeverDecreasingSerial) {
  LabWithServices lab;
  lab->create_rq(kBeaker, 100, 0, 0);
  lab->create_rq(kBeaker, 100, 0, 0);
  lab->remove_rq(0);
  int i = lab->create_rq(kTestTube, 0, 0, 0);
  EXPECT_EQ(lab->allrq[static_cast<std::size_t>(i)].name, "容器2");
  EXPECT_EQ(lab->allrq[static_cast<std::size_t>(i)].rq_id, 1);
  int t = lab->create_dg(1, 2, 3, 4, 5);
  // The tube serial is separate from the object serial and starts at 0, and create_dg's first
  // argument lands in dg_int[0].
  EXPECT_EQ(lab->alldg[static_cast<std::size_t>(t)].name, "导管0");
  EXPECT_EQ(lab->alldg[static_cast<std::size_t>(t)].dg_int[0], 1);
  // Each button has its program: button s runs program s + 1.
  lab->add_button();
  lab->add_button();
  // Program 0 plus one program per button gives a count of 3 after two buttons.
  EXPECT_EQ(lab->allcx.count, 3);
}

// Substance lists, equation lists and equation sides refuse a new entry once they hold their
// capacity: the lists return -1 and add_reactant returns false.
TEST(VesselLists, SubstancesAndEquationsStopAtTheirCapacity) {
  LabWithServices lab;
  RONGQI rq;
  YpRef water = lab->allyp.find_ref("H2O(液体)");
  for (int k = 0; k < kMaxSubstances; ++k) ASSERT_EQ(rq.add_yp(water), k);
  EXPECT_EQ(rq.add_yp(water), -1);
  EXPECT_EQ(rq.yp_count, kMaxSubstances);
  EXPECT_EQ(rq.add_yp(nullptr), -1);
  for (int k = 0; k < kMaxObjectEquations; ++k) ASSERT_EQ(rq.add_fcs(lab->allfcs[0]), k);
  EXPECT_EQ(rq.add_fcs(lab->allfcs[0]), -1);
  FANGCHENGSHI e;
  for (int k = 0; k < kMaxEquationSide; ++k) ASSERT_TRUE(e.add_reactant("A(固体)", 1));
  EXPECT_FALSE(e.add_reactant("B(固体)", 1));

  // remove_yp shifts the later substances down with their masses and variable bindings, so entry
  // 3's values arrive at 2. An index past the count, such as 500, changes nothing.
  rq.yp_mass[3] = 3;
  rq.mol_bl[3] = "m3";
  rq.remove_yp(2);
  EXPECT_EQ(rq.yp_count, kMaxSubstances - 1);
  EXPECT_EQ(rq.yp_mass[2], 3);
  EXPECT_EQ(rq.mol_bl[2], "m3");
  rq.remove_yp(500);
  EXPECT_EQ(rq.yp_count, kMaxSubstances - 1);
}

// remove_rq shifts later objects down along with their composed pictures: object 1's 11 x 21
// picture moves to index 0 and index 2 ends with width 0. An index of -1, or one equal to the
// count, is ignored.
TEST(RemoveRq, ShiftsParticlesAndPicturesWithTheObject) {
  LabWithServices lab;
  for (int i = 0; i < 3; ++i) {
    lab->create_rq(kBeaker, 100, i, i);
    lab->allbitmap[static_cast<std::size_t>(kComposedSlot + i)] = std::make_unique<SizedPicture>(10 + i, 20 + i);
  }
  lab->remove_rq(0);
  EXPECT_EQ(lab->rq_count(), 2);
  EXPECT_EQ(lab->allrq[0].name, "容器1");
  EXPECT_EQ(lab->rq_width(0), 11);
  EXPECT_EQ(lab->rq_height(1), 22);
  EXPECT_EQ(lab->rq_width(2), 0);
  lab->remove_rq(-1);
  lab->remove_rq(2);
  EXPECT_EQ(lab->rq_count(), 2);
}

// Renaming always reaches the curves, while objects' variable bindings change only with flag 1. An
// empty new name is a delete: curves fall back to "数值0" and bindings are emptied.
TEST(RenameVariable, ReachesCurvesAndWithFlagObjects) {
  struct Case {
    const char* new_name;
    int flag;
    const char* curve;
    const char* binding;
  } cases[] = {
      {"新名", 1, "新名", "新名"},
      {"", 1, "数值0", ""},        // a delete: curves fall back to "数值0", bindings empty
      {"新名", 0, "新名", "酸量"},  // flag 0 leaves the objects
  };
  for (const auto& c : cases) {
    LabWithServices lab;
    fill_sample_bench(*lab);
    lab->rename_bl_in_fun_graph("酸量", c.new_name, c.flag);
    EXPECT_EQ(lab->allgraph[0].y_bl[0], c.curve) << c.new_name << c.flag;
    EXPECT_EQ(lab->allgraph[0].x_bl[0], "t");
    EXPECT_EQ(lab->allrq[0].mol_bl[1], c.binding) << c.new_name << c.flag;
  }
  // An empty old name matches nothing (not every unbound slot).
  LabWithServices lab;
  fill_sample_bench(*lab);
  lab->rename_bl_in_fun_graph("", "x", 1);
  // An unbound object slot and an unused curve slot stay exactly as they were.
  EXPECT_EQ(lab->allrq[0].mass_bl[0], "");
  EXPECT_EQ(lab->allgraph[0].x_bl[1], "数值0");
}

// Variables "t", "质量", "", "体积" with "体积" only after the gap.
VariableTable table_with_a_gap() {
  // The table starts holding "t" at entry 0, so these three adds land at 1 to 3 and the count
  // becomes 4.
  VariableTable t;
  for (const char* name : {"质量", "", "体积"}) {
    Variable v;
    v.name = name;
    v.value = std::string("值") + name;
    EXPECT_TRUE(t.add_bl(v));
  }
  return t;
}

// find_bl scans from entry 0 and stops at the first empty name, so "体积" at entry 3 cannot be found
// behind the gap at entry 2.
TEST(VariableAndProgramTables, FindBlStopsAtTheFirstEmptyName) {
  struct Case {
    const char* name;
    int index;
  } cases[] = {
      {"t", 0}, {"质量", 1}, {"", -1},  // an empty name never matches
      {"体积", -1},                       // only stands after the empty entry
      {"T", -1},                          // names are case-sensitive
      {"质", -1},  {"质量 ", -1},
  };
  const VariableTable t = table_with_a_gap();
  for (const auto& c : cases) EXPECT_EQ(t.find_bl(c.name), c.index) << c.name;
}

// delete_bl ignores k < 0 and k >= count. Otherwise it moves every later slot down by one, counted
// or not, so slot 4's empty entry lands in slot 3, and it lowers the count by one.
TEST(VariableAndProgramTables, DeleteBlShiftsDownAndIgnoresMissingIndexes) {
  struct Case {
    int k;
    int count;
    std::vector<std::string> names;  // entries 0..3 afterwards
  } cases[] = {
      {-1, 4, {"t", "质量", "", "体积"}},  // a failed lookup deletes nothing
      {4, 4, {"t", "质量", "", "体积"}},   // beyond the count: nothing
      {3, 3, {"t", "质量", "", ""}},       // the last one: the entries below stay
      {1, 3, {"t", "", "体积", ""}},
  };
  for (const auto& c : cases) {
    VariableTable t = table_with_a_gap();
    t.delete_bl(c.k);
    EXPECT_EQ(t.count, c.count) << c.k;
    for (std::size_t j = 0; j < c.names.size(); ++j) {
      EXPECT_EQ(t.bl[j].name, c.names[j]) << c.k << " entry " << j;
      // Every field travels with its name.
      if (!c.names[j].empty()) EXPECT_EQ(t.bl[j].value, j == 0 ? "0" : "值" + c.names[j]) << c.k;
    }
  }
  // The find-then-delete idiom removes nothing for an unknown name.
  VariableTable t = table_with_a_gap();
  // find_bl gives -1 for an unknown name, and delete_bl ignores -1.
  t.delete_bl(t.find_bl("没有"));
  EXPECT_EQ(t.count, 4);
  // The last slot keeps its fields when the table is full.
  VariableTable full;
  Variable v;
  // add_bl returns false once the table holds kMaxVariables entries.
  while (full.add_bl(v)) {}
  full.bl[kMaxVariables - 1].name = "末";
  full.delete_bl(0);
  EXPECT_EQ(full.count, kMaxVariables - 1);
  // With no slot beyond it, the final slot keeps its old fields after its copy moves down, so "末"
  // appears twice.
  EXPECT_EQ(full.bl[kMaxVariables - 2].name, "末");
  EXPECT_EQ(full.bl[kMaxVariables - 1].name, "末");
}

// Programs 0..3 hold lines "p0".."p3", one line each, saved int = index + 10.
ProgramTable four_programs() {
  // The table starts with program 0, so add_cx returns 1, 2 and 3.
  ProgramTable t;
  for (int k = 1; k < 4; ++k) EXPECT_EQ(t.add_cx(), k);
  for (int k = 0; k < 4; ++k) {
    Program& p = t.cx[static_cast<std::size_t>(k)];
    p.line_count = 1;
    p.lines[0] = "p" + std::to_string(k);
    p.saved_ints[0] = k + 10;
  }
  return t;
}

// clear_cx sets the count to 1 and every line count to 0 but leaves the line text in memory;
// program 0's first saved int becomes 3.
TEST(VariableAndProgramTables, ClearCxCountsOneEmptyProgramButKeepsTheLines) {
  ProgramTable t = four_programs();
  t.clear_cx();
  EXPECT_EQ(t.count, 1);
  EXPECT_EQ(t.cx[0].saved_ints[0], 3);
  for (int k = 0; k < 4; ++k) {
    const Program& p = t.cx[static_cast<std::size_t>(k)];
    EXPECT_EQ(p.line_count, 0) << k;
    EXPECT_EQ(p.lines[0], "p" + std::to_string(k)) << k;  // in memory, not counted
  }
}

// delete_cx behaves like delete_bl. Out-of-range k changes nothing, deleting the last program
// moves nothing, and otherwise each later program moves down whole.
TEST(VariableAndProgramTables, DeleteCxMovesTheLaterProgramsDown) {
  struct Case {
    int k;
    int count;
    std::vector<std::string> first_lines;  // programs 0..3 afterwards
  } cases[] = {
      {1, 3, {"p0", "p2", "p3", "p3"}},  // slot 3 keeps its copy beyond the count
      {3, 3, {"p0", "p1", "p2", "p3"}},  // the last one: nothing moves
      {0, 3, {"p1", "p2", "p3", "p3"}},
      {-1, 4, {"p0", "p1", "p2", "p3"}},
      {4, 4, {"p0", "p1", "p2", "p3"}},
  };
  for (const auto& c : cases) {
    ProgramTable t = four_programs();
    t.cx[2].line_count = 2;
    t.cx[2].lines[1] = "second";
    t.delete_cx(c.k);
    EXPECT_EQ(t.count, c.count) << c.k;
    for (std::size_t j = 0; j < c.first_lines.size(); ++j) {
      const Program& p = t.cx[j];
      EXPECT_EQ(p.lines[0], c.first_lines[j]) << c.k << " program " << j;
      // The line count, saved ints and every line move together.
      const bool was_two = c.first_lines[j] == "p2";
      EXPECT_EQ(p.line_count, was_two ? 2 : 1) << c.k << " program " << j;
      EXPECT_EQ(p.lines[1], was_two ? "second" : "") << c.k << " program " << j;
      // The saved int follows from the line text: "p2" gives 10 + 2 = 12, which shows the saved
      // ints moved with the lines.
      EXPECT_EQ(p.saved_ints[0], 10 + (c.first_lines[j][1] - '0')) << c.k << " program " << j;
    }
  }
}

// For most kinds the kind alone decides ownership, but pH paper also depends on size: size 1 owns
// particles and size 2 does not. Unknown kinds such as 100 and 200 own none.
TEST(Kinds, OneRuleDecidesWhoOwnsParticles) {
  struct Case {
    int kind, size;
    bool owns;
  } cases[] = {{kTestTube, 0, true},    {kEvaporatingDish, 0, true}, {kWideBottle, 0, false},
               {kKippBody, 0, true},    {kKippFunnel, 0, false},     {kPhPaper, 1, true},
               {kPhPaper, 2, false},    {kIronStand, 0, false},      {100, 0, false},
               {200, 0, false}};
  for (const auto& c : cases) EXPECT_EQ(owns_particles(c.kind, c.size), c.owns) << c.kind << "/" << c.size;
  EXPECT_TRUE(is_reagent_holder(kPhPaper));
  EXPECT_FALSE(is_reagent_holder(kIronStand));
}

}  // namespace
}  // namespace lab
