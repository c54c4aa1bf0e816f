// Which spheres a frame may leave out: only those wholly hidden behind
// nearer spheres (or wholly outside the window).

#include "molecule/scene/sphere_occlusion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace molecule {
namespace {

// The unturned view at scale 1 of a 600 x 400 window: ten pixels a unit,
// the viewer looking down -z, depths from -80 to 80.
ViewBox plain_view() {
  ViewBox view;
  view.half_width = 30;
  view.half_height = 20;
  view.near_plane = -80;
  view.far_plane = 80;
  return view;
}

TEST(SphereOcclusion, OnlyWhatCannotShowIsLeftOut) {
  struct Case {
    const char* what;
    SphereOcclusion::Sphere candidate;
    bool hidden;
  };
  // The occluder: radius 5 at the origin, its front at z = 5.
  const SphereOcclusion::Sphere occluder{0, 0, 0, 5};
  const Case cases[] = {
      {"small, right behind", {0, 0, -10, 1}, true},
      {"small, behind the middle plane", {0, 0, -1.5f, 1}, true},
      {"reaching through the front", {0, 0, 4.5f, 1}, false},
      {"behind, but sticking out at the side", {4.5f, 0, -10, 1}, false},
      {"beside", {12, 0, -10, 1}, false},
      {"larger than the occluder", {0, 0, -10, 6}, false},
      {"wholly outside the window", {100, 0, 0, 1}, true},
      {"behind, but cut by the far plane", {0, 0, -79.5f, 1}, false},
  };
  for (const Case& c : cases) {
    SphereOcclusion occlusion;
    occlusion.compute({occluder, c.candidate}, plain_view(), 600, 400);
    EXPECT_FALSE(occlusion.hidden(0)) << c.what;
    EXPECT_EQ(occlusion.hidden(1), c.hidden) << c.what;
  }
}

TEST(SphereOcclusion, OfASpherePartlyBehindANearerOneOnlyTheUncoveredSideIsDrawn) {
  // At ten pixels a unit: the occluder's disc of 50 pixels at (300, 200),
  // the candidate's of 30 at (340, 200), behind it and sticking out at the
  // right.
  SphereOcclusion occlusion;
  occlusion.compute({{0, 0, 0, 5}, {4, 0, -10, 3}}, plain_view(), 600, 400);
  EXPECT_EQ(occlusion.shown_part(0), SphereOcclusion::Part{});
  ASSERT_FALSE(occlusion.hidden(1));
  const SphereOcclusion::Part part = occlusion.shown_part(1);
  EXPECT_GT(part.left, -0.5f) << "most of the left half lies under the occluder";
  EXPECT_EQ(part.right, 1.0f);
  EXPECT_LT(part.bottom, -0.8f);
  EXPECT_GT(part.top, 0.8f);
  // Every pixel of the candidate's disc outside the occluder's lies in it.
  int outside = 0;
  for (int y = 160; y < 240; ++y) {
    for (int x = 300; x < 380; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      const float across = (px - 340) / 30, up = (py - 200) / 30;
      if (across * across + up * up > 1 || std::hypot(px - 300, py - 200) < 50) continue;
      ++outside;
      EXPECT_GE(across, part.left) << x << "," << y;
      EXPECT_LE(up, part.top) << x << "," << y;
      EXPECT_GE(up, part.bottom) << x << "," << y;
    }
  }
  EXPECT_GT(outside, 500);
}

TEST(SphereOcclusion, OfTwoSpheresCuttingIntoEachOtherTheRimUnderTheNearerIsLeftOut) {
  // Two discs of 50 pixels, 60 apart at (300, 200) and (360, 200), the
  // second a unit further away: its surface falls away towards its rim, so
  // the first covers the second's left side well beyond the first's own
  // nearest part.
  SphereOcclusion occlusion;
  const SphereOcclusion::Sphere nearer{0, 0, 0, 5}, further{6, 0, -1, 5};
  occlusion.compute({nearer, further}, plain_view(), 600, 400);
  ASSERT_FALSE(occlusion.hidden(1));
  const SphereOcclusion::Part part = occlusion.shown_part(1);
  EXPECT_GT(part.left, -0.75f) << "the rim under the nearer sphere is drawn";
  // Every pixel where the further sphere's surface is the nearer one lies in
  // the part (the surfaces' depths worked out independently).
  auto surface = [](const SphereOcclusion::Sphere& s, float px, float py) {
    const float dx = px / 10 - 30 - s.x, dy = py / 10 - 20 - s.y;
    const float h = s.radius * s.radius - dx * dx - dy * dy;
    return h >= 0 ? s.z + std::sqrt(h) : -1e9f;
  };
  int shows = 0;
  for (int y = 140; y < 260; ++y) {
    for (int x = 300; x < 420; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      const float own = surface(further, px, py);
      if (own < -1e8f || surface(nearer, px, py) > own) continue;
      ++shows;
      const float across = (px - 360) / 50, up = (py - 200) / 50;
      EXPECT_GE(across, part.left) << x << "," << y;
      EXPECT_LE(across, part.right) << x << "," << y;
      EXPECT_GE(up, part.bottom) << x << "," << y;
      EXPECT_LE(up, part.top) << x << "," << y;
    }
  }
  EXPECT_GT(shows, 4000);
}

TEST(SphereOcclusion, ASphereCutByTheNearPlaneHidesNothing) {
  SphereOcclusion occlusion;
  occlusion.compute({{0, 0, 78, 5}, {0, 0, 0, 1}}, plain_view(), 600, 400);
  EXPECT_FALSE(occlusion.hidden(1));
  EXPECT_FALSE(occlusion.hidden(0));
}

TEST(SphereOcclusion, NothingIsLeftOutOfAStretchedOrEmptyWindow) {
  ViewBox stretched = plain_view();
  stretched.half_height = 40;  // two axes of different scale: spheres are ellipses
  SphereOcclusion occlusion;
  occlusion.compute({{0, 0, 0, 5}, {0, 0, -10, 1}}, stretched, 600, 400);
  EXPECT_EQ(occlusion.hidden_count(), 0u);
  occlusion.compute({{0, 0, 0, 5}, {0, 0, -10, 1}}, plain_view(), 0, 0);
  EXPECT_EQ(occlusion.hidden_count(), 0u);
}

}  // namespace
}  // namespace molecule
