// Pictures of methane, benzene and a library structure in all six styles,
// written to the test output folder for a person to look at (beside each,
// the same scene drawn without the shading programs: tessellated spheres
// and bitmap glyph lists); each picture must show more than the background.

#include <gtest/gtest.h>

#include "molecule/build/new_molecules.h"
#include "scene_test_support.h"

namespace molecule {
namespace {

using testing::GlView;

int non_background_pixels(const QImage& image, QColor background) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (testing::colour_distance(image.pixelColor(x, y), background) > 8) ++count;
    }
  }
  return count;
}

struct Subject {
  const char* file_stem;
  std::unique_ptr<Model> (*make)();
  float zoom;
  float angle_x;
  float angle_y;
};

std::unique_ptr<Model> methane() { return testing::methane_model(); }
std::unique_ptr<Model> benzene() { return testing::benzene_model(); }
std::unique_ptr<Model> structure() { return testing::lattice_model(3, 199); }

TEST(StylePictures, EverySubjectInEveryStyleShowsSomething) {
  GlView view;
  ASSERT_TRUE(view.ok());
  const Subject subjects[] = {
      {"methane", &methane, 1.5f, 20, 50}, {"benzene", &benzene, 0.8f, 25, 20}, {"structure", &structure, 0.5f, 20, 30}};
  for (const Subject& subject : subjects) {
    auto model = subject.make();
    for (int index = 0; index < 6; ++index) {
      MoleculeScene s(*model, 400, 600);
      choose_style(s.style, index);
      s.scene.view_angle_x = subject.angle_x;
      s.scene.view_angle_y = subject.angle_y;
      s.scene.scale_x = s.scene.scale_y = s.scene.scale_z = subject.zoom;
      s.scene.enable_normalize();  // as every zoom step does
      s.rebuild_scene();
      const QImage image = testing::render(s, view);
      const std::string file = std::string(subject.file_stem) + "_style" + std::to_string(index) + ".png";
      ASSERT_TRUE(image.save(QString::fromStdString(testing::output_path(file))));
      EXPECT_GT(non_background_pixels(image, Qt::black), 200) << file;
      view.renderer.use_programs(false);
      const QImage tessellated = testing::render(s, view);
      view.renderer.use_programs(true);
      const std::string other = std::string(subject.file_stem) + "_style" + std::to_string(index) + "_tessellated.png";
      ASSERT_TRUE(tessellated.save(QString::fromStdString(testing::output_path(other))));
    }
  }
}

TEST(StylePictures, ACrowdOfMoleculesAtSmallScale) {
  GlView view;
  ASSERT_TRUE(view.ok());
  auto model = std::make_unique<Model>();
  model->store.molecule_count = kMaxMolecules;
  for (int m = 0; m < kMaxMolecules; ++m) {
    Molecule& molecule = model->store.molecules[m];
    const float x = (m % 5) * 36.0f - 72.0f;
    const float y = m < 5 ? 25.0f : -25.0f;
    const auto digit = static_cast<std::uint8_t>(m + 1);
    molecule.centre_count = m % 2 == 0 ? 1 : 6;
    ASSERT_TRUE(m % 2 == 0 ? new_methane(x, y, 0, molecule.centres, 0, digit) : new_benzene(x, y, digit, molecule.centres));
  }
  MoleculeScene s(*model, 400, 600);
  s.scene.scale_x = s.scene.scale_y = s.scene.scale_z = 0.3f;
  s.scene.enable_normalize();
  s.scene.view_angle_x = 30;
  s.rebuild_scene();
  const QImage image = testing::render(s, view);
  ASSERT_TRUE(image.save(QString::fromStdString(testing::output_path("crowd_style0.png"))));
  EXPECT_GT(non_background_pixels(image, Qt::black), 2000);
}

}  // namespace
}  // namespace molecule
