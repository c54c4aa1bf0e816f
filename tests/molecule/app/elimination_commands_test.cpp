// The elimination commands of the edit menu on a molecule built with the
// buttons: the picked bond reacts, the scene is rebuilt, and a snapshot is
// written unless the bond was refused.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app_test_support.h"
#include "molecule/model/molecular_formula.h"
#include "molecule/model/store_check.h"

namespace molecule::testing {
namespace {

using ::testing::IsEmpty;

std::string hydrogen_of(Harness& h, int centre) {
  for (const BondSlot& s : h.model().store.molecules[0].centres[static_cast<std::size_t>(centre)].slots)
    if (s.label[0] == 'H') return s.label.str();
  return {};
}

std::string bond_between(Harness& h, int a, int b) {
  const Molecule& m = h.model().store.molecules[0];
  for (const BondSlot& s : m.centres[static_cast<std::size_t>(a)].slots)
    if (s.label == m.centres[static_cast<std::size_t>(b)].label) return s.bond_label.str();
  return {};
}

void pick(Harness& h, const std::string& name) {
  h.pick_next(name);
  h.click(400, 300);
}

// Ethanol C0 - C1 - O2 built with the buttons, select mode on.
void ethanol(Harness& h) {
  h.place_methane(400, 300);
  h.c().click_button("SpeedButton1");
  pick(h, "H1AAB");
  h.c().click_button("SpeedButton3");
  pick(h, hydrogen_of(h, 1));
  h.c().click_button("SpeedButton7");
  ASSERT_EQ(h.model().store.molecules[0].centre_count, 3);
}

std::string formula(Harness& h) {
  std::vector<std::string> names;
  for (const TOGLObject* o : h.scene().tables.object_table)
    if (o != nullptr) names.emplace_back(o->name_view());
  return molecular_formula(names, {});
}

TEST(EliminationCommands, HydroxylWaterOffEthanolGivesEthene) {
  Harness h;
  ethanol(h);
  const int snapshot = h.c().undo_chain()->last_snapshot();
  const int counter = h.model().modification_counter;
  pick(h, bond_between(h, 0, 1));
  h.c().choose_item("N82");
  EXPECT_EQ(h.model().modification_counter, counter + 1);
  EXPECT_EQ(h.c().undo_chain()->last_snapshot(), snapshot + 1);
  EXPECT_EQ(h.model().store.molecules[0].centres[2].index, -1);
  EXPECT_THAT(check_store_invariants(h.model().store), IsEmpty());
  EXPECT_EQ(formula(h), std::string(kFormulaCaption) + "C2H4");
}

TEST(EliminationCommands, RefusedOrUnpickedBondsWriteNoSnapshot) {
  Harness h;
  ethanol(h);
  const int snapshot = h.c().undo_chain()->last_snapshot();
  h.c().choose_item("HH3");  // nothing picked
  pick(h, bond_between(h, 1, 2));
  h.c().choose_item("N69");  // H-X on a C-O bond
  EXPECT_EQ(h.c().undo_chain()->last_snapshot(), snapshot);
  EXPECT_EQ(h.model().store.molecules[0].centres[2].index, 2);
  // 羟基脱氢 on the same bond: the aldehyde.
  pick(h, bond_between(h, 1, 2));
  h.c().choose_item("N67");
  EXPECT_EQ(h.c().undo_chain()->last_snapshot(), snapshot + 1);
  EXPECT_EQ(h.model().store.molecules[0].centres[2].index, -1);
  EXPECT_EQ(formula(h), std::string(kFormulaCaption) + "C2H4O");
}

TEST(EliminationCommands, HydrogenBromideAddedAndEliminatedAgain) {
  Harness h;
  h.place_methane(400, 300);
  h.c().click_button("SpeedButton1");
  pick(h, "H1AAB");
  h.c().click_button("SpeedButton3");
  const std::string bond = bond_between(h, 0, 1);
  const int s0 = 0;
  auto order = [&] {
    for (const BondSlot& s : h.model().store.molecules[0].centres[s0].slots)
      if (s.bond_label == bond) return s.bond_order;
    return -1;
  };
  pick(h, bond);
  h.c().choose_item("HH3");  // ethane to ethene
  ASSERT_EQ(order(), 2);
  EXPECT_EQ(formula(h), std::string(kFormulaCaption) + "C2H4");
  const int snapshot = h.c().undo_chain()->last_snapshot();
  pick(h, bond);
  h.c().choose_item("HBr1");
  ASSERT_EQ(order(), 1);
  pick(h, bond);
  h.c().choose_item("N69");
  EXPECT_EQ(order(), 2);
  EXPECT_EQ(h.c().undo_chain()->last_snapshot(), snapshot + 2);
  EXPECT_EQ(formula(h), std::string(kFormulaCaption) + "C2H4");
  EXPECT_THAT(check_store_invariants(h.model().store), IsEmpty());
}

}  // namespace
}  // namespace molecule::testing
