/*
 * Creates the shared scene objects: lines, cylinders turned onto their segment, and benzene ring
 * circles. A ring circle is a disk at the midpoint of two opposite ring atoms, with its outline
 * points computed in the ring plane. add_ring_circles scans a molecule's centres for rings by
 * label marks and adds one circle per ring to the scene's tables.
 */
#include "molecule/scene/builder_parts.h"

#include <algorithm>
#include <cmath>

#include "molecule/model/vector_helpers.h"
#include "molecule/scene/molecule_scene.h"
#include "molecule/scene/scene_types.h"

namespace molecule {

Point3f unit_or_z(Point3f d) {
  const float n = length(d);
  // Written as !(n > 0) so that a NaN length also takes the z axis.
  if (!(n > 0) || !std::isfinite(n)) return {0, 0, 1};
  return d / n;
}

std::unique_ptr<TOGLObject> make_line(Point3f a, Point3f b, float precision) {
  const Point3f ends[2] = {a, b};
  auto line = std::make_unique<TOGLObject>(object_kind::line, 2, ends);
  line->set_geometry(object_kind::line, precision, 0, 0, 0);
  return line;
}

std::unique_ptr<TOGLObject> make_cylinder(Point3f a, Point3f b, float radius, float length, float precision) {
  const Point3f ends[2] = {a, b};
  auto cylinder = std::make_unique<TOGLObject>(object_kind::cylinder, 2, ends);
  cylinder->set_geometry(object_kind::cylinder, precision, radius, radius, length);
  cylinder->orient_along(unit_or_z(b - a));
  return cylinder;
}

std::unique_ptr<TOGLObject> make_ring_circle(Point3f a, Point3f b, Point3f c, float precision, float line_width,
                                             const Rgb& ring_colour, MaterialState& material) {
  // Radius |a − b| / 4: opposite atoms 28 apart give 7, and the inner radius is 7 − 0.2 × line
  // width.
  const float r = length(a - b) * 2.0f * 0.125f;
  const Point3f m = (a + b) * 0.5f;
  auto disk = std::make_unique<TOGLObject>(object_kind::disk, 1, std::span<const Point3f>(&m, 1));
  disk->set_geometry(object_kind::disk, precision, r - 0.2f * line_width, r, 0);
  disk->colour = with_alpha(ring_colour, 1);
  disk->apply_shiny_material(material);
  // Three atoms on one line leave the ring flat in the view plane.
  const Point3f n = unit_or_z(cross(b - a, c - a));
  // The orientation uses the normal with z negated.
  disk->orient_along({n.x, n.y, -n.z});
  // A normal along z means the ring lies in the view plane, so the flat circle points are kept as
  // they are.
  const bool tilted = std::abs(n.y) > 0.0001f || std::abs(n.x) > 0.0001f;
  // Angle between the normal and −z: n = (0, 0, −1) gives acos(1) = 0.
  const float tilt = -std::acos(std::clamp(-n.z, -1.0f, 1.0f));
  for (int k = 0; k < TOGLObject::kRingPoints; ++k) {
    // Outline points are 6 degrees apart.
    const double angle = 6.0 * k * 3.141592653589793 / 180.0;
    Point3f p{m.x + r * static_cast<float>(std::cos(angle)), m.y + r * static_cast<float>(std::sin(angle)), m.z};
    // The axis (−n.y, n.x, 0) through m is perpendicular to both z and the normal, so this tilts
    // the circle into the ring plane.
    if (tilted) p = rotate_point_about_point_axis(m, Point3f{-n.y, n.x, 0}, p, tilt);
    disk->ring_x[k] = p.x;
    disk->ring_y[k] = p.y;
    disk->ring_z[k] = p.z;
  }
  return disk;
}

void add_ring_circles(MoleculeScene& s, const Molecule& molecule, int opposite_bound) {
  const EnvironmentSettings& env = s.model.environment;
  const auto& centres = molecule.centres;
  for (int i = 0; i < molecule.centres_in_use();) {
    // i + 3 is checked against the bound before its label is read.
    if (i + 3 < opposite_bound && centres[i].label[5] == '*' && centres[i + 3].label[5] == '*') {
      s.tables.add(s.scene, make_ring_circle(centres[i].position(), centres[i + 3].position(),
                                             centres[i + 2].position(), env.precision, env.line_width,
                                             env.ring_bond_colour, s.scene.material()));
      // Skips the whole ring so that its other atoms cannot start a second circle.
      i += 6;
    } else {
      ++i;
    }
  }
}

}  // namespace molecule
