// Library structures as scene objects: per style, the precision and line
// thresholds, names, the progress form, and the rebuild of everything.

#include <gtest/gtest.h>

#include "molecule/build/new_molecules.h"
#include "scene_test_support.h"

namespace molecule {
namespace {

class RecordingProgress final : public ProgressDisplay {
 public:
  void show() override { ++shown; }
  void set_position(int position) override { positions.push_back(position); }
  void close() override { ++closed; }
  int shown = 0;
  int closed = 0;
  std::vector<int> positions;
};

ShowStruct structure_of(int atoms, int bonds) {
  ShowStruct s;
  s.name = "test";
  for (int i = 0; i < atoms; ++i) {
    Atom a;
    a.label = "C";
    a.x = static_cast<float>(i);
    a.r1 = 14;
    a.r2 = 3;
    a.colour = {0.1f, 0.2f, 0.3f};
    s.atoms.push_back(a);
  }
  for (int i = 0; i < bonds; ++i) {
    Bond b;
    b.x2 = 1 + static_cast<float>(i);
    b.radius = 0.4f;
    b.colour = {0.4f, 0.5f, 0.6f};
    s.bonds.push_back(b);
  }
  return s;
}

struct Scene {
  std::unique_ptr<Model> model = std::make_unique<Model>();
  std::unique_ptr<MoleculeScene> s;
  RecordingProgress progress;

  Scene& with(ShowStruct structure) {
    model->library_element_count += structure.atom_count() + structure.bond_count();
    model->structures.push_back(std::move(structure));
    return *this;
  }
  MoleculeScene& build(int style_index) {
    s = std::make_unique<MoleculeScene>(*model, 400, 600);
    s->progress = &progress;
    choose_style(s->style, style_index);
    s->rebuild_scene();
    return *s;
  }
};

TEST(StructObjects, SpherePrecisionSwitchesBetween299And300Atoms) {
  struct Case {
    int atoms;
    float slices;
  };
  for (const Case c : {Case{299, 25}, Case{300, 15}}) {
    Scene scene;
    MoleculeScene& s = scene.with(structure_of(c.atoms, 0)).build(0);
    ASSERT_EQ(s.tables.object_count(), c.atoms);
    EXPECT_FLOAT_EQ(s.tables.object_table.back()->slices, c.slices);
  }
}

TEST(StructObjects, CylindersBecomeLinesFrom200Bonds) {
  struct Case {
    int bonds;
    std::uint8_t kind;
  };
  for (const Case c : {Case{199, object_kind::cylinder}, Case{200, object_kind::line}}) {
    Scene scene;
    scene.model->environment.line_width = 3;
    scene.with(structure_of(1, 0));
    MoleculeScene& s = scene.with(structure_of(2, c.bonds)).build(0);
    ASSERT_EQ(s.tables.object_count(), 3 + c.bonds);
    const TOGLObject& bond = *s.tables.object_table.back();
    EXPECT_EQ(bond.kind, c.kind);
    EXPECT_EQ(bond.colour, (Rgba{0.4f, 0.5f, 0.6f, 1}));
    if (c.kind == object_kind::cylinder) {
      EXPECT_EQ(bond.name_view(), std::string_view("\x02", 1));  // the second structure's byte
      EXPECT_FLOAT_EQ(bond.base_radius, 0.4f);
      EXPECT_FLOAT_EQ(bond.height, static_cast<float>(c.bonds));
    } else {
      EXPECT_TRUE(bond.name_view().empty());
      EXPECT_FLOAT_EQ(bond.line_width, 3);
    }
    EXPECT_EQ(s.tables.object_table[0]->name_view(), std::string_view("\x01", 1));
  }
}

TEST(StructObjects, StylesChooseRadiiTextsAndLines) {
  struct Case {
    int style_index;
    int spheres;
    float radius;
    int lines;
    int texts;
  };
  const Case cases[] = {{0, 3, 3, 0, 0}, {1, 3, 3, 0, 0}, {2, 3, 14, 0, 0}, {3, 0, 0, 2, 0},
                        {4, 0, 0, 2, 3},  {5, 0, 0, 2, 0}};
  for (const Case& c : cases) {
    Scene scene;
    MoleculeScene& s = scene.with(structure_of(3, 2)).build(c.style_index);
    int spheres = 0;
    int lines = 0;
    for (const TOGLObject* o : s.tables.object_table) {
      if (o->kind == object_kind::sphere) {
        ++spheres;
        EXPECT_FLOAT_EQ(o->radius, c.radius);
      }
      lines += o->kind == object_kind::line;
    }
    EXPECT_EQ(spheres, c.spheres) << c.style_index;
    EXPECT_EQ(lines, c.lines) << c.style_index;
    // Structures always show flat texts, in 3-D characters too.
    EXPECT_EQ(s.tables.bitmap_text_count(), c.style_index == 3 || c.style_index == 4 ? 3 : 0) << c.style_index;
    EXPECT_EQ(s.tables.outline_text_count(), 0);
    EXPECT_EQ(scene.progress.closed, 1);
  }
}

TEST(StructObjects, ProgressStepAndForm) {
  {  // 25 elements: step 2, the last position 12.
    Scene scene;
    scene.with(structure_of(5, 20)).build(0);
    ASSERT_FALSE(scene.progress.positions.empty());
    EXPECT_EQ(scene.progress.positions.back(), 12);
    EXPECT_EQ(scene.progress.shown, 0);
  }
  {  // Nine elements: step 1.
    Scene scene;
    scene.with(structure_of(4, 5)).build(1);
    EXPECT_EQ(scene.progress.positions, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  }
  struct Case {
    int atoms;
    int shown;
  };
  for (const Case c : {Case{500, 0}, Case{501, 1}}) {  // characters show the form above 500 elements
    Scene scene;
    scene.with(structure_of(c.atoms, 0)).build(4);
    EXPECT_EQ(scene.progress.shown, c.shown);
    EXPECT_EQ(scene.progress.closed, 1);
  }
  Scene empty;
  empty.build(0);
  EXPECT_EQ(empty.progress.closed, 1);
  EXPECT_EQ(empty.s->tables.object_count(), 0);
}

TEST(Rebuild, TablesGrowPast4000AndAreEmptiedWithTheMarks) {
  Scene scene;
  for (int i = 0; i < 4; ++i) scene.with(structure_of(2000, 2000));
  scene.model->store.molecule_count = 1;
  scene.model->store.molecules[0].centre_count = 1;
  ASSERT_TRUE(new_methane(0, 0, 0, scene.model->store.molecules[0].centres, 0, 1));
  int repaints = 0;
  scene.s = std::make_unique<MoleculeScene>(*scene.model, 400, 600);
  scene.s->request_repaint = [&] { ++repaints; };
  scene.s->rebuild_scene();
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(scene.s->tables.object_count(), 9 + 16000);
  EXPECT_EQ(scene.s->scene.objects().size(), 9u + 16000u);
  EXPECT_EQ(scene.model->store.molecules[0].centres[0].drawn_mark, 1);
  scene.s->free_scene_objects();
  EXPECT_EQ(scene.s->tables.object_count(), 0);
  EXPECT_TRUE(scene.s->scene.objects().empty());
  EXPECT_EQ(scene.model->store.molecules[0].centres[0].drawn_mark, 0);
  EXPECT_EQ(scene.model->store.molecules[0].centres[0].slots[3].drawn_mark, 0);
  ASSERT_EQ(scene.s->scene.lights().size(), 1u);  // the light stays
}

}  // namespace
}  // namespace molecule
