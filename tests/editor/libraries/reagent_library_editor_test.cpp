// The reagent library editor over a copy of the shipped library.

#include "editor/libraries/reagent_library_editor.h"

#include <gtest/gtest.h>

#include "lab/model/kinds.h"
#include "library_fixture.h"
#include "platform/line_list.h"
#include "platform/text_codec.h"

namespace editor::testing {
namespace {

using Field = ReagentLibraryEditor::Field;

class ReagentEditorTest : public LibraryFixture {
 protected:
  // Opens the editor before the test body, so rows and fields already show the copied library.
  ReagentEditorTest() : editor_(lab(), messages()) { editor_.open(); }

  void type(const std::string& name, const std::string& molar_mass, const std::string& valence,
            const std::string& solubility, int color = 0x123456) {
    // Assigned in Fields order: name, molar mass, valence, solubility, colour. The default colour
    // 0x123456 is what the add tests expect to find stored.
    editor_.fields() = {name, molar_mass, valence, solubility, color};
  }

  ReagentLibraryEditor editor_;
};

TEST(ReagentNameCheck, TrimsAfterTheBracketSetsStateDensityAndConstants) {
  struct Case {
    const char* name;
    double density;
    const char* kept_name;
    int state;
    double expected_density;
    bool reported;
  };
  const Case cases[] = {
      {"H2O(液体)  ", 0, "H2O(液体)", lab::kLiquid, 1.0, false},
      {"X(固体)", 0.0005, "X(固体)", lab::kSolid, 1.0, false},
      {"X(固体)", 2.5, "X(固体)", lab::kSolid, 2.5, false},
      {"Y(气体)", 0, "Y(气体)", lab::kGas, 0.0013, false},
      {"Y(气体)", 0.002, "Y(气体)", lab::kGas, 0.002, false},
      {"Z(溶解)", 1.2, "Z(溶解)", lab::kDissolved, 0, false},
      {"Z(离子)", 1.2, "Z(离子)", lab::kIon, 0, false},
      {"Q(指示剂)", 0, "Q(指示剂)", lab::kIndicator, 0, false},
      {"NaCl ", 3, "NaCl ", lab::kNoState, 3, true},
      {"N", 3, "N", lab::kNoState, 3, false},
  };
  for (const Case& c : cases) {
    // A fresh recorder per case, so the count of shown messages belongs to that case alone.
    platform::RecordingMessageBoxes messages;
    lab::YAOPIN e;
    e.full_name = c.name;
    e.density = c.density;
    e.value100 = 0;
    EXPECT_EQ(check_reagent_name(e, messages), !c.reported) << c.name;
    EXPECT_EQ(e.full_name, c.kept_name) << c.name;
    EXPECT_EQ(e.state, c.state) << c.name;
    EXPECT_DOUBLE_EQ(e.density, c.expected_density) << c.name;
    EXPECT_EQ(e.value100, 100);
    EXPECT_EQ(e.value1000, 1000);
    ASSERT_EQ(messages.shown.size(), c.reported ? 1u : 0u) << c.name;
    if (c.reported) EXPECT_EQ(messages.shown[0].text, "药品名称输入错误");
  }
}

TEST_F(ReagentEditorTest, AddRefusesBadFieldsWithTheirMessageAndChangesNothing) {
  struct Case {
    const char* name;
    const char* molar_mass;
    const char* valence;
    const char* solubility;
    const char* message;
    Field focus;
  };
  // Each refusal shows exactly one message and focuses the bad field. Molar masses 0 and -3 share
  // a message, valence is refused past 7 either way, an unrecognised bracketed state fails the
  // naming check, and a duplicate is still found when a trailing space follows the name.
  const Case cases[] = {
      {"", "1", "1", "0", "请输入药品名称", Field::Name},
      {"A(固体)", "", "1", "0", "请输入分子量", Field::MolarMass},
      {"A(固体)", "abc", "1", "0", "分子量必须是个实数。", Field::MolarMass},
      {"A(固体)", "0", "1", "0", "分子量必须大于零。", Field::MolarMass},
      {"A(固体)", "-3", "1", "0", "分子量必须大于零。", Field::MolarMass},
      {"A(固体)", "1", "", "0", "请输入化合价", Field::Valence},
      {"A(固体)", "1", "2.5", "0", "化合价必须是个整数。", Field::Valence},
      {"A(固体)", "1", "8", "0", "化合价的绝对值必须小于等于7。", Field::Valence},
      {"A(固体)", "1", "-8", "0", "化合价的绝对值必须小于等于7。", Field::Valence},
      {"A(固体)", "1", "1", "", "请输入此药品在20℃时的溶解度。没有溶解度的药品请输入0", Field::Solubility},
      {"A(固体)", "1", "1", "x", "溶解度必须是个实数。", Field::Solubility},
      {"A(粉末)", "1", "1", "0", "您输入的药品名称不符合Quenvarolistex的命名规范，请重新输入", Field::Name},
      {"Na(固体)", "1", "1", "0", "您输入的药品名称与药品库中的药品名称有重复，请检查输入是否正确。", Field::Name},
      {"Na(固体) ", "1", "1", "0", "您输入的药品名称与药品库中的药品名称有重复，请检查输入是否正确。", Field::Name},
  };
  const std::string before = reagent_snapshot();
  for (const Case& c : cases) {
    messages().shown.clear();
    type(c.name, c.molar_mass, c.valence, c.solubility);
    EXPECT_FALSE(editor_.add()) << c.message;
    ASSERT_EQ(messages().shown.size(), 1u) << c.message;
    EXPECT_EQ(messages().shown[0].text, c.message);
    EXPECT_EQ(editor_.focus(), c.focus) << c.message;
    EXPECT_EQ(reagent_snapshot(), before) << c.message;
  }
  // An over-long name must also be refused; only the unchanged library is checked here, not the
  // message.
  type(std::string(120, 'A') + "(固体)", "1", "1", "0");
  EXPECT_FALSE(editor_.add());
  EXPECT_EQ(reagent_snapshot(), before);
}

TEST_F(ReagentEditorTest, AddAppendsWithDefaultsFromTheStateAndSelectsTheNewRow) {
  struct Case {
    const char* name;
    const char* valence;
    double density;
  };
  // Densities follow the state, as check_reagent_name sets them.
  const Case cases[] = {{"Xg(气体)", "7", 0.0013}, {"Xl(液体)", "-7", 1.0}, {"Xs(固体)", "0", 1.0},
                        {"Xd(溶解)", "1", 0},     {"Xi(离子)", "2", 0},    {"Xn(指示剂)", "0", 0}};
  for (const Case& c : cases) {
    const int count = lab().allyp.count();
    type(c.name, "12.5", c.valence, "3");
    ASSERT_TRUE(editor_.add()) << shown_texts();
    ASSERT_EQ(lab().allyp.count(), count + 1);
    const lab::YAOPIN& e = lab().allyp[count];
    EXPECT_EQ(e.full_name, c.name);
    EXPECT_EQ(e.key_name, c.name);
    EXPECT_DOUBLE_EQ(e.density, c.density) << c.name;
    EXPECT_EQ(e.color, 0x123456);
    // selected_row() counts from 1, so subtract 1 to index rows(); cells[1] holds the name.
    EXPECT_EQ(editor_.rows()[static_cast<std::size_t>(editor_.selected_row() - 1)].cells[1], c.name);
    EXPECT_EQ(messages().last().text, "添加完成。");
  }
}

// A reagent typed into cleared fields is colourless (colour 0, what the
// engine leaves out of solution colours), not white; black picked in the
// colour dialog stays black instead of turning colourless.
TEST_F(ReagentEditorTest, ANewReagentIsColourlessAndBlackStaysBlack) {
  editor_.select_row(1);
  // Clearing sets colour 0, whose caption is the colourless text, while another colour's caption
  // is empty. colour_from_choice stores a picked 0 as 0x010101, so black stays apart from
  // colourless 0; the other picks pass through unchanged.
  editor_.clear_fields();
  EXPECT_EQ(editor_.fields().color, 0);
  EXPECT_EQ(ReagentLibraryEditor::colour_caption(editor_.fields().color), "无色");
  EXPECT_EQ(ReagentLibraryEditor::colour_caption(0x0000FF), "");
  editor_.fields().name = "Xc(溶解)";
  editor_.fields().molar_mass = "10";
  editor_.fields().valence = "1";
  editor_.fields().solubility = "1";
  ASSERT_TRUE(editor_.add()) << shown_texts();
  EXPECT_EQ(lab().allyp[lab().allyp.count() - 1].color, 0);
  const struct {
    int picked, stored;
  } picks[] = {{0, 0x010101}, {0x010101, 0x010101}, {0xFFFFFF, 0xFFFFFF}, {0x123456, 0x123456}};
  for (const auto& p : picks) EXPECT_EQ(ReagentLibraryEditor::colour_from_choice(p.picked), p.stored);
}

TEST_F(ReagentEditorTest, ModifyValidatesEverythingFirstAndKeepsItsOwnName) {
  editor_.select_row(5);  // Na(固体)
  ASSERT_EQ(editor_.fields().name, "Na(固体)");
  const std::string before = reagent_snapshot();

  // A bad molar mass together with a new name: the whole modify is refused before any part is
  // written.
  editor_.fields().molar_mass = "not a number";
  editor_.fields().name = "Na2(固体)";
  EXPECT_FALSE(editor_.modify());
  EXPECT_EQ(reagent_snapshot(), before) << "a bad number must not leave a half-renamed entry";

  // Reselecting reloads the fields from the library, dropping the earlier edits.
  editor_.select_row(5);
  editor_.fields().name = "K(固体)";
  EXPECT_FALSE(editor_.modify());
  EXPECT_EQ(messages().last().text, "您输入的药品名称与药品库中的药品名称有重复，请检查输入是否正确。");

  editor_.select_row(5);
  // Keeping its own name is not a duplicate of itself, and the selection stays on the row.
  editor_.fields().molar_mass = "23";
  ASSERT_TRUE(editor_.modify()) << shown_texts();
  EXPECT_EQ(messages().last().text, "修改完成。");
  EXPECT_DOUBLE_EQ(lab().allyp[lab().find_yp("Na(固体)")].molar_mass, 23);
  EXPECT_EQ(editor_.selected_row(), 5);
}

TEST_F(ReagentEditorTest, ModifyOfANameTheLibraryLacksAdds) {
  const int count = lab().allyp.count();
  editor_.select_row(1);
  // Row 1's name is gone from the library, so modify() adds a new entry. One erased plus one added
  // leaves the count as it was.
  lab().allyp.erase(0);  // the selected row now names an entry that is gone
  editor_.fields().name = "New(固体)";
  ASSERT_TRUE(editor_.modify()) << shown_texts();
  EXPECT_EQ(lab().allyp.count(), count);
  EXPECT_GE(lab().find_yp("New(固体)"), 0);
  EXPECT_EQ(messages().last().text, "添加完成。");
}

TEST_F(ReagentEditorTest, SearchFiltersAndPrefixLookup) {
  // Matches a prefix without regard to case and gives the first entry in table order. A query that
  // runs past a full name still finds that name, and an empty query finds entry 0.
  EXPECT_EQ(editor_.find_yp_prefix("h2"), 0);  // H2O(液体), first in table order
  EXPECT_EQ(editor_.find_yp_prefix("H2O(液体)xyz"), 0);
  EXPECT_EQ(editor_.find_yp_prefix(""), 0);
  EXPECT_EQ(editor_.find_yp_prefix("h2("), lab().find_yp("H2(气体)"));
  EXPECT_EQ(editor_.find_yp_prefix("Qq"), -1);

  editor_.set_filter(ReagentLibraryEditor::Filter::Gas);
  editor_.fields().name = "na";
  // A search resets the filter to All, replaces the typed text with the full name found and
  // selects its row.
  editor_.search();
  EXPECT_EQ(editor_.filter(), ReagentLibraryEditor::Filter::All);
  EXPECT_EQ(editor_.fields().name, "Na(固体)");
  EXPECT_EQ(editor_.selected_row(), lab().find_yp("Na(固体)") + 1);

  editor_.fields().name = "Qq";
  editor_.search();
  EXPECT_EQ(messages().last().text, "没有查找到此种药品。");

  // The comma operator applies the filter first, then loops over the filtered rows.
  for (const auto& row : (editor_.set_filter(ReagentLibraryEditor::Filter::Gas), editor_.rows()))
    EXPECT_EQ(lab::get_yp_state(row.cells[1]), "(气体)");
  lab().allyp.clear();
  editor_.set_filter(ReagentLibraryEditor::Filter::Solid);
  // On an empty library a filter yields no rows.
  EXPECT_TRUE(editor_.rows().empty());
}

TEST_F(ReagentEditorTest, DeleteAsksFirstAndSortOrdersWithoutCase) {
  editor_.select_row(2);
  const std::string name = editor_.fields().name;
  messages().script(platform::Answer::Cancel);
  // Cancel keeps the entry; the next remove, with no Cancel scripted, deletes it.
  EXPECT_FALSE(editor_.remove());
  EXPECT_GE(lab().find_yp(name), 0);
  EXPECT_TRUE(editor_.remove());
  EXPECT_LT(lab().find_yp(name), 0);
  EXPECT_EQ(messages().last().text, "删除完成。");

  lab().allyp.clear();
  for (const char* n : {"b(固体)", "A(固体)", "C(固体)", "a(液体)"}) {
    lab::YAOPIN e;
    e.full_name = n;
    lab().allyp.append(e);
  }
  // Comparison ignores case, so A and a come before b and C.
  editor_.sort();
  std::vector<std::string> order;
  for (int i = 0; i < lab().allyp.count(); ++i) order.push_back(lab().allyp[i].full_name);
  EXPECT_EQ(order, (std::vector<std::string>{"A(固体)", "a(液体)", "b(固体)", "C(固体)"}));
}

TEST_F(ReagentEditorTest, SavingTheShippedLibraryGivesTheSameBytes) {
  // Saving the unchanged library gives back the shipped bytes exactly.
  const std::string shipped = read_bytes(reagent_file());
  ASSERT_TRUE(editor_.save_with_notice().ok());
  EXPECT_EQ(read_bytes(reagent_file()), shipped);
  EXPECT_EQ(messages().last().text, "保存完成。");
}

// A second editor program with the same library: each save keeps what the
// other saved before it, and says so.
TEST_F(ReagentEditorTest, TwoEditorsSavingTheLibraryKeepEachOthersChanges) {
  // A second Lab with its own services on the same folder stands in for another program that
  // loaded the same file.
  platform::TestServices other_services;
  lab::Lab other;
  other.services = other_services.services();
  other.app_path = folder_;
  ASSERT_TRUE(other.load_libraries());
  ReagentLibraryEditor other_editor(other, other_services.messages);
  other_editor.open();

  // Here: one added, one deleted. There: another added, another changed.
  type("Xa(固体)", "10", "1", "0");
  ASSERT_TRUE(editor_.add());
  editor_.select_row(4);
  const std::string deleted = editor_.fields().name;
  ASSERT_TRUE(editor_.remove());
  ASSERT_TRUE(editor_.save_with_notice());

  other_editor.fields() = {"Yb(固体)", "20", "2", "0", 0x654321};
  ASSERT_TRUE(other_editor.add());
  other_editor.select_row(6);
  const std::string changed = other_editor.fields().name;
  other_editor.fields().molar_mass = "77.5";
  ASSERT_TRUE(other_editor.modify());
  // This library was loaded before the first editor saved, so the save must combine the file's
  // changes with its own. The message it shows contains the merge word.
  ASSERT_TRUE(other_editor.save_with_notice());
  std::string told;
  for (const auto& m : other_services.messages.shown) told += m.text + "\n";
  EXPECT_NE(told.find("合并"), std::string::npos) << told;

  lab::ReagentLibrary saved;
  // The file must hold both additions and the change, and must not bring back the deleted entry.
  ASSERT_TRUE(saved.load(reagent_file()));
  EXPECT_GE(saved.find_yp("Xa(固体)"), 0) << "added here, kept by the other's save";
  EXPECT_GE(saved.find_yp("Yb(固体)"), 0);
  EXPECT_LT(saved.find_yp(deleted), 0) << "deleted here, not brought back";
  ASSERT_GE(saved.find_yp(changed), 0);
  EXPECT_EQ(saved[saved.find_yp(changed)].molar_mass, 77.5);

  // And the first editor's next save keeps the other's work in turn.
  ASSERT_TRUE(editor_.save_with_notice());
  ASSERT_TRUE(saved.load(reagent_file()));
  EXPECT_GE(saved.find_yp("Yb(固体)"), 0);
  EXPECT_EQ(saved[saved.find_yp(changed)].molar_mass, 77.5);
  EXPECT_GE(lab().find_yp("Yb(固体)"), 0) << "taken into this editor's library too";
}

TEST_F(ReagentEditorTest, SavingAnEmptyLibraryWritesTheHeaderAndTheEnd) {
  lab().allyp.clear();
  ASSERT_TRUE(editor_.save_allyp().ok());
  // An empty library writes only the header line and the end marker, each ending in CRLF,
  // GBK-encoded.
  EXPECT_EQ(read_bytes(reagent_file()), *platform::utf8_to_gbk("//-----Quenvarolistex药品库-----\r\n</over>\r\n"));
}

TEST_F(ReagentEditorTest, VesselsFollowARenameAndKeepADeletedEntry) {
  // The vessel holds a reference to Na's library entry, so a rename shows through it and reaches
  // the document written by save_file.
  const int v = lab().create_rq(lab::kBeaker, 250, 100, 300);
  auto& rq = lab().allrq[static_cast<std::size_t>(v)];
  rq.add_yp(lab().allyp.find_ref("Na(固体)"));
  rq.yp_mol[0] = 0.5;

  const double molar_mass = rq.yp[0]->molar_mass;
  editor_.select_row(lab().find_yp("Na(固体)") + 1);
  editor_.fields().name = "Nb(固体)";
  ASSERT_TRUE(editor_.modify()) << shown_texts();
  EXPECT_EQ(rq.yp[0]->full_name, "Nb(固体)");
  ASSERT_TRUE(lab().save_file("", 0).ok());
  EXPECT_NE(join(lab().document_lines).find("Nb(固体)"), std::string::npos);

  editor_.select_row(lab().find_yp("Nb(固体)") + 1);
  // After the entry is deleted, the vessel still has a non-null entry with the renamed name and
  // its old molar mass.
  ASSERT_TRUE(editor_.remove());
  ASSERT_TRUE(rq.yp[0]);
  EXPECT_EQ(rq.yp[0]->full_name, "Nb(固体)");
  EXPECT_DOUBLE_EQ(rq.yp[0]->molar_mass, molar_mass);
}

TEST_F(ReagentEditorTest, AFullLibraryRefusesAnotherEntry) {
  lab::YAOPIN e;
  // Fills to capacity with distinct names, so the refusal comes from the count, not from a
  // duplicate.
  for (int i = lab().allyp.count(); i < lab::kLibraryCapacity; ++i) {
    e.full_name = "F" + std::to_string(i) + "(固体)";
    ASSERT_TRUE(lab().allyp.append(e));
  }
  const std::string before = reagent_snapshot();
  type("Extra(固体)", "1", "1", "0");
  // Refused with the message naming 1000, and the snapshot shows nothing written.
  EXPECT_FALSE(editor_.add());
  EXPECT_EQ(messages().last().text, "药品库已经有1000种药品，不能再添加。");
  EXPECT_EQ(reagent_snapshot(), before);
}

}  // namespace
}  // namespace editor::testing
