/*
 * Tests copy, cut, paste and delete on the lab model through a MemoryClipboard. filled_beaker
 * builds a beaker with reagents, a bound variable, an equation, a label and non-default extras.
 * Pasted copies are compared with the source: copy_carried_fields carries most fields and leaves
 * the new object's name, centre, support, extras, bindings and marks. Annotations travel as text
 * lines that parse_annotation_lines reads back, and bad text or a full table leaves the lab and
 * the undo list unchanged. The enable rules by kind, the balance and weight-box rules, and deletes
 * that remove bound variables and shift button programs are covered too.
 */
#include "lab/bench/clipboard.h"

#include <gtest/gtest.h>

#include <memory>

#include "lab/bench/creation_messages.h"
#include "lab/model/messages.h"
#include "tests/lab/creation/creation_fixture.h"

namespace lab {
namespace {

using testing::CreationLab;

void select(Lab& lab, int kind, int index) {
  lab.sel_type = kind;
  lab.sel_index = index;
}

// A beaker with water and acid, the acid bound to a variable, an equation,
// a label and non-default extras.
int filled_beaker(CreationLab& lab) {
  lab.click(kBeaker, 200, 100, 200);
  // The clicked beaker is the newest object, so its index is the last one.
  const int i = lab->rq_count() - 1;
  RONGQI& b = lab->allrq[static_cast<std::size_t>(i)];
  // add_yp returns the reagent's index in the beaker, and that index is used for the per-reagent
  // arrays.
  const int w = b.add_yp(lab->allyp.find_ref("H2O(液体)"));
  b.yp_mass[static_cast<std::size_t>(w)] = 50;
  b.yp_mol[static_cast<std::size_t>(w)] = 50 / 18.015;
  const int s = b.add_yp(lab->allyp.find_ref("Na(固体)"));
  b.yp_mass[static_cast<std::size_t>(s)] = 1;
  // This binds the second reagent's moles to a variable. The variable is then added so that delete
  // has something to remove.
  b.mol_bl[static_cast<std::size_t>(s)] = "钠量";
  Variable v;
  v.name = "钠量";
  lab->allbl.add_bl(v);
  b.add_fcs(lab->allfcs[0]);
  b.label.in_use = 1;
  b.label.lines = {"水", "钠"};
  // The extras are cleared and then two are set, so copies can be told apart from them.
  b.ext = {};
  b.ext[0] = 1;
  b.ext[2] = 3;
  b.opt[14] = 9;
  b.support_name = "容器9";
  b.temperature = 40;
  return i;
}

TEST(Clipboard, PastedBeakerHasTheContentsANewNameAndDefaultExtras) {
  CreationLab lab;
  const int i = filled_beaker(lab);
  select(*lab, kBeaker, i);
  MemoryClipboard clipboard;
  ASSERT_TRUE(copy_selected(*lab, clipboard));
  EXPECT_EQ(lab->copy_type, kBeaker);
  // Copying fills a picture in the copy buffer slots; its width must be positive.
  EXPECT_GT(lab->picture_width(kCopyBufferSlot + 2), 0);
  const int snapshots = lab->undo_list.count();
  ASSERT_TRUE(paste(*lab, clipboard, 400, 300, EngineFlavour::editor()));
  ASSERT_TRUE(paste(*lab, clipboard, 500, 320, EngineFlavour::editor()));
  // Each paste adds exactly one undo snapshot.
  EXPECT_EQ(lab->undo_list.count(), snapshots + 2);
  ASSERT_EQ(lab->rq_count(), 3);
  const RONGQI& from = lab->allrq[0];
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    const RONGQI& copy = lab->allrq[static_cast<std::size_t>(n)];
    // Pasted objects are named by their index: 容器1 and 容器2.
    EXPECT_EQ(copy.name, "容器" + std::to_string(n));
    EXPECT_EQ(copy.kind, kBeaker);
    EXPECT_EQ(copy.size, 200);
    ASSERT_EQ(copy.yp_count, 2);
    ASSERT_NE(copy.yp[1], nullptr);
    EXPECT_EQ(copy.yp[1]->full_name, "Na(固体)");
    EXPECT_DOUBLE_EQ(copy.yp_mass[0], 50);
    EXPECT_EQ(copy.fcs_count, 1);
    EXPECT_EQ(copy.label.lines, from.label.lines);
    EXPECT_DOUBLE_EQ(copy.temperature, 40);
    // Not carried: bindings, extras, int 15, support.
    EXPECT_TRUE(copy.mol_bl[1].empty());
    // The extras come back as the defaults 0, 1 and 10, not as the copied 1, 0 and 3.
    EXPECT_EQ(copy.ext[0], 0);
    EXPECT_EQ(copy.ext[1], 1);
    EXPECT_EQ(copy.ext[2], 10);
    EXPECT_EQ(copy.opt[14], 0);
    EXPECT_TRUE(copy.support_name.empty());
    EXPECT_EQ(lab->rq_width(n), lab->rq_width(0));
    EXPECT_TRUE(lab->allbuble[static_cast<std::size_t>(n)]);
  }
  // Each copy lands at the point given to paste.
  EXPECT_EQ(std::pair(lab->allrq[1].x, lab->allrq[1].y), std::pair(400, 300));
  EXPECT_EQ(std::pair(lab->allrq[2].x, lab->allrq[2].y), std::pair(500, 320));
  // The source keeps its own binding; only the copies lose it.
  EXPECT_EQ(from.mol_bl[1], "钠量");
  // The selection does not change.
  EXPECT_EQ(std::pair(lab->sel_type, lab->sel_index), std::pair(int{kBeaker}, 0));
}

// An object whose every field differs from a new object's, so a field the
// paste loses shows as a difference from the copied one.
RONGQI marked_object() {
  RONGQI rq;
  rq.rq_id = 7;
  rq.name = "容器77";
  rq.kind = kConicalFlask;
  rq.size = 250;
  rq.x = 11;
  rq.y = 12;
  rq.state = kTilted;
  rq.dval0 = 1.5;
  rq.capacity = 260;
  rq.liquid_height = 33;
  // Each opt entry gets 100 + k, so a missing or shifted entry shows its index.
  for (std::size_t k = 0; k < rq.opt.size(); ++k) rq.opt[k] = 100 + static_cast<int>(k);
  rq.support_name = "容器5";
  rq.support_kind = kSupportStandRing;
  rq.temperature = 61;
  rq.text1 = "甲";
  rq.text2 = "乙";
  rq.text3 = "丙";
  rq.burn_effect = 2;
  rq.heat_kind = 1;
  rq.auto_fcs = 0;
  rq.dval1 = 2.5;
  rq.dval2 = 3.5;
  rq.dval3 = 4.5;
  rq.label.in_use = 1;
  rq.label.x = 5;
  rq.label.width = 40;
  rq.label.font_color = 0x0000FF;
  rq.label.lines = {"标签"};
  rq.label.drag_mark = 1;
  rq.label.band_mark = 1;
  auto entry = std::make_shared<YAOPIN>();
  entry->full_name = "NaCl(固体)";
  rq.add_yp(entry);
  rq.yp_mass[0] = 5.85;
  rq.yp_volume[0] = 2.7;
  rq.yp_mol[0] = 0.1;
  rq.yp_mol_copy[0] = 0.05;
  rq.mass_bl[0] = "质量";
  rq.mol_bl[0] = "物质的量";
  FANGCHENGSHI eq;
  eq.id = "方程式3";
  eq.fcs_id0 = 9;
  rq.add_fcs(eq);
  for (std::size_t k = 0; k < rq.ext.size(); ++k) rq.ext[k] = 200 + static_cast<int>(k);
  rq.gas_made = 0.25;
  rq.bubble_count = 3;
  rq.liquid_color = 0x123456;
  rq.new_solid[0] = 0.01;
  rq.deposited[0] = 0.02;
  rq.settled[0] = 0.03;
  rq.max_activity = 0.7;
  rq.liquid_ml = 44;
  rq.gas_mol = 0.004;
  rq.gas_ml = 90;
  rq.solid_ml = 1.2;
  rq.rq_int_end = 5;
  rq.selected = 1;
  return rq;
}

TEST(Clipboard, PasteCarriesEveryFieldButTheOnesItMustNot) {
  Lab lab;
  const int n = lab.create_rq(kConicalFlask, 250, 400, 300);
  ASSERT_GE(n, 0);
  RONGQI& pasted = lab.allrq[static_cast<std::size_t>(n)];
  // fresh keeps the new object's own values for the fields that must not be carried.
  const RONGQI fresh = pasted;
  const RONGQI from = marked_object();
  // The marked object must differ from a new one, or the comparison below would prove nothing.
  ASSERT_FALSE(from == fresh);
  copy_carried_fields(from, pasted);

  // Not carried: the new object keeps its name, centre, support, extras,
  // general integers 15 and 17, lent amounts, totals, stream phase and
  // marks; its reagents are bound to no variable.
  RONGQI expected = from;
  expected.name = fresh.name;
  expected.x = fresh.x;
  expected.y = fresh.y;
  expected.support_name = fresh.support_name;
  expected.support_kind = fresh.support_kind;
  expected.opt[14] = fresh.opt[14];
  expected.opt[16] = fresh.opt[16];
  expected.ext = fresh.ext;
  expected.mass_bl = {};
  expected.mol_bl = {};
  expected.yp_mol_copy = fresh.yp_mol_copy;
  expected.gas_mol = fresh.gas_mol;
  expected.gas_ml = fresh.gas_ml;
  expected.solid_ml = fresh.solid_ml;
  expected.rq_int_end = fresh.rq_int_end;
  expected.selected = fresh.selected;
  expected.label.drag_mark = 0;
  expected.label.band_mark = 0;
  EXPECT_TRUE(pasted == expected);
  // Spot checks that name what differs when the comparison above fails.
  EXPECT_EQ(pasted.opt[15], 115);
  EXPECT_EQ(pasted.opt[14], 0);
  EXPECT_EQ(pasted.ext[2], 10);
  EXPECT_DOUBLE_EQ(pasted.settled[0], 0.03);
  EXPECT_EQ(pasted.fcs[0].fcs_id0, 9);
  EXPECT_EQ(pasted.label.lines, from.label.lines);
}

TEST(Clipboard, AnnotationTravelsAsTextLines) {
  CreationLab lab;
  lab.click(kAnnotationKind, 1, 30, 40);
  ZHU_SHI_S& a = lab->allzhushi[0];
  a.width = 120;
  a.height = 36;
  a.font_color = 0x0000FF;
  a.font_style.bold = true;
  a.font_style.strikeout = true;
  a.lines = {"氢气 H{2}", "t = {t}"};
  select(*lab, kAnnotationKind, 0);
  MemoryClipboard clipboard;
  ASSERT_TRUE(copy_selected(*lab, clipboard));
  // The lines are a header, a type tag, the numbers and the font name, then the text line count at
  // index 18 ("2") and the two text lines.
  EXPECT_EQ(clipboard.lines(), (std::vector<std::string>{"Quenvarolistex 2003-4-8", "zhu_shi_s", "1000", "1", "30", "40",
                                                         "120", "36", "134", "255", "-14", "0", "11", "1", "0", "0",
                                                         "1", "宋体", "2", "氢气 H{2}", "t = {t}"}));
  EXPECT_EQ(lab->copy_type, kAnnotationKind);
  ASSERT_TRUE(paste(*lab, clipboard, 300, 310, EngineFlavour::editor()));
  const ZHU_SHI_S& pasted = lab->allzhushi[1];
  EXPECT_EQ(pasted.in_use, 1);
  EXPECT_EQ(std::pair(pasted.x, pasted.y), std::pair(300, 310));
  EXPECT_EQ(std::pair(pasted.width, pasted.height), std::pair(120, 36));
  // Bold and strikeout come back set; the other two flags are clear.
  EXPECT_EQ(pasted.font_style, (FontStyle{true, false, false, true}));
  EXPECT_EQ(pasted.font_color, 0x0000FF);
  EXPECT_EQ(pasted.lines, a.lines);
}

TEST(Clipboard, BadAnnotationTextChangesNothing) {
  CreationLab lab;
  lab->copy_type = kAnnotationKind;
  MemoryClipboard clipboard;
  const int snapshots = lab->undo_list.count();
  // Another kind: silently nothing; a faulty number: a message and nothing.
  clipboard.set_lines({"x", "y", "1001", "1"});
  EXPECT_FALSE(paste(*lab, clipboard, 1, 1, EngineFlavour::editor()));
  EXPECT_TRUE(lab.messages().empty());
  // "宽" stands where a number must be, so paste shows one message and changes nothing.
  clipboard.set_lines({"Quenvarolistex 2003-4-8", "zhu_shi_s", "1000", "1", "5", "6", "宽"});
  EXPECT_FALSE(paste(*lab, clipboard, 1, 1, EngineFlavour::editor()));
  ASSERT_EQ(lab.messages().size(), 1u);
  // The message only has to start with kBadClipboardAnnotation.
  EXPECT_EQ(lab.messages()[0].rfind(std::string(msg::kBadClipboardAnnotation), 0), 0u);
  EXPECT_EQ(lab->allzhushi[0].in_use, 0);
  EXPECT_EQ(lab->undo_list.count(), snapshots);
  // 98 annotations: the paste is refused.
  for (int k = 0; k < kPastableAnnotations; ++k) lab->allzhushi[static_cast<std::size_t>(k)].in_use = 1;
  clipboard.set_lines(annotation_clipboard_lines(lab->allzhushi[0]));
  EXPECT_FALSE(paste(*lab, clipboard, 1, 1, EngineFlavour::editor()));
  EXPECT_EQ(lab.messages().back(), msg::kAnnotationsUsedUp);
  EXPECT_EQ(lab->allzhushi[kPastableAnnotations].in_use, 0);
}

TEST(Clipboard, ClipboardTextSplitsIntoLines) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"a\r\nb\r\n", {"a", "b"}}, {"a\nb", {"a", "b"}}, {"a\r\r\nb", {"a", "", "b"}}, {"", {}}, {"\r\n", {""}}};
  for (const auto& [text, lines] : cases) EXPECT_EQ(split_clipboard_text(text), lines) << text;
  // A line count above the lines present takes the lines there are.
  std::vector<std::string> lines = annotation_clipboard_lines(ZHU_SHI_S{});
  // The line count claims 2000000000 lines with only one present, and the parse takes that one
  // line.
  lines[18] = "2000000000";
  lines.push_back("only");
  const ParsedAnnotation parsed = parse_annotation_lines(lines, 0, 0, FontStyle{});
  ASSERT_TRUE(parsed.annotation);
  EXPECT_EQ(parsed.annotation->lines, std::vector<std::string>{"only"});
}

TEST(Clipboard, PasteIntoAFullTableChangesNothing) {
  CreationLab lab;
  const int i = filled_beaker(lab);
  select(*lab, kBeaker, i);
  MemoryClipboard clipboard;
  copy_selected(*lab, clipboard);
  while (lab->rq_count() < kMaxObjects) lab->create_rq(kBeaker, 100, 0, 0);
  const int serial = lab->rq_serial;
  EXPECT_FALSE(paste(*lab, clipboard, 5, 5, EngineFlavour::editor()));
  EXPECT_EQ(lab->rq_count(), kMaxObjects);
  // rq_serial is unchanged, so the refused paste used no serial.
  EXPECT_EQ(lab->rq_serial, serial);
  EXPECT_EQ(lab.messages().back(), msg::kObjectsFull);
}

TEST(Clipboard, EnableRulesByKind) {
  CreationLab lab;
  lab.click(kBalance, 0, 200, 200);  // 0 weight box, 1 balance
  lab.click(kBeaker, 100, 50, 50);   // 2
  lab.click(kTubeKind, 1, 1, 1);
  lab.click(kTubeKind, 1, 9, 9);
  lab.click(kCurveKind, 1, 300, 300);
  lab.click(kAnnotationKind, 1, 5, 5);
  struct Case {
    int kind, index;
    bool copy, remove;
  };
  // A beaker at index 7 does not exist, so every rule is false for it. Copy and cut share the same
  // rule.
  for (const Case c : {Case{0, 0, false, false}, Case{kWeightBox, 0, false, false}, Case{kBalance, 1, false, true},
                       Case{kBeaker, 2, true, true}, Case{kTubeKind, 0, false, true}, Case{kCurveKind, 0, false, true},
                       Case{kAnnotationKind, 0, true, true}, Case{kBeaker, 7, false, false}}) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.index);
    select(*lab, c.kind, c.index);
    EXPECT_EQ(can_copy(*lab), c.copy);
    EXPECT_EQ(can_cut(*lab), c.copy);
    EXPECT_EQ(can_delete(*lab), c.remove);
  }
  EXPECT_FALSE(can_paste(*lab));
  MemoryClipboard clipboard;
  // A paste shortcut with nothing copied changes nothing, not even the undo list.
  lab->save_to_list();
  const int snapshots = lab->undo_list.count();
  EXPECT_FALSE(paste(*lab, clipboard, 1, 1, EngineFlavour::editor()));
  EXPECT_EQ(lab->undo_list.count(), snapshots);
  select(*lab, kBeaker, 2);
  copy_selected(*lab, clipboard);
  EXPECT_TRUE(can_paste(*lab));
  // new_all_data clears what was copied, so paste turns disabled again.
  lab->new_all_data();
  EXPECT_FALSE(can_paste(*lab));
}

TEST(Clipboard, BalanceRulesForDeleteAndCut) {
  CreationLab lab;
  lab.click(kBeaker, 100, 50, 50);   // 0
  lab.click(kBalance, 0, 200, 200);  // 1 weight box, 2 balance
  MemoryClipboard clipboard;
  // Cut and copy refuse a balance and a weight box; Del refuses the box.
  select(*lab, kBalance, 2);
  EXPECT_FALSE(cut_selected(*lab, clipboard));
  EXPECT_FALSE(copy_selected(*lab, clipboard));
  select(*lab, kWeightBox, 1);
  EXPECT_FALSE(delete_selected_with_question(*lab));
  EXPECT_EQ(lab->rq_count(), 3);
  EXPECT_EQ(lab->copy_type, 0);
  // Cancel keeps everything; OK removes the balance with its box.
  select(*lab, kBalance, 2);
  // The next question is answered with Cancel, so the balance stays.
  lab.services.messages.script(platform::Answer::Cancel);
  EXPECT_FALSE(delete_selected_with_question(*lab));
  EXPECT_EQ(lab->rq_count(), 3);
  const int snapshots = lab->undo_list.count();
  // This time the question is answered OK. The balance goes with its weight box, which takes the
  // count from 3 to 1 and clears the selection.
  EXPECT_TRUE(delete_selected_with_question(*lab));
  EXPECT_EQ(lab->rq_count(), 1);
  EXPECT_EQ(lab->allrq[0].kind, kBeaker);
  EXPECT_EQ(lab->sel_type, 0);
  EXPECT_EQ(lab->undo_list.count(), snapshots + 1);
  EXPECT_EQ(lab.services.messages.last().text, msg::kDeleteQuestion);
  EXPECT_EQ(lab.services.messages.last().caption, "提示");
  // Cutting a beaker removes it alone and keeps it for pasting.
  select(*lab, kBeaker, 0);
  // Cutting removes the beaker alone, records its kind for pasting and adds one undo snapshot.
  EXPECT_TRUE(cut_selected(*lab, clipboard));
  EXPECT_EQ(lab->rq_count(), 0);
  EXPECT_EQ(lab->copy_type, kBeaker);
  EXPECT_EQ(lab->undo_list.count(), snapshots + 2);
}

TEST(Clipboard, DeleteRemovesBoundVariablesAndButtonPrograms) {
  CreationLab lab;
  const int i = filled_beaker(lab);
  ASSERT_GE(lab->allbl.find_bl("钠量"), 0);
  select(*lab, kBeaker, i);
  delete_selected(*lab);
  // Deleting the beaker also removed the variable bound to its reagent.
  EXPECT_EQ(lab->allbl.find_bl("钠量"), -1);
  EXPECT_EQ(lab->rq_count(), 0);

  for (int k = 0; k < 3; ++k) lab.click(kButtonKind, 0, 10 * k, 10);
  // Three buttons give a program count of 4.
  ASSERT_EQ(lab->allcx.count, 4);
  lab->allcx.cx[3].line_count = 1;
  lab->allcx.cx[3].lines[0] = "第三个按钮";
  lab->allbutton[2].caption = "三";
  select(*lab, kButtonKind, 1);
  // Deleting button 1 moves the later button and its program down one place. The program count
  // drops to 3, and button slot 2 becomes unused.
  delete_selected(*lab);
  EXPECT_EQ(lab->allcx.count, 3);
  EXPECT_EQ(lab->allcx.cx[2].lines[0], "第三个按钮");
  EXPECT_EQ(lab->allbutton[1].caption, "三");
  EXPECT_EQ(lab->allbutton[2].in_use, 0);
}

}  // namespace
}  // namespace lab
