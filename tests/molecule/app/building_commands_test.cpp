// The building commands of the main window: a pick and a group button
// change the store, rebuild the scene and write a snapshot; refusals show
// their message; the menus and pop-up items forward to the same commands.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app_test_support.h"
#include "molecule/model/model_file.h"
#include "molecule/model/molecular_formula.h"
#include "molecule/model/store_check.h"

namespace molecule::testing {
namespace {

using ::testing::IsEmpty;

// The lines of the model file are joined into one string, so two store states compare equal
// exactly when their file text is equal.
std::string store_text(Harness& h) {
  std::string all;
  for (const std::string& line : model_file_lines(h.model())) all += line + "\n";
  return all;
}

// A methane at the view centre, select mode on and `name` picked.
void methane_and_pick(Harness& h, const std::string& name) {
  // The point 400,300 is the centre of the 800×600 view. SpeedButton1 turns select mode on before
  // the click, so that the fake port's pick handler selects `name`.
  h.place_methane(400, 300);
  h.c().click_button("SpeedButton1");
  h.pick_next(name);
  h.click(400, 300);
}

std::vector<std::string> messages(Harness& h) {
  std::vector<std::string> texts;
  // Only the text of each message shown through the seams is kept, in the order the messages were
  // shown.
  for (const auto& shown : h.seams.messages.shown) texts.push_back(shown.text);
  return texts;
}

TEST(BuildingCommands, AMethylOnAPickedHydrogenRebuildsTheSceneAndWritesASnapshot) {
  Harness h;
  methane_and_pick(h, "H1AAB");
  // Checking this first confirms that the pick registered, so the group command below has
  // something to attach to.
  ASSERT_EQ(h.c().state().attach_pending, 1);
  const int counter = h.model().modification_counter;
  h.c().click_button("SpeedButton3");
  const Molecule& molecule = h.model().store.molecules[0];
  EXPECT_EQ(molecule.centre_count, 2);
  EXPECT_EQ(molecule.centres[1].label, "C1AAB");
  EXPECT_THAT(check_store_invariants(h.model().store), IsEmpty());
  EXPECT_EQ(h.model().modification_counter, counter + 1);
  EXPECT_EQ(h.c().state().group_kind, 1);
  EXPECT_EQ(h.c().state().attach_pending, 0);
  EXPECT_EQ(h.model().selection.selected_centre, -1);
  EXPECT_EQ(h.model().selection.selected_molecule, -1);
  EXPECT_FALSE(h.c().board().down("SpeedButton3"));
  // There are 15 scene objects: 2 carbons plus 6 hydrogens make 8 atoms, joined by 7 bonds.
  EXPECT_EQ(h.scene().tables.object_count(), 2 + 6 + 7);  // ethane: atoms and bonds
  EXPECT_TRUE(h.c().undo_chain()->can_undo());
  EXPECT_THAT(messages(h), IsEmpty());

  // The pick is consumed: the next group command builds nothing.
  const std::string before = store_text(h);
  h.c().click_button("SpeedButton4");
  EXPECT_EQ(store_text(h), before);
  EXPECT_THAT(messages(h), IsEmpty());

  // Undo brings the methane back.
  h.c().N109Click();
  EXPECT_EQ(h.model().store.molecules[0].centre_count, 1);
}

TEST(BuildingCommands, MethylThenAlkenylGivesPropene) {
  Harness h;
  methane_and_pick(h, "H1AAB");
  h.c().click_button("SpeedButton3");
  h.pick_next("H1AAF");  // a hydrogen of the new carbon
  h.click(400, 300);
  h.c().click_button("SpeedButton4");
  EXPECT_EQ(h.model().store.molecules[0].centre_count, 3);
  EXPECT_THAT(check_store_invariants(h.model().store), IsEmpty());
  // N111Click writes the molecular formula into the status bar after kFormulaCaption.
  h.c().N111Click();
  EXPECT_EQ(h.c().status_text(), std::string(kFormulaCaption) + "C3H6");
}

TEST(BuildingCommands, RefusalsShowTheMessageAndChangeNothing) {
  Harness h;
  h.place_benzene(400, 300);
  h.c().click_button("SpeedButton1");
  h.pick_next("H1AAG");
  h.click(400, 300);
  const std::string before = store_text(h);
  h.c().click_button("SpeedButton4");  // no double bond on a ring carbon
  EXPECT_THAT(messages(h), ::testing::ElementsAre("这是一个无效的连接"));
  EXPECT_EQ(h.model().store.molecules[0].centre_count, 6);
  EXPECT_EQ(store_text(h), before);
}

TEST(BuildingCommands, ADoubleOrTripleBondOnAPickedHalogenIsRefusedAtOnce) {
  // A fresh Harness for each button keeps the message list and the counter from carrying over
  // between the two rounds.
  for (const char* button : {"SpeedButton4", "SpeedButton5"}) {
    Harness h;
    h.place_methane(400, 300);
    // Slot 2 of the methane's carbon is turned into chlorine directly in the store. rebuild_scene
    // then gives the scene an object with the new label, which pick_next can find.
    BondSlot& slot = h.model().store.molecules[0].centres[0].slots[2];
    slot.atomic_number = kChlorine;
    slot.label = AtomLabel::of("X1AAD--Cl");
    h.scene().rebuild_scene();
    h.c().click_button("SpeedButton1");
    h.pick_next("X1AAD--Cl");
    h.click(400, 300);
    ASSERT_EQ(h.c().state().attach_pending, 1);
    const std::string before = store_text(h);
    const int counter = h.model().modification_counter;
    h.c().click_button(button);
    EXPECT_THAT(messages(h), ::testing::ElementsAre("这是一个无效的连接"));
    EXPECT_EQ(store_text(h), before);
    EXPECT_EQ(h.model().modification_counter, counter);
    EXPECT_FALSE(h.c().board().down(button));
  }
}

// Picking the carbon itself builds no group, yet the modification counter still rises by one and
// an undo step is recorded.
TEST(BuildingCommands, APickedCarbonBuildsNothingButCountsAndSnapshots) {
  Harness h;
  methane_and_pick(h, "C1AAA");
  const int counter = h.model().modification_counter;
  h.c().click_button("SpeedButton3");
  EXPECT_EQ(h.model().store.molecules[0].centre_count, 1);
  EXPECT_EQ(h.model().modification_counter, counter + 1);
  EXPECT_TRUE(h.c().undo_chain()->can_undo());
  EXPECT_THAT(messages(h), IsEmpty());
}

TEST(BuildingCommands, OutsideSelectModeAGroupCommandOnlySetsItsKind) {
  Harness h;
  h.place_methane(400, 300);
  h.c().click_button("SpeedButton2");  // methane placement armed
  const std::string before = store_text(h);
  // Outside select mode SpeedButton7 only records group kind 4 and disarms the armed methane
  // placement. The button pops back up and the store text stays the same.
  h.c().click_button("SpeedButton7");
  EXPECT_EQ(h.c().state().group_kind, 4);
  EXPECT_EQ(h.c().state().methane_placement, 0);
  EXPECT_FALSE(h.c().board().down("SpeedButton7"));
  EXPECT_EQ(store_text(h), before);
}

// Every menu and pop-up item runs the command of its group.
TEST(BuildingCommands, MenuAndPopUpItemsForwardToTheirCommands) {
  struct Item {
    const char* name;
    int kind;
  };
  // Each group kind appears twice, once for its menu item and once for its pop-up item. Kind 8 is
  // not in the table; the benzene button sets it in the last test.
  const Item items[] = {
      {"N96", 1},  {"CC3", 1},  {"N97", 2},  {"CC4", 2},  {"N98", 3},  {"CC5", 3},  {"N99", 4},
      {"N70", 4},  {"N100", 5}, {"N71", 5},  {"N103", 6}, {"N72", 6},  {"N104", 7}, {"N73", 7},
      {"N105", 9}, {"N21", 9},  {"N84", 10}, {"N78", 10}, {"N85", 11}, {"N79", 11}, {"N86", 12},
      {"N80", 12}, {"N87", 13}, {"N88", 13}, {"N102", 14}, {"N90", 14},
  };
  for (const Item& item : items) {
    // A new Harness for each item means a group_kind left over from the previous item cannot make
    // the check pass.
    Harness h;
    EXPECT_TRUE(h.c().board().enabled(item.name)) << item.name;
    h.c().choose_item(item.name);
    EXPECT_EQ(h.c().state().group_kind, item.kind) << item.name;
  }
  Harness h;
  // CH41 arms methane placement. N13 then arms benzene placement and disarms the methane one, so
  // only one placement is armed at a time.
  h.c().choose_item("CH41");
  EXPECT_EQ(h.c().state().methane_placement, 1);
  h.c().choose_item("N13");
  EXPECT_EQ(h.c().state().benzene_placement, 1);
  EXPECT_EQ(h.c().state().methane_placement, 0);
}

TEST(BuildingCommands, TheHalogenButtonOpensThePickerAndComesUp) {
  Harness h;
  h.c().click_button("SpeedButton24");
  EXPECT_EQ(h.port.halogen_pickers, 1);
  EXPECT_FALSE(h.c().board().down("SpeedButton24"));
  // The cursor stays a hand while the halogen picker is open, and halogen_picker_closed sets it
  // back to flat.
  EXPECT_EQ(h.c().state().cursor, ScreenCursor::hand);
  h.c().halogen_picker_closed();
  EXPECT_EQ(h.c().state().cursor, ScreenCursor::flat);
}

TEST(BuildingCommands, DeletingAfterPickingAHydrogenIsRefused) {
  for (const char* item : {"SpeedButton20", "N33", "N55"}) {
    Harness h;
    methane_and_pick(h, "H1AAC");
    const std::string before = store_text(h);
    // Names that start with 'S' are buttons and the rest are menu items. All three routes must
    // show the same refusal and leave the status bar empty.
    item[0] == 'S' ? h.c().click_button(item) : h.c().choose_item(item);
    EXPECT_THAT(messages(h), ::testing::ElementsAre("不能删除该原子")) << item;
    EXPECT_EQ(store_text(h), before);
    EXPECT_EQ(h.c().status_text(), "");
  }
}

// Ethanol by the buttons, then its methyl carbon deleted: methanol.
TEST(BuildingCommands, DeletingAPickedCarbonLeavesMethanol) {
  Harness h;
  methane_and_pick(h, "H1AAB");
  h.c().click_button("SpeedButton3");
  h.pick_next("H1AAF");  // a hydrogen of the new carbon
  h.click(400, 300);
  // This is the same SpeedButton7 command as above (group kind 4). On the picked hydrogen it turns
  // the ethane into ethanol, C2H6O.
  h.c().click_button("SpeedButton7");
  EXPECT_THAT(check_store_invariants(h.model().store), IsEmpty());
  h.c().N111Click();
  EXPECT_EQ(h.c().status_text(), std::string(kFormulaCaption) + "C2H6O");

  h.pick_next("C1AAA");  // the methyl carbon
  h.click(400, 300);
  ASSERT_EQ(h.model().selection.centre_picked, 1);
  const int counter = h.model().modification_counter;
  h.c().click_button("SpeedButton20");
  EXPECT_THAT(messages(h), IsEmpty());
  // A single delete raises the counter by two, not one.
  EXPECT_EQ(h.model().modification_counter, counter + 2);
  EXPECT_EQ(h.model().store.molecules[0].centre_count, 3);  // the deleted carbon stays as a hole
  // An index of -1 marks the deleted carbon's slot as a hole, so the other centres keep their
  // positions in the array.
  EXPECT_EQ(h.model().store.molecules[0].centres[0].index, -1);
  EXPECT_EQ(h.model().selection.selected_centre, -1);
  EXPECT_THAT(check_store_invariants(h.model().store), IsEmpty());
  h.c().N111Click();
  EXPECT_EQ(h.c().status_text(), std::string(kFormulaCaption) + "CH4O");
  h.c().N109Click();  // undo brings the ethanol back
  // Undo restores index 0, so the hole is filled again by the original carbon.
  EXPECT_EQ(h.model().store.molecules[0].centres[0].index, 0);
}

TEST(BuildingCommands, DeletingARingCarbonIsRefused) {
  Harness h;
  h.place_benzene(400, 300);
  h.c().click_button("SpeedButton1");
  // The pick targets a ring carbon of the benzene, and the pop-up item N55 is used to delete it.
  h.pick_next("C1AAC*");
  h.click(400, 300);
  const std::string before = store_text(h);
  h.c().choose_item("N55");
  EXPECT_THAT(messages(h), ::testing::ElementsAre("不能删除该原子"));
  EXPECT_EQ(store_text(h), before);
}

TEST(BuildingCommands, TheBenzeneButtonAttachesAPhenylOnAPickAndPlacesARingOtherwise) {
  Harness h;
  methane_and_pick(h, "H1AAB");
  h.c().click_button("SpeedButton6");
  // Group kind 8 attaches a phenyl to the picked hydrogen. The 7 centres are the methane carbon
  // plus the 6 ring carbons, and the placement stays disarmed because the pick was used up.
  EXPECT_EQ(h.c().state().group_kind, 8);
  EXPECT_EQ(h.model().store.molecules[0].centre_count, 7);
  EXPECT_EQ(h.c().state().benzene_placement, 0);
  EXPECT_EQ(h.model().selection.selected_centre, -1);
  h.c().click_button("SpeedButton6");  // no pick now: a new ring is placed by the next click
  EXPECT_EQ(h.c().state().benzene_placement, 1);
  EXPECT_EQ(h.c().state().select_mode, 0);
}

}  // namespace
}  // namespace molecule::testing
