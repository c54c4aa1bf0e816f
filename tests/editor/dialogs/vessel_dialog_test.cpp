// The vessel-properties dialog's model: working copies that reach the lab
// only on OK, the reagent and equation lists with their buttons, the
// settings and the label, and the limits of a vessel.

#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "editor/dialogs/add_reagent_model.h"
#include "editor/dialogs/dialog_texts.h"
#include "editor/dialogs/equation_search.h"
#include "lab/model/equation_text.h"
#include "editor/dialogs/variable_binding_model.h"
#include "editor/dialogs/vessel_dialog_model.h"
#include "editor/dialogs/vessel_run_view.h"
#include "lab/model/rongqi_slots.h"

namespace dialogs_test {
namespace {

using editor::AmountUnit;
using editor::VesselDialogModel;
using editor::VesselField;
namespace txt = editor::dialog_text;

// Returns -1 when the documents differ in line count, otherwise how many positions hold different
// lines, so a shifted or resized document cannot pass as a small edit.
int differing_lines(const platform::LineList& a, const platform::LineList& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
  return n;
}

// A beaker of salt and water with one equation, a bound variable that a
// curve object plots, and a label.
struct BoundBench : DialogFixture {
  BoundBench() {
    // The amounts are in mol; NaCl is row 0 and water row 1, and the tests below rely on that
    // order.
    beaker = add_vessel(lab::kBeaker, {{"NaCl(固体)", 0.5}, {"H2O(液体)", 2}});
    lab::RONGQI& rq = lab.allrq[0];
    // Binds row 0's amount to n_salt so that renaming, clearing and deleting have a live binding
    // to act on.
    rq.mol_bl[0] = "n_salt";
    rq.label.lines = {"食盐"};
    rq.label.width = 28;   // what OK measures below
    rq.label.height = 18;  // |1 x -14 x 1.3|
    // Library equation 0 is the one the run view later shows as 2H2(气体) + 1O2(气体) == 2H2O(液体).
    rq.add_fcs(lab.allfcs[0]);
    lab::Variable v;
    v.name = "n_salt";
    lab.allbl.add_bl(v);
    // add_fun_graph returns the new curve's index; its first y variable is pointed at n_salt so
    // the tests can see whether a rename or unbinding reaches the curve.
    const int g = lab.add_fun_graph();
    lab.allgraph[static_cast<std::size_t>(g)].y_bl[0] = "n_salt";
    // The bench's own snapshot, so the undo list starts at one and an accept adds exactly one
    // more.
    lab.save_to_list();
  }
  int beaker = 0;
};

// The model is changed through every kind of edit (reagent row, list add, equation search,
// settings, label, binding, delete) and then dropped without accept, which stands for Cancel.
TEST(VesselDialog, CancelLeavesTheLabByteIdentical) {
  BoundBench f;
  const auto before = f.document();
  {
    // The model edits working copies of the vessel, its rows and the variable table; the lab is
    // only written by accept.
    VesselDialogModel model(f.lab, f.beaker, &f.messages);
    model.select_reagent(0);
    EXPECT_TRUE(model.change_reagent({"NaCl(固体)", "3", ""}, AmountUnit::mol).done);
    EXPECT_TRUE(model.add_to_list(f.lab.allyp.find_ref("Zn(固体)"), 1, 65));
    editor::search_equations(model, f.lab.allfcs, {true, true, false});
    model.settings.auto_fcs = !model.settings.auto_fcs;
    model.settings.label_lines = {"别的"};
    editor::VariableBindingModel binding(model);
    EXPECT_TRUE(binding.apply("n_renamed", "m_salt"));
    model.select_reagent(1);
    EXPECT_TRUE(model.delete_reagent());
  }  // dropped: Cancel
  EXPECT_EQ(f.document(), before);
  EXPECT_EQ(f.lab.allgraph[0].y_bl[0], "n_salt");
  // Still the single snapshot from BoundBench: Cancel must not take one.
  EXPECT_EQ(f.lab.undo_list.count(), 1);
}

// The measure function returns 14 per three bytes, so the label 食盐 (6 UTF-8 bytes) measures 28 and
// its height |1 x -14 x 1.3| truncates to 18, both as stored, so the label lines stay unchanged.
TEST(VesselDialog, OkWritesExactlyTheEditedFieldsAndTakesOneSnapshot) {
  BoundBench f;
  const auto before = f.document();
  VesselDialogModel model(f.lab, f.beaker, &f.messages);
  model.select_reagent(1);
  // In mass mode the mass field drives the amount: 90 g of water at 18 g/mol gives the 5 mol
  // checked below.
  ASSERT_TRUE(model.change_reagent({"H2O(液体)", "", "90"}, AmountUnit::mass).done);
  model.settings.speed = 15;
  ASSERT_TRUE(model.accept([](const lab::FontFields&, const std::string& line) { return 14 * static_cast<int>(line.size() / 3); }));
  // One snapshot from BoundBench plus one from accept.
  EXPECT_EQ(f.lab.undo_list.count(), 2);
  const lab::RONGQI& rq = f.lab.allrq[0];
  EXPECT_DOUBLE_EQ(rq.yp_mol[1], 5);
  EXPECT_DOUBLE_EQ(rq.yp_mass[1], 90);
  EXPECT_EQ(rq[lab::ReactionSlots::speed], 15);
  // The binding was not touched, so OK must write back the same name.
  EXPECT_EQ(rq.mol_bl[0], "n_salt");
  // The mol and mass lines of the water and the speed line.
  EXPECT_EQ(differing_lines(before, f.document()), 3);
}

// A vessel without reagents still shows one blank row, and changing it creates the first reagent.
TEST(VesselDialog, AnEmptyVesselShowsOneRowThatChangeFills) {
  DialogFixture f;
  const int beaker = f.add_vessel(lab::kBeaker);
  VesselDialogModel model(f.lab, beaker, &f.messages);
  EXPECT_EQ(model.shown_reagent_rows(), 1);
  EXPECT_EQ(model.reagent_fields().name, "");
  ASSERT_TRUE(model.change_reagent({"NaCl(固体)", "0.5", ""}, AmountUnit::mol).done);
  // 0.5 mol x 58.5 g/mol = 29.25 g, filled into the mass field by the change.
  EXPECT_EQ(model.reagent_fields().mass, "29.25");
  // An empty measure function is passed because this vessel has no label lines.
  ASSERT_TRUE(model.accept({}));
  const lab::RONGQI& rq = f.lab.allrq[static_cast<std::size_t>(beaker)];
  ASSERT_EQ(rq.yp_count, 1);
  EXPECT_EQ(rq.yp[0]->full_name, "NaCl(固体)");
  EXPECT_DOUBLE_EQ(rq.yp_mass[0], 29.25);
}

// One row of the table below: a trace text, the vessel kind, the three field texts, which unit
// counts, and the expected message, focused field and outcome.
struct ChangeCase {
  const char* what;
  int kind;
  const char* name;
  const char* mol;
  const char* mass;
  AmountUnit unit;
  std::string_view message;
  VesselField focus;
  bool done;
};

TEST(VesselDialog, ChangingAReagentRowChecksNameUnitAndDuplicates) {
  // Library lookup is exact, so lower case or a missing state suffix is refused; zero is allowed
  // but negatives are not; a name held by another row is refused; the spoon kind takes solids only
  // and moves no focus; a mass cannot be converted for a reagent without molar mass.
  const ChangeCase cases[] = {
      {"amount mode", lab::kBeaker, "NaCl(固体)", "0.5", "", AmountUnit::mol, txt::kChanged, VesselField::none, true},
      {"mass mode", lab::kBeaker, "NaCl(固体)", "", "29.25", AmountUnit::mass, txt::kChanged, VesselField::none, true},
      {"zero is accepted", lab::kBeaker, "NaCl(固体)", "0", "", AmountUnit::mol, txt::kChanged, VesselField::none, true},
      {"lower case is not found", lab::kBeaker, "nacl(固体)", "1", "", AmountUnit::mol, txt::kNotInLibrary, VesselField::name, false},
      {"no suffix is not found", lab::kBeaker, "NaCl", "1", "", AmountUnit::mol, txt::kNotInLibrary, VesselField::name, false},
      {"negative amount", lab::kBeaker, "NaCl(固体)", "-1", "", AmountUnit::mol, txt::kNegativeMol, VesselField::mol, false},
      {"negative mass", lab::kBeaker, "NaCl(固体)", "", "-1", AmountUnit::mass, txt::kNegativeMass, VesselField::mass, false},
      {"not a number", lab::kBeaker, "NaCl(固体)", "", "abc", AmountUnit::mass, txt::kNotAReal, VesselField::mass, false},
      {"another row holds it", lab::kBeaker, "H2O(液体)", "1", "", AmountUnit::mol, txt::kAlreadyInVessel, VesselField::name, false},
      {"a spoon takes solids", lab::kCombustionSpoon, "H2(气体)", "1", "", AmountUnit::mol, txt::kSolidOnly, VesselField::none, false},
      {"no molar mass", lab::kBeaker, "Zero(固体)", "", "1", AmountUnit::mass, txt::kNoMolarMass, VesselField::mass, false},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    DialogFixture f;
    // Each case gets a fresh fixture; row 0 holds S(固体) and row 1 H2O(液体), which the duplicate
    // case collides with.
    const int i = f.add_vessel(c.kind, {{"S(固体)", 1}, {"H2O(液体)", 1}});
    VesselDialogModel model(f.lab, i, &f.messages);
    model.select_reagent(0);
    const auto outcome = model.change_reagent({c.name, c.mol, c.mass}, c.unit);
    EXPECT_EQ(outcome.done, c.done);
    EXPECT_EQ(outcome.focus, c.focus);
    EXPECT_EQ(f.last_message(), c.message);
    const auto fields = model.reagent_fields();
    if (c.done) {
      EXPECT_EQ(fields.name, c.name);
      // The zero case is left out because 0 mol gives no 0.5/29.25 pair; either mode of NaCl must
      // end with both fields, mass mode via 29.25 / 58.5 = 0.5.
      if (std::string_view(c.name) == "NaCl(固体)" && std::string_view(c.mol) != "0") {
        EXPECT_EQ(fields.mol, "0.5");
        EXPECT_EQ(fields.mass, "29.25");
      }
    } else {
      // A refused change leaves the selected row's fields as they were.
      EXPECT_EQ(fields.name, "S(固体)");
      EXPECT_EQ(fields.mol, "1");
    }
  }
}

// Rows 0..kMaxSubstances-1 (100, as the checks on indices 98 and 99 show) get amount k and binding
// vk, but only v0 is a real variable.
TEST(VesselDialog, DeletingFromAFullVesselMovesTheBindingsOfTheRowsAfter) {
  DialogFixture f;
  const int beaker = f.add_vessel(lab::kBeaker);
  lab::RONGQI& rq = f.lab.allrq[0];
  for (int k = 0; k < lab::kMaxSubstances; ++k) {
    rq.add_yp(f.lab.allyp.find_ref("Zn(固体)"));
    rq.yp_mol[static_cast<std::size_t>(k)] = k;
    rq.mol_bl[static_cast<std::size_t>(k)] = "v" + std::to_string(k);
  }
  lab::Variable v;
  v.name = "v0";
  f.lab.allbl.add_bl(v);
  VesselDialogModel model(f.lab, beaker, &f.messages);
  model.select_reagent(0);
  // Deleting row 0 removes its variable from the copy's table and shifts the later rows up with
  // their bindings.
  ASSERT_TRUE(model.delete_reagent());
  EXPECT_EQ(model.edit_bl.find_bl("v0"), -1);
  // Only the list is full here; a new row is refused instead of dropped.
  ASSERT_TRUE(model.add_to_list(f.lab.allyp.find_ref("Na(固体)"), 1, 23));
  EXPECT_FALSE(model.add_to_list(f.lab.allyp.find_ref("NaCl(固体)"), 1, 58.5));
  EXPECT_EQ(f.last_message(), txt::kVesselFull);
  ASSERT_TRUE(model.accept({}));
  ASSERT_EQ(rq.yp_count, lab::kMaxSubstances);
  // After the shift row 0 carries v1, and the last original row (amount 99, binding v99) sits at
  // index 98.
  EXPECT_EQ(rq.mol_bl[0], "v1");
  EXPECT_EQ(rq.mol_bl[98], "v99");
  EXPECT_DOUBLE_EQ(rq.yp_mol[98], 99);
  // The row added in the dialog has no binding.
  EXPECT_EQ(rq.mol_bl[99], "");
  EXPECT_EQ(rq.yp[99]->full_name, "Na(固体)");
}

// delete_all_reagents asks first; a scripted Cancel leaves both rows, while the second call,
// without a scripted Cancel, clears them.
TEST(VesselDialog, DeletingReagentsAsksFirstAndRemovesTheirVariablesFromTheCopyOnly) {
  BoundBench f;
  VesselDialogModel model(f.lab, f.beaker, &f.messages);
  f.messages.script(platform::Answer::Cancel);
  EXPECT_FALSE(model.delete_all_reagents());
  EXPECT_EQ(f.messages.last().text, txt::kAskDeleteAllReagents);
  EXPECT_EQ(f.messages.last().caption, "提示");
  EXPECT_EQ(model.rows().size(), 2u);
  EXPECT_TRUE(model.delete_all_reagents());
  // An emptied list still shows one blank row.
  EXPECT_EQ(model.shown_reagent_rows(), 1);
  EXPECT_EQ(model.edit_bl.find_bl("n_salt"), -1);
  // The live variable table keeps n_salt until an accept.
  EXPECT_GE(f.lab.allbl.find_bl("n_salt"), 0);
}

// A solution plan of 0.1 concentration and amount 100 splits into a water row of 100 g and a
// dissolved row of 0.01 mol; putting it twice joins rows of the same reagent, giving 200 g and
// 0.02 mol.
TEST(VesselDialog, ListModeJoinsRowsOfTheSameReagentAndFillsAnEmptyList) {
  DialogFixture f;
  const int beaker = f.add_vessel(lab::kBeaker);
  VesselDialogModel model(f.lab, beaker, &f.messages);
  editor::AddReagentInput in;
  in.page = editor::ReagentPage::solution;
  in.name = "HCl(溶液)";
  in.solution = editor::SolutionForm::concentration;
  in.ratio = "0.1";
  in.amount = "100";
  // plan_reagent reports failures to the message sink and yields an empty plan then, so the plan
  // is asserted before use.
  auto plan = editor::plan_reagent(f.lab, model.edit_rq.kind, in, &f.messages).plan;
  ASSERT_TRUE(plan);
  editor::put_in_list(model, *plan);
  editor::put_in_list(model, *plan);
  ASSERT_EQ(model.rows().size(), 2u);
  EXPECT_EQ(model.rows()[0].name(), "H2O(液体)");
  EXPECT_DOUBLE_EQ(model.rows()[0].mass, 200);
  EXPECT_DOUBLE_EQ(model.rows()[1].mol, 0.02);
  // The last row put is selected, and its name ends in 溶解, not the 溶液 that was entered.
  EXPECT_EQ(model.selected_reagent(), 1);
  EXPECT_EQ(model.reagent_fields().name, "HCl(溶解)");
}

// Three library equations go into the live vessel; the model edits a copy, so the live count stays
// 3 at the end.
TEST(VesselDialog, EquationButtonsWorkOnTheCopy) {
  DialogFixture f;
  const int beaker = f.add_vessel(lab::kBeaker);
  lab::RONGQI& live = f.lab.allrq[0];
  for (int i = 0; i < 3; ++i) live.add_fcs(f.lab.allfcs[i]);
  VesselDialogModel model(f.lab, beaker, &f.messages);
  EXPECT_EQ(model.equation_fields().rate, "0.001");

  // Dragging row 1 onto row 3 exchanges the first and third equations.
  model.move_equation(0, 2);
  EXPECT_EQ(model.equation(0).type, "离子");
  EXPECT_EQ(model.equation(1).reactants[0], "Zn(固体)");
  EXPECT_EQ(model.equation(2).reactants[0], "H2(气体)");

  // Rate must parse as a real and be above zero, and equilibrium must parse as a real; each
  // refusal names the field to focus, and a negative equilibrium such as -5 is accepted.
  auto fields = model.equation_fields();
  fields.rate = "0";
  EXPECT_EQ(model.change_equation(fields).focus, VesselField::rate);
  EXPECT_EQ(f.last_message(), txt::kRateNotPositive);
  fields.rate = "fast";
  EXPECT_EQ(model.change_equation(fields).focus, VesselField::rate);
  EXPECT_EQ(f.last_message(), txt::kRateNotAReal);
  fields.rate = "0.5";
  fields.equilibrium = "k";
  EXPECT_EQ(model.change_equation(fields).focus, VesselField::equilibrium);
  EXPECT_EQ(f.last_message(), txt::kEquilibriumNotAReal);
  fields.equilibrium = "-5";
  fields.mode = "任意";
  fields.condition = "加热";
  EXPECT_TRUE(model.change_equation(fields).done);
  EXPECT_EQ(model.equation(0).rate, 0.5);
  EXPECT_EQ(model.equation(0).equilibrium, -5);
  EXPECT_EQ(model.equation(0).mode, "任意");

  model.select_equation(1);
  // Deleting row 1 of three moves the former row 2 up and keeps the selection on index 1.
  EXPECT_TRUE(model.delete_equation());
  EXPECT_EQ(model.equation_count(), 2);
  EXPECT_EQ(model.equation(1).reactants[0], "H2(气体)");
  EXPECT_EQ(model.selected_equation(), 1);
  EXPECT_TRUE(model.delete_all_equations());
  EXPECT_EQ(model.equation_count(), 0);
  // As with reagents, an empty equation list still shows one blank row.
  EXPECT_EQ(model.shown_equation_rows(), 1);
  EXPECT_FALSE(model.change_equation(fields).done);  // nothing to change
  // No equation gives an empty clipboard text.
  EXPECT_EQ(model.equation_clipboard(), "");
  EXPECT_EQ(live.fcs_count, 3);
}

// The list form keeps every coefficient and state suffix and uses ==; the clipboard form drops
// suffixes and 1-coefficients and uses ═ with two spaces, and in these cases gas products get ↑
// while a solid product gets ↓ only when no reactant is solid.
TEST(EquationText, ListAndClipboardForms) {
  const struct {
    lab::FANGCHENGSHI equation;
    const char* list;
    const char* clipboard;
  } cases[] = {
      {make_equation({{2, "H2(气体)"}, {1, "O2(气体)"}}, {{2, "H2O(液体)"}}), "2H2(气体) + 1O2(气体) == 2H2O(液体)",
       "2H2 + O2 ═  2H2O"},
      {make_equation({{1, "Zn(固体)"}, {1, "H2SO4(溶解)"}}, {{1, "ZnSO4(溶解)"}, {1, "H2(气体)"}}),
       "1Zn(固体) + 1H2SO4(溶解) == 1ZnSO4(溶解) + 1H2(气体)", "Zn + H2SO4 ═  ZnSO4 + H2↑"},
      {make_equation({{1, "CaCO3(固体)"}, {2, "HCl(溶解)"}}, {{1, "CaCl2(溶解)"}, {1, "H2O(液体)"}, {1, "CO2(气体)"}}),
       "1CaCO3(固体) + 2HCl(溶解) == 1CaCl2(溶解) + 1H2O(液体) + 1CO2(气体)", "CaCO3 + 2HCl ═  CaCl2 + H2O + CO2↑"},
      {make_equation({{1, "AgNO3(溶解)"}, {1, "NaCl(溶解)"}}, {{1, "AgCl(固体)"}, {1, "NaNO3(溶解)"}}),
       "1AgNO3(溶解) + 1NaCl(溶解) == 1AgCl(固体) + 1NaNO3(溶解)", "AgNO3 + NaCl ═  AgCl↓ + NaNO3"},
      {make_equation({{1, "Zn(固体)"}, {1, "CuSO4(溶解)"}}, {{1, "ZnSO4(溶解)"}, {1, "Cu(固体)"}}),
       "1Zn(固体) + 1CuSO4(溶解) == 1ZnSO4(溶解) + 1Cu(固体)", "Zn + CuSO4 ═  ZnSO4 + Cu"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lab::equation_list_text(c.equation), c.list);
    EXPECT_EQ(lab::equation_plain_text(c.equation), c.clipboard);
  }
}

TEST(EquationSearch, FindsEquationsWhoseParticipantsAreInTheList) {
  DialogFixture f;
  // H2 is listed with amount 0; a listed reagent counts for the search whatever its amount.
  const int beaker = f.add_vessel(lab::kBeaker, {{"H2(气体)", 0}, {"O2(气体)", 1}});
  VesselDialogModel model(f.lab, beaker, &f.messages);
  // With no options only the hydrogen equation is added; a second search finds it already listed
  // and adds none.
  EXPECT_EQ(editor::search_equations(model, f.lab.allfcs, {}), 1);  // the extended one is skipped
  EXPECT_EQ(model.equation(0).reactants[0], "H2(气体)");
  EXPECT_EQ(editor::search_equations(model, f.lab.allfcs, {}), 0);  // twice adds nothing
  // The extended equation holds no participant the listed one lacks.
  EXPECT_EQ(editor::search_equations(model, f.lab.allfcs, {false, true, false}), 0);

  VesselDialogModel by_products(f.lab, beaker, &f.messages);
  // With the third flag an equation needs its products in the list too; H2O is missing until the
  // next line adds it with zero amount and mass.
  EXPECT_EQ(editor::search_equations(by_products, f.lab.allfcs, {false, false, true}), 0);
  by_products.add_to_list(f.lab.allyp.find_ref("H2O(液体)"), 0, 0);
  EXPECT_EQ(editor::search_equations(by_products, f.lab.allfcs, {false, false, true}), 1);

  // Ionic equations only when asked for.
  const int zinc = f.add_vessel(lab::kBeaker, {{"Zn(固体)", 1}, {"H+(离子)", 1}});
  VesselDialogModel ions(f.lab, zinc, &f.messages);
  EXPECT_EQ(editor::search_equations(ions, f.lab.allfcs, {}), 0);
  // Zinc with H+ matches only an ionic equation, which the first flag admits.
  EXPECT_EQ(editor::search_equations(ions, f.lab.allfcs, {true, false, false}), 1);
}

// The live vessel is filled to kMaxObjectEquations with equations of made-up reagents, so the copy
// starts full.
TEST(EquationSearch, AVesselHoldsAtMostFiftyEquations) {
  DialogFixture f;
  const int beaker = f.add_vessel(lab::kBeaker, {{"Zn(固体)", 1}, {"H2SO4(溶解)", 1}});
  lab::RONGQI& rq = f.lab.allrq[0];
  for (int i = 0; i < lab::kMaxObjectEquations; ++i)
    rq.add_fcs(make_equation({{1, "X" + std::to_string(i) + "(固体)"}}, {{1, "Y(固体)"}}));
  VesselDialogModel model(f.lab, beaker, &f.messages);
  EXPECT_EQ(editor::search_equations(model, f.lab.allfcs, {}), 0);
  EXPECT_EQ(f.last_message(), txt::kEquationsFull);
  f.messages.shown.clear();
  // Adding a library equation by index to a full copy is refused with the same message.
  editor::add_library_equation(model, f.lab.allfcs, 1);
  EXPECT_EQ(f.last_message(), txt::kEquationsFull);
  EXPECT_EQ(model.equation_count(), lab::kMaxObjectEquations);
  // An equation already listed is skipped silently, also in a full list.
  model.select_equation(0);
  ASSERT_TRUE(model.delete_equation());
  f.messages.shown.clear();
  // The first add fills the slot freed by the delete; the second finds the equation listed and is
  // skipped without a message, though the list is full again.
  editor::add_library_equation(model, f.lab.allfcs, 1);
  editor::add_library_equation(model, f.lab.allfcs, 1);
  EXPECT_EQ(model.equation_count(), lab::kMaxObjectEquations);
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST(EquationSearch, TheShippedLibraryFindsTheZincEquation) {
  lab::Lab lab;
  // CORVANE_DATA_DIR points the test at the shipped libraries, not the fixture's.
  ASSERT_TRUE(lab.allyp.load(std::filesystem::path(CORVANE_DATA_DIR) / "res" / "allyp.txt"));
  ASSERT_TRUE(lab.allfcs.load(std::filesystem::path(CORVANE_DATA_DIR) / "res" / "allfcs.txt"));
  const int beaker = lab.create_rq(lab::kBeaker, 100, 100, 100);
  // A null message sink is passed.
  VesselDialogModel model(lab, beaker, nullptr);
  model.add_to_list(lab.allyp.find_ref("Zn(固体)"), 1, 65);
  model.add_to_list(lab.allyp.find_ref("H2SO4(溶解)"), 1, 98);
  editor::search_equations(model, lab.allfcs, {});
  std::vector<std::string> texts;
  for (int e = 0; e < model.equation_count(); ++e) texts.push_back(lab::equation_plain_text(model.equation(e)));
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Zn + H2SO4 ═  ZnSO4 + H2↑"), texts.end());
}

// apply takes the amount name and the mass name; identical names and an existing name such as t
// are refused with a message.
TEST(VariableBinding, BindingsChangeTheCopyAndReachTheCurvesOnlyOnOk) {
  BoundBench f;
  VesselDialogModel model(f.lab, f.beaker, &f.messages);
  model.select_reagent(0);
  {
    editor::VariableBindingModel binding(model);
    EXPECT_EQ(binding.reagent_name(), "NaCl(固体)");
    EXPECT_EQ(binding.amount_name(), "n_salt");
    EXPECT_FALSE(binding.apply("same", "same"));
    EXPECT_EQ(f.last_message(), txt::kSameVariableNames);
    EXPECT_FALSE(binding.apply("t", ""));  // the time variable exists
    EXPECT_EQ(f.last_message(), txt::kVariableExists);
    // Renames n_salt to n2 in the copy and creates m_salt for the mass, with a note naming the
    // reagent.
    EXPECT_TRUE(binding.apply("n2", "m_salt"));
  }
  const int renamed = model.edit_bl.find_bl("n2");
  ASSERT_GE(renamed, 0);
  const int made = model.edit_bl.find_bl("m_salt");
  ASSERT_GE(made, 0);
  EXPECT_EQ(model.edit_bl.bl[static_cast<std::size_t>(made)].note, "药品NaCl(固体) 的质量");
  EXPECT_EQ(model.edit_bl.bl[static_cast<std::size_t>(made)].saved_ints[1], 1);
  // A name made in this dialog cannot be given to a second reagent.
  model.select_reagent(1);
  {
    editor::VariableBindingModel water(model);
    // m_salt exists in the copy's table now, so the water row cannot take it.
    EXPECT_FALSE(water.apply("m_salt", ""));
    EXPECT_EQ(f.last_message(), txt::kVariableExists);
  }
  // The curve still reads n_salt: the rename reaches the live graph only with accept.
  EXPECT_EQ(f.lab.allgraph[0].y_bl[0], "n_salt");
  ASSERT_TRUE(model.accept({}));
  EXPECT_EQ(f.lab.allgraph[0].y_bl[0], "n2");
  EXPECT_EQ(f.lab.allrq[0].mol_bl[0], "n2");
  EXPECT_EQ(f.lab.allrq[0].mass_bl[0], "m_salt");
  EXPECT_GE(f.lab.allbl.find_bl("m_salt"), 0);

  // Clearing a binding deletes its variable and unbinds the curve on OK.
  VesselDialogModel again(f.lab, f.beaker, &f.messages);
  again.select_reagent(0);
  editor::VariableBindingModel clear(again);
  // An empty amount name unbinds the row and deletes n2 from the copy; on accept the curve bound
  // to it is set to kNoVariable.
  EXPECT_TRUE(clear.apply("", "m_salt"));
  EXPECT_EQ(again.edit_bl.find_bl("n2"), -1);
  ASSERT_TRUE(again.accept({}));
  EXPECT_EQ(f.lab.allgraph[0].y_bl[0], lab::kNoVariable);
}

TEST(VariableBinding, TheVariableTableStopsAtItsLimit) {
  BoundBench f;
  // Fills the live table to kMaxVariables with unique names built from the running count.
  while (f.lab.allbl.count < lab::kMaxVariables) {
    lab::Variable v;
    v.name = "x" + std::to_string(f.lab.allbl.count);
    f.lab.allbl.add_bl(v);
  }
  VesselDialogModel model(f.lab, f.beaker, &f.messages);
  model.select_reagent(1);
  editor::VariableBindingModel binding(model);
  // No slot is left for a new variable, so the binding is refused and both the row and the table
  // count stay as they were.
  EXPECT_FALSE(binding.apply("n_water", ""));
  EXPECT_EQ(f.last_message(), txt::kVariablesFull);
  EXPECT_EQ(model.rows()[1].mol_bl, "");
  EXPECT_EQ(model.edit_bl.count, lab::kMaxVariables);
}

TEST(VesselDialog, TheLabelGetsItsDefaultsAndItsSizeOnOk) {
  DialogFixture f;
  const int beaker = f.add_vessel(lab::kBeaker);
  VesselDialogModel model(f.lab, beaker, &f.messages);
  // The label's x follows the vessel picture's width, which is 0 here because no picture is
  // loaded.
  EXPECT_EQ(model.edit_rq.label.x, 0);  // no picture: width 0
  EXPECT_EQ(model.edit_rq.label.y, 5);
  model.settings.label_lines = {"一", "二二", "三三三"};
  model.settings.label_font.font_height = -12;
  // The measure returns -4 per byte, so the widest line of 9 bytes measures -36 and the width is
  // its size 36; the height is trunc(3 x 12 x 1.3) = trunc(46.8) = 46.
  ASSERT_TRUE(model.accept([](const lab::FontFields&, const std::string& line) { return -4 * static_cast<int>(line.size()); }));
  const lab::ZHU_SHI_S& label = f.lab.allrq[0].label;
  EXPECT_EQ(label.height, 46);  // trunc(3 x 12 x 1.3)
  EXPECT_EQ(label.width, 36);
  EXPECT_EQ(label.lines.size(), 3u);
  EXPECT_EQ(label.y, 5);
}

TEST(VesselDialog, WhileRunningTheDialogOnlyWatches) {
  BoundBench f;
  // A running lab makes the model read-only: editing is off and accept refuses.
  f.lab.run_state = lab::kRunning;
  VesselDialogModel model(f.lab, f.beaker, &f.messages);
  EXPECT_FALSE(model.editing_enabled());
  EXPECT_FALSE(model.accept({}));

  // The run view reads the live vessel, formatting to four significant digits: 0.123456789 gives
  // 0.1235 and 1234567 gives 1.235E6.
  f.lab.allrq[0].yp_mol[0] = 0.123456789;
  f.lab.allrq[0].yp_mass[0] = 1234567.0;
  const auto view = editor::vessel_run_view(f.lab, 0);
  ASSERT_TRUE(view);
  ASSERT_EQ(view->reagents.size(), 2u);
  EXPECT_EQ(view->reagents[0][0], "NaCl(固体)");
  EXPECT_EQ(view->reagents[0][1], "0.1235");
  EXPECT_EQ(view->reagents[0][2], "1.235E6");
  ASSERT_EQ(view->equations.size(), 1u);
  EXPECT_EQ(view->equations[0], "2H2(气体) + 1O2(气体) == 2H2O(液体)");
  EXPECT_EQ(view->fields.rate, "0.001");
  // The amount fields follow the selected substance as the grid does.
  EXPECT_EQ(view->reagent.name, "NaCl(固体)");
  EXPECT_EQ(view->reagent.mol, "0.1235");
  EXPECT_EQ(view->reagent.mass, "1.235E6");
  // The third argument selects the reagent row the amount fields follow.
  const auto second = editor::vessel_run_view(f.lab, 0, 1);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->reagent.name, view->reagents[1][0]);
  EXPECT_EQ(second->reagent.mol, view->reagents[1][1]);
  f.lab.sel_type = lab::kIronStand;
  // With the selection type set to kIronStand, the view is empty.
  EXPECT_FALSE(editor::vessel_run_view(f.lab, 0));
}

}  // namespace
}  // namespace dialogs_test
