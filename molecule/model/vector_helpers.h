#pragma once
// Geometry helpers of the builders, the scene builders and the reaction
// engines. Lengths are in 0.1 angstrom, angles in radians; arithmetic is
// single precision.
//
// Degenerate input never yields NaN: a zero axis direction leaves a rotated
// point where it was, and a helper that would divide by a zero length takes a
// perpendicular of its own instead.

#include <array>

#include "molecule/model/point3f.h"

namespace molecule {

// Three points 120 degrees apart on the circle of radius r about c in the
// plane normal to d, advancing right-handed about d. The first lies along
// the x axis projected onto that plane.
std::array<Point3f, 3> points_around_axis(Point3f d, Point3f c, float r);

// q turned by `angle` about the line through p with direction d,
// right-handed (counter-clockwise with d pointing at the viewer).
Point3f rotate_point_about_axis(Point3f d, Point3f p, Point3f q, float angle);
// The same rotation under the name the elimination engine calls.
Point3f rotate_point_about_axis_twin(Point3f d, Point3f p, Point3f q, float angle);
// The same rotation with the axis point first.
Point3f rotate_point_about_point_axis(Point3f p, Point3f d, Point3f q, float angle);

// v turned by `angle` about d through the origin; p only takes part in the
// rounding (the vector is moved to p, turned about the line through p and
// moved back).
Point3f rotate_vector_about_axis(Point3f d, Point3f p, Point3f v, float angle);

// The unit vector from the midpoint of p1 and p2 towards p3; a unit vector
// perpendicular to p2 - p1 when p3 lies at that midpoint.
Point3f unit_vector_from_midpoint(Point3f p1, Point3f p2, Point3f p3);

// (p3 - p1) x (p2 - p1), normalised unless its squared length is at most
// 0.00001 (three points on one line give the short vector unchanged).
Point3f plane_normal(Point3f p1, Point3f p2, Point3f p3);

// The angle between a and b in [0, pi]; 0 when either is (nearly) zero.
float vector_angle(Point3f a, Point3f b);

// The two lines of a double bond from p1 to p2, 0.2 w + 0.5 on either side.
BondLinePair double_bond_lines(Point3f p1, Point3f p2, float w);

// The angle by which the pair b1, b2 must turn about the line q1-q2 to lie in
// the plane of a1, a2 on the other side of that line.
float signed_plane_angle(Point3f a1, Point3f a2, Point3f q1, Point3f q2, Point3f b1, Point3f b2);

// A unit vector perpendicular to v; (1, 0, 0) for a zero v.
Point3f any_perpendicular(Point3f v);

}  // namespace molecule
