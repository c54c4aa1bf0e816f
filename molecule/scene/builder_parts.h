#pragma once
// Pieces the scene builders share: lines, cylinders along a segment and the
// ring circle of a benzene ring.

#include <memory>
#include <string_view>

#include "molecule/model/labels.h"
#include "molecule/model/point3f.h"
#include "molecule/scene/material_state.h"
#include "molecule/scene/ogl_object.h"

namespace molecule {

class MoleculeScene;
struct Molecule;

// The name a scene object carries for a label: its first 9 bytes.
template <class Kind>
std::string_view object_name(const FixedLabel<Kind>& label) {
  return label.view().substr(0, TOGLObject::kNameSize - 1);
}

// d / |d|, or the z axis for a direction of no (or no finite) length.
Point3f unit_or_z(Point3f d);

// A line object from a to b (geometry set with `precision`).
std::unique_ptr<TOGLObject> make_line(Point3f a, Point3f b, float precision);

// A cylinder of `radius` from a to b, `length` long, turned onto its own
// direction from a to b; slices and stacks from `precision`.
std::unique_ptr<TOGLObject> make_cylinder(Point3f a, Point3f b, float radius, float length, float precision);

// The ring circle of the benzene ring with opposite atoms a and b and c two
// places after a: a disk of outer radius |a - b| / 4 and width 0.2 x line
// width at the midpoint of a and b, turned into the ring plane, with its 60
// outline points. Colour `ring_colour`, the shiny material loaded.
std::unique_ptr<TOGLObject> make_ring_circle(Point3f a, Point3f b, Point3f c, float precision, float line_width,
                                             const Rgb& ring_colour, MaterialState& material);

// Adds to `s` the ring circle of every benzene ring of `molecule`, in the
// scene's precision, line width and ring bond colour. A ring is six
// consecutive centres i to i + 5 from a centre in use, with '*' at label
// position 5 in centres i and i + 3; the search goes on after the ring. Centre
// i + 3 is read while i + 3 < `opposite_bound`: the wireframe style reads it
// from the full table of records (kMaxCentres), the character styles only
// among the centres in use.
void add_ring_circles(MoleculeScene& s, const Molecule& molecule, int opposite_bound);

}  // namespace molecule
