// What the scene draws and picks, read back from an offscreen framebuffer
// (software OpenGL under xvfb-run).

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "molecule/scene/flat_text_drawing.h"
#include "molecule/scene/object_names.h"
#include "scene_test_support.h"

namespace molecule {
namespace {

using testing::colour_distance;
using testing::GlView;

// The window pixel of a model point in the unrotated view at scale 1
// (one unit is ten pixels, the origin at the view's centre).
QPoint pixel_of(Point3f p, int width = 600, int height = 400) {
  return {width / 2 + static_cast<int>(std::lround(p.x * 10)), height / 2 - static_cast<int>(std::lround(p.y * 10))};
}

TOGLObject* add_sphere(MoleculeScene& s, Point3f at, float radius, Rgb colour, const char* name) {
  auto sphere = std::make_unique<TOGLObject>(object_kind::sphere, 1, std::span<const Point3f>(&at, 1));
  sphere->set_geometry(object_kind::sphere, 25, 0, radius, 0);
  sphere->colour = with_alpha(colour);
  sphere->set_name(name);
  sphere->apply_shiny_material(s.scene.material());
  return s.tables.add(s.scene, std::move(sphere));
}

int selected_count(const MoleculeScene& s) {
  int n = 0;
  for (const TOGLObject* o : s.tables.object_table) n += o->selected;
  return n;
}

TEST(Drawing, BackgroundReachesTheCornerAndChangesWithTheNextFrame) {
  GlView view;
  ASSERT_TRUE(view.ok());
  auto model = testing::methane_model();
  model->environment.background_colour = {0.2f, 0.4f, 0.6f};
  MoleculeScene s(*model, 400, 600);
  s.rebuild_scene();
  QImage image = testing::render(s, view);
  EXPECT_LE(colour_distance(image.pixelColor(0, 0), QColor(51, 102, 153)), 1);
  EXPECT_LE(colour_distance(image.pixelColor(599, 399), QColor(51, 102, 153)), 1);
  model->environment.background_colour = {1, 1, 0};
  image = testing::render(s, view);
  EXPECT_LE(colour_distance(image.pixelColor(0, 399), QColor(255, 255, 0)), 1);
}

TEST(Drawing, SphereShowsItsElementColourAtTheCentre) {
  GlView view;
  ASSERT_TRUE(view.ok());
  auto model = testing::methane_model();
  model->environment.carbon_colour = {0.6f, 0.3f, 0.1f};
  MoleculeScene s(*model, 400, 600);
  s.rebuild_scene();
  const QColor centre = testing::render(s, view).pixelColor(300, 200);
  // Lit from the front: the element colour scaled by the light, same hue.
  const float scale = centre.redF() / 0.6f;
  EXPECT_GT(scale, 0.8f);
  EXPECT_LT(scale, 1.6f);
  EXPECT_NEAR(centre.greenF(), 0.3f * scale, 0.03f);
  EXPECT_NEAR(centre.blueF(), 0.1f * scale, 0.03f);
}

TEST(Drawing, PickSelectsTheSphereAndAnEmptyPickClearsEverySelection) {
  GlView view;
  ASSERT_TRUE(view.ok());
  auto model = testing::methane_model();
  MoleculeScene s(*model, 400, 600);
  s.rebuild_scene();
  testing::render(s, view);
  view.renderer.pick(s.scene, 300, 200 - s.scene.pick_offset_y);  // the pick looks 20 pixels lower
  EXPECT_EQ(s.tables.object_table[0]->selected, 1);
  EXPECT_EQ(selected_count(s), 1);
  EXPECT_EQ(s.tables.object_table[0]->highlight_colour, (Rgba{0.9f, 0.9f, 0.9f, 1}));
  // The selected sphere is drawn in the highlight colour.
  const QColor lit = testing::render(s, view).pixelColor(300, 200);
  EXPECT_LE(colour_distance(QColor(lit.red(), lit.red(), lit.red()), lit), 2);
  EXPECT_GT(lit.red(), 150);
  view.renderer.pick(s.scene, 5, 5);
  EXPECT_EQ(selected_count(s), 0);
}

// The sphere behind comes first in the list; the one in front, which is
// what shows, is picked.
TEST(Drawing, PickTakesTheObjectNearestTheViewerAndLooksTwentyPixelsLower) {
  GlView view;
  ASSERT_TRUE(view.ok());
  auto model = std::make_unique<Model>();
  MoleculeScene s(*model, 400, 600);
  TOGLObject* behind = add_sphere(s, {0, 0, -10}, 1, {1, 0, 0}, "far");
  TOGLObject* front = add_sphere(s, {0, 0, 10}, 1, {0, 1, 0}, "near");
  testing::render(s, view);
  view.renderer.pick(s.scene, 300, 200);  // 20 pixels below the spheres: nothing
  EXPECT_EQ(selected_count(s), 0);
  view.renderer.pick(s.scene, 300, 180);
  EXPECT_EQ(behind->selected, 0);
  EXPECT_EQ(front->selected, 1);
  s.scene.pick_offset_y = 0;  // a view that fills its own widget
  view.renderer.pick(s.scene, 300, 200);
  EXPECT_EQ(front->selected, 1);
  EXPECT_EQ(selected_count(s), 1);
  // The front sphere is what shows.
  EXPECT_GT(testing::render(s, view).pixelColor(300, 200).green(), 100);
}

TEST(Drawing, PickingOneCylinderOfADoubleBondHighlightsTheWholeBond) {
  GlView view;
  ASSERT_TRUE(view.ok());
  auto model = testing::two_carbon_model(2);
  MoleculeScene s(*model, 400, 600);
  s.scene.pick_offset_y = 0;
  choose_style(s.style, 1);
  s.rebuild_scene();
  std::vector<TOGLObject*> bond;
  for (TOGLObject* o : s.tables.object_table) {
    if (o->name_view() == "BDAAB1") bond.push_back(o);
  }
  ASSERT_EQ(bond.size(), 2u);
  auto middle = [](const TOGLObject* o) { return (o->point(0) + o->point(1)) * 0.5f; };
  testing::render(s, view);
  const QPoint at = pixel_of(middle(bond[1]));
  view.renderer.pick(s.scene, at.x(), at.y());
  EXPECT_EQ(bond[1]->selected, 1);
  EXPECT_EQ(selected_count(s), 1);
  select_objects_of_same_name(s.tables);
  EXPECT_EQ(bond[0]->selected, 1);
  EXPECT_EQ(selected_count(s), 2);
  const QImage image = testing::render(s, view);
  for (const TOGLObject* o : bond) {
    const QColor c = image.pixelColor(pixel_of(middle(o)));
    EXPECT_LE(colour_distance(QColor(c.red(), c.red(), c.red()), c), 3) << "grey highlight";
  }
}

TEST(Drawing, ObjectsOutsideTheViewAreLeftOutThoseAtItsEdgeAreNot) {
  GlView view;
  ASSERT_TRUE(view.ok());
  auto model = std::make_unique<Model>();
  MoleculeScene s(*model, 400, 600);
  add_sphere(s, {30, 0, 0}, 3.5f, {1, 0, 0}, "edge");  // half in view at the right edge
  for (int i = 0; i < 40; ++i) add_sphere(s, {500, static_cast<float>(i), 0}, 3.5f, {0, 1, 0}, "far");
  QImage image = testing::render(s, view);
  EXPECT_GT(image.pixelColor(598, 200).red(), 60);
  const std::size_t one_sphere = 25 * 25 * 2;
  EXPECT_LT(view.renderer.batch().triangles_drawn(), 40 * one_sphere);
  // Zoomed out, the far spheres come into view.
  s.scene.scale_x = s.scene.scale_y = s.scene.scale_z = 0.05f;
  s.scene.enable_normalize();
  image = testing::render(s, view);
  EXPECT_GT(image.pixelColor(300 + 250, 200).green(), 40);
}

// A wall of overlapping spheres in front hides small spheres behind the
// middle of its balls; one small sphere beside the wall shows.
void add_wall_and_small_spheres(MoleculeScene& s, bool with_hidden) {
  for (int col = -3; col <= 3; ++col) {
    for (int row = -2; row <= 2; ++row) add_sphere(s, {col * 4.0f, row * 4.0f, 10}, 3, {0, 0, 1}, "wall");
  }
  add_sphere(s, {25, 0, -10}, 1, {1, 0, 0}, "beside");
  if (!with_hidden) return;
  for (int col = -2; col <= 2; col += 2) {
    for (int row = -1; row <= 1; ++row) add_sphere(s, {col * 4.0f, row * 4.0f, -10}, 1, {0, 1, 0}, "behind");
  }
}

TEST(Drawing, SpheresHiddenBehindNearerOnesAreLeftOutThePictureUnchanged) {
  GlView view;
  ASSERT_TRUE(view.ok());
  auto model = std::make_unique<Model>();
  MoleculeScene hidden(*model, 400, 600), without(*model, 400, 600);
  add_wall_and_small_spheres(hidden, true);
  add_wall_and_small_spheres(without, false);
  const QImage expected = testing::render(without, view);
  const std::size_t drawn = view.renderer.batch().triangles_drawn();
  EXPECT_EQ(drawn, 36u * 2) << "the wall and the sphere beside it";
  EXPECT_EQ(testing::render(hidden, view), expected);
  EXPECT_EQ(view.renderer.batch().triangles_drawn(), drawn);
  // Without the depth test the spheres drawn later paint over the wall.
  ASSERT_TRUE(view.gl->make_current());
  glDisable(GL_DEPTH_TEST);
  view.renderer.render(hidden.scene);
  EXPECT_EQ(view.renderer.batch().triangles_drawn(), 45u * 2);
  EXPECT_NE(view.gl->read_pixels(), expected);
  // Turned 60 degrees, the small spheres stand beside the wall, apart.
  hidden.scene.view_angle_y = without.scene.view_angle_y = -60;
  const QImage turned = testing::render(hidden, view);
  EXPECT_EQ(view.renderer.batch().triangles_drawn(), 45u * 2);
  EXPECT_NE(turned, testing::render(without, view));
}

TOTexts* add_outline_text(MoleculeScene& s, Point3f at, const char* text) {
  const SceneFont& font = s.character_font;
  auto made = std::make_unique<TOTexts>(font, font.colour, font.point_size);
  made->apply_material(s.scene.material());
  made->text = text;
  made->position = {at.x, at.y, at.z};
  return s.tables.add(s.scene, std::move(made));
}

TEST(Drawing, TextsOutsideTheViewAreLeftOutThoseAtItsEdgeAreNot) {
  GlView view;
  ASSERT_TRUE(view.ok());
  auto model = std::make_unique<Model>();
  MoleculeScene s(*model, 400, 600);
  // Texts are tested in groups of 32: two groups far away, then one text
  // with its left part in view at the right edge, at twice the size (the
  // texts carry the scale in their vertices: it must count once).
  for (int i = 0; i < 64; ++i) add_outline_text(s, {500, static_cast<float>(i), 0}, "C");
  add_outline_text(s, {14.6f, 0, 0}, "C");
  s.scene.scale_x = s.scene.scale_y = s.scene.scale_z = 2;
  s.scene.enable_normalize();
  QImage image = testing::render(s, view);
  int lit = 0;
  for (int y = 150; y < 250; ++y) {
    for (int x = 585; x < 600; ++x) lit += image.pixel(x, y) != qRgb(0, 0, 0);
  }
  EXPECT_GT(lit, 10);
  const std::size_t all = view.renderer.outline_texts().triangles();
  EXPECT_LT(view.renderer.outline_texts().triangles_drawn(), all / 10);
  // Zoomed out, the far texts come into view.
  s.scene.scale_x = s.scene.scale_y = s.scene.scale_z = 0.05f;
  testing::render(s, view);
  EXPECT_EQ(view.renderer.outline_texts().triangles_drawn(), view.renderer.outline_texts().triangles());
}

struct Comparison {
  int shown = 0;            // pixels other than the black background in the first picture
  int outline_differs = 0;  // background in one picture only
  int largest = 0;          // the largest colour difference
  double mean = 0;          // the mean colour difference over the shown pixels
};

Comparison compare(const QImage& a, const QImage& b) {
  Comparison c;
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const bool in_a = a.pixel(x, y) != qRgb(0, 0, 0), in_b = b.pixel(x, y) != qRgb(0, 0, 0);
      c.shown += in_a;
      c.outline_differs += in_a != in_b;
      const int d = colour_distance(a.pixelColor(x, y), b.pixelColor(x, y));
      c.largest = std::max(c.largest, d);
      if (in_a) sum += d;
    }
  }
  c.mean = c.shown > 0 ? sum / c.shown : 0;
  return c;
}

std::unique_ptr<Model> benzene() { return testing::benzene_model(); }

std::unique_ptr<Model> small_lattice() { return testing::lattice_model(3, 199); }

// The shading programs draw a sphere as one square shaded per pixel and
// texts from one glyph texture or one array of glyph solids; without them
// the renderer draws tessellated spheres, bitmap glyph lists and glyph
// display lists. Both show the same picture: the same outlines and colours
// (the tessellation's highlights are only less round), texts to the pixel.
// A structure's labels are lit under its lines' material, which has an
// emission: both ways give them the same colour.
TEST(Drawing, ShadingProgramsShowWhatTheTessellatedDrawingShows) {
  struct Case {
    const char* what;
    std::unique_ptr<Model> (*make)();
    int style_index;
    float scale;
    bool normalize;
    double mean_at_most;
    int largest_at_most;
  };
  const Case cases[] = {
      {"ball and stick", &benzene, 0, 1.0f, true, 6, 255},
      {"space filling, zoomed out", &benzene, 2, 0.6f, true, 6, 255},
      {"space filling, not normalised", &benzene, 2, 1.0f, false, 6, 255},
      {"flat text", &benzene, 4, 1.0f, true, 0.1, 1},
      {"3-D text", &benzene, 3, 1.0f, true, 0.5, 255},
      {"structure, flat labels", &small_lattice, 4, 0.5f, true, 0.1, 1},
      {"structure, 3-D labels", &small_lattice, 3, 0.5f, true, 0.1, 1},
  };
  for (const Case& c : cases) {
    GlView view;
    ASSERT_TRUE(view.ok());
    auto model = c.make();
    MoleculeScene s(*model, 400, 600);
    choose_style(s.style, c.style_index);
    s.scene.scale_x = s.scene.scale_y = s.scene.scale_z = c.scale;
    s.scene.view_angle_x = 30;
    s.scene.view_angle_y = 20;
    if (c.normalize) s.scene.enable_normalize();
    s.rebuild_scene();
    const QImage programs = testing::render(s, view);
    view.renderer.use_programs(false);
    const QImage tessellated = testing::render(s, view);
    const Comparison d = compare(programs, tessellated);
    EXPECT_GT(d.shown, 2000) << c.what;
    EXPECT_LE(d.outline_differs, d.shown / 50) << c.what;
    EXPECT_LE(d.mean, c.mean_at_most) << c.what;
    EXPECT_LE(d.largest, c.largest_at_most) << c.what;
  }
}

// A crowded structure's flat labels, seen along its rows: most lie under
// nearer labels and are left out, yet every pixel is the one drawn with all
// of them, from the front, the side and behind, at two zooms.
// Frames of a crowded structure in space filling, turned step by step as
// dragging turns it, with or without leaving hidden spheres out.
std::vector<QImage> turning_frames(Model& model, GlView& view, float scale, bool leave_out, std::size_t& drawn) {
  MoleculeScene s(model, 400, 600);
  choose_style(s.style, 2);
  s.scene.scale_x = s.scene.scale_y = s.scene.scale_z = scale;
  s.scene.enable_normalize();
  s.scene.view_angle_x = 20;
  s.rebuild_scene();
  view.renderer.leave_out_hidden_spheres(leave_out);
  std::vector<QImage> frames;
  drawn = 0;
  for (int step = 0; step < 6; ++step) {
    s.scene.view_angle_y = static_cast<float>(step * 7);
    frames.push_back(testing::render(s, view));
    drawn += view.renderer.batch().triangles_drawn();
  }
  view.renderer.leave_out_hidden_spheres(true);
  return frames;
}

TEST(Drawing, SpaceFillingFramesWithHiddenSpheresLeftOutAreTheFramesWithAll) {
  GlView view;
  ASSERT_TRUE(view.ok());
  auto model = std::make_unique<Model>();
  model->structures.push_back(testing::lattice_structure(8, 0));
  model->library_element_count = model->structures[0].atom_count();
  // Wholly in view, and larger than the window (spheres cut at its edges).
  for (const float scale : {0.15f, 0.35f, 0.8f}) {
    std::size_t drawn_some = 0, drawn_all = 0;
    const std::vector<QImage> some = turning_frames(*model, view, scale, true, drawn_some);
    const std::vector<QImage> all = turning_frames(*model, view, scale, false, drawn_all);
    ASSERT_EQ(some.size(), all.size());
    for (std::size_t i = 0; i < some.size(); ++i) {
      EXPECT_EQ(some[i], all[i]) << scale << " frame " << i;
      EXPECT_GT(compare(some[i], all[i]).shown, 20000) << scale << " frame " << i;
    }
    EXPECT_LT(drawn_some, drawn_all / 2) << scale;
  }
}

// Four benzene rings side by side, two rows of two.
std::unique_ptr<Model> four_benzenes() {
  auto model = std::make_unique<Model>();
  model->store.molecule_count = 4;
  for (int m = 0; m < 4; ++m) {
    const auto benzene = testing::benzene_model((m % 2) * 20.0f - 10, (m / 2) * 20.0f - 10);
    model->store.molecules[static_cast<std::size_t>(m)] = benzene->store.molecules[0];
  }
  return model;
}

// Bonds a pixel or two thick, in both ball-and-stick styles and turned as
// dragging turns them: prisms of four sides instead of six draw far fewer
// triangles, and the picture is the one with six sides but for edge pixels
// and shades along the bonds. Thicker bonds keep their sides.
TEST(Drawing, ThinBondsTakeFewerTrianglesAndLookTheSame) {
  GlView view;
  ASSERT_TRUE(view.ok());
  auto model = four_benzenes();
  struct Case {
    float scale;
    bool thin;
  };
  for (const int style : {0, 1}) {
    for (const Case c : {Case{0.15f, true}, Case{0.3f, true}, Case{0.6f, false}}) {
      MoleculeScene s(*model, 400, 600);
      choose_style(s.style, style);
      s.scene.scale_x = s.scene.scale_y = s.scene.scale_z = c.scale;
      s.scene.enable_normalize();
      s.scene.view_angle_x = 20;
      s.rebuild_scene();
      for (const float turn : {0.0f, 25.0f, 70.0f}) {
        s.scene.view_angle_y = turn;
        const QImage fewer = testing::render(s, view);
        const std::size_t fewer_triangles = view.renderer.batch().triangles_drawn();
        view.renderer.simplify_thin_tubes(false);
        const QImage six = testing::render(s, view);
        const std::size_t six_triangles = view.renderer.batch().triangles_drawn();
        view.renderer.simplify_thin_tubes(true);
        const Comparison d = compare(six, fewer);
        std::ostringstream where;
        where << "style " << style << ", scale " << c.scale << ", turn " << turn;
        EXPECT_GT(d.shown, 2000) << where.str();
        if (!c.thin) {
          EXPECT_EQ(fewer_triangles, six_triangles) << where.str();
          EXPECT_EQ(fewer, six) << where.str();
          continue;
        }
        EXPECT_LT(fewer_triangles * 4, six_triangles * 3) << where.str();
        EXPECT_LE(d.outline_differs, d.shown / 20) << where.str();
        EXPECT_LE(d.mean, 6) << where.str();
      }
    }
  }
}

TEST(Drawing, LabelsHiddenUnderNearerLabelsAreLeftOutThePictureUnchanged) {
  GlView view;
  ASSERT_TRUE(view.ok());
  auto model = std::make_unique<Model>();
  ShowStruct dense;
  dense.name = "dense";
  for (int i = 0; i < 1000; ++i) {
    Atom a;
    a.label = i % 2 ? "Na" : "Cl";
    a.x = static_cast<float>(i % 10 * 6 - 27), a.y = static_cast<float>(i / 10 % 10 * 6 - 27);
    a.z = static_cast<float>(i / 100 * 6 - 27);
    a.r1 = 3, a.r2 = 1;
    dense.atoms.push_back(a);
  }
  model->structures.push_back(dense);
  model->library_element_count = 1000;
  for (const float scale : {0.15f, 0.3f}) {
    for (const float angle_y : {0.0f, 90.0f, 180.0f}) {
      MoleculeScene s(*model, 400, 600);
      choose_style(s.style, 4);
      s.scene.scale_x = s.scene.scale_y = s.scene.scale_z = scale;
      s.scene.view_angle_y = angle_y;
      s.scene.enable_normalize();
      s.rebuild_scene();
      testing::render(s, view);  // the lights are on from the second frame
      const QImage some = testing::render(s, view);
      ASSERT_NE(view.renderer.flat_texts(), nullptr);
      const std::size_t in_view = view.renderer.flat_texts()->texts_in_view();
      const std::size_t drawn = view.renderer.flat_texts()->texts_drawn();
      view.renderer.leave_out_hidden_texts(false);
      const QImage all = testing::render(s, view);
      view.renderer.leave_out_hidden_texts(true);
      EXPECT_EQ(view.renderer.flat_texts()->texts_drawn(), in_view);
      EXPECT_EQ(some, all) << scale << " " << angle_y;
      EXPECT_GT(compare(some, all).shown, 2000) << scale << " " << angle_y;
      EXPECT_LT(drawn, in_view * 3 / 4) << scale << " " << angle_y;
    }
  }
}

// 3-D letters a few pixels high come from simplified outlines: far fewer
// triangles than the font's full outline, the same letters as the glyph
// display lists draw from the full outline (a few edge pixels aside).
TEST(Drawing, SmallThreeDLettersTakeFewerTrianglesAndLookTheSame) {
  GlView view;
  ASSERT_TRUE(view.ok());
  auto model = four_benzenes();
  std::size_t full_detail = 0;
  for (const float scale : {4.0f, 0.3f, 0.15f}) {
    MoleculeScene s(*model, 400, 600);
    choose_style(s.style, 3);
    s.scene.scale_x = s.scene.scale_y = s.scene.scale_z = scale;
    s.scene.view_angle_x = 30;
    s.scene.view_angle_y = 20;
    s.scene.enable_normalize();
    s.rebuild_scene();
    testing::render(s, view);
    const QImage programs = testing::render(s, view);
    const std::size_t triangles = view.renderer.outline_texts().triangles();
    if (scale > 1) {
      full_detail = triangles;
      continue;
    }
    EXPECT_LT(triangles * 3, full_detail * 2) << scale;
    view.renderer.use_programs(false);
    const QImage lists = testing::render(s, view);
    view.renderer.use_programs(true);
    const Comparison d = compare(programs, lists);
    EXPECT_GT(d.shown, 100) << scale;
    EXPECT_LE(d.outline_differs, d.shown / 25) << scale;
    EXPECT_LE(d.mean, 3) << scale;
  }
}

TEST(Drawing, TheDrawingIsMadeAgainOnlyWhenTheObjectsChange) {
  GlView view;
  ASSERT_TRUE(view.ok());
  auto model = testing::methane_model();
  MoleculeScene s(*model, 400, 600);
  s.rebuild_scene();
  testing::render(s, view);
  const int builds = view.renderer.batch().rebuilds();
  s.scene.view_angle_y += 30;  // the view alone turns
  const QImage turned = testing::render(s, view);
  EXPECT_EQ(view.renderer.batch().rebuilds(), builds);
  s.tables.object_table[0]->colour = {0, 1, 0, 1};
  s.scene.mark_objects_changed();
  const QImage recoloured = testing::render(s, view);
  EXPECT_EQ(view.renderer.batch().rebuilds(), builds + 1);
  EXPECT_GT(recoloured.pixelColor(300, 200).green(), turned.pixelColor(300, 200).green() + 40);
}

// The renderer keeps its arrays in buffer objects of the context it draws
// in; drawn in a second context and then in the first again, each frame
// must show the same picture (no buffer of the other context is used).
TEST(Drawing, OneRendererDrawsTheSameInEveryContextItMeets) {
  for (int style_index : {0, 2, 3}) {
    GlView first;
    ASSERT_TRUE(first.ok());
    OffscreenGl second(600, 400);
    ASSERT_TRUE(second.ok());
    auto model = testing::benzene_model();
    MoleculeScene s(*model, 400, 600);
    choose_style(s.style, style_index);
    s.scene.view_angle_x = 30;
    s.scene.enable_normalize();
    s.rebuild_scene();
    const QImage before = testing::render(s, first);
    ASSERT_TRUE(second.make_current());
    first.renderer.initialize(s.scene);
    first.renderer.render(s.scene);
    const QImage elsewhere = second.read_pixels();
    const QImage again = testing::render(s, first);
    EXPECT_EQ(elsewhere, before) << "style " << style_index;
    EXPECT_EQ(again, before) << "style " << style_index;
  }
}

TEST(Drawing, TextsAndLinesLeaveTheirMarks) {
  GlView view;
  ASSERT_TRUE(view.ok());
  struct Case {
    int style_index;
    const char* what;
  };
  for (const Case c : {Case{3, "outline text"}, Case{4, "flat text"}, Case{5, "lines"}}) {
    auto model = testing::methane_model();
    MoleculeScene s(*model, 400, 600);
    choose_style(s.style, c.style_index);
    s.rebuild_scene();
    const QImage image = testing::render(s, view);
    // Near the top hydrogen at (0, 10.7): its symbol, or the bond line leading to it.
    const QPoint h = pixel_of(model->store.molecules[0].centres[0].slots[0].position());
    int lit = 0;
    for (int y = h.y() - 15; y <= h.y() + 15; ++y) {
      for (int x = h.x() - 15; x <= h.x() + 15; ++x) lit += colour_distance(image.pixelColor(x, y), Qt::black) > 40;
    }
    EXPECT_GT(lit, 5) << c.what;
  }
}

}  // namespace
}  // namespace molecule
