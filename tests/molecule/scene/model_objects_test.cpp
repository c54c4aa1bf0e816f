// The molecules as scene objects in the ball-and-stick, space-filling and
// wireframe styles, built without an OpenGL context.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "molecule/build/new_molecules.h"
#include "molecule/model/store_check.h"
#include "molecule/model/vector_helpers.h"
#include "scene_test_support.h"

namespace molecule {
namespace {

// Tests that turn a model's molecules into scene objects through MoleculeScene and check the
// resulting object table: kinds, names, radii, colours, end points and order, for ball-and-stick,
// space-filling and wireframe style indices. Most tests go through build, which checks the store,
// makes a 400 by 600 scene, picks a style and rebuilds; a few drive rebuild_scene and
// build_model_objects by hand to see what repeated builds add. Built declares the model before the
// scene, so members are destroyed in reverse order and the scene goes before the model it was
// given.
struct Built {
  std::unique_ptr<Model> model;
  std::unique_ptr<MoleculeScene> scene;
  const std::vector<TOGLObject*>& objects() const { return scene->tables.object_table; }
};

// Invariant failures are reported but do not stop the build. The model is moved into Built before
// the scene is made, and returning Built only moves the pointers, so the Model the scene was given
// keeps its address.
Built build(std::unique_ptr<Model> model, int style_index) {
  EXPECT_THAT(check_store_invariants(model->store), ::testing::IsEmpty());
  Built b{std::move(model), nullptr};
  b.scene = std::make_unique<MoleculeScene>(*b.model, 400, 600);
  choose_style(b.scene->style, style_index);
  b.scene->rebuild_scene();
  return b;
}

// Keeps table order, so bond[0], bond[1] and so on below follow the order in which the scene made
// them.
std::vector<const TOGLObject*> of_kind(const Built& b, std::uint8_t kind) {
  std::vector<const TOGLObject*> result;
  for (const TOGLObject* o : b.objects()) {
    if (o->kind == kind) result.push_back(o);
  }
  return result;
}

// Distance of point q from the line through a with unit direction u.
float distance_from_axis(Point3f q, Point3f a, Point3f u) { return length(cross(q - a, u)); }

// Style 0 with the carbon at (3, 4, 0): the table is the carbon, then for each hydrogen its sphere
// followed by its bond, 1 + 4 + 4 = 9 objects; for k = 2 the hydrogen is at index 5 and its bond
// at 6.
TEST(ModelObjects, MethaneBallAndStickTypeOneInOrder) {
  Built b = build(testing::methane_model(3, 4), 0);
  ASSERT_EQ(b.objects().size(), 9u);
  const TOGLObject& carbon = *b.objects()[0];
  EXPECT_EQ(carbon.kind, object_kind::sphere);
  EXPECT_EQ(carbon.name_view(), "C1AAA");
  EXPECT_FLOAT_EQ(carbon.radius, 3.5f);
  EXPECT_FLOAT_EQ(carbon.slices, 25);
  EXPECT_EQ(carbon.colour, with_alpha(b.model->environment.carbon_colour));
  EXPECT_EQ(carbon.point(0), (Point3f{3, 4, 0}));
  const char* hydrogens[4] = {"H1AAB", "H1AAC", "H1AAD", "H1AAE"};
  const char* bonds[4] = {"BDAAA1", "BDAAB1", "BDAAC1", "BDAAD1"};
  for (int k = 0; k < 4; ++k) {
    const TOGLObject& h = *b.objects()[1 + 2 * k];
    const TOGLObject& bond = *b.objects()[2 + 2 * k];
    EXPECT_EQ(h.kind, object_kind::sphere);
    EXPECT_EQ(h.name_view(), hydrogens[k]);
    EXPECT_FLOAT_EQ(h.radius, 2.0f);
    EXPECT_EQ(bond.kind, object_kind::cylinder);
    EXPECT_EQ(bond.name_view(), bonds[k]);
    EXPECT_FLOAT_EQ(bond.base_radius, 0.5f);
    EXPECT_FLOAT_EQ(bond.top_radius, 0.5f);
    EXPECT_NEAR(bond.height, 10.7f, 1e-3);
    EXPECT_EQ(bond.colour, with_alpha(b.model->environment.single_bond_colour));
    // A bond cylinder runs from its first centre to the atom at the slot's far end, so its ends
    // are the two sphere centres.
    EXPECT_EQ(bond.point(0), carbon.point(0));
    EXPECT_EQ(bond.point(1), h.point(0));
  }
  // The table and the scene's list hold the same objects in the same order.
  for (std::size_t i = 0; i < b.objects().size(); ++i) EXPECT_EQ(b.scene->scene.objects()[i].get(), b.objects()[i]);
}

// Style index 2 makes no bond objects at all, only the five atom spheres, with larger radii than
// ball-and-stick.
TEST(ModelObjects, MethaneSpaceFillingIsFiveSpheres) {
  Built b = build(testing::methane_model(), 2);
  ASSERT_EQ(b.objects().size(), 5u);
  EXPECT_FLOAT_EQ(b.objects()[0]->radius, 14.1f);
  for (int i = 1; i < 5; ++i) {
    EXPECT_EQ(b.objects()[i]->kind, object_kind::sphere);
    EXPECT_FLOAT_EQ(b.objects()[i]->radius, 8.0f);
  }
}

TEST(ModelObjects, MultipleBondsInBothBallAndStickTypes) {
  struct Case {
    int order;
    int style_index;
    std::size_t cylinders;
    float radius;
    float offset;  // of every cylinder from the bond axis
  };
  const Case cases[] = {{2, 0, 1, 0.6f, 0}, {2, 1, 2, 0.5f, 1.0f}, {3, 0, 1, 0.7f, 0}, {3, 1, 3, 0.5f, 1.0f}};
  for (const Case& c : cases) {
    Built b = build(testing::two_carbon_model(c.order), c.style_index);
    std::vector<const TOGLObject*> bond;
    for (const TOGLObject* o : of_kind(b, object_kind::cylinder)) {
      if (o->name_view() == "BDAAB1") bond.push_back(o);
    }
    ASSERT_EQ(bond.size(), c.cylinders) << "order " << c.order << " style " << c.style_index;
    const Rgb& colour = c.order == 2 ? b.model->environment.double_bond_colour : b.model->environment.triple_bond_colour;
    for (const TOGLObject* o : bond) {
      EXPECT_FLOAT_EQ(o->base_radius, c.radius);
      EXPECT_EQ(o->colour, with_alpha(colour));
      EXPECT_NEAR(o->height, 13.4f, 1e-4);
      EXPECT_NEAR(distance_from_axis(o->point(0), {0, 0, 0}, {1, 0, 0}), c.offset, 1e-4);
      EXPECT_NEAR(distance_from_axis(o->point(1), {0, 0, 0}, {1, 0, 0}), c.offset, 1e-4);
      EXPECT_NEAR(length(o->point(1) - o->point(0)), 13.4f, 1e-3);
    }
    // Two cylinders at offset 1 on opposite sides of the axis: their starts are 1 + 1 = 2 apart.
    if (c.cylinders == 2) {  // on either side of the axis
      EXPECT_NEAR(length(bond[0]->point(0) - bond[1]->point(0)), 2.0f, 1e-4);
    }
    // Three starts on a circle of radius 1, 120 degrees apart: the chord is 2 * sin(60 degrees) =
    // sqrt(3), about 1.732.
    if (c.cylinders == 3) {  // 120 degrees apart on the circle
      EXPECT_NEAR(length(bond[0]->point(0) - bond[1]->point(0)), std::sqrt(3.0f), 1e-4);
      EXPECT_NEAR(length(bond[1]->point(0) - bond[2]->point(0)), std::sqrt(3.0f), 1e-4);
    }
  }
}

// Both carbons see the shared bond, yet only one cylinder and one sphere per carbon may appear.
TEST(ModelObjects, BondBetweenCentresAndTheSecondCentreAreMadeOnce) {
  Built b = build(testing::two_carbon_model(1), 0);
  int carbons = 0;
  int cc_bonds = 0;
  for (const TOGLObject* o : b.objects()) {
    if (o->name_view().starts_with("C1")) ++carbons;
    if (o->name_view() == "BDAAB1") ++cc_bonds;
  }
  EXPECT_EQ(carbons, 2);
  EXPECT_EQ(cc_bonds, 1);
  // Second carbon, made while the first centre was visited: right after the first carbon.
  EXPECT_EQ(b.objects()[1]->name_view(), "C1AAB");
  EXPECT_EQ(b.objects()[2]->name_view(), "BDAAB1");
}

// Ring bonds carry a seven-character name with '*' at index 6; double and single ring bonds alike
// become one 0.5 cylinder in the ring colour.
TEST(ModelObjects, BenzeneRingBondsTakeTheRingColourInBallAndStick) {
  Built b = build(testing::benzene_model(), 1);
  int ring_cylinders = 0;
  for (const TOGLObject* o : of_kind(b, object_kind::cylinder)) {
    if (o->name_view().size() == 7 && o->name_view()[6] == '*') {
      ++ring_cylinders;
      EXPECT_EQ(o->colour, with_alpha(b.model->environment.ring_bond_colour));
      EXPECT_FLOAT_EQ(o->base_radius, 0.5f);
    }
  }
  EXPECT_EQ(ring_cylinders, 6);  // double ring bonds too: one cylinder each
}

// Style index 5 with benzene centred at (5, -2): no spheres, width-1 lines for the six ring bonds
// and six C-H bonds, and one disk for the ring.
TEST(ModelObjects, BenzeneWireframe) {
  Built b = build(testing::benzene_model(5, -2), 5);
  const EnvironmentSettings& env = b.model->environment;
  EXPECT_TRUE(of_kind(b, object_kind::sphere).empty());
  int ring_lines = 0;
  int hydrogen_lines = 0;
  for (const TOGLObject* o : of_kind(b, object_kind::line)) {
    if (o->colour == with_alpha(env.ring_bond_colour)) ++ring_lines;
    if (o->colour == with_alpha(env.single_bond_colour)) ++hydrogen_lines;
    EXPECT_FLOAT_EQ(o->line_width, 1);
  }
  EXPECT_EQ(ring_lines, 6);
  EXPECT_EQ(hydrogen_lines, 6);
  const auto disks = of_kind(b, object_kind::disk);
  ASSERT_EQ(disks.size(), 1u);
  const TOGLObject& disk = *disks[0];
  EXPECT_EQ(b.objects()[0], &disk);  // ring circles come first
  const Molecule& m = b.model->store.molecules[0];
  // Centres 0 and 3 are opposite each other, so d is the ring's diameter across atoms; the disk's
  // outer radius is a quarter of it and the inner radius 0.2 less.
  const float d = length(m.centres[0].position() - m.centres[3].position());
  EXPECT_NEAR(disk.outer_radius, d / 4, 1e-4);
  EXPECT_NEAR(disk.inner_radius, d / 4 - 0.2f, 1e-4);
  EXPECT_EQ(disk.colour, with_alpha(env.ring_bond_colour));
  EXPECT_TRUE(disk.name_view().empty());
  EXPECT_NEAR(disk.point(0).x, 5, 1e-4);
  EXPECT_NEAR(disk.point(0).y, -2, 1e-4);
  for (int k = 0; k < TOGLObject::kRingPoints; ++k) {  // a flat ring keeps its outline in its plane
    const Point3f p{disk.ring_x[k], disk.ring_y[k], disk.ring_z[k]};
    EXPECT_NEAR(length(p - disk.point(0)), d / 4, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-5);
  }
}

// Checks that the disk's outline follows the ring's plane rather than staying flat in z.
TEST(ModelObjects, TiltedRingOutlineLiesInTheRingPlane) {
  auto model = testing::benzene_model();
  // Tip the ring about the x axis by 40 degrees.
  Molecule& m = model->store.molecules[0];
  auto turn = [](Point3f p) { return rotate_point_about_point_axis({0, 0, 0}, {1, 0, 0}, p, 0.6981317f); };
  // Slot positions and directions turn with their centres so the model stays consistent after the
  // tilt.
  for (int c = 0; c < 6; ++c) {
    m.centres[c].set_position(turn(m.centres[c].position()));
    for (BondSlot& s : m.centres[c].slots) s.set_position(turn(s.position())), s.set_direction(turn(s.direction()));
  }
  Built b = build(std::move(model), 5);
  const TOGLObject& disk = *of_kind(b, object_kind::disk)[0];
  const Molecule& mm = b.model->store.molecules[0];
  // Normal of the tilted plane from three of the ring's centres; every outline point must be
  // perpendicular to it within 1e-3.
  const Point3f n = plane_normal(mm.centres[0].position(), mm.centres[2].position(), mm.centres[3].position());
  for (int k = 0; k < TOGLObject::kRingPoints; ++k) {
    const Point3f p{disk.ring_x[k], disk.ring_y[k], disk.ring_z[k]};
    EXPECT_NEAR(dot(p - disk.point(0), n), 0, 1e-3);
    EXPECT_NEAR(length(p - disk.point(0)), disk.outer_radius, 1e-3);
  }
}

// In wireframe the first line of a multiple bond lies on the axis and the others run parallel at
// 0.7 from it, each the full 13.4 long.
TEST(ModelObjects, WireframeMultipleBondsAreAxisAndSideLines) {
  struct Case {
    int order;
    std::size_t lines;
  };
  for (const Case c : {Case{2, 2}, Case{3, 3}}) {
    Built b = build(testing::two_carbon_model(c.order), 5);
    std::vector<const TOGLObject*> bond;
    for (const TOGLObject* o : of_kind(b, object_kind::line)) {
      if (o->name_view() == "BDAAB1") bond.push_back(o);
    }
    ASSERT_EQ(bond.size(), c.lines);
    EXPECT_NEAR(distance_from_axis(bond[0]->point(0), {0, 0, 0}, {1, 0, 0}), 0, 1e-5);
    for (std::size_t i = 1; i < bond.size(); ++i) {
      EXPECT_NEAR(distance_from_axis(bond[i]->point(0), {0, 0, 0}, {1, 0, 0}), 0.7f, 1e-5);
      EXPECT_NEAR(length(bond[i]->point(1) - bond[i]->point(0)), 13.4f, 1e-4);
    }
  }
}

// Each molecule is a methane 30 units further along x, so 10 molecules of 9 objects give 90; the
// name "Ten" and the count of 10 rely on kMaxMolecules being 10.
TEST(ModelObjects, TenMoleculesAreBuiltMoreAreNot) {
  auto model = std::make_unique<Model>();
  for (int m = 0; m < kMaxMolecules; ++m) {
    model->store.molecules[m].centre_count = 1;
    ASSERT_TRUE(new_methane(m * 30.0f, 0, 0, model->store.molecules[m].centres, 0, static_cast<std::uint8_t>(m + 1)));
  }
  model->store.molecule_count = 10;
  MoleculeScene s(*model, 400, 600);
  s.rebuild_scene();
  EXPECT_EQ(s.tables.object_count(), 90);
  EXPECT_EQ(s.tables.object_table.back()->name_view(), "BDAAD:");
  // One molecule more than allowed makes the rebuild produce no objects, and the earlier 90 do not
  // remain.
  model->store.molecule_count = 11;
  s.rebuild_scene();
  EXPECT_EQ(s.tables.object_count(), 0);
}

// A zero count shows that not only the carbon but the hydrogens reached through its slots are left
// out.
TEST(ModelObjects, CentreWithEmptyLabelIsSkippedWithItsSlots) {
  auto model = testing::methane_model();
  model->store.molecules[0].centres[0].label.clear();
  MoleculeScene s(*model, 400, 600);
  s.rebuild_scene();
  EXPECT_EQ(s.tables.object_count(), 0);
}

// With the default style a second build_model_objects adds nothing; in style index 5 it adds
// exactly one more disk, at the end of the table.
TEST(ModelObjects, SecondBuildAddsOnlyWhatIsNotDrawnButWireframeRingsAgain) {
  auto model = testing::benzene_model();
  MoleculeScene s(*model, 400, 600);
  s.rebuild_scene();
  const int first = s.tables.object_count();
  s.build_model_objects();
  EXPECT_EQ(s.tables.object_count(), first);
  choose_style(s.style, 5);
  s.rebuild_scene();
  const int wire = s.tables.object_count();
  s.build_model_objects();
  EXPECT_EQ(s.tables.object_count(), wire + 1);
  EXPECT_EQ(s.tables.object_table.back()->kind, object_kind::disk);
}

// With centre_count 1 the other five ring records stay in the table; wireframe still makes the
// ring disk, while style index 4 makes none.
TEST(ModelObjects, WireframeReadsTheOppositeRingAtomBeyondTheCentresInUseCharactersDoNot) {
  auto model = testing::benzene_model();
  model->store.molecules[0].centre_count = 1;  // records 1 to 5 stay in the table
  MoleculeScene s(*model, 400, 600);
  const auto disks = [&] {
    return std::count_if(s.tables.object_table.begin(), s.tables.object_table.end(),
                         [](const TOGLObject* o) { return o->kind == object_kind::disk; });
  };
  choose_style(s.style, 5);
  s.rebuild_scene();
  EXPECT_EQ(disks(), 1);
  choose_style(s.style, 4);
  s.rebuild_scene();
  EXPECT_EQ(disks(), 0);
}

// Centre 1 and the slot both moved onto centre 0 give a bond of zero length, whose direction
// cannot be normalised.
TEST(ModelObjects, ZeroLengthBondMakesNoNaN) {
  auto model = testing::two_carbon_model(1);
  // The second carbon on top of the first.
  Molecule& m = model->store.molecules[0];
  m.centres[1].set_position({0, 0, 0});
  m.centres[0].slots[0].set_position({0, 0, 0});
  MoleculeScene s(*model, 400, 600);
  s.rebuild_scene();
  // Every object's rotation angle and the first two axis components must stay finite, whatever the
  // degenerate bond produces.
  for (const TOGLObject* o : s.tables.object_table) {
    EXPECT_TRUE(std::isfinite(o->rotation_angle)) << o->name_view();
    EXPECT_TRUE(std::isfinite(o->rotation_axis[0]) && std::isfinite(o->rotation_axis[1]));
  }
}

}  // namespace
}  // namespace molecule
