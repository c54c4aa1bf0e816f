// Space-filling spheres against an independent ray cast: every pixel of the
// picture holds the depth of the nearest sphere surface, so spheres that cut
// into each other meet where their surfaces cross (a straight line where two
// equal spheres meet edge-on, as across a mirror plane of a football-shaped
// cage), and a sphere reaching across a clipping plane shows what lies
// within.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <cmath>
#include <vector>

#include "scene_test_support.h"

namespace molecule {
namespace {

using testing::GlView;

constexpr int kWidth = 300;
constexpr int kHeight = 200;
constexpr float kNear = -80;  // the scene's clipping planes (eye z 80 .. -80)
constexpr float kFar = 80;
constexpr float kPixelsPerUnit = 10;  // at scale 1: width / (2 * width / 20)

// The 60 atoms of the carbon football (edges 1.42 library units, times the
// library's 4): the even permutations of (0, ±1, ±3φ), (±1, ±(2+φ), ±2φ)
// and (±φ, ±2, ±(2φ+1)), edge 2 in those units.
std::vector<Point3f> football_atoms() {
  const float phi = (1 + std::sqrt(5.0f)) / 2;
  const float bases[3][3] = {{0, 1, 3 * phi}, {1, 2 + phi, 2 * phi}, {phi, 2, 2 * phi + 1}};
  const float unit = 1.42f * 4 / 2;
  std::vector<Point3f> atoms;
  for (const auto& b : bases) {
    for (int signs = 0; signs < 8; ++signs) {
      float v[3];
      bool repeated = false;
      for (int k = 0; k < 3; ++k) {
        v[k] = (signs >> k & 1) ? -b[k] : b[k];
        repeated = repeated || ((signs >> k & 1) && b[k] == 0);
      }
      if (repeated) continue;  // -0 is 0
      for (int shift = 0; shift < 3; ++shift) {
        atoms.push_back({v[shift] * unit, v[(shift + 1) % 3] * unit, v[(shift + 2) % 3] * unit});
      }
    }
  }
  return atoms;
}

std::unique_ptr<Model> model_of(const std::vector<Point3f>& centres, float radius) {
  ShowStruct s;
  s.name = "spheres";
  for (const Point3f& c : centres) {
    Atom a;
    a.label = "C";
    a.x = c.x, a.y = c.y, a.z = c.z;
    a.r1 = radius;
    a.r2 = radius / 4;
    a.colour = {0.6f, 0.6f, 0.6f};
    s.atoms.push_back(a);
  }
  auto model = std::make_unique<Model>();
  model->structures.push_back(s);
  model->library_element_count = s.atom_count();
  return model;
}

// Model to eye coordinates as the view turns: about x, then y, then z
// (glRotatef's sense), after the scale.
Point3f to_eye(Point3f p, float scale, float ax, float ay, float az) {
  const float rad = 3.14159265f / 180;
  const auto turn = [](float& a, float& b, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float na = c * a - s * b, nb = s * a + c * b;
    a = na, b = nb;
  };
  p = p * scale;
  turn(p.x, p.y, az * rad);  // the innermost turn acts first
  turn(p.z, p.x, ay * rad);
  turn(p.y, p.z, ax * rad);
  return p;
}

// The window depth (0 near, 1 far) of the nearest surface along the view
// ray through (x, y) in eye units, or 1 where the ray meets nothing.
float cast(const std::vector<Point3f>& eye_centres, float eye_radius, float x, float y) {
  float nearest = -1e30f;
  for (const Point3f& c : eye_centres) {
    const float d2 = (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y);
    if (d2 >= eye_radius * eye_radius) continue;
    nearest = std::max(nearest, c.z + std::sqrt(eye_radius * eye_radius - d2));
  }
  if (nearest < -1e29f) return 1;
  return std::clamp((-nearest - kNear) / (kFar - kNear), 0.0f, 1.0f);
}

std::vector<float> read_depths(GlView& view) {
  std::vector<float> depths(static_cast<std::size_t>(kWidth * kHeight));
  view.gl->make_current();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
  return depths;
}

struct Turn {
  float scale, ax, ay, az;
};

TEST(SphereDepth, EveryPixelHoldsTheDepthOfTheNearestSurfaceWhereSpheresCutIntoEachOther) {
  GlView view(kWidth, kHeight);
  ASSERT_TRUE(view.ok());
  const std::vector<Point3f> atoms = football_atoms();
  ASSERT_EQ(atoms.size(), 60u);
  const float radius = 6.8f;  // carbon's space-filling radius, well over the bond
  auto model = model_of(atoms, radius);
  // Seen along a mirror plane, turned off it, and zoomed in until the front
  // reaches through the near plane.
  const Turn turns[] = {{0.4f, 0, 0, 0}, {0.4f, 0, 20, 0}, {0.4f, 35, -50, 10}, {4.5f, 10, 25, 0}};
  for (const Turn& t : turns) {
    MoleculeScene s(*model, kHeight, kWidth);
    choose_style(s.style, 2);  // space-filling
    s.scene.scale_x = s.scene.scale_y = s.scene.scale_z = t.scale;
    s.scene.enable_normalize();
    s.scene.view_angle_x = t.ax, s.scene.view_angle_y = t.ay, s.scene.view_angle_z = t.az;
    s.rebuild_scene();
    testing::render(s, view);
    const std::vector<float> depths = read_depths(view);
    std::vector<Point3f> eye;
    for (const Point3f& a : atoms) eye.push_back(to_eye(a, t.scale, t.ax, t.ay, t.az));
    const float eye_radius = radius * t.scale;
    int compared = 0, wrong = 0;
    for (int row = 0; row < kHeight; ++row) {
      for (int col = 0; col < kWidth; ++col) {
        const auto at = [&](float dx, float dy) {
          return cast(eye, eye_radius, (col + 0.5f + dx - kWidth / 2.0f) / kPixelsPerUnit,
                      (row + 0.5f + dy - kHeight / 2.0f) / kPixelsPerUnit);
        };
        const float expected = at(0, 0);
        // Pixels on an outline (where the nearest surface jumps) may go either way.
        bool outline = false;
        for (const auto& d : {std::array{0.6f, 0.0f}, {-0.6f, 0.0f}, {0.0f, 0.6f}, {0.0f, -0.6f}}) {
          outline = outline || std::abs(at(d[0], d[1]) - expected) > 0.004f;
        }
        if (outline) continue;
        ++compared;
        const float got = depths[static_cast<std::size_t>(row * kWidth + col)];
        if (std::abs(got - expected) > 0.001f && ++wrong <= 3) {
          ADD_FAILURE() << "turn " << t.ax << "/" << t.ay << "/" << t.az << " scale " << t.scale << ": pixel "
                        << col << "," << row << " depth " << got << ", the nearest surface " << expected;
        }
      }
    }
    EXPECT_EQ(wrong, 0) << "of " << compared;
    EXPECT_GT(compared, kWidth * kHeight / 2);
  }
}

TEST(SphereDepth, ASphereWhoseCentreLiesBeyondAClippingPlaneShowsThePartWithin) {
  GlView view(kWidth, kHeight);
  ASSERT_TRUE(view.ok());
  // Centres 5 units beyond the far and the near plane, radius 10.
  for (const float z : {kNear - 5, kFar + 5}) {
    for (const bool programs : {true, false}) {
      auto model = model_of({{0, 0, -z}}, 10);
      MoleculeScene s(*model, kHeight, kWidth);
      choose_style(s.style, 2);
      s.rebuild_scene();
      view.renderer.use_programs(programs);
      const QImage image = testing::render(s, view);
      view.renderer.use_programs(true);
      EXPECT_GT(testing::colour_distance(image.pixelColor(kWidth / 2, kHeight / 2), Qt::black), 20)
          << "centre at eye z " << -z << (programs ? " (square)" : " (tessellated)");
    }
  }
}

// The football's atoms mirror each other across the view's middle row (an
// odd number of rows puts pixel centres on it): the row lies exactly where
// mirror pairs meet, and along each pair it must show one of the two
// throughout, not a speckle of both.
TEST(SphereDepth, MirroredSpheresMeetInAnUnbrokenLine) {
  constexpr int kOddHeight = 201;
  GlView view(kWidth, kOddHeight);
  ASSERT_TRUE(view.ok());
  auto model = model_of(football_atoms(), 6.8f);
  for (const float scale : {0.45f, 0.3f}) {
    MoleculeScene s(*model, kOddHeight, kWidth);
    choose_style(s.style, 2);
    s.scene.scale_x = s.scene.scale_y = s.scene.scale_z = scale;
    s.scene.enable_normalize();
    s.rebuild_scene();
    const QImage image = testing::render(s, view);
    const int middle = kOddHeight / 2;
    // Each pixel of the row that clearly shows the upper (+) or the lower
    // (-) side; a lone pixel between two of the other side is a speckle.
    std::string row;
    for (int col = 0; col < kWidth; ++col) {
      const QColor on = image.pixelColor(col, middle);
      const int to_above = testing::colour_distance(on, image.pixelColor(col, middle - 1));
      const int to_below = testing::colour_distance(on, image.pixelColor(col, middle + 1));
      row += std::abs(to_above - to_below) < 4 ? '.' : (to_above < to_below ? '+' : '-');
    }
    int speckles = 0;
    for (std::size_t i = 1; i + 1 < row.size(); ++i) {
      speckles += row[i] != '.' && row[i - 1] != '.' && row[i - 1] == row[i + 1] && row[i] != row[i - 1];
    }
    EXPECT_GT(std::count_if(row.begin(), row.end(), [](char c) { return c != '.'; }), 40) << "scale " << scale;
    EXPECT_EQ(speckles, 0) << "scale " << scale << ", the middle row: " << row;
  }
}

}  // namespace
}  // namespace molecule
