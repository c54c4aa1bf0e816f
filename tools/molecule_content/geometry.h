#pragma once
// Double-precision vectors for computing teaching structures, and the
// placement of an atom from three earlier ones by bond length, bond angle
// and torsion.

#include <cmath>

namespace molecule_content {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(double s, Vec3 a) { return a * s; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double norm(Vec3 a) { return std::sqrt(dot(a, a)); }
inline Vec3 unit(Vec3 a) {
  const double n = norm(a);
  return n > 0 ? a * (1 / n) : Vec3{0, 0, 1};
}

constexpr double kPi = 3.14159265358979323846;
inline double radians(double degrees) { return degrees * kPi / 180; }

// A unit vector perpendicular to v.
inline Vec3 perpendicular(Vec3 v) {
  const Vec3 other = std::fabs(v.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  return unit(cross(v, other));
}

// The atom D bonded to C with |CD| = length, angle B-C-D and torsion
// A-B-C-D (degrees).
inline Vec3 place(Vec3 a, Vec3 b, Vec3 c, double length, double angle, double torsion) {
  const Vec3 bc = unit(c - b);
  Vec3 n = cross(b - a, bc);
  n = norm(n) > 1e-9 ? unit(n) : perpendicular(bc);
  const Vec3 m = cross(n, bc);
  const double t = radians(angle), p = radians(torsion);
  const Vec3 d{-length * std::cos(t), length * std::sin(t) * std::cos(p), length * std::sin(t) * std::sin(p)};
  return c + bc * d.x + m * d.y + n * d.z;
}

// v turned by `angle` degrees about the unit axis k (right-handed).
inline Vec3 turned(Vec3 v, Vec3 k, double angle) {
  const double t = radians(angle);
  return v * std::cos(t) + cross(k, v) * std::sin(t) + k * (dot(k, v) * (1 - std::cos(t)));
}

}  // namespace molecule_content
