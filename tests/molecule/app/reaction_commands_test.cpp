// The reaction commands of the edit menu: a picked bond cylinder reacted,
// the scene rebuilt, a snapshot for a change and none for a refusal, the
// edit counted either way.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "app_test_support.h"
#include "molecule/app/command_table.h"
#include "molecule/model/model_file.h"
#include "molecule/model/molecular_formula.h"
#include "molecule/model/store_check.h"

namespace molecule::testing {
namespace {

using ::testing::IsEmpty;

// Methane with a methyl (`kind` 1) or an alkenyl (2) on its first hydrogen.
void two_carbons(Harness& h, const char* button) {
  // Places a methane and switches to select mode. It then picks hydrogen H1AAB with a click, and
  // the builder button replaces that hydrogen: SpeedButton3 gives ethane, SpeedButton4 ethene and
  // SpeedButton5 ethyne, judging by how the tests use them.
  h.place_methane(400, 300);
  h.c().click_button("SpeedButton1");
  h.pick_next("H1AAB");
  h.click(400, 300);
  h.c().click_button(button);
}

// Labels, elements, orders and positions (to 0.001) of every atom: the
// store apart from the directions the rebuild recomputes.
std::string atoms_text(Harness& h) {
  // Text is formatted to three decimals, so tiny float differences left by a rebuild are not
  // counted as a change. Only molecule 0 and its centres in use are listed.
  std::string all;
  char buffer[64];
  const Molecule& m = h.model().store.molecules[0];
  for (int c = 0; c < m.centres_in_use(); ++c) {
    const Centre& centre = m.centres[static_cast<std::size_t>(c)];
    std::snprintf(buffer, sizeof buffer, "%.3f %.3f %.3f\n", centre.x, centre.y, centre.z);
    all += centre.label.str() + " " + buffer;
    for (const BondSlot& s : centre.slots) {
      std::snprintf(buffer, sizeof buffer, " %d %d %.3f %.3f %.3f\n", s.atomic_number, s.bond_order, s.x, s.y, s.z);
      all += s.label.str() + " " + s.bond_label.str() + buffer;
    }
  }
  return all;
}

// Scans the first centre's slots for C1AAB and returns its bond label. It returns "" when there is
// no such slot, which is how the breaking test shows the bond is gone.
std::string carbon_bond(Harness& h) {
  for (const BondSlot& s : h.model().store.molecules[0].centres[0].slots)
    if (s.label == "C1AAB") return s.bond_label.str();
  return "";
}

// Distance between the first two centres, which these tests treat as the two carbons.
float carbon_distance(Harness& h) {
  const Molecule& m = h.model().store.molecules[0];
  return length(m.centres[0].position() - m.centres[1].position());
}

TEST(ReactionCommands, HydrogenBromideOnAPickedEtheneBondGivesBromoethaneAndASnapshot) {
  Harness h;
  two_carbons(h, "SpeedButton4");
  h.pick_next(carbon_bond(h));
  h.click(400, 300);
  const int counter = h.model().modification_counter;
  const int snapshot = h.c().undo_chain()->last_snapshot();
  h.c().choose_item("HBr1");
  EXPECT_EQ(h.model().modification_counter, counter + 1);
  EXPECT_EQ(h.c().undo_chain()->last_snapshot(), snapshot + 1);
  EXPECT_NEAR(carbon_distance(h), 15.5f, 2e-3f);
  EXPECT_THAT(check_store_invariants(h.model().store), IsEmpty());
  h.c().N111Click();
  EXPECT_EQ(h.c().status_text(), std::string(kFormulaCaption) + "C2H5Br");
  for (const TOGLObject* o : h.scene().tables.object_table) EXPECT_EQ(o->selected, 0);
  // Undo brings the ethene back.
  h.c().N109Click();
  EXPECT_NEAR(carbon_distance(h), 13.4f, 2e-3f);
}

// A refused reaction still adds one to the edit count, but it takes no snapshot and leaves the
// atoms unchanged. The scene is rebuilt with objects all the same.
TEST(ReactionCommands, RefusalsCountTheEditButChangeNothingAndTakeNoSnapshot) {
  struct Case {
    const char* name;
    const char* item;
    bool pick_bond;  // the C-C bond; else the hydrogen H1AAC (a sphere)
    const char* builder;
  };
  const Case cases[] = {
      {"addition on a single bond", "HH1", true, "SpeedButton3"},
      {"breaking a double bond", "N32", true, "SpeedButton4"},
      {"a sphere picked", "ClCl1", false, "SpeedButton4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    two_carbons(h, c.builder);
    h.pick_next(c.pick_bond ? carbon_bond(h) : "H1AAC");
    h.click(400, 300);
    const int counter = h.model().modification_counter;
    const int snapshot = h.c().undo_chain()->last_snapshot();
    const std::string before = atoms_text(h);
    h.c().choose_item(c.item);
    EXPECT_EQ(h.model().modification_counter, counter + 1);
    EXPECT_EQ(h.c().undo_chain()->last_snapshot(), snapshot);
    EXPECT_EQ(atoms_text(h), before);
    EXPECT_GT(h.scene().tables.object_count(), 0);
  }
}

// A reaction that changes nothing says why in the status bar.
TEST(ReactionCommands, ARefusedReactionSaysWhyInTheStatusBar) {
  // With no builder, a benzene is used. Its pick is the bond label of the last carbon slot on
  // centre 0, since the loop keeps overwriting it. With an empty pick there is no click, so
  // nothing is selected.
  struct Case {
    const char* name;
    const char* builder;  // nullptr: a benzene alone
    const char* pick;     // "bond": the C-C bond; "ring": a ring bond; else an object name; "" nothing
    const char* item;
    const char* reason;
  };
  const Case cases[] = {
      {"addition, nothing picked", "SpeedButton4", "", "HH2", "没有选中化学键：请先单击分子中的一个化学键。"},
      {"addition, a sphere picked", "SpeedButton4", "H1AAC", "ClCl1", "没有选中化学键：请先单击分子中的一个化学键。"},
      {"addition on a single bond", "SpeedButton3", "bond", "HH1", "这是一个单键，不能加成：请选中双键或叁键。"},
      {"breaking a double bond", "SpeedButton4", "bond", "N32", "只有单键才能断裂。"},
      {"addition on a ring bond", nullptr, "ring", "HH1", "苯环上的键不能发生这个反应。"},
      {"elimination, nothing picked", "SpeedButton3", "", "N82", "没有选中化学键：请先单击分子中的一个化学键。"},
      {"elimination on a triple bond", "SpeedButton5", "bond", "HH3", "叁键上不能再发生消去反应。"},
      {"H-X off ethane", "SpeedButton3", "bond", "N69",
       "这个键两端没有可以消去的原子，不能发生这种消去反应。"},
      {"羟基脱氢 on a C-C bond", "SpeedButton3", "bond", "N67", "这个键上没有发生消去反应。"},
      {"elimination on a ring bond", nullptr, "ring", "HH3", "苯环上的键不能发生这个反应。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    std::string pick = c.pick;
    if (c.builder != nullptr) {
      two_carbons(h, c.builder);
      if (pick == "bond") pick = carbon_bond(h);
    } else {
      h.place_benzene(400, 300);
      h.c().click_button("SpeedButton1");
      for (const BondSlot& s : h.model().store.molecules[0].centres[0].slots)
        if (s.atomic_number == kCarbon) pick = s.bond_label.str();
    }
    if (!pick.empty()) {
      h.pick_next(pick);
      h.click(400, 300);
    }
    // The atoms must be unchanged, and the status bar must give the case's reason.
    const std::string before = atoms_text(h);
    h.c().choose_item(c.item);
    EXPECT_EQ(atoms_text(h), before);
    EXPECT_EQ(h.c().status_text(), c.reason);
  }
}

// Breaking ethane moves the carbons 38.25 apart, and C1AAB is no longer bonded. The formula C2H8
// is that of two methanes.
TEST(ReactionCommands, BreakingEthaneLeavesTwoMethanes) {
  Harness h;
  two_carbons(h, "SpeedButton3");
  h.pick_next(carbon_bond(h));
  h.click(400, 300);
  h.c().choose_item("N32");
  EXPECT_NEAR(carbon_distance(h), 38.25f, 2e-3f);  // far enough that the caps do not touch
  EXPECT_EQ(carbon_bond(h), "");
  EXPECT_THAT(check_store_invariants(h.model().store), IsEmpty());
  h.c().N111Click();
  EXPECT_EQ(h.c().status_text(), std::string(kFormulaCaption) + "C2H8");
}

TEST(ReactionCommands, TheAdditionItemsAreEnabledWithTheirCaptions) {
  Harness h;
  // The captions keep the padding spaces they have in the menu table. Each item, and N66, must be
  // enabled with no molecule present.
  const std::pair<const char*, const char*> items[] = {{"HH1", "H-H    加成"},   {"HH2", "H-Cl   加成"},
                                                       {"HBr1", "H-Br   加成"},  {"ClCl1", "Cl-Cl  加成"},
                                                       {"BrBr1", "Br-Br  加成"}, {"HOH1", "H-OH   加成"},
                                                       {"N32", "断裂"}};
  for (const auto& [name, caption] : items) {
    const MenuItemSpec* item = find_menu_item(name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->caption, caption);
    EXPECT_TRUE(h.c().board().enabled(name)) << name;
  }
  EXPECT_TRUE(h.c().board().enabled("N66"));
}

// The shipped propene example, opened as a file: H-Cl, H-Br and H-OH put
// their H on the CH2 end and give the 2-substituted products.
TEST(ReactionCommands, TheShippedPropeneGivesTheMarkovnikovProducts) {
  struct Case {
    const char* item;
    std::int32_t element;
  };
  const Case cases[] = {{"HH2", kChlorine}, {"HBr1", kBromine}, {"HOH1", kOxygen}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Harness h;
    // Opened through FormShow, the same way as a file named on the command line.
    h.c().FormShow((std::filesystem::path(CORVANE_DATA_DIR) / "三维例子" / "丙烯.cv3").string());
    h.c().click_button("SpeedButton1");  // select mode
    const Molecule& m = h.model().store.molecules[0];
    ASSERT_EQ(m.centre_count, 3);
    std::string bond;
    // The double bond is sought on centres 1 and 2; if both have one, the one found last wins.
    for (const BondSlot& s : m.centres[1].slots)
      if (s.bond_order == 2) bond = s.bond_label.str();
    for (const BondSlot& s : m.centres[2].slots)
      if (s.bond_order == 2) bond = s.bond_label.str();
    ASSERT_FALSE(bond.empty());
    h.pick_next(bond);
    h.click(400, 300);
    h.c().choose_item(c.item);
    // Only the middle carbon has two carbon neighbours. The check requires exactly one added atom
    // of the given element there and none on the two ends.
    for (int centre = 0; centre < 3; ++centre) {
      int carbons = 0, added = 0;
      for (const BondSlot& s : m.centres[centre].slots) {
        carbons += s.atomic_number == kCarbon ? 1 : 0;
        added += s.atomic_number == c.element ? 1 : 0;
      }
      EXPECT_EQ(added, carbons == 2 ? 1 : 0) << m.centres[centre].label.str();
    }
    EXPECT_THAT(check_store_invariants(h.model().store), IsEmpty());
  }
}

}  // namespace
}  // namespace molecule::testing
