/*
 * Single-precision vector geometry for the builders and reaction steps. Rotation about a line
 * turns the axis onto z (about x, then about y), turns about z, then undoes the first two turns.
 * The other rotation functions pass their arguments on, reordered, or shift a vector to p and
 * back. signed_plane_angle combines plane_normal, vector_angle and that rotation. Checks written
 * as !(x > 0) fail for NaN as well as for zero, so both take the fallback before a division.
 */
#include "molecule/model/vector_helpers.h"

#include <algorithm>
#include <cmath>

namespace molecule {
namespace {

// Both points_around_axis and the rotation divide by s, so below this value they skip the turn
// about x.
constexpr float kAxisAlongX = 0.00001f;  // below this (Dy, Dz) counts as zero

// The unit vector of v, or zero for a zero (or non-finite) length.
Point3f normalised_or_zero(Point3f v) {
  float n = length(v);
  return n > 0 && std::isfinite(n) ? v / n : Point3f{};
}

}  // namespace

Point3f any_perpendicular(Point3f v) {
  float ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
  if (!(ax + ay + az > 0)) return {1, 0, 0};
  // Crossing v with the axis of its smallest component keeps the product away from zero: v = (3,
  // 4, 0) picks z and gives (4, -3, 0), normalised to (0.8, -0.6, 0).
  Point3f axis = ax <= ay && ax <= az ? Point3f{1, 0, 0} : (ay <= az ? Point3f{0, 1, 0} : Point3f{0, 0, 1});
  Point3f p = normalised_or_zero(cross(v, axis));
  return p == Point3f{} ? Point3f{1, 0, 0} : p;
}

std::array<Point3f, 3> points_around_axis(Point3f d, Point3f c, float r) {
  float n = length(d);
  if (!(n > 0) || !std::isfinite(n)) {
    d = {0, 0, 1};
    n = 1;
  }
  float s = std::sqrt(d.y * d.y + d.z * d.z);
  Point3f u, w;
  if (s > kAxisAlongX) {
    // u is the x axis projected onto the plane normal to d and normalised, and w = d/n x u; d =
    // (0, 0, 1) gives u = (1, 0, 0) and w = (0, 1, 0).
    u = {s / n, -d.x * d.y / (n * s), -d.x * d.z / (n * s)};
    w = {0, d.z / s, -d.y / s};
  } else {
    // Here the x projection vanishes, so u becomes (0, 0, -1) for d along +x and (0, 0, 1) along
    // -x, with w still equal to d/n x u.
    u = {s / n, 0, -d.x / n};
    w = {0, 1, 0};
  }
  static constexpr double kAngles[3] = {0.0, 2.0943951023931953, 4.1887902047863905};
  std::array<Point3f, 3> points;
  for (int k = 0; k < 3; ++k) {
    float cos_k = static_cast<float>(std::cos(kAngles[k]));
    float sin_k = static_cast<float>(std::sin(kAngles[k]));
    points[k] = c + r * (cos_k * u + sin_k * w);
  }
  return points;
}

Point3f rotate_point_about_axis(Point3f d, Point3f p, Point3f q, float angle) {
  float n = length(d);
  if (!(n > 0) || !std::isfinite(n)) return q;  // no axis: nothing to turn about
  float s = std::sqrt(d.y * d.y + d.z * d.z);
  Point3f v = q - p;
  bool turn_about_x = s > kAxisAlongX;
  // Bring d onto the z axis: about x, then about y.
  float y1 = v.y, z1 = v.z;
  if (turn_about_x) {
    y1 = (d.z * v.y - d.y * v.z) / s;
    z1 = (d.y * v.y + d.z * v.z) / s;
  }
  float x2 = (s * v.x - d.x * z1) / n;
  float z2 = (d.x * v.x + s * z1) / n;
  // Turn about z.
  float cos_a = std::cos(angle), sin_a = std::sin(angle);
  // With d = (0, 0, 1), p = 0, q = (1, 0, 0) and angle pi/2, the steps give x2 = 1, y1 = 0, then
  // x3 = 0, y3 = 1, and the result (0, 1, 0).
  float x3 = x2 * cos_a - y1 * sin_a;
  float y3 = x2 * sin_a + y1 * cos_a;
  // And back.
  float x4 = (d.x * z2 + s * x3) / n;
  float z4 = (s * z2 - d.x * x3) / n;
  float y5 = y3, z5 = z4;
  if (turn_about_x) {
    y5 = (d.z * y3 + d.y * z4) / s;
    z5 = (d.z * z4 - d.y * y3) / s;
  }
  return Point3f{x4, y5, z5} + p;
}

Point3f rotate_point_about_axis_twin(Point3f d, Point3f p, Point3f q, float angle) {
  return rotate_point_about_axis(d, p, q, angle);
}

Point3f rotate_point_about_point_axis(Point3f p, Point3f d, Point3f q, float angle) {
  return rotate_point_about_axis(d, p, q, angle);
}

Point3f rotate_vector_about_axis(Point3f d, Point3f p, Point3f v, float angle) {
  return rotate_point_about_axis(d, p, v + p, angle) - p;
}

Point3f unit_vector_from_midpoint(Point3f p1, Point3f p2, Point3f p3) {
  Point3f v = normalised_or_zero(p3 - (p1 + p2) / 2.0f);
  return v == Point3f{} ? any_perpendicular(p2 - p1) : v;
}

Point3f plane_normal(Point3f p1, Point3f p2, Point3f p3) {
  Point3f v = cross(p3 - p1, p2 - p1);
  // p1 = 0, p2 = (1, 0, 0), p3 = (0, 1, 0) gives (0, 0, -1).
  return dot(v, v) > 0.00001f ? v / length(v) : v;
}

float vector_angle(Point3f a, Point3f b) {
  float aa = dot(a, a), bb = dot(b, b);
  if (!(aa * bb > 0.00001f)) return 0;
  float cosine = dot(a, b) / (std::sqrt(aa) * std::sqrt(bb));
  if (!std::isfinite(cosine)) return 0;
  // Rounding can push the cosine just past plus or minus 1, where acos would give NaN.
  return std::acos(std::clamp(cosine, -1.0f, 1.0f));
}

BondLinePair double_bond_lines(Point3f p1, Point3f p2, float w) {
  Point3f bond = p2 - p1;
  Point3f mid = (p1 + p2) / 2.0f + Point3f{5, 5, 5};
  float l = length(bond);
  Point3f u = normalised_or_zero(bond);
  if (u == Point3f{}) u = {1, 0, 0};
  // cross(bond, mid - p1) equals cross(bond, (5, 5, 5)), so the plane of the two lines holds the
  // bond and that fixed direction.
  Point3f n = normalised_or_zero(cross(bond, mid - p1));
  if (n == Point3f{}) n = any_perpendicular(u);  // bond along (1, 1, 1)
  Point3f o = cross(u, n);
  // w = 5 gives h = 1.5; o has unit length because u and n are perpendicular unit vectors.
  float h = 0.2f * w + 0.5f;
  return {p1 + h * o, p1 - h * o, p1 + h * o + l * u, p1 - h * o + l * u};
}

float signed_plane_angle(Point3f a1, Point3f a2, Point3f q1, Point3f q2, Point3f b1, Point3f b2) {
  Point3f na = plane_normal((a1 + a2) / 2.0f, q1, q2);
  Point3f nb = plane_normal((b1 + b2) / 2.0f, q2, q1);
  float theta = vector_angle(na, nb);
  Point3f axis = normalised_or_zero(q1 - q2);
  Point3f b1_turned = rotate_point_about_point_axis(q2, axis, b1, theta);
  Point3f b2_turned = rotate_point_about_point_axis(q2, axis, b2, theta);
  Point3f nc = plane_normal((b1_turned + b2_turned) / 2.0f, q2, q1);
  Point3f diff = nc - na;
  // The result is +theta only when turning b by +theta brings its normal onto na within 0.001 per
  // component.
  bool same = std::fabs(diff.x) < 0.001f && std::fabs(diff.y) < 0.001f && std::fabs(diff.z) < 0.001f;
  return same ? theta : -theta;
}

}  // namespace molecule
