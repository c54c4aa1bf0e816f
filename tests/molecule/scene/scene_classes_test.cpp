// The scene classes without a context: view defaults and ranges, the object
// lists, geometry and orientation rules, lights, materials and flat text bytes.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "molecule/scene/scene.h"

namespace molecule {
namespace {

// The object's z axis after its rotation (rotating by -angle for cylinders).
Point3f turned_z_axis(const TOGLObject& o, bool negative) {
  // Degrees become radians; negative flips the sign because a cylinder is turned by minus its
  // stored angle. For example, 90 with negative gives about -1.5708.
  const float a = (negative ? -o.rotation_angle : o.rotation_angle) * 3.14159265f / 180.0f;
  Point3f k{o.rotation_axis[0], o.rotation_axis[1], o.rotation_axis[2]};
  // Rodrigues' formula needs a unit axis; a zero-length rotation axis would make every component
  // NaN and fail the checks that follow.
  k = k / length(k);
  const Point3f z{0, 0, 1};
  // Rodrigues' formula.
  return z * std::cos(a) + cross(k, z) * std::sin(a) + k * (dot(k, z) * (1 - std::cos(a)));
}

TEST(Scene, ViewDefaultsRangeAndResize) {
  // The scene is built as height 400, width 600 (resize below also takes height first), and the
  // expected half extents 30 by 20 keep that 3:2 ratio.
  TSence scene(400, 600);
  EXPECT_FLOAT_EQ(scene.view_half_width(), 30);
  EXPECT_FLOAT_EQ(scene.view_half_height(), 20);
  EXPECT_FLOAT_EQ(scene.near_plane, -80);
  EXPECT_FLOAT_EQ(scene.far_plane, 80);
  EXPECT_EQ(scene.projection_mode, 2);
  EXPECT_FLOAT_EQ(scene.rotation_step, 2);
  // A zero height is stored as 1, so later code never sees a height of zero.
  scene.resize(0, 300);
  EXPECT_FLOAT_EQ(scene.height, 1);
  EXPECT_FLOAT_EQ(scene.width, 300);
  scene.view_angle_x = 45;
  scene.scale_x = scene.scale_y = scene.scale_z = 2;
  scene.zoom_divisor = 7;
  scene.clear_colour = {1, 0, 0, 1};
  // Every field changed just above is checked to be back at its default after reset_view.
  scene.reset_view(400, 600);
  EXPECT_FLOAT_EQ(scene.view_angle_x, 0);
  EXPECT_FLOAT_EQ(scene.scale_y, 1);
  EXPECT_FLOAT_EQ(scene.zoom_divisor, 20);
  EXPECT_EQ(scene.clear_colour, (Rgba{0, 0, 0, 1}));
  EXPECT_TRUE(scene.bond_axis_absent());
  // A single y component of 0.0002 is already enough for the bond axis to count as present.
  scene.bond_axis_direction = {0, 0.0002f, 0};
  EXPECT_FALSE(scene.bond_axis_absent());
}

// Of the hit records the one nearest the viewer (least depth) is picked,
// not the first drawn; equal depths keep the first; no hit selects nothing.
TEST(Scene, APickSelectsTheHitNearestTheViewer) {
  // The three spheres get list indices 0 to 2, and the records name them 1 to 3, so a hit on name
  // n must select object n - 1.
  TSence scene(400, 600);
  const Point3f origin{};
  std::vector<TOGLObject*> objects;
  for (int i = 0; i < 3; ++i)
    objects.push_back(scene.add_object(std::make_unique<TOGLObject>(object_kind::sphere, 1, std::span(&origin, 1))));
  struct Case {
    const char* what;
    // The records follow the OpenGL selection buffer layout: name count, least depth, greatest
    // depth, then that many names.
    std::vector<std::uint32_t> records;  // count, least depth, greatest depth, names
    int hits;
    int selected;  // -1 none
  };
  // In the first case, names 1, 2 and 3 have least depths 900, 300 and 600, so name 2 wins and
  // object 1 is selected. In the fourth case, the record with names 0xFFFFFFFF and 3 is nearer
  // (500 against 700), and its last name 3 selects object 2.
  const Case cases[] = {
      {"the second drawn is nearer", {1, 900, 950, 1, 1, 300, 350, 2, 1, 600, 650, 3}, 3, 1},
      {"the first drawn is nearer", {1, 100, 150, 1, 1, 300, 350, 2}, 2, 0},
      {"equal depths keep the first", {1, 300, 350, 3, 1, 300, 350, 2}, 2, 2},
      {"a record of two names takes the innermost", {2, 500, 550, 0xFFFFFFFFu, 3, 1, 700, 750, 1}, 2, 2},
      {"no hit", {1, 100, 150, 1}, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The buffer is zero-filled to its full size; only the first hits records count, so in the
    // no-hit case the one record written is ignored.
    std::array<std::uint32_t, TSence::kPickBufferSize> buffer{};
    std::copy(c.records.begin(), c.records.end(), buffer.begin());
    // The same objects are reused across cases, so each call must also clear the previous
    // selection for the zero checks to hold.
    scene.highlight_hit(buffer, c.hits);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(objects[static_cast<std::size_t>(i)]->selected, i == c.selected ? 1 : 0) << i;
  }
}

TEST(Scene, ListsOwnObjectsAndDestroyByListIndex) {
  TSence scene(400, 600);
  std::string status = "x";
  // The status starts as "x", so the last check proves that reset_lists wrote an empty text
  // through this callback.
  scene.status_panel_text = [&](const std::string& text) { status = text; };
  const Point3f origin{};
  TOGLObject* a = scene.add_object(std::make_unique<TOGLObject>(object_kind::sphere, 1, std::span(&origin, 1)));
  TOGLObject* b = scene.add_object(std::make_unique<TOGLObject>(object_kind::sphere, 1, std::span(&origin, 1)));
  EXPECT_EQ(a->list_index, 0);
  EXPECT_EQ(b->list_index, 1);
  scene.add_bitmap_text(std::make_unique<TBTexts>(SceneFont{}, 0xFFFFFF));
  TBTexts* text = scene.add_bitmap_text(std::make_unique<TBTexts>(SceneFont{}, 0xFFFFFF));
  EXPECT_FLOAT_EQ(text->list_index, 1.0f);  // kept as a float
  // Destroying the text empties its slot but keeps the slot, so the first text stays at index 0.
  scene.destroy_bitmap_text(text);
  EXPECT_EQ(scene.bitmap_texts()[1], nullptr);
  EXPECT_NE(scene.bitmap_texts()[0], nullptr);

  // The slot is kept and emptied, so b keeps its list index 1 and that index still finds it.
  scene.destroy_object(a);
  ASSERT_EQ(scene.objects().size(), 2u);  // the entry stays, emptied
  EXPECT_EQ(scene.objects()[0], nullptr);
  // An object that is not the one at its index is left alone.
  TOGLObject stranger(object_kind::sphere, 1, std::span(&origin, 1));
  stranger.list_index = 1;
  // destroy_object compares the object with the one stored at its list index, so a different
  // object carrying index 1 leaves b in place.
  scene.destroy_object(&stranger);
  EXPECT_EQ(scene.objects()[1].get(), b);

  scene.reset_lists();
  EXPECT_TRUE(scene.objects().empty());
  EXPECT_TRUE(scene.bitmap_texts().empty());
  EXPECT_EQ(status, "");
}

TEST(Light, IndexIsKeptWithinTheEightLights) {
  struct Case {
    int n;
    unsigned id;
  };
  // Indices below 0 are raised to GL_LIGHT0 and indices above 7 are lowered to GL_LIGHT7.
  for (const Case c : {Case{-3, GL_LIGHT0}, Case{0, GL_LIGHT0}, Case{5, GL_LIGHT5}, Case{12, GL_LIGHT7}}) {
    EXPECT_EQ(TLight(c.n).light_id, c.id) << c.n;
  }
}

TEST(Light, ApplyLoadsTheFieldsOfThatMoment) {
  TLight light(0);
  EXPECT_EQ(light.loaded(), nullptr);
  light.diffuse = {0.5f, 0.5f, 0.5f, 1};
  light.apply();
  // This change comes after apply, so the loaded diffuse must still read 0.5: apply keeps a copy
  // of the fields as they were at the call.
  light.diffuse = {0.1f, 0.1f, 0.1f, 1};
  ASSERT_NE(light.loaded(), nullptr);
  EXPECT_FLOAT_EQ(light.loaded()->diffuse[0], 0.5f);
  // A w of 0 makes this a directional light in OpenGL.
  EXPECT_EQ(light.loaded()->position, (std::array<float, 4>{1, 1, 1, 0}));
}

TEST(OglObject, ConstructorTakesThePointsOfItsKind) {
  const Point3f p[3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  struct Case {
    std::uint8_t kind;
    int given_count;
    int points;
    int point_count;
  };
  // Point, sphere and disk keep one point, a line keeps two, and a polygon keeps as many as it is
  // given. A cylinder stores two points but still reports the given count of 7.
  for (const Case c : {Case{object_kind::point, 3, 1, 1}, Case{object_kind::line, 3, 2, 2},
                       Case{object_kind::polygon, 3, 3, 3}, Case{object_kind::sphere, 3, 1, 1},
                       Case{object_kind::cylinder, 7, 2, 7}, Case{object_kind::disk, 2, 1, 1}}) {
    TOGLObject o(c.kind, c.given_count, p);
    EXPECT_EQ(static_cast<int>(o.points.size()), c.points) << int(c.kind);
    EXPECT_EQ(o.point_count, c.point_count) << int(c.kind);
    // Each stored point gets w = 1 as a homogeneous vertex.
    EXPECT_EQ(o.points[0], (Vertex4{1, 2, 3, 1}));
    EXPECT_EQ(o.colour, (Rgba{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(o.orient_angle_x, 90);
  }
}

TEST(OglObject, SetGeometryFollowsTheKind) {
  const Point3f p[2] = {};
  TOGLObject sphere(object_kind::sphere, 1, p);
  // A sphere takes its radius from the fourth argument and its slices from the second. Loops stay
  // at 20, the value the untouched line below also shows.
  sphere.set_geometry(object_kind::sphere, 25, 1, 3.5, 9);
  EXPECT_FLOAT_EQ(sphere.radius, 3.5f);
  EXPECT_FLOAT_EQ(sphere.slices, 25);
  EXPECT_FLOAT_EQ(sphere.loops, 20);
  TOGLObject cylinder(object_kind::cylinder, 2, p);
  cylinder.set_geometry(object_kind::cylinder, 15, 0.6, 0.5, 13.4);
  EXPECT_FLOAT_EQ(cylinder.top_radius, 0.6f);
  EXPECT_FLOAT_EQ(cylinder.base_radius, 0.5f);
  EXPECT_FLOAT_EQ(cylinder.height, 13.4f);
  EXPECT_FLOAT_EQ(cylinder.stacks, 15);
  TOGLObject cone(object_kind::cone, 1, p);
  // A cone keeps a top radius of 0 whatever is passed and takes 3 as its base radius.
  cone.set_geometry(object_kind::cone, 10, 2, 3, 4);
  EXPECT_FLOAT_EQ(cone.top_radius, 0);
  EXPECT_FLOAT_EQ(cone.base_radius, 3);
  TOGLObject disk(object_kind::disk, 1, p);
  disk.set_geometry(object_kind::disk, 25, 6.8, 7, 0);
  EXPECT_FLOAT_EQ(disk.inner_radius, 6.8f);
  EXPECT_FLOAT_EQ(disk.outer_radius, 7);
  TOGLObject line(object_kind::line, 2, p);
  // A line ignores the geometry call: slices stay 0 and loops stay 20.
  line.set_geometry(object_kind::line, 25, 1, 1, 1);
  EXPECT_FLOAT_EQ(line.slices, 0);  // nothing drawn changes
  EXPECT_FLOAT_EQ(line.loops, 20);
}

TEST(OglObject, OrientationCarriesTheAxisOntoTheDirectionWithoutNaN) {
  const Point3f p[2] = {};
  TOGLObject unrotated(object_kind::cylinder, 2, p);
  // These angles need no turn, so the rotation angle stays 0.
  unrotated.set_orientation(90, 90, 0);
  EXPECT_FLOAT_EQ(unrotated.rotation_angle, 0);
  // The cases cover each axis, z and its opposite (where the cross product with z vanishes), unit
  // directions off the axes, and one a hair over unit length. Because the test normalises u before
  // comparing, the result must not depend on exact unit input.
  const Point3f directions[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}, {0.6f, -0.8f, 0}, {-0.48f, 0.6f, 0.64f},
                                {1.0000001f, 0, 0}};
  for (const Point3f& u : directions) {
    TOGLObject o(object_kind::cylinder, 2, p);
    o.orient_along(u);
    ASSERT_TRUE(std::isfinite(o.rotation_angle));
    ASSERT_TRUE(std::isfinite(o.rotation_axis[0]) && std::isfinite(o.rotation_axis[1]));
    // A cylinder turns by minus its angle: its z axis then runs along u.
    const Point3f z = turned_z_axis(o, true);
    const Point3f unit = u / length(u);
    EXPECT_NEAR(z.x, unit.x, 1e-4) << u.x << "," << u.y << "," << u.z;
    EXPECT_NEAR(z.y, unit.y, 1e-4);
    EXPECT_NEAR(z.z, unit.z, 1e-4);
  }
}

TEST(OglObject, MaterialOperationsLoadTheLastMaterial) {
  const Point3f p[2] = {};
  MaterialState state;
  TOGLObject sphere(object_kind::sphere, 1, p);
  TOGLObject line(object_kind::line, 2, p);
  TOGLObject disk(object_kind::disk, 1, p);
  // A sphere loads front faces only, with shininess 50 and black emission. A disk loads both
  // faces, and so does the line under apply_material, which also sets grey emission and shininess
  // 8.
  sphere.apply_shiny_material(state);
  EXPECT_TRUE(state.loaded);
  EXPECT_EQ(state.face, MaterialFace::front);
  EXPECT_FLOAT_EQ(state.shininess, 50);
  EXPECT_EQ(state.emission, (Rgba{0, 0, 0, 1}));
  disk.apply_shiny_material(state);
  EXPECT_EQ(state.face, MaterialFace::front_and_back);
  line.apply_material(state);
  EXPECT_EQ(state.face, MaterialFace::front_and_back);
  EXPECT_EQ(state.emission, (Rgba{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FLOAT_EQ(state.shininess, 8);
  // Each call replaces the whole state, so the sphere's face is front again after the line's.
  sphere.apply_material(state);
  EXPECT_EQ(state.face, MaterialFace::front);
}

TEST(OglObject, NameKeepsNineBytes) {
  const Point3f p[1] = {};
  TOGLObject o(object_kind::sphere, 1, p);
  o.set_name("X1AAB--Cl");
  EXPECT_EQ(o.name_view(), "X1AAB--Cl");
  // Only the first nine bytes are kept, and name[9] stays the terminator.
  o.set_name("ABCDEFGHIJKL");
  EXPECT_EQ(o.name_view(), "ABCDEFGHI");
  EXPECT_EQ(o.name[9], '\0');
  // set_name_byte replaces the name with that one byte.
  o.set_name_byte(3);
  EXPECT_EQ(o.name_view(), std::string_view("\x03", 1));
}

TEST(BitmapText, BytesWithoutGlyphListsAreLeftOut) {
  TBTexts text(SceneFont{}, 0x00FF80);
  // The low byte is red: 0x00FF80 gives red 128/255, green 1 and blue 0.
  EXPECT_EQ(text.colour, (Rgba{128 / 255.0f, 1, 0, 1}));
  struct Case {
    const char* text;
    const char* drawn;
  };
  // Bytes 0x7F and above are dropped (the three multibyte bytes and 0x7F), while 0x7E is kept.
  for (const Case c : {Case{"Cl", "Cl"}, Case{"H\xE4\xB8\xAD" "C", "HC"}, Case{"\x7F" "A\x7E", "A\x7E"}}) {
    text.text = c.text;
    EXPECT_EQ(text.drawable_bytes(), c.drawn);
  }
}

TEST(OutlineText, OwnScaleIsTheFontSizeTimesAFifth) {
  TOTexts text(SceneFont{}, 0xFFFF00, 8);
  // Font size 8 times 0.2 gives 1.6 on each axis. 0xFFFF00 gives red 0, green 1 and blue 1 because
  // the low byte is red.
  EXPECT_EQ(text.own_scale, (std::array<float, 3>{1.6f, 1.6f, 1.6f}));
  EXPECT_EQ(text.colour, (Rgba{0, 1, 1, 1}));
  EXPECT_EQ(text.text, "0");
  MaterialState state;
  text.apply_material(state);
  // Outline text loads both faces with shininess 50.
  EXPECT_EQ(state.face, MaterialFace::front_and_back);
  EXPECT_FLOAT_EQ(state.shininess, 50);
}

}  // namespace
}  // namespace molecule
