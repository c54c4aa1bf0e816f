// The equation library editor over a copy of the shipped libraries.

#include "editor/libraries/equation_library_editor.h"

#include <gtest/gtest.h>

#include "lab/engine/amounts.h"
#include "lab/engine/reaction_engine.h"
#include "lab/model/equation_text.h"
#include "lab/model/kinds.h"
#include "library_fixture.h"
#include "platform/text_codec.h"

namespace editor::testing {
namespace {

using Editor = EquationLibraryEditor;
using Field = Editor::Field;

// Each test builds a fresh fixture, so the editor opens over its own copy of both library files.
// The constructor calls open() before the test body runs, so rows() and fields() already show the
// library.
class EquationEditorTest : public LibraryFixture {
 protected:
  EquationEditorTest() : editor_(lab(), messages()) { editor_.open(); }

  // Fills the lower area with an equation of the given terms.
  void enter(std::initializer_list<Editor::Term> reactants, std::initializer_list<Editor::Term> products) {
    // Terms go into consecutive rows starting at 0, so callers must keep each list within the
    // editor's term rows. Rows not written keep the defaults of a fresh Fields.
    Editor::Fields f;
    std::size_t k = 0;
    for (const auto& t : reactants) f.reactants[k++] = t;
    // Reset so that products also start at row 0.
    k = 0;
    for (const auto& t : products) f.products[k++] = t;
    // These values pass every entry check, so a test that overrides one field sees only that
    // field's refusal. Rate 0.01 is above zero, equilibrium 100 is within [0,100], and the
    // condition is short.
    f.condition = "加热";
    f.rate = "0.01";
    f.heat = "0";
    f.mode = "单向";
    f.equilibrium = "100";
    f.type = "普通";
    // Replaces every field at once, so text left over from an earlier case or search never reaches
    // the next entry.
    editor_.fields() = f;
  }

  Editor editor_;
};

TEST_F(EquationEditorTest, OpeningListsEveryEquationAndShowsTheFirst) {
  // In the default list, rows match the library one for one. selected_row() counts from 1, so row
  // 1 shows allfcs[0], while a row's index holds the 0-based library index as text.
  ASSERT_EQ(static_cast<int>(editor_.rows().size()), lab().allfcs.count());
  EXPECT_EQ(editor_.selected_row(), 1);
  EXPECT_EQ(editor_.rows()[0].index, "0");
  EXPECT_EQ(editor_.rows()[0].text, lab::equation_list_text(lab().allfcs[0]));
  EXPECT_EQ(editor_.fields().reactants[0].name, lab().allfcs[0].reactants[0]);
  EXPECT_EQ(editor_.fields().mode, lab().allfcs[0].mode);

  // Filtered lists keep index pointing into allfcs, so each row is checked against its own entry.
  // number counts again from "1" within the filtered list.
  editor_.list(Editor::ListMode::Ionic);
  for (const auto& row : editor_.rows()) EXPECT_EQ(lab().allfcs[std::stoi(row.index)].type, "离子");
  editor_.list(Editor::ListMode::Reversible);
  // Non-empty first, so the loop cannot pass with no rows and rows()[0] is valid.
  ASSERT_FALSE(editor_.rows().empty());
  for (const auto& row : editor_.rows()) EXPECT_EQ(lab().allfcs[std::stoi(row.index)].mode, "可逆");
  EXPECT_EQ(editor_.rows()[0].number, "1");
}

// Each case has one bad field among otherwise valid ones. The expected message and focused field
// show which check refused, and the snapshot shows that add() wrote nothing.
TEST_F(EquationEditorTest, EntryChecksRefuseWithTheirMessageAndChangeNothing) {
  struct Case {
    Editor::Term reactant;
    Editor::Term product;
    const char* rate;
    const char* equilibrium;
    const char* message;
    Field focus;
    // The default lets every case but the last leave the condition out.
    std::string condition = "加热";
  };
  // A condition is counted in stored (GBK) bytes: 100 Chinese characters
  // are 200 of them, one more than a vessel's document takes.
  std::string hundred_characters;
  for (int i = 0; i < 100; ++i) hundred_characters += "热";
  const Case cases[] = {
      {{"x", "Zn(固体)"}, {"1", "H2(气体)"}, "1", "100", "反应物的系数必须是整数，请检查输入是否正确。", Field::Reactants},
      {{"1.5", "Zn(固体)"}, {"1", "H2(气体)"}, "1", "100", "反应物的系数必须是整数，请检查输入是否正确。", Field::Reactants},
      {{"0", "Zn(固体)"}, {"1", "H2(气体)"}, "1", "100", "反应系数必须大于零。", Field::Reactants},
      {{"1", ""}, {"1", "H2(气体)"}, "1", "100", "请输入对应的反应物。", Field::Reactants},
      {{"1", "Unobtainium(固体)"}, {"1", "H2(气体)"}, "1", "100", "您输入的药品名称不存在，请检查输入是否正确。", Field::Reactants},
      {{"1", "Zn(固体)"}, {"0", "H2(气体)"}, "1", "100", "生成物系数必须大于零。", Field::Products},
      {{"1", "Zn(固体)"}, {"1", ""}, "1", "100", "请输入对应的生成物。", Field::Products},
      {{"1", "Zn(固体)"}, {"1", "Nope(气体)"}, "1", "100", "您输入的药品名称不存在，请检查输入是否正确。", Field::Products},
      {{"1", "Zn(固体)"}, {"1", "H2(气体)"}, "", "100", "请输入反应速度。", Field::Rate},
      {{"1", "Zn(固体)"}, {"1", "H2(气体)"}, "fast", "100", "反应速度必须是大于零的实数，请重新输入。", Field::Rate},
      {{"1", "Zn(固体)"}, {"1", "H2(气体)"}, "0", "100", "反应速度必须大于零，请重新输入。", Field::Rate},
      {{"1", "Zn(固体)"}, {"1", "H2(气体)"}, "1", "", "请输入反应平衡度。", Field::Equilibrium},
      {{"1", "Zn(固体)"}, {"1", "H2(气体)"}, "1", "100.5", "反应平衡度是[0,100]之间的实数，请重新输入。", Field::Equilibrium},
      {{"1", "Zn(固体)"}, {"1", "H2(气体)"}, "1", "-1", "反应平衡度是[0,100]之间的实数，请重新输入。", Field::Equilibrium},
      {{"1", "Zn(固体)"}, {"1", "H2(气体)"}, "1", "100", "反应条件太长（最多199个字节），请重新输入。", Field::Condition,
       hundred_characters},
  };
  // Taken once, so a case that did write an equation would also fail every later case.
  const std::string before = equation_snapshot();
  for (const Case& c : cases) {
    // Cleared so that shown[0] is this case's first message.
    messages().shown.clear();
    // Only row 0 of each side is filled; the rate, equilibrium and condition from enter() are then
    // replaced with the case's values.
    enter({c.reactant}, {c.product});
    editor_.fields().rate = c.rate;
    editor_.fields().equilibrium = c.equilibrium;
    editor_.fields().condition = c.condition;
    EXPECT_FALSE(editor_.add()) << c.message;
    ASSERT_FALSE(messages().shown.empty()) << c.message;
    EXPECT_EQ(messages().shown[0].text, c.message);
    EXPECT_EQ(editor_.focus(), c.focus) << c.message;
    EXPECT_EQ(equation_snapshot(), before) << c.message;
  }
}

TEST_F(EquationEditorTest, EquilibriumBoundsAreAcceptedAndAnEmptyCoefficientEndsASide) {
  // Both ends of [0,100] are accepted. The second reactant row has an empty coefficient, so the
  // reactant side ends there. The stored entry has nr 1, and neither the unknown Bogus name nor
  // the Zn row after it is checked or kept.
  for (const char* degree : {"0", "100"}) {
    enter({{"1", "Mg(固体)"}, {"", "Bogus(固体)"}, {"1", "Zn(固体)"}}, {{"1", "MgO(固体)"}});
    editor_.fields().equilibrium = degree;
    // 198 + 1 = 199 bytes, one under the 200 bytes of the hundred-character condition in the
    // previous test.
    editor_.fields().condition = std::string(198, 'c') + "x";  // the longest condition
    // Answers Ok to any question add() asks. The second pass enters the same terms as the first.
    messages().script(platform::Answer::Ok);
    ASSERT_TRUE(editor_.add()) << shown_texts();
    // The new equation is appended last, with an empty id until a save numbers it, and it becomes
    // the selected, last, row.
    const lab::FANGCHENGSHI& e = lab().allfcs[lab().allfcs.count() - 1];
    EXPECT_EQ(e.nr, 1);
    EXPECT_EQ(e.reactants[0], "Mg(固体)");
    EXPECT_EQ(e.id, "");
    EXPECT_EQ(editor_.selected_row(), lab().allfcs.count());
  }
}

TEST_F(EquationEditorTest, DuplicatesAskAndCancelChangesNothing) {
  // Emptied so the first add lands at index 0 and cannot meet another duplicate.
  lab().allfcs.clear();
  enter({{"1", "Zn(固体)"}, {"1", "H2SO4(溶解)"}}, {{"1", "ZnSO4(溶解)"}, {"1", "H2(气体)"}});
  ASSERT_TRUE(editor_.add()) << shown_texts();
  // A third reactant row is beyond the library equation's own count: still a duplicate.
  enter({{"1", "Zn(固体)"}, {"1", "H2SO4(溶解)"}, {"1", "Cu(固体)"}}, {{"1", "ZnSO4(溶解)"}, {"1", "H2(气体)"}});
  // Gives 0, the index of the equation just added, even though the entry has one more reactant.
  EXPECT_EQ(editor_.find_chong_fu(-1), 0);
  const std::string before = equation_snapshot();
  // Cancel on the duplicate question makes add() return false with the library unchanged.
  messages().script(platform::Answer::Cancel);
  EXPECT_FALSE(editor_.add());
  EXPECT_EQ(messages().last().text, "您输入的方程式可能与方程式库中的方程式重复，是否确定添加？");
  EXPECT_EQ(equation_snapshot(), before);

  // Modifying an equation without changing its terms is not its own duplicate.
  editor_.select_row(1);
  editor_.fields().rate = "0.5";
  messages().shown.clear();
  ASSERT_TRUE(editor_.modify());
  EXPECT_EQ(messages().last().text, "修改完成。");
  EXPECT_DOUBLE_EQ(lab().allfcs[0].rate, 0.5);
}

TEST_F(EquationEditorTest, SearchesReadTheGridsFromTheTop) {
  // Empty term grids with Both list every equation.
  enter({}, {});
  editor_.search(Editor::Search::Both);
  EXPECT_EQ(static_cast<int>(editor_.rows().size()), lab().allfcs.count());

  // The empty coefficient ends the reactant grid after Zn, so Cu is not searched; each listed
  // equation must have Zn among its first nr reactants.
  enter({{"1", "Zn(固体)"}, {"", "Cu(固体)"}}, {});
  editor_.search(Editor::Search::Reactants);
  ASSERT_FALSE(editor_.rows().empty());
  for (const auto& row : editor_.rows()) {
    const auto& e = lab().allfcs[std::stoi(row.index)];
    EXPECT_NE(std::find(e.reactants.begin(), e.reactants.begin() + e.nr, "Zn(固体)"), e.reactants.begin() + e.nr);
  }
  EXPECT_EQ(editor_.fields().reactants[0].name, "Zn(固体)") << "the query stays";

  enter({{"1", "Nothing(固体)"}}, {});
  editor_.search(Editor::Search::Reactants);
  EXPECT_EQ(messages().last().text, "方程式库中没有查找到此反应物的相关方程式。");
  // No match leaves one placeholder row with an empty index rather than an empty list.
  ASSERT_EQ(editor_.rows().size(), 1u);
  EXPECT_EQ(editor_.rows()[0].index, "");
  enter({}, {{"1", "Nothing(固体)"}});
  editor_.search(Editor::Search::Products);
  EXPECT_EQ(messages().last().text, "方程式库中没有查找到此生成物的相关方程式。");
  // With only a product entered, Both finds nothing and gives its own message.
  editor_.search(Editor::Search::Both);
  EXPECT_EQ(messages().last().text, "方程式库中没有查找到相关的方程式。");
}

TEST_F(EquationEditorTest, SaveRenumbersNormalisesAndForcesIonicType) {
  // A copy of entry 0 with its terms dropped (nr and np set to 0), then given ion terms and a
  // stray type, mode and id, is placed first. The save sets the type to the ionic value, replaces
  // the mode with the one-way value that enter() also uses, and numbers every id as the prefix
  // plus its index.
  lab::FANGCHENGSHI ionic = lab().allfcs[0];
  ionic.nr = 0;
  ionic.np = 0;
  ionic.add_reactant("H+(离子)", 1);
  ionic.add_reactant("OH-(离子)", 1);
  ionic.add_product("H2O(液体)", 1);
  ionic.type = "扩展";
  ionic.mode = "whatever";
  ionic.id = "old";
  lab().allfcs.insert(0, ionic);
  ASSERT_TRUE(editor_.save_allfcs().ok());
  EXPECT_EQ(lab().allfcs[0].type, "离子");
  EXPECT_EQ(lab().allfcs[0].mode, "单向");
  for (int j = 0; j < lab().allfcs.count(); ++j) EXPECT_EQ(lab().allfcs[j].id, "方程式" + std::to_string(j));

  // Reread from the file to show that the changes were written, not only made in memory.
  lab::Lab reread;
  ASSERT_TRUE(reread.allfcs.load(equation_file()).ok());
  EXPECT_EQ(reread.allfcs[0].type, "离子");
  EXPECT_EQ(reread.allfcs[1].id, "方程式1");
}

TEST_F(EquationEditorTest, SavingTheShippedLibraryGivesTheSameBytesAndReportsUnknownNames) {
  // Saving the unchanged shipped library gives back its exact bytes, and the single message is the
  // done notice, so no unknown name was reported.
  const std::string shipped = read_bytes(equation_file());
  ASSERT_TRUE(editor_.save_with_report().ok());
  EXPECT_EQ(read_bytes(equation_file()), shipped);
  EXPECT_EQ(messages().last().text, "保存完成。");
  EXPECT_EQ(messages().shown.size(), 1u) << shown_texts();

  // set_entry puts a reactant name that the reagent library lacks into entry 0. The save still
  // succeeds, and the report names it first.
  lab::FANGCHENGSHI e = lab().allfcs[0];
  e.reactants[0] = "Ghost(固体)";
  lab().allfcs.set_entry(0, e);
  messages().shown.clear();
  ASSERT_TRUE(editor_.save_with_report().ok());
  EXPECT_EQ(messages().shown[0].text, "方程式中存在没有定义的药品名称: Ghost(固体)");
}

TEST_F(EquationEditorTest, DeleteSortAndCopy) {
  lab().allfcs.clear();
  // Three equations added to an empty library take rows 1 to 3 in the order added.
  enter({{"2", "H2(气体)"}, {"1", "O2(气体)"}}, {{"2", "H2O(液体)"}});
  ASSERT_TRUE(editor_.add());
  enter({{"1", "CaCO3(固体)"}, {"2", "HCl(溶解)"}}, {{"1", "CaCl2(溶解)"}, {"1", "H2O(液体)"}, {"1", "CO2(气体)"}});
  ASSERT_TRUE(editor_.add());
  enter({{"1", "AgNO3(溶解)"}, {"1", "NaCl(溶解)"}}, {{"1", "AgCl(固体)"}, {"1", "NaNO3(溶解)"}});
  ASSERT_TRUE(editor_.add());

  editor_.select_row(1);
  // Copied text drops the state suffixes and writes coefficients other than 1 before the name. A
  // gas product gets ↑ and a solid product ↓; liquids and reactants get no mark.
  EXPECT_EQ(editor_.copy_text(), "2H2 + O2 ═  2H2O");
  editor_.select_row(2);
  EXPECT_EQ(editor_.copy_text(), "CaCO3 + 2HCl ═  CaCl2 + H2O + CO2↑");
  editor_.select_row(3);
  EXPECT_EQ(editor_.copy_text(), "AgNO3 + NaCl ═  AgCl↓ + NaNO3");

  // Sorting goes by first reactant: AgNO3, then CaCO3, then H2.
  editor_.sort();
  EXPECT_EQ(lab().allfcs[0].reactants[0], "AgNO3(溶解)");
  EXPECT_EQ(lab().allfcs[1].reactants[0], "CaCO3(固体)");
  EXPECT_EQ(lab().allfcs[2].reactants[0], "H2(气体)");
  EXPECT_EQ(messages().last().text, "排序完成。");

  // After sorting, row 3 is the H2 equation.
  editor_.select_row(3);
  messages().script(platform::Answer::Cancel);
  EXPECT_FALSE(editor_.remove());
  EXPECT_EQ(lab().allfcs.count(), 3);
  // With no Cancel scripted this time, the remove goes ahead and the selection moves to row 2, now
  // the last.
  EXPECT_TRUE(editor_.remove());
  EXPECT_EQ(lab().allfcs.count(), 2);
  EXPECT_EQ(editor_.selected_row(), 2);
  EXPECT_EQ(messages().last().text, "删除完成。");
}

TEST_F(EquationEditorTest, AFullLibraryRefusesAnotherEquation) {
  while (lab().allfcs.count() < lab::kLibraryCapacity) ASSERT_TRUE(lab().allfcs.append(lab().allfcs[0]));
  enter({{"1", "Mg(固体)"}}, {{"1", "MgO(固体)"}});
  messages().script(platform::Answer::Ok);
  // The full library refuses even with Ok scripted. The refusal text names 1000, and the count
  // stays at capacity.
  EXPECT_FALSE(editor_.add());
  EXPECT_EQ(messages().last().text, "方程式库已经有1000个方程式，不能再添加。");
  EXPECT_EQ(lab().allfcs.count(), lab::kLibraryCapacity);
}

// A teacher adds a reagent and an equation that uses it, saves both, and a
// lab started afresh on those files reacts them in a beaker.
TEST_F(EquationEditorTest, ANewReagentAndEquationRunInAFreshLab) {
  // A dissolved reagent with a non-zero colour, saved to the file so that a lab loaded afresh can
  // find it.
  lab::YAOPIN dye;
  dye.full_name = dye.key_name = "Dye(溶解)";
  dye.molar_mass = 100;
  dye.state = lab::kDissolved;
  dye.text_a = "溶解";
  dye.color = 0x0000FF;
  ASSERT_TRUE(lab().allyp.append(dye));
  ASSERT_TRUE(lab().allyp.save(reagent_file()).ok());
  enter({{"1", "Dye(溶解)"}, {"1", "NaOH(溶解)"}}, {{"1", "NaCl(溶解)"}});
  // The condition from enter() is cleared and the rate raised from 0.01 to 1 before the equation
  // is added and saved.
  editor_.fields().condition = "";
  editor_.fields().rate = "1";
  ASSERT_TRUE(editor_.add()) << shown_texts();
  ASSERT_TRUE(editor_.save_allfcs().ok());

  // Its own Lab and services on the same folder, so it sees only what reached the files.
  lab::Lab fresh;
  platform::TestServices services;
  fresh.services = services.services();
  fresh.app_path = folder_;
  ASSERT_TRUE(fresh.load_libraries().ok());
  fresh.set_water_entry();
  fresh.step_dt = 0.02;
  fresh.run_state = lab::kRunning;
  const int v = fresh.create_rq(lab::kBeaker, 250, 100, 300);
  auto& rq = fresh.allrq[static_cast<std::size_t>(v)];
  rq.capacity = 250;
  // 5 mol of water and 0.01 mol each of dye and NaOH. add_yp gives the vessel slot, or a negative
  // value if the name is not found.
  for (auto [name, mol] : {std::pair{"H2O(液体)", 5.0}, {"Dye(溶解)", 0.01}, {"NaOH(溶解)", 0.01}}) {
    const int k = rq.add_yp(fresh.allyp.find_ref(name));
    ASSERT_GE(k, 0) << name;
    rq.yp_mol[static_cast<std::size_t>(k)] = mol;
  }
  // Totals are counted after filling and after each step, so every react_rq call reads current
  // totals.
  lab::count_rq_totals(fresh, v);
  lab::ReactionEngine engine;
  for (int s = 0; s < 250; ++s) {
    engine.react_rq(fresh, v);
    lab::count_rq_totals(fresh, v);
  }
  const int k = rq.find_yp_in_rq("NaCl(溶解)");
  ASSERT_GE(k, 0) << "the new equation was not matched";
  // The equation is 1:1 → 1, so more than half of the 0.01 mol must have reacted: NaCl above 0.005
  // and dye below it.
  EXPECT_GT(rq.yp_mol[static_cast<std::size_t>(k)], 0.005);
  EXPECT_LT(rq.yp_mol[static_cast<std::size_t>(rq.find_yp_in_rq("Dye(溶解)"))], 0.005);
}

}  // namespace
}  // namespace editor::testing
