// Glyphs of the text objects from the installed fonts, and the faces that
// stand in for the font names the program uses.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "molecule/scene/glyphs.h"
#include "scene_test_support.h"

namespace molecule {
namespace {

int set_pixels(const BitmapGlyph& g) {
  int n = 0;
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) n += g.pixel(x, y);
  }
  return n;
}

TEST(SceneFont, InstalledFacesAndPixelHeight) {
  struct Case {
    const char* face;
    const char* installed;
  };
  for (const Case c : {Case{"楷体_GB2312", "AR PL UKai CN"}, Case{"Arial Narrow", "Liberation Sans Narrow"},
                       Case{"宋体", "Noto Serif CJK SC"}, Case{"DejaVu Sans", "DejaVu Sans"}}) {
    EXPECT_EQ(installed_face_for(c.face), c.installed);
  }
  SceneFont font;
  EXPECT_EQ(font.pixel_height(), 11);  // 8 points
  font.point_size = 12;
  EXPECT_EQ(font.pixel_height(), 16);
}

TEST(BitmapGlyphs, PrintableCodesHaveGlyphsControlCodesNone) {
  testing::ensure_application();
  const std::vector<BitmapGlyph> glyphs = rasterise_bitmap_glyphs(SceneFont{}, 0, 127);
  ASSERT_EQ(glyphs.size(), 127u);
  EXPECT_EQ(glyphs[10].advance, 0);
  EXPECT_EQ(set_pixels(glyphs[10]), 0);
  EXPECT_GT(glyphs[' '].advance, 0);
  EXPECT_EQ(set_pixels(glyphs[' ']), 0);
  const BitmapGlyph& h = glyphs['H'];
  EXPECT_GT(set_pixels(h), 10);
  EXPECT_GE(h.advance, 4);
  // 'H' stands on the baseline: rows below the origin stay empty.
  for (int y = 0; y < static_cast<int>(h.y_origin) - 1; ++y) {
    for (int x = 0; x < h.width; ++x) EXPECT_FALSE(h.pixel(x, y)) << x << "," << y;
  }
  // 'g' goes below it.
  const BitmapGlyph& g = glyphs['g'];
  bool below = false;
  for (int y = 0; y < static_cast<int>(g.y_origin) - 1; ++y) {
    for (int x = 0; x < g.width; ++x) below |= g.pixel(x, y);
  }
  EXPECT_TRUE(below);
}

TEST(OutlineGlyphs, SolidGlyphInEmUnits) {
  testing::ensure_application();
  struct Case {
    const char* face;
    char32_t code;
  };
  // Simplified outlines (for glyphs a few pixels high) are solids all the same.
  for (const Case c : {Case{"Arial Narrow", U'H'}, Case{"Arial Narrow", U'o'}, Case{"楷体_GB2312", U'中'}})
  for (const float tolerance : {0.0f, 1.0f / 64, 1.0f / 8}) {
    SCOPED_TRACE(tolerance);
    SceneFont font;
    font.face = c.face;
    const GlyphMesh mesh = build_outline_glyph(font, c.code, 0.1f, tolerance);
    ASSERT_GT(mesh.triangle_count(), 4u) << c.face;
    EXPECT_GT(mesh.advance, 0.2f);
    EXPECT_LT(mesh.advance, 1.5f);
    int front = 0;
    int back = 0;
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 6) {
      const float* v = &mesh.vertices[i];
      EXPECT_GE(v[0], -0.2f);
      EXPECT_LE(v[0], mesh.advance + 0.2f);
      EXPECT_GE(v[1], -0.4f);
      EXPECT_LE(v[1], 1.2f);
      EXPECT_TRUE(v[2] == 0 || v[2] == -0.1f);
      front += v[5] == 1;
      back += v[5] == -1;
    }
    EXPECT_EQ(front, back);
    EXPECT_GT(front, 0);
    // Triangles turn counter-clockwise seen from where their normal points.
    for (std::size_t t = 0; t < mesh.triangle_count(); ++t) {
      const float* a = &mesh.vertices[t * 18];
      const Point3f p0{a[0], a[1], a[2]}, p1{a[6], a[7], a[8]}, p2{a[12], a[13], a[14]};
      const Point3f face = cross(p1 - p0, p2 - p0);
      if (length(face) < 1e-9f) continue;
      EXPECT_GE(dot(face, Point3f{a[3], a[4], a[5]}), 0) << "triangle " << t;
    }
  }
  EXPECT_EQ(build_outline_glyph(SceneFont{}, U' ', 0.1f).triangle_count(), 0u);
}

// The front face's area, and how many distinct outline points it has.
std::pair<double, std::size_t> front_face(const GlyphMesh& mesh) {
  double area = 0;
  std::set<std::pair<float, float>> points;
  for (std::size_t t = 0; t < mesh.triangle_count(); ++t) {
    const float* a = &mesh.vertices[t * 18];
    if (a[5] != 1) continue;
    area += 0.5 * ((a[6] - a[0]) * (a[13] - a[1]) - (a[12] - a[0]) * (a[7] - a[1]));
    for (int k = 0; k < 3; ++k) points.emplace(a[k * 6], a[k * 6 + 1]);
  }
  return {area, points.size()};
}

TEST(OutlineGlyphs, ASimplifiedOutlineKeepsTheShapeWithFewerPoints) {
  testing::ensure_application();
  SceneFont font;
  font.face = "Arial Narrow";
  for (const char32_t code : {U'C', U'o', U'S', U'@'}) {
    const GlyphMesh full = build_outline_glyph(font, code, 0.1f);
    const auto [full_area, full_points] = front_face(full);
    for (const float tolerance : {1.0f / 64, 1.0f / 8}) {
      const GlyphMesh coarse = build_outline_glyph(font, code, 0.1f, tolerance);
      const auto [area, points] = front_face(coarse);
      const std::size_t share = tolerance > 0.1f ? 2 : 1;  // the coarser, the fewer points
      EXPECT_LT(points * share, full_points) << static_cast<int>(code) << " " << tolerance;
      EXPECT_LT(coarse.triangle_count() * share, full.triangle_count()) << static_cast<int>(code);
      // The outline strays at most `tolerance` along a perimeter of a few em.
      EXPECT_NEAR(area, full_area, 6 * tolerance) << static_cast<int>(code) << " " << tolerance;
      EXPECT_EQ(coarse.advance, full.advance);
    }
  }
}

}  // namespace
}  // namespace molecule
