#include <gtest/gtest.h>

#include "molecule/build/new_molecules.h"
#include "molecule/model/model.h"

namespace molecule {
namespace {

TEST(MarkDrawnAt, MarksEveryEntryOfTheAtomWithinTolerance) {
  auto model = std::make_unique<Model>();
  ASSERT_TRUE(add_benzene_molecule(*model, 0, 0));
  ASSERT_TRUE(add_benzene_molecule(*model, 0, 0));  // same place, another molecule
  Molecule& ring = model->store.molecules[0];
  ring.centres[3].index = -1;  // deleted centres are visited too

  Point3f atom1 = ring.centres[1].position();
  mark_drawn_at(model->store, 0, atom1 + Point3f{0.000009f, -0.000009f, 0});
  EXPECT_EQ(ring.centres[1].drawn_mark, 1);
  EXPECT_EQ(ring.centres[0].slots[0].drawn_mark, 1);  // atom 1 as neighbour of 0
  EXPECT_EQ(ring.centres[2].slots[2].drawn_mark, 1);  // and of 2
  EXPECT_EQ(ring.centres[0].drawn_mark, 0);
  EXPECT_EQ(model->store.molecules[1].centres[1].drawn_mark, 0);

  mark_drawn_at(model->store, 0, ring.centres[3].position());
  EXPECT_EQ(ring.centres[3].drawn_mark, 1);

  Point3f hydrogen = ring.centres[4].slots[1].position();
  mark_drawn_at(model->store, 0, hydrogen + Point3f{0, 0, 0.00002f});  // too far
  EXPECT_EQ(ring.centres[4].slots[1].drawn_mark, 0);

  mark_drawn_at(model->store, 2, atom1);  // no such molecule
  mark_drawn_at(model->store, -1, atom1);

  clear_drawn_and_moved_marks(model->store);
  EXPECT_EQ(ring.centres[1].drawn_mark, 0);
  EXPECT_EQ(ring.centres[0].slots[0].drawn_mark, 0);
}

TEST(ClearModel, EmptiesStoreStructuresAndViewButKeepsSettings) {
  auto model = std::make_unique<Model>();
  ASSERT_TRUE(add_methane_molecule(*model, 5, 5));
  model->structures.resize(2);
  model->structures[0].atoms.resize(3);
  model->view.view_angle_y = 40;
  model->view.scale_x = 3;
  model->environment.precision = 12;
  model->selection.selected_molecule = 0;
  model->current_file_name = "a.cv3";

  clear_model(*model);
  EXPECT_EQ(model->store.molecule_count, 0);
  EXPECT_EQ(model->store.molecules[0].centre_count, 0);
  EXPECT_EQ(model->store.molecules[0].centres[0].index, -1);
  EXPECT_TRUE(model->store.molecules[0].centres[0].label.empty());
  EXPECT_TRUE(model->store.molecules[0].centres[0].slots[0].empty());
  EXPECT_EQ(model->structure_count(), 0);
  EXPECT_EQ(model->view.view_angle_y, 0);
  EXPECT_EQ(model->view.scale_x, 1);
  EXPECT_EQ(model->environment.precision, 12);
  EXPECT_EQ(model->selection.selected_molecule, 0);
  EXPECT_EQ(model->current_file_name, "a.cv3");
}

TEST(EnvironmentSettings, NewResetsColoursAndLightsToWhiteButKeepsPrecision) {
  EnvironmentSettings env;
  EXPECT_EQ(env.light_diffuse, (Rgba{0.9f, 0.9f, 0.9f, 1.0f}));
  env.carbon_colour = {1, 1, 1};
  env.ambient = {0, 0, 0, 0};
  env.precision = 30;
  env.precision_large = 25;
  env.line_width = 5;
  env.reset_for_new();
  EXPECT_EQ(env.carbon_colour, EnvironmentSettings().carbon_colour);
  EXPECT_EQ(env.ambient, (Rgba{0.3f, 0.3f, 0.3f, 1.0f}));
  EXPECT_EQ(env.light_diffuse, (Rgba{1, 1, 1, 1}));
  EXPECT_EQ(env.light_specular, (Rgba{1, 1, 1, 1}));
  EXPECT_EQ(env.precision, 30);
  EXPECT_EQ(env.precision_large, 25);
  EXPECT_EQ(env.line_width, 5);
}

}  // namespace
}  // namespace molecule
