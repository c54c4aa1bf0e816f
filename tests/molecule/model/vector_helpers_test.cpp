#include "molecule/model/vector_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace molecule {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void expect_near(Point3f actual, Point3f expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

Point3f unit(Point3f v) { return v / length(v); }

// Rodrigues' formula as a reference for the rotation helpers.
Point3f rodrigues(Point3f d, Point3f p, Point3f q, float angle) {
  Point3f k = unit(d), v = q - p;
  return p + std::cos(angle) * v + std::sin(angle) * cross(k, v) + (dot(k, v) * (1 - std::cos(angle))) * k;
}

TEST(RotatePointAboutAxis, QuarterTurnsAboutXAndZ) {
  expect_near(rotate_point_about_axis({1, 0, 0}, {0, 0, 0}, {0, 1, 0}, kPi / 2), {0, 0, 1});
  expect_near(rotate_point_about_axis({0, 0, 1}, {0, 0, 0}, {1, 0, 0}, kPi / 2), {0, 1, 0});
}

TEST(RotatePointAboutAxis, AgreesWithRodriguesForAllThreeNames) {
  struct Case {
    Point3f d, p, q;
    float angle;
  };
  const Case cases[] = {
      {{0, 3, 4}, {1, 2, 3}, {5, -1, 2}, 0.7f},
      {{-2, 0.5f, 1}, {-4, 0, 9}, {0, 0, 0}, -2.1f},
      {{5, 0, 0}, {0, 1, 0}, {3, 4, 5}, 1.2304571f},
      {{-1, 0, 0}, {0, 0, 0}, {0, 2, 0}, kPi / 3},
      {{1, 1e-7f, 0}, {2, 2, 2}, {0, 1, 0}, 2.5f},  // axis within 0.00001 of x
      {{0, 0, -0.1f}, {0, 0, 0}, {10, 0, 0}, kPi},
  };
  for (const Case& c : cases) {
    Point3f expected = rodrigues(c.d, c.p, c.q, c.angle);
    expect_near(rotate_point_about_axis(c.d, c.p, c.q, c.angle), expected, 1e-3f);
    expect_near(rotate_point_about_axis_twin(c.d, c.p, c.q, c.angle), expected, 1e-3f);
    expect_near(rotate_point_about_point_axis(c.p, c.d, c.q, c.angle), expected, 1e-3f);
  }
}

TEST(RotateVectorAboutAxis, DoesNotDependOnThePoint) {
  Point3f d{1, 2, 3}, v{0.5f, -1, 2};
  Point3f expected = rodrigues(d, {0, 0, 0}, v, 0.9f);
  for (Point3f p : {Point3f{0, 0, 0}, Point3f{10, -20, 30}, Point3f{-7, 3, 0.5f}})
    expect_near(rotate_vector_about_axis(d, p, v, 0.9f), expected, 1e-4f);
}

TEST(PointsAroundAxis, ExamplesAboutZAndX) {
  auto about_z = points_around_axis({0, 0, 1}, {0, 0, 0}, 10);
  expect_near(about_z[0], {10, 0, 0});
  expect_near(about_z[1], {-5, 8.660254f, 0});
  expect_near(about_z[2], {-5, -8.660254f, 0});
  for (Point3f p : points_around_axis({1, 0, 0}, {0, 0, 0}, 10)) {
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_NEAR(length(p), 10, 1e-4f);
  }
}

TEST(PointsAroundAxis, LieOnTheCircleRightHandedAboutAnyAxis) {
  for (Point3f d : {Point3f{1, 2, 3}, Point3f{-3, 0.2f, -1}, Point3f{0, -4, 0}, Point3f{-2, 0, 0}}) {
    Point3f c{4, -5, 6};
    auto points = points_around_axis(d, c, 7);
    for (int k = 0; k < 3; ++k) {
      Point3f r = points[k] - c, next = points[(k + 1) % 3] - c;
      EXPECT_NEAR(length(r), 7, 1e-4f);
      EXPECT_NEAR(dot(r, unit(d)), 0, 1e-4f);
      EXPECT_NEAR(vector_angle(r, next), 2 * kPi / 3, 1e-4f);
      EXPECT_GT(dot(cross(r, next), d), 0);  // advancing right-handed about d
    }
  }
}

TEST(PlaneNormal, NormalisedOrShortVectorUnchanged) {
  expect_near(plane_normal({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), {0, 0, -1});
  expect_near(plane_normal({0, 0, 0}, {5, 0, 0}, {0, 0, 3}), {0, 1, 0});
  expect_near(plane_normal({0, 0, 0}, {1, 0, 0}, {2, 0, 0}), {0, 0, 0});
  // Squared length 0.000004 stays as it is.
  expect_near(plane_normal({0, 0, 0}, {0.002f, 0, 0}, {0, 1, 0}), {0, 0, -0.002f}, 1e-7f);
}

TEST(VectorAngle, EqualOppositeAndNearlyParallelVectors) {
  EXPECT_FLOAT_EQ(vector_angle({0, 1, 0}, {0, 1, 0}), 0);
  EXPECT_NEAR(vector_angle({0, 1, 0}, {0, -1, 0}), kPi, 1e-6f);
  EXPECT_NEAR(vector_angle({1, 0, 0}, {0, 0, 2}), kPi / 2, 1e-6f);
  EXPECT_EQ(vector_angle({0, 0, 0}, {1, 0, 0}), 0);
  // Rounding can take the cosine of a vector with itself past 1.
  for (int i = 1; i < 2000; ++i) {
    Point3f v = unit(Point3f{std::sin(i * 0.37f), std::cos(i * 1.3f), std::sin(i * 2.9f) + 0.01f});
    float same = vector_angle(v, v), opposite = vector_angle(v, -v);
    ASSERT_TRUE(std::isfinite(same) && std::isfinite(opposite)) << i;
    EXPECT_LT(same, 1e-3f);
    EXPECT_NEAR(opposite, kPi, 1e-3f);
  }
}

TEST(UnitVectorFromMidpoint, PointsFromTheMidpoint) {
  expect_near(unit_vector_from_midpoint({-2, 0, 0}, {2, 0, 0}, {0, 5, 0}), {0, 1, 0});
  expect_near(unit_vector_from_midpoint({0, 0, 0}, {2, 2, 0}, {1, 1, -3}), {0, 0, -1});
}

TEST(DoubleBondLines, TwoLinesBesideTheBond) {
  BondLinePair lines = double_bond_lines({0, 0, 0}, {10, 0, 0}, 1);
  EXPECT_NEAR(length(lines.first_start), 0.7f, 1e-5f);
  EXPECT_NEAR(length(lines.second_start), 0.7f, 1e-5f);
  expect_near(lines.first_start, -1.0f * lines.second_start, 1e-6f);
  expect_near(lines.first_end - lines.first_start, {10, 0, 0});
  expect_near(lines.second_end - lines.second_start, {10, 0, 0});
  EXPECT_NEAR(dot(lines.first_start, {1, 0, 0}), 0, 1e-6f);
}

// The pair b turned by the angle about q1-q2 lies in the plane of a, on the
// other side of the line.
TEST(SignedPlaneAngle, TurnsThePairIntoThePlaneOnTheOtherSide) {
  Point3f q1{0, 0, 0}, q2{10, 0, 0}, a1{0, 5, 0}, a2{10, 5, 0};
  for (float start : {0.5f, 1.2f, 2.0f, 2.8f, -0.5f, -1.2f, -2.0f, -2.8f}) {
    Point3f b1{0, 5 * std::cos(start), 5 * std::sin(start)}, b2{10, b1.y, b1.z};
    float angle = signed_plane_angle(a1, a2, q1, q2, b1, b2);
    Point3f turned = rotate_point_about_point_axis(q2, unit(q1 - q2), b1, angle);
    EXPECT_NEAR(turned.z, 0, 1e-3f) << start;
    EXPECT_LT(turned.y, 0) << start;
  }
}

// Degenerate input gives finite results: no NaN reaches the store.
TEST(VectorHelpers, DegenerateInputStaysFinite) {
  Point3f zero{0, 0, 0}, p{1, 2, 3};
  EXPECT_EQ(rotate_point_about_axis(zero, zero, p, 1), p);
  EXPECT_EQ(rotate_vector_about_axis(zero, {4, 4, 4}, p, 1), p);
  for (Point3f q : points_around_axis(zero, p, 5)) {
    EXPECT_TRUE(is_finite(q));
    EXPECT_NEAR(length(q - p), 5, 1e-4f);
  }
  Point3f from_mid = unit_vector_from_midpoint({0, 0, 0}, {4, 0, 0}, {2, 0, 0});
  EXPECT_NEAR(length(from_mid), 1, 1e-5f);
  EXPECT_NEAR(from_mid.x, 0, 1e-6f);
  EXPECT_NEAR(length(unit_vector_from_midpoint(p, p, p)), 1, 1e-5f);
  for (auto [p1, p2] : {std::pair{Point3f{0, 0, 0}, Point3f{3, 3, 3}}, std::pair{p, p}}) {
    BondLinePair lines = double_bond_lines(p1, p2, 2);
    for (Point3f q : {lines.first_start, lines.second_start, lines.first_end, lines.second_end})
      EXPECT_TRUE(is_finite(q));
    EXPECT_NEAR(length(lines.first_start - lines.second_start), 2 * 0.9f, 1e-4f);
  }
  EXPECT_TRUE(std::isfinite(signed_plane_angle(p, p, zero, zero, p, p)));
  for (Point3f v : {zero, Point3f{0, 0, 3}, Point3f{-1, 1e-9f, 0}}) {
    Point3f n = any_perpendicular(v);
    EXPECT_NEAR(length(n), 1, 1e-5f);
    EXPECT_NEAR(dot(n, v), 0, 1e-5f);
  }
}

}  // namespace
}  // namespace molecule
