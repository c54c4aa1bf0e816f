#pragma once
// A point or vector in model space: single-precision x, y, z in units of
// 0.1 angstrom.

#include <cmath>

namespace molecule {

struct Point3f {
  float x = 0;
  float y = 0;
  float z = 0;

  friend bool operator==(const Point3f&, const Point3f&) = default;
};

inline Point3f operator+(Point3f a, Point3f b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Point3f operator-(Point3f a, Point3f b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Point3f operator-(Point3f a) { return {-a.x, -a.y, -a.z}; }
inline Point3f operator*(float k, Point3f a) { return {k * a.x, k * a.y, k * a.z}; }
inline Point3f operator*(Point3f a, float k) { return k * a; }
inline Point3f operator/(Point3f a, float k) { return {a.x / k, a.y / k, a.z / k}; }

inline float dot(Point3f a, Point3f b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Point3f cross(Point3f a, Point3f b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Point3f a) { return std::sqrt(dot(a, a)); }
inline bool is_finite(Point3f a) {
  return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z);
}

// The lines that draw a double bond beside each other.
struct BondLinePair {
  Point3f first_start;
  Point3f second_start;
  Point3f first_end;
  Point3f second_end;
};

}  // namespace molecule
