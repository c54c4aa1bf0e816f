#pragma once
// Moves of atom spheres checked before they are made: a molecule dragged
// or a substituent turned about a bond must never end with its atoms on
// other atoms (see atom_clash.h). The atoms stand where the scene's spheres
// show them, so a turn not yet written back into the store counts.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "molecule/model/atom_clash.h"
#include "molecule/scene/molecule_scene.h"

namespace molecule {

// Where a move puts one sphere: its new centre, or nothing when it stays.
using SphereMove = std::function<std::optional<Point3f>(const TOGLObject& sphere)>;

class SphereMoveCheck {
 public:
  // Moves of molecule `molecule`'s spheres, against its own atoms and every
  // other molecule's.
  SphereMoveCheck(const MoleculeScene& scene, int molecule);

  // True when the spheres moved as `move` says would bring an atom too
  // close to another, unless the moved atoms already stand too close where
  // they are (a model read that way can still be pulled apart).
  bool clashes(const SphereMove& move) const;

 private:
  std::optional<ClashCheck> check_;
  std::vector<Point3f> now_;                 // by site: where its sphere stands
  std::vector<const TOGLObject*> spheres_;   // by site: its sphere, or null
};

// The molecule whose digit a sphere's name carries; -1 for none.
int molecule_of_sphere(const TOGLObject& sphere);

}  // namespace molecule
