// The add-reagent dialog's model: the unit formulas of every page, the
// lookup of a typed formula, and putting reagents into a vessel or into
// the vessel dialog's list, with the refusals at the vessel's limits.

#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "editor/dialogs/add_reagent_model.h"
#include "editor/dialogs/dialog_texts.h"

namespace dialogs_test {
namespace {

using editor::AddReagentInput;
using editor::QuantityChoice;
using editor::ReagentPage;
using editor::SolutionForm;
namespace txt = editor::dialog_text;

// The expected mol, mass and volume for one typed amount on one page.
struct UnitCase {
  const char* what;
  ReagentPage page;
  QuantityChoice choice;
  const char* name;
  const char* quantity;
  double mol, mass, volume;
};

TEST(AddReagentUnits, EveryPageTurnsItsUnitIntoMolMassAndVolume) {
  // The cases show the derivations: on the gas page 1 mol takes 22400, so 0.5 g of hydrogen at 2
  // g/mol is 0.25 mol and 5600; liquids and solids take their volume from mass over density, 29.25
  // / 2.165 for the salt; a density of 0, a solute or an ion gives a volume of 0.
  const UnitCase cases[] = {
      {"1 mol of a gas fills 22.4 L", ReagentPage::gas, QuantityChoice::mol, "O2(气体)", "1", 1, 32, 22400},
      {"0.5 g of hydrogen", ReagentPage::gas, QuantityChoice::mass, "H2(气体)", "0.5", 0.25, 0.5, 5600},
      {"10 ml of water", ReagentPage::liquid, QuantityChoice::volume, "H2O(液体)", "10", 10.0 / 18, 10, 10},
      {"2 mol of water", ReagentPage::liquid, QuantityChoice::mol, "H2O(液体)", "2", 2, 36, 36},
      {"0.5 mol of salt", ReagentPage::solid, QuantityChoice::mol, "NaCl(固体)", "0.5", 0.5, 29.25, 29.25 / 2.165},
      {"13 g of zinc", ReagentPage::solid, QuantityChoice::mass, "Zn(固体)", "13", 0.2, 13, 13 / 7.14},
      {"a density of 0 gives no volume", ReagentPage::solid, QuantityChoice::mass, "S(固体)", "3.2", 0.1, 3.2, 0},
      {"a solute has no volume of its own", ReagentPage::solute, QuantityChoice::mol, "HCl(溶解)", "0.1", 0.1, 3.65, 0},
      {"an ion by mass", ReagentPage::ion, QuantityChoice::mass, "H+(离子)", "0.5", 0.5, 0.5, 0},
      {"negative amounts pass", ReagentPage::solid, QuantityChoice::mol, "Na(固体)", "-1", -1, -23, -23 / 0.968},
      {"the page decides the formula", ReagentPage::gas, QuantityChoice::mol, "H2O(液体)", "1", 1, 18, 22400},
  };
  DialogFixture f;
  // One fixture serves every case, and a message raised by any case fails the check at the end.
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(c.what);
    AddReagentInput in;
    in.page = c.page;
    in.choice = c.choice;
    in.name = c.name;
    in.quantity = c.quantity;
    const auto result = editor::plan_reagent(f.lab, lab::kBeaker, in, &f.messages);
    ASSERT_TRUE(result.plan);
    // Every page except solution leaves the plan without water.
    EXPECT_FALSE(result.plan->water);
    EXPECT_EQ(result.plan->reagent.entry->full_name, c.name);
    EXPECT_NEAR(result.plan->reagent.mol, c.mol, 1e-12);
    EXPECT_NEAR(result.plan->reagent.mass, c.mass, 1e-12);
    // Volumes reach 22400, so they get the looser tolerance of 1e-9.
    EXPECT_NEAR(result.plan->reagent.volume, c.volume, 1e-9);
  }
  // No case raised a message, not even the negative amount.
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST(AddReagentUnits, SolutionsBringTheirWater) {
  DialogFixture f;
  AddReagentInput in;
  in.page = ReagentPage::solution;
  in.name = "HCl(溶液)";
  in.solution = SolutionForm::concentration;
  // Concentration form: a ratio of 0.1 with 100 of water gives 0.1 x 100 / 1000 = 0.01 mol of HCl,
  // which is 0.365 g at 36.5 g/mol, and water whose mass and volume are both 100.
  in.ratio = "0.1";
  in.amount = "100";
  auto plan = editor::plan_reagent(f.lab, lab::kBeaker, in, &f.messages).plan;
  ASSERT_TRUE(plan && plan->water);
  EXPECT_EQ(plan->water->entry->full_name, "H2O(液体)");
  EXPECT_NEAR(plan->water->mass, 100, 1e-12);
  EXPECT_NEAR(plan->water->volume, 100, 1e-12);
  EXPECT_NEAR(plan->water->mol, 100.0 / 18, 1e-12);
  // The solution name is replaced by the library's dissolved entry, which adds no volume of its
  // own.
  EXPECT_EQ(plan->reagent.entry->full_name, "HCl(溶解)");
  EXPECT_NEAR(plan->reagent.mol, 0.01, 1e-15);
  EXPECT_NEAR(plan->reagent.mass, 0.365, 1e-12);
  EXPECT_EQ(plan->reagent.volume, 0);

  in.name = "NaCl(溶液)";
  in.solution = SolutionForm::fraction;
  // Fraction form: a ratio of 10 of an amount of 50 makes 10% of 50 = 5 g of salt, leaves 45 g of
  // water, and gives 5 / 58.5 mol.
  in.ratio = "10";
  in.amount = "50";
  plan = editor::plan_reagent(f.lab, lab::kBeaker, in, &f.messages).plan;
  ASSERT_TRUE(plan && plan->water);
  EXPECT_NEAR(plan->water->mass, 45, 1e-12);
  EXPECT_NEAR(plan->water->volume, 45, 1e-12);
  EXPECT_NEAR(plan->reagent.mass, 5, 1e-12);
  EXPECT_NEAR(plan->reagent.mol, 5 / 58.5, 1e-12);

  // An indicator is found as a solution when there is no dissolved entry.
  in.name = "酚酞(溶液)";
  plan = editor::plan_reagent(f.lab, lab::kBeaker, in, &f.messages).plan;
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->reagent.entry->full_name, "酚酞(指示剂)");
  EXPECT_TRUE(f.messages.shown.empty());
}

// One refusal: the message and the field to focus that plan_reagent must report; choice defaults
// to mol.
struct RefusalCase {
  const char* what;
  ReagentPage page;
  int vessel_kind;
  const char* name;
  const char* quantity;  // or the ratio on the solution page
  const char* amount;
  std::string_view message;
  editor::AddReagentField focus;
  QuantityChoice choice = QuantityChoice::mol;
};

TEST(AddReagentUnits, RefusalsNameTheirFault) {
  using F = editor::AddReagentField;
  // "1,5" is refused as a quantity, so a comma does not serve as the decimal point; a name that is
  // only a beginning, or that carries a suffix the library lacks, names nothing.
  const RefusalCase cases[] = {
      {"only the beginning of a name", ReagentPage::solid, lab::kBeaker, "NaC", "1", "", txt::kNoSuchReagent, F::none},
      {"a suffix the library does not have", ReagentPage::solid, lab::kBeaker, "NaCl(气体)", "1", "", txt::kNoSuchReagent,
       F::none},
      {"a quantity that is no number", ReagentPage::solid, lab::kBeaker, "NaCl(固体)", "1,5", "", txt::kBadQuantity, F::quantity},
      {"a molar mass of 0", ReagentPage::solid, lab::kBeaker, "Zero(固体)", "1", "", txt::kNoMolarMass, F::quantity,
       QuantityChoice::mass},
      {"a solution the library does not have", ReagentPage::solution, lab::kBeaker, "HBr", "0.1", "100",
       txt::kNoSuchReagent, F::none},
      {"no solution on a spoon", ReagentPage::solution, lab::kCombustionSpoon, "HCl(溶液)", "0.1", "100", txt::kSolidOnly, F::none},
      {"a bad ratio", ReagentPage::solution, lab::kBeaker, "HCl(溶液)", "x", "100", txt::kBadRatio, F::ratio},
      {"a bad volume", ReagentPage::solution, lab::kBeaker, "HCl(溶液)", "0.1", "", txt::kBadQuantity, F::amount},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh fixture for each case, so last_message is the one this case raised.
    DialogFixture f;
    AddReagentInput in;
    in.page = c.page;
    in.choice = c.choice;
    in.name = c.name;
    in.quantity = c.quantity;
    // The quantity text fills the ratio field as well, so the solution cases read their ratio from
    // it.
    in.ratio = c.quantity;
    in.amount = c.amount;
    in.solution = SolutionForm::concentration;
    const auto result = editor::plan_reagent(f.lab, c.vessel_kind, in, &f.messages);
    EXPECT_FALSE(result.plan);
    // The focus names the field to correct, and is none when the name itself is at fault.
    EXPECT_EQ(result.focus, c.focus);
    EXPECT_EQ(f.last_message(), c.message);
  }
}

TEST(AddReagentUnits, ASolutionWithoutAWaterEntryIsRefused) {
  // A library with the dissolved acid but no water entry, so the solution's reagent can be matched
  // but its water cannot.
  lab::Lab lab;
  platform::RecordingMessageBoxes messages;
  lab::YAOPIN acid;
  acid.full_name = "HCl(溶解)";
  acid.state = lab::kDissolved;
  acid.molar_mass = 36.5;
  lab.allyp.append(acid);
  AddReagentInput in;
  in.page = ReagentPage::solution;
  in.name = "HCl(溶液)";
  in.ratio = "10";
  in.amount = "50";
  EXPECT_FALSE(editor::plan_reagent(lab, lab::kBeaker, in, &messages).plan);
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().text, txt::kNoWaterEntry);
}

struct LookupCase {
  const char* typed;
  ReagentPage page;
  const char* found;  // empty: nothing found
};

TEST(AddReagentLookup, TypedFormulasFindTheirLibraryNames) {
  // Case is ignored, and a whole formula beats an earlier partial match: na finds Na(固体) even
  // though NaCl(固体) comes first, while n, only a beginning, takes the first match in library
  // order.
  const LookupCase cases[] = {
      {"na", ReagentPage::solid, "Na(固体)"},        // before NaCl(固体), which comes first
      {"NA", ReagentPage::solid, "Na(固体)"},
      {"nacl", ReagentPage::solid, "NaCl(固体)"},
      {"Na(固体)", ReagentPage::solid, "Na(固体)"},
      {"n", ReagentPage::solid, "NaCl(固体)"},       // only a beginning: the first in order
      {"h2", ReagentPage::gas, "H2(气体)"},
      {"h2o", ReagentPage::liquid, "H2O(液体)"},
      {"hcl", ReagentPage::solute, "HCl(溶解)"},
      {"酚酞", ReagentPage::solute, "酚酞(指示剂)"},
      {"nacl", ReagentPage::solution, "NaCl(溶液)"},
      {"NaCl(溶液)", ReagentPage::solution, "NaCl(溶液)"},
      {"h+", ReagentPage::ion, "H+(离子)"},
      {"na", ReagentPage::gas, ""},
      {"xyz", ReagentPage::solid, ""},
  };
  DialogFixture f;
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " -> " + c.found);
    // Cleared for each case, so a success can check that nothing was shown.
    f.messages.shown.clear();
    const auto found = editor::lookup_reagent(f.lab.allyp, c.page, c.typed, &f.messages);
    if (*c.found) {
      ASSERT_TRUE(found);
      EXPECT_EQ(*found, c.found);
      EXPECT_TRUE(f.messages.shown.empty());
    } else {
      EXPECT_FALSE(found);
      // A failed lookup reports kLookupFailed, unlike adding, which reports kNoSuchReagent.
      EXPECT_EQ(f.last_message(), txt::kLookupFailed);
    }
  }
  // An empty library finds nothing.
  platform::RecordingMessageBoxes messages;
  EXPECT_FALSE(editor::lookup_reagent(lab::ReagentLibrary{}, ReagentPage::solid, "na", &messages));
  // find_yp_symbol answers -1 when nothing matches.
  EXPECT_EQ(editor::find_yp_symbol(lab::ReagentLibrary{}, "na", "(固体)"), -1);
}

// 添加 without the lookup first: a formula typed as the user writes it
// names the page's entry; a mere beginning or another page's state names
// nothing.
TEST(AddReagentLookup, AddTakesAFormulaAsTyped) {
  // On the solution page every spelling of the salt ends at the dissolved entry; a full library
  // name, in any case, stands for itself even on another page; a beginning or an empty name finds
  // nothing.
  const LookupCase cases[] = {
      {"NaCl", ReagentPage::solution, "NaCl(溶解)"},
      {"nacl", ReagentPage::solution, "NaCl(溶解)"},
      {"NaCl(溶液)", ReagentPage::solution, "NaCl(溶解)"},
      {"NaCl(溶解)", ReagentPage::solution, "NaCl(溶解)"},
      {"酚酞", ReagentPage::solution, "酚酞(指示剂)"},
      {"HCl", ReagentPage::solute, "HCl(溶解)"},
      {"酚酞", ReagentPage::solute, "酚酞(指示剂)"},
      {"NaCl", ReagentPage::solid, "NaCl(固体)"},
      {"na", ReagentPage::solid, "Na(固体)"},
      {"Zn(固体)", ReagentPage::solid, "Zn(固体)"},
      {"nacl(固体)", ReagentPage::solid, "NaCl(固体)"},
      {"h2o(液体)", ReagentPage::solid, "H2O(液体)"},  // a whole name stands for itself on any page
      {"H2O", ReagentPage::liquid, "H2O(液体)"},
      {"h2", ReagentPage::gas, "H2(气体)"},
      {"H+", ReagentPage::ion, "H+(离子)"},
      {"H2O(液体)", ReagentPage::gas, "H2O(液体)"},  // any library name as it stands
      {"N", ReagentPage::solid, ""},                 // only a beginning
      {"Na", ReagentPage::gas, ""},                  // no sodium gas
      {"NaC", ReagentPage::solution, ""},
      {"", ReagentPage::solution, ""},
  };
  DialogFixture f;
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " -> " + c.found);
    f.messages.shown.clear();
    AddReagentInput in;
    in.page = c.page;
    in.choice = QuantityChoice::mol;
    in.name = c.typed;
    // Quantity, ratio and amount are all valid, so only the name decides the outcome.
    in.quantity = "0.1";
    in.ratio = "10";
    in.amount = "20";
    const auto result = editor::plan_reagent(f.lab, lab::kBeaker, in, &f.messages);
    if (*c.found) {
      ASSERT_TRUE(result.plan);
      EXPECT_EQ(result.plan->reagent.entry->full_name, c.found);
      EXPECT_TRUE(f.messages.shown.empty());
    } else {
      EXPECT_FALSE(result.plan);
      EXPECT_EQ(f.last_message(), txt::kNoSuchReagent);
    }
  }
}

TEST(AddReagentLookup, PagesListTheirStatesInLibraryOrder) {
  DialogFixture f;
  const auto solids = editor::reagent_page_rows(f.lab.allyp, ReagentPage::solid);
  // The fixture's library holds five solids with NaCl first, and its molar mass is given as the
  // text 58.5.
  ASSERT_EQ(solids.size(), 5u);
  EXPECT_EQ(solids[0].name, "NaCl(固体)");
  EXPECT_EQ(solids[0].molar_mass, "58.5");
  const auto solutions = editor::reagent_page_rows(f.lab.allyp, ReagentPage::solution);
  std::vector<std::string> names;
  for (const auto& r : solutions) names.push_back(r.name);
  // Solution rows carry the solution suffix and come in library order, the indicator included.
  EXPECT_EQ(names, (std::vector<std::string>{"HCl(溶液)", "H2SO4(溶液)", "NaCl(溶液)", "ZnSO4(溶液)", "酚酞(溶液)"}));
}

// The plan is dereferenced as returned, so callers pass only input that plan_reagent accepts; a
// ratio of 10 and an amount equal to the quantity let it serve the solution page too.
editor::ReagentPlan plan_of(DialogFixture& f, ReagentPage page, const char* name, const char* quantity) {
  AddReagentInput in;
  in.page = page;
  in.name = name;
  in.quantity = quantity;
  in.ratio = "10";
  in.amount = quantity;
  return *editor::plan_reagent(f.lab, lab::kBeaker, in, &f.messages).plan;
}

TEST(AddReagentDirect, AddsToTheObjectAndRefusesNewSubstancesInAFullOne) {
  DialogFixture f;
  // The beaker starts with 1 mol of salt in slot 0.
  const int beaker = f.add_vessel(lab::kBeaker, {{"NaCl(固体)", 1}});
  lab::RONGQI& rq = f.lab.allrq[static_cast<std::size_t>(beaker)];
  EXPECT_TRUE(editor::put_in_object(f.lab, beaker, plan_of(f, ReagentPage::solid, "NaCl(固体)", "0.5"), &f.messages));
  // Salt that is already present is added to its entry, 1 + 0.5 = 1.5 mol, instead of taking a new
  // one.
  EXPECT_EQ(rq.yp_count, 1);
  EXPECT_DOUBLE_EQ(rq.yp_mol[0], 1.5);
  EXPECT_TRUE(editor::put_in_object(f.lab, beaker, plan_of(f, ReagentPage::gas, "H2(气体)", "1"), &f.messages));
  EXPECT_EQ(rq.yp_count, 2);
  // Hydrogen is new, so it takes slot 1 with the 22400 of one mol of gas.
  EXPECT_DOUBLE_EQ(rq.yp_volume[1], 22400);

  // Fill the beaker to its 100 substances.
  while (rq.yp_count < lab::kMaxSubstances) rq.add_yp(f.lab.allyp.find_ref("Zn(固体)"));
  // A full beaker still accepts salt, because the salt already has an entry: 1.5 + 1 = 2.5 mol.
  EXPECT_TRUE(editor::put_in_object(f.lab, beaker, plan_of(f, ReagentPage::solid, "NaCl(固体)", "1"), &f.messages));
  EXPECT_DOUBLE_EQ(rq.yp_mol[0], 2.5);
  EXPECT_TRUE(f.messages.shown.empty());
  // A new substance finds no free slot and is refused with kVesselFull, and the count does not
  // change.
  EXPECT_FALSE(editor::put_in_object(f.lab, beaker, plan_of(f, ReagentPage::solid, "Na(固体)", "1"), &f.messages));
  EXPECT_EQ(f.last_message(), txt::kVesselFull);
  EXPECT_EQ(rq.yp_count, lab::kMaxSubstances);

  // A solution into the full beaker without water: both parts refused.
  f.messages.shown.clear();
  EXPECT_FALSE(editor::put_in_object(f.lab, beaker, plan_of(f, ReagentPage::solution, "HCl(溶液)", "50"), &f.messages));
  // Two messages, one for each part, and no water enters.
  ASSERT_EQ(f.messages.shown.size(), 2u);
  EXPECT_EQ(rq.find_yp_in_rq("H2O(液体)"), -1);
}

TEST(AddReagentDirect, TheWaterOfASolutionStaysWhenTheSoluteIsRefused) {
  DialogFixture f;
  const int beaker = f.add_vessel(lab::kBeaker);
  lab::RONGQI& rq = f.lab.allrq[static_cast<std::size_t>(beaker)];
  while (rq.yp_count < lab::kMaxSubstances - 1) rq.add_yp(f.lab.allyp.find_ref("Zn(固体)"));
  // With one slot free, the water takes it at index kMaxSubstances - 1 and the solute finds none;
  // the water is not taken out again.
  EXPECT_TRUE(editor::put_in_object(f.lab, beaker, plan_of(f, ReagentPage::solution, "HCl(溶液)", "50"), &f.messages));
  EXPECT_EQ(rq.find_yp_in_rq("H2O(液体)"), lab::kMaxSubstances - 1);
  EXPECT_EQ(rq.find_yp_in_rq("HCl(溶解)"), -1);
  EXPECT_EQ(f.last_message(), txt::kVesselFull);
}

TEST(AddReagentDirect, ASpoonTakesOnlySolids) {
  DialogFixture f;
  const int spoon = f.add_vessel(lab::kCombustionSpoon);
  // A liquid is refused on the spoon with kSolidOnly, while a solid goes in.
  EXPECT_FALSE(editor::put_in_object(f.lab, spoon, plan_of(f, ReagentPage::liquid, "H2O(液体)", "1"), &f.messages));
  EXPECT_EQ(f.last_message(), txt::kSolidOnly);
  EXPECT_TRUE(editor::put_in_object(f.lab, spoon, plan_of(f, ReagentPage::solid, "S(固体)", "1"), &f.messages));
  EXPECT_EQ(f.lab.allrq[static_cast<std::size_t>(spoon)].yp_count, 1);
}

// A negative quantity takes away from a reagent that is there, in the
// vessel itself and in the vessel dialog's list alike, but never leaves
// less than none of it: such an entry is refused and nothing is written.
TEST(AddReagentNegative, TakesAwayButNeverLeavesLessThanNone) {
  struct Case {
    const char* what;
    ReagentPage page;
    const char* name;
    const char* quantity;
    bool accepted;
    double salt_after;  // mol of NaCl(固体)
  };
  // From 1 mol of salt, -0.4 leaves 0.6 and -1 leaves 0; -2 would leave -1, and a reagent that is
  // not there or the beaker's absent water would drop below none, so those three are refused.
  const Case cases[] = {
      {"part of the salt", ReagentPage::solid, "NaCl(固体)", "-0.4", true, 0.6},
      {"all of the salt", ReagentPage::solid, "NaCl(固体)", "-1", true, 0},
      {"more salt than there is", ReagentPage::solid, "NaCl(固体)", "-2", false, 1},
      {"a reagent that is not there", ReagentPage::solid, "Zn(固体)", "-1", false, 1},
      {"a solution without its water", ReagentPage::solution, "HCl(溶液)", "-50", false, 1},
  };
  // Each case runs once on the vessel and once on the dialog's list, with the same expectations.
  for (const bool list_mode : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (list_mode ? " (list)" : " (vessel)"));
      DialogFixture f;
      const int beaker = f.add_vessel(lab::kBeaker, {{"NaCl(固体)", 1}});
      const lab::RONGQI& rq = f.lab.allrq[static_cast<std::size_t>(beaker)];
      // The model is built from the beaker before any change, so its list starts with the single
      // salt row.
      editor::VesselDialogModel model(f.lab, beaker, &f.messages);
      const editor::ReagentPlan plan = plan_of(f, c.page, c.name, c.quantity);
      const bool accepted = list_mode ? editor::put_in_list(model, plan, &f.messages)
                                      : editor::put_in_object(f.lab, beaker, plan, &f.messages);
      EXPECT_EQ(accepted, c.accepted);
      // A message appears exactly when the entry is refused.
      EXPECT_EQ(f.messages.shown.empty(), c.accepted);
      if (!c.accepted) EXPECT_EQ(f.last_message(), txt::kNegativeMol);
      if (list_mode) {
        ASSERT_EQ(model.rows().size(), 1u);
        EXPECT_NEAR(model.rows()[0].mol, c.salt_after, 1e-12);
      } else {
        ASSERT_EQ(rq.yp_count, 1);
        EXPECT_NEAR(rq.yp_mol[0], c.salt_after, 1e-12);
      }
    }
  }
}

}  // namespace
}  // namespace dialogs_test
