// Keys, zoom, continuous rotation, placing molecules, picking and dragging.

#include <gtest/gtest.h>

#include <cmath>

#include "app_test_support.h"
#include "molecule/app/view_geometry.h"
#include "molecule/model/store_check.h"

namespace molecule::testing {
namespace {

TEST(ViewCommands, EightyZoomStepsReachFiveAndTheNextDisablesZoomIn) {
  Harness h;
  TSence& scene = h.scene().scene;
  for (int i = 0; i < 80; ++i) h.c().click_button("SpeedButton10");
  EXPECT_NEAR(scene.scale_x, 5.000001, 1e-7);
  EXPECT_GT(scene.scale_x, 5.0f);
  EXPECT_TRUE(h.c().board().enabled("SpeedButton10"));
  h.c().click_button("SpeedButton10");
  EXPECT_FLOAT_EQ(scene.scale_x, 5.000001f);
  EXPECT_FALSE(h.c().board().enabled("SpeedButton10"));
  EXPECT_EQ(h.model().modification_counter, 81);
  h.c().FormMouseWheelDown();  // zooming out opens zoom-in again
  EXPECT_TRUE(h.c().board().enabled("SpeedButton10"));
  EXPECT_TRUE(scene.normalize());
}

TEST(ViewCommands, EighteenZoomOutStepsReachATenthAndTheNextDisablesZoomOut) {
  Harness h;
  TSence& scene = h.scene().scene;
  for (int i = 0; i < 18; ++i) h.c().FormKeyDown(view_key::s);
  EXPECT_NEAR(scene.scale_x, 0.0999998, 1e-7);
  EXPECT_LT(scene.scale_x, 0.1f);
  EXPECT_EQ(scene.scale_z, scene.scale_x);
  const float lowest = scene.scale_x;
  h.c().FormKeyDown(view_key::s);
  EXPECT_EQ(scene.scale_x, lowest);
  EXPECT_FALSE(h.c().board().enabled("SpeedButton15"));
  h.c().FormKeyDown(view_key::a);
  EXPECT_TRUE(h.c().board().enabled("SpeedButton15"));
}

TEST(ViewCommands, ArrowKeysTurnByTwoDegreesWithTheFrontRegionRule) {
  struct Case {
    float x_angle;
    int key;
    float expected_x;
    float expected_y;
  };
  const Case cases[] = {
      {0, view_key::left, 0, 358},     {0, view_key::right, 0, 2},       {0, view_key::up, 358, 0},
      {0, view_key::down, 2, 0},       {89, view_key::left, 89, 358},    {90, view_key::left, 90, 2},
      {270, view_key::right, 270, 358}, {271, view_key::right, 271, 2},  {360, view_key::left, 360, 2},
      {359, view_key::down, 1, 0},
  };
  for (const Case& c : cases) {
    Harness h;
    TSence& scene = h.scene().scene;
    scene.view_angle_x = c.x_angle;
    h.port.renders = 0;
    h.c().FormKeyDown(c.key);
    EXPECT_FLOAT_EQ(scene.view_angle_x, c.expected_x) << "x " << c.x_angle << " key " << c.key;
    EXPECT_FLOAT_EQ(scene.view_angle_y, c.expected_y) << "x " << c.x_angle << " key " << c.key;
    EXPECT_EQ(h.model().modification_counter, 1);
    h.c().application_idle();
    EXPECT_EQ(h.port.renders, 1);  // redrawn at once
  }
}

TEST(ViewCommands, OtherKeysChangeNothing) {
  Harness h;
  h.c().FormKeyDown('Q');
  EXPECT_EQ(h.model().modification_counter, 0);
  h.c().FormKeyDown(view_key::space);  // select mode on
  EXPECT_EQ(h.c().state().select_mode, 1);
  EXPECT_TRUE(h.c().board().down("SpeedButton1"));
}

TEST(ViewCommands, PlacementPointTakesTheViewCentreAsOrigin) {
  EXPECT_EQ(placement_point(800, 600, 20, 400, 300).x, 0.0f);
  EXPECT_EQ(placement_point(800, 600, 20, 400, 300).y, 0.0f);
  EXPECT_FLOAT_EQ(placement_point(800, 600, 20, 500, 300).x, 10.0f);  // ten pixels a unit
  EXPECT_FLOAT_EQ(placement_point(800, 600, 20, 400, 200).y, 10.0f);  // up is +y
  EXPECT_FLOAT_EQ(placement_point(801, 601, 20, 400, 300).x, 0.0f);    // halves rounded down
  EXPECT_EQ(placement_point(0, 600, 20, 1, 1).x, 0.0f);                 // no size: no NaN
}

TEST(ViewCommands, AClickAtTheViewCentrePlacesAMethaneAtTheOrigin) {
  Harness h;
  h.place_methane(400, 300);
  const Centre& carbon = h.model().store.molecules[0].centres[0];
  EXPECT_EQ(h.model().store.molecule_count, 1);
  EXPECT_EQ(carbon.x, 0.0f);
  EXPECT_EQ(carbon.y, 0.0f);
  EXPECT_EQ(carbon.label.str(), "C1AAA");
  EXPECT_EQ(h.c().state().methane_placement, 0);
  EXPECT_EQ(h.scene().tables.object_count(), 9);  // ball and stick: C, 4 H, 4 bonds
  EXPECT_EQ(h.c().undo_chain()->last_snapshot(), 1);
  EXPECT_FALSE(h.c().board().down("SpeedButton2"));  // released by the mouse release
  h.place_benzene(0, 30);  // up left, clear of the methane
  EXPECT_EQ(h.model().store.molecule_count, 2);
  EXPECT_FLOAT_EQ(h.model().store.molecules[1].centres[0].x, -40.0f);
  EXPECT_EQ(h.c().undo_chain()->last_snapshot(), 2);
  EXPECT_EQ(h.model().modification_counter, 2);
  EXPECT_TRUE(check_store_invariants(h.model().store).empty());
}

TEST(ViewCommands, TheEleventhMoleculeIsRefusedAndPlacementStaysArmed) {
  Harness h;
  // A view wide enough for ten methanes side by side, none on another.
  h.c().FormResize(3200, 600);
  for (int i = 0; i < 10; ++i) h.place_methane(200 + 300 * i, 300);
  ASSERT_EQ(h.model().store.molecule_count, 10);
  h.c().click_button("SpeedButton2");
  h.c().FormMouseDown(MouseButton::left, 400, 100);
  EXPECT_EQ(h.model().store.molecule_count, 10);
  EXPECT_EQ(h.c().state().methane_placement, 1);
  EXPECT_EQ(h.model().store.molecules[9].centres[0].label.str(), "C:AAA");
}

TEST(ViewCommands, ContinuousRotationTurnsOnTheTimerAndStopPutsTheAnglesBack) {
  Harness h;
  TSence& scene = h.scene().scene;
  scene.view_angle_y = 10;
  h.c().choose_item("N18");  // 水平旋转: about Y
  EXPECT_TRUE(h.timer.active());
  EXPECT_EQ(h.timer.interval, 50);
  EXPECT_EQ(h.c().state().rotating_y, 1);
  h.timer.tick();
  h.timer.tick();
  EXPECT_FLOAT_EQ(scene.view_angle_y, 6);
  h.c().choose_item("X1");  // about X replaces Y
  h.timer.tick();
  EXPECT_FLOAT_EQ(scene.view_angle_x, 358);
  EXPECT_EQ(h.c().state().rotating_y, 0);
  h.c().choose_item("N65");  // stop
  EXPECT_FALSE(h.timer.active());
  EXPECT_FLOAT_EQ(scene.view_angle_x, 0);
  EXPECT_FLOAT_EQ(scene.view_angle_y, 6);  // the angles saved when X started
}

TEST(ViewCommands, EnteringSelectModeStopsTheRotation) {
  Harness h;
  h.c().click_button("SpeedButton19");
  h.timer.tick();
  EXPECT_FLOAT_EQ(h.scene().scene.view_angle_z, -2);  // Z is never wrapped
  h.c().click_button("SpeedButton1");
  EXPECT_FALSE(h.timer.active());
  EXPECT_FLOAT_EQ(h.scene().scene.view_angle_z, 0);
  EXPECT_EQ(h.c().state().rotating_z, 0);
}

TEST(ViewCommands, DraggingTheViewTurnsItAndCountsAsAModification) {
  Harness h;
  h.place_methane(400, 300);
  h.c().FormMouseDown(MouseButton::left, 100, 100);
  const std::uint64_t objects_before = h.scene().scene.object_generation();
  h.c().FormMouseMove(110, 105);
  EXPECT_FLOAT_EQ(h.scene().scene.view_angle_y, 2);
  EXPECT_FLOAT_EQ(h.scene().scene.view_angle_x, 1);
  // Only the view turned: the drawing keeps its arrays.
  EXPECT_EQ(h.scene().scene.object_generation(), objects_before);
  h.c().FormMouseUp(MouseButton::left, 110, 105);
  h.c().FormMouseMove(200, 200);  // no button held: nothing turns
  EXPECT_FLOAT_EQ(h.scene().scene.view_angle_y, 2);
  EXPECT_EQ(h.c().state().cursor, ScreenCursor::flat);
}

TEST(ViewCommands, TheRightButtonOpensThePopUpMenuOnly) {
  Harness h;
  h.c().FormMouseDown(MouseButton::right, 30, 40);
  ASSERT_EQ(h.port.popups.size(), 1u);
  EXPECT_EQ(h.port.popups[0], std::make_pair(30, 40));
  EXPECT_EQ(h.c().state().view_drag, 0);
}

TEST(Picking, AHydrogenSelectsItsCentreForAttachingAndABondLightsUpWhole) {
  Harness h;
  h.place_methane(400, 300);
  h.c().click_button("SpeedButton1");
  h.pick_next("H1AAC");
  h.c().FormMouseDown(MouseButton::left, 400, 300);
  EXPECT_EQ(h.model().selection.selected_molecule, 0);
  EXPECT_EQ(h.model().selection.selected_centre, 0);
  EXPECT_EQ(h.model().selection.centre_picked, 0);
  EXPECT_EQ(h.c().state().attach_pending, 1);
  EXPECT_EQ(h.model().store.molecules[0].centres[0].slots[1].selected_mark, 1);
  h.c().FormMouseUp(MouseButton::left, 400, 300);  // the release picks again
  EXPECT_EQ(h.model().store.molecules[0].centres[0].slots[1].selected_mark, 1);

  h.pick_next("C1AAA");
  h.c().FormMouseDown(MouseButton::left, 400, 300);
  EXPECT_EQ(h.model().selection.centre_picked, 1);
  EXPECT_EQ(h.c().state().attach_pending, 0);

  h.pick_next("nothing");
  h.c().FormMouseDown(MouseButton::left, 0, 0);
  EXPECT_EQ(h.model().selection.selected_centre, -1);
  EXPECT_EQ(h.model().selection.selected_molecule, -1);
}

TEST(Picking, ABondPickedInTurnModeSetsTheRotationAxisAndShowsTheBar) {
  Harness h;
  h.place_methane(400, 300);
  h.c().click_button("SpeedButton1");
  h.c().click_button("SpeedButtonTurn");
  h.pick_next("BDAAA1");
  h.c().FormMouseDown(MouseButton::left, 400, 300);
  EXPECT_FALSE(h.scene().scene.bond_axis_absent());
  EXPECT_TRUE(h.c().rotation_controls().bar_visible);
  EXPECT_EQ(h.model().selection.selected_centre, 0);
  // Picking an atom releases the turn button.
  h.pick_next("H1AAB");
  h.c().FormMouseDown(MouseButton::left, 400, 300);
  EXPECT_FALSE(h.c().board().down("SpeedButtonTurn"));
  EXPECT_TRUE(h.scene().scene.bond_axis_absent());
}

TEST(Picking, DraggingAPickedCarbonMovesItsMoleculeAlongTheModelAxes) {
  Harness h;
  h.place_methane(400, 300);
  h.place_methane(100, 300);
  h.c().click_button("SpeedButton1");
  h.c().application_idle();  // select mode enables the drag button
  ASSERT_TRUE(h.c().board().enabled("SpeedButton14"));
  h.c().click_button("SpeedButton14");
  h.pick_next("C1AAA");
  h.c().FormMouseDown(MouseButton::left, 400, 300);
  ASSERT_EQ(h.c().state().molecule_drag, 1);
  const std::uint64_t objects_before = h.scene().scene.object_generation();
  h.c().FormMouseMove(450, 280);  // 5 units right, 2 up
  EXPECT_GT(h.scene().scene.object_generation(), objects_before) << "moved objects are drawn anew";
  h.c().FormMouseUp(MouseButton::left, 450, 280);
  const Centre& moved = h.model().store.molecules[0].centres[0];
  EXPECT_NEAR(moved.x, 5, 1e-4);
  EXPECT_NEAR(moved.y, 2, 1e-4);
  EXPECT_NEAR(moved.slots[0].y, 2 + 10.7, 1e-4);
  EXPECT_FLOAT_EQ(h.model().store.molecules[1].centres[0].x, -30);  // the other stays
  EXPECT_EQ(h.model().selection.selected_centre, -1);
  EXPECT_EQ(h.c().state().molecule_drag, 0);
  EXPECT_FLOAT_EQ(h.scene().scene.view_angle_y, 0);  // the view did not turn
  EXPECT_TRUE(check_store_invariants(h.model().store).empty());
}

TEST(Picking, LeavingSelectModeDisablesAndReleasesTheDragButton) {
  Harness h;
  h.c().click_button("SpeedButton1");
  h.c().application_idle();
  h.c().click_button("SpeedButton14");
  ASSERT_TRUE(h.c().board().down("SpeedButton14"));
  h.c().click_button("SpeedButton1");
  h.c().application_idle();
  EXPECT_FALSE(h.c().board().down("SpeedButton14"));
  EXPECT_FALSE(h.c().board().enabled("SpeedButton14"));
}

}  // namespace
}  // namespace molecule::testing
