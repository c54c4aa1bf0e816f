// Turning a substituent about a picked single bond with the rotation bar,
// and writing object positions back into the store.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "molecule/build/new_molecules.h"
#include "molecule/model/atom_clash.h"
#include "molecule/model/store_check.h"
#include "molecule/model/vector_helpers.h"
#include "molecule/scene/bond_rotation.h"
#include "molecule/scene/object_names.h"
#include "scene_test_support.h"

namespace molecule {
namespace {

// Degrees to radians, for comparing measured angles and building expected turns.
constexpr float kDegree = 3.14159265f / 180.0f;

// Members initialise in declaration order: model must exist before s binds to *model, and s and
// controls must exist before rotation takes both, so reordering these fields breaks construction.
struct Ethane {
  std::unique_ptr<Model> model = testing::two_carbon_model(1);
  MoleculeScene s{*model, 400, 600};
  BondRotationControls controls;
  BondRotation rotation{s, controls};

  // Rebuilding fills object_table before any lookup by name; the button starts down, and the
  // release test clears it before calling turn_button_click.
  Ethane() {
    s.rebuild_scene();
    controls.turn_button_down = true;
  }
  Centre& centre(int i) { return model->store.molecules[0].centres[i]; }
  // Linear search that returns the first object with that name, or null when none matches; for a
  // bond drawn as several cylinders it yields only the first.
  TOGLObject* object(std::string_view name) {
    for (TOGLObject* o : s.tables.object_table) {
      if (o->name_view() == name) return o;
    }
    return nullptr;
  }
  // What picking the bond in slot k of centre c does with the button down.
  void pick_bond(int c, int k) {
    // The axis passes through centre c and points from slot k's position towards the centre.
    s.scene.bond_axis_point = centre(c).position();
    s.scene.bond_axis_direction = centre(c).position() - centre(c).slots[k].position();
    // The slot is passed one-based, as k + 1.
    mark_substituent(s, model->store.molecules[0].centres, c, 0, k + 1);
    controls.bar_visible = controls.bar_enabled = true;
  }
};

// Seen from the first carbon, the marked and selected set is that carbon, its three hydrogens and
// their bonds; the second carbon, its hydrogen H1AAF and the C-C bond BDAAB1 stay unmarked.
TEST(BondRotation, SubstituentOfACarbonBondTurnsAboutTheBond) {
  Ethane e;
  e.pick_bond(0, 0);  // the C-C bond, seen from the first carbon
  for (const char* name : {"C1AAA", "H1AAC", "H1AAD", "H1AAE", "BDAAC1", "BDAAD1", "BDAAE1"}) {
    ASSERT_NE(e.object(name), nullptr) << name;
    EXPECT_EQ(e.object(name)->rotation_mark, 1) << name;
    EXPECT_EQ(e.object(name)->selected, 1) << name;
  }
  for (const char* name : {"C1AAB", "H1AAF", "BDAAB1", "BDAAF1"}) EXPECT_EQ(e.object(name)->rotation_mark, 0) << name;

  const Point3f before = e.object("H1AAC")->point(0);
  const Point3f other_before = e.object("H1AAF")->point(0);
  e.rotation.move_bar(90);
  EXPECT_EQ(e.controls.angle_text, "90.0°");
  EXPECT_TRUE(e.controls.angle_text_visible);
  const Point3f after = e.object("H1AAC")->point(0);
  // These checks take the C-C axis to be the x axis: the turned hydrogen keeps its x, and its
  // offset in the yz plane keeps its length and swings through 90 degrees.
  EXPECT_NEAR(after.x, before.x, 1e-4);
  const Point3f r0{0, before.y, before.z};
  const Point3f r1{0, after.y, after.z};
  EXPECT_NEAR(length(r1), length(r0), 1e-4);
  EXPECT_NEAR(std::acos(dot(r0, r1) / (length(r0) * length(r1))), 90 * kDegree, 1e-4);
  // A hydrogen on the unmarked carbon does not move at all.
  EXPECT_EQ(e.object("H1AAF")->point(0), other_before);
  // The bond cylinder follows its hydrogen and points at it.
  const TOGLObject& bond = *e.object("BDAAC1");
  EXPECT_NEAR(length(bond.point(1) - after), 0, 1e-4);
  // Rebuilds the cylinder's drawn direction from its stored rotation. Turning the z unit vector by
  // a about k gives z cos a + (k × z) sin a, because k lies in the xy plane and so is
  // perpendicular to z. The angle is stored in degrees and applied with the opposite sign.
  const float a = -bond.rotation_angle * kDegree;
  Point3f k{bond.rotation_axis[0], bond.rotation_axis[1], 0};
  k = k / length(k);
  const Point3f z = Point3f{0, 0, std::cos(a)} + cross(k, Point3f{0, 0, 1}) * std::sin(a);
  const Point3f u = (after - bond.point(0)) / length(after - bond.point(0));
  EXPECT_NEAR(length(z - u), 0, 1e-4);
  // One move of the bar counts as one modification.
  EXPECT_EQ(e.model->modification_counter, 1);
}

// Here the axis runs from the centre through the picked hydrogen, so that hydrogen lies on it and
// any turn, 123 degrees in this case, leaves it in place.
TEST(BondRotation, PickedCarbonHydrogenBondTurnsOnlyTheHydrogenWhichStays) {
  Ethane e;
  e.pick_bond(0, 1);
  int marked = 0;
  for (const TOGLObject* o : e.s.tables.object_table) marked += o->rotation_mark;
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(e.object("H1AAC")->rotation_mark, 1);
  const Point3f before = e.object("H1AAC")->point(0);
  e.rotation.move_bar(123);
  EXPECT_NEAR(length(e.object("H1AAC")->point(0) - before), 0, 1e-4);
}

// From 359, moving the bar to 360 is read as 1, a step of two degrees, and last_bar_position
// follows it to 1; the expected point is the position at 359 turned a further 2 degrees about the
// same axis.
TEST(BondRotation, BarWrapsFrom359To360AsTwoDegrees) {
  Ethane e;
  e.pick_bond(0, 0);
  e.rotation.move_bar(359);
  const Point3f at_359 = e.object("H1AAD")->point(0);
  e.rotation.move_bar(360);
  EXPECT_EQ(e.controls.bar_position, 1);
  EXPECT_EQ(e.controls.angle_text, "1.0°");
  EXPECT_EQ(e.controls.last_bar_position, 1);
  const Point3f expected = rotate_point_about_point_axis(e.s.scene.bond_axis_point, e.s.scene.bond_axis_direction,
                                                         at_359, 2 * kDegree);
  EXPECT_NEAR(length(e.object("H1AAD")->point(0) - expected), 0, 1e-3);
  // And back down through 0: 1 -> 0 becomes 359, one degree back.
  e.rotation.move_bar(0);
  EXPECT_EQ(e.controls.bar_position, 359);
  EXPECT_EQ(e.controls.angle_text, "359.0°");
  EXPECT_NEAR(length(e.object("H1AAD")->point(0) - at_359), 0, 1e-3);
}

// Releasing writes the turned positions into the store, sets every control back to zero and
// hidden, clears the axis and rebuilds the scene from the store. Slot 1 of the first carbon holds
// H1AAC, and its direction becomes the unit vector from the carbon to the hydrogen's new position.
TEST(BondRotation, ReleasingTheButtonWritesBackAndResets) {
  Ethane e;
  e.pick_bond(0, 0);
  e.rotation.move_bar(90);
  const Point3f turned = e.object("H1AAC")->point(0);
  const int counter = e.model->modification_counter;
  e.controls.turn_button_down = false;
  e.rotation.turn_button_click();
  EXPECT_GE(e.model->modification_counter, counter + 1);
  EXPECT_FALSE(e.controls.bar_visible);
  EXPECT_FALSE(e.controls.bar_enabled);
  EXPECT_EQ(e.controls.bar_position, 0);
  EXPECT_EQ(e.controls.last_bar_position, 0);
  EXPECT_EQ(e.controls.angle_text, "0.0°");
  EXPECT_FALSE(e.controls.angle_text_visible);
  EXPECT_TRUE(e.s.scene.bond_axis_absent());
  const BondSlot& h = e.centre(0).slots[1];
  EXPECT_NEAR(length(h.position() - turned), 0, 1e-4);
  EXPECT_NEAR(length(h.direction() - (turned - e.centre(0).position()) / length(turned - e.centre(0).position())), 0,
              1e-5);
  EXPECT_THAT(check_store_invariants(e.model->store), ::testing::IsEmpty());
  // The rebuilt scene shows the stored positions and no marks.
  EXPECT_EQ(e.object("H1AAC")->point(0), h.position());
  EXPECT_EQ(e.object("H1AAC")->rotation_mark, 0);
}

// A methane beside the ethane where the turning hydrogens pass by: the turn
// stops at the last whole degree before they would touch it (a separate
// reckoning of the geometry puts the first contact at 12 degrees), the bar
// and its label show that degree, and the model written back has no atom on
// another. Further turns that way stay refused; back the other way is free.
TEST(BondRotation, TheTurnStopsAtTheLastDegreeBeforeAtomsMeet) {
  // Molecule 1 gets a methane at (-15, 0, 23); its centre count and the store's molecule count are
  // set by hand, and the scene is rebuilt so the methane's objects exist before the pick.
  Ethane e;
  Molecule& beside = e.model->store.molecules[1];
  ASSERT_TRUE(new_methane(-15, 0, 23, beside.centres, 0, 2));
  beside.centre_count = 1;
  e.model->store.molecule_count = 2;
  e.s.rebuild_scene();
  // The turn starts from a layout with no clash, so any refusal comes from the turning itself.
  ASSERT_FALSE(any_clash(e.model->store));
  e.pick_bond(0, 0);

  // move_bar returns false when it cannot reach the requested angle; both the bar and its
  // remembered position stay at 11.
  EXPECT_FALSE(e.rotation.move_bar(90));
  EXPECT_EQ(e.controls.bar_position, 11);
  EXPECT_EQ(e.controls.last_bar_position, 11);
  EXPECT_EQ(e.controls.angle_text, "11.0°");
  EXPECT_FALSE(e.rotation.move_bar(12));
  EXPECT_EQ(e.controls.bar_position, 11);
  // Turning back below the stop is accepted.
  EXPECT_TRUE(e.rotation.move_bar(5));
  EXPECT_EQ(e.controls.bar_position, 5);

  // Writes the object positions at 5 degrees into the store, which must then hold no clash.
  store_object_positions(e.s);
  EXPECT_FALSE(any_clash(e.model->store));
  EXPECT_THAT(check_store_invariants(e.model->store), ::testing::IsEmpty());
}

// With no axis picked, moving the bar hides it and leaves both positions at 0.
TEST(BondRotation, BarMovedWithoutAxisHidesItAndWritesBack) {
  Ethane e;
  e.controls.bar_visible = true;
  e.rotation.move_bar(30);
  EXPECT_FALSE(e.controls.bar_visible);
  EXPECT_EQ(e.controls.bar_position, 0);
  EXPECT_EQ(e.controls.last_bar_position, 0);
}

// Walking from centre 0 along slot 1 reaches more objects than the six ring atoms.
TEST(BondRotation, SubstituentWalkCrossesCentresAndStopsInRings) {
  // Walking round a ring ends at the centres already visited.
  auto model = testing::benzene_model();
  MoleculeScene s(*model, 400, 600);
  s.rebuild_scene();
  mark_substituent(s, model->store.molecules[0].centres, 0, 0, 1);
  int marked = 0;
  for (const TOGLObject* o : s.tables.object_table) marked += o->rotation_mark;
  EXPECT_GT(marked, 6);
  // Unnamed objects never match the empty labels of empty slots.
  choose_style(s.style, 5);
  s.rebuild_scene();
  for (Centre& c : model->store.molecules[0].centres) {
    // Resets the mark on every slot so the second walk cannot start from marks the first walk may
    // have left.
    for (BondSlot& slot : c.slots) slot.selected_mark = 0;
  }
  mark_substituent(s, model->store.molecules[0].centres, 0, 0, 1);
  // In style 5 the first object is a disk, and the walk leaves it unselected.
  EXPECT_EQ(s.tables.object_table[0]->kind, object_kind::disk);
  EXPECT_EQ(s.tables.object_table[0]->selected, 0);
}

// Every object is moved by the same shift, and one slot's stored direction is zeroed first.
// Writing back derives positions and directions from the objects, so each slot regains its old
// direction, and the scene asks for exactly one repaint.
TEST(StoreObjectPositions, DraggedMoleculeReachesTheStoreWithNewDirections) {
  auto model = testing::methane_model();
  MoleculeScene s(*model, 400, 600);
  s.rebuild_scene();
  int repaints = 0;
  s.request_repaint = [&] { ++repaints; };
  const Point3f shift{5, -3, 0};
  for (TOGLObject* o : s.tables.object_table) {
    o->set_point(0, o->point(0) + shift);
    if (o->kind == object_kind::cylinder) o->set_point(1, o->point(1) + shift);
  }
  const Centre before = model->store.molecules[0].centres[0];
  model->store.molecules[0].centres[0].slots[2].set_direction({0, 0, 0});
  store_object_positions(s);
  const Centre& after = model->store.molecules[0].centres[0];
  EXPECT_EQ(after.position(), before.position() + shift);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(after.slots[k].position(), before.slots[k].position() + shift);
    EXPECT_NEAR(length(after.slots[k].direction() - before.slots[k].direction()), 0, 1e-5);
  }
  EXPECT_THAT(check_store_invariants(model->store), ::testing::IsEmpty());
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(s.tables.object_table[0]->point(0), after.position());
}

// With bond order 3 and style 1, the C-C bond BDAAB1 is drawn as three cylinders sharing one name;
// selecting the first and spreading the selection by name selects all three and nothing else.
TEST(SameNameSelection, ABondDrawnAsSeveralCylindersIsSelectedWhole) {
  auto model = testing::two_carbon_model(3);
  MoleculeScene s(*model, 400, 600);
  choose_style(s.style, 1);
  s.rebuild_scene();
  TOGLObject* first_of_bond = nullptr;
  for (TOGLObject* o : s.tables.object_table) {
    if (o->name_view() == "BDAAB1" && first_of_bond == nullptr) first_of_bond = o;
  }
  ASSERT_NE(first_of_bond, nullptr);
  first_of_bond->selected = 1;
  select_objects_of_same_name(s.tables);
  int selected = 0;
  for (const TOGLObject* o : s.tables.object_table) {
    selected += o->selected;
    if (o->selected) EXPECT_EQ(o->name_view(), "BDAAB1");
  }
  EXPECT_EQ(selected, 3);
}

}  // namespace
}  // namespace molecule
