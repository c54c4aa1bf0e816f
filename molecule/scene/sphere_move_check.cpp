/*
 * Checks proposed moves of one molecule's spheres for atom clashes, taking every atom where its
 * sphere is drawn. Spheres are found by name and matched to atom sites by label, the first sphere
 * of a name winning. Each site keeps its sphere and shown centre, in the check's site order.
 * clashes moves copies of those centres and reports a clash only when the moved places clash but
 * the present ones do not.
 */
#include "molecule/scene/sphere_move_check.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "molecule/model/labels.h"
#include "molecule/scene/builder_parts.h"

namespace molecule {
namespace {

using SpheresByName = std::map<std::string, const TOGLObject*, std::less<>>;

// The first sphere of each name: an atom's label names its sphere.
SpheresByName spheres_by_name(const SceneObjectTables& tables) {
  SpheresByName found;
  for (const TOGLObject* object : tables.object_table)
    if (object != nullptr && object->kind == object_kind::sphere && !object->name_view().empty())
      found.emplace(std::string(object->name_view()), object);
  return found;
}

const TOGLObject* sphere_of(const SpheresByName& spheres, const AtomSite& site) {
  const auto it = spheres.find(object_name(site.label));
  return it == spheres.end() ? nullptr : it->second;
}

// Where the scene shows the atom; the stored place when no sphere draws it
// (the wireframe and character styles).
Point3f shown_at(const TOGLObject* sphere, const AtomSite& site) {
  if (sphere == nullptr || !is_finite(sphere->point(0))) return site.at;
  return sphere->point(0);
}

}  // namespace

SphereMoveCheck::SphereMoveCheck(const MoleculeScene& scene, int molecule) {
  const MoleculeStore& store = scene.model.store;
  // An out-of-range molecule leaves check_ empty, so clashes then always returns false.
  if (molecule < 0 || molecule >= store.molecules_in_use()) return;
  const SpheresByName spheres = spheres_by_name(scene.tables);
  std::vector<AtomSite> others = atoms_outside(store, molecule);
  // Other molecules' atoms take their shown places, so a turn not yet stored still counts.
  for (AtomSite& other : others) other.at = shown_at(sphere_of(spheres, other), other);
  const Molecule& moving = store.molecules[static_cast<std::size_t>(molecule)];
  check_.emplace(moving.centres, moving.centres_in_use(), std::move(others));
  for (const AtomSite& site : check_->sites()) {
    spheres_.push_back(sphere_of(spheres, site));
    now_.push_back(shown_at(spheres_.back(), site));
  }
}

bool SphereMoveCheck::clashes(const SphereMove& move) const {
  if (!check_) return false;
  std::vector<Point3f> at = now_;
  std::vector<std::uint8_t> moved(at.size(), 0);
  bool any = false;
  for (std::size_t i = 0; i < at.size(); ++i) {
    // Sites without a sphere cannot move and keep their shown place.
    if (spheres_[i] == nullptr) continue;
    const std::optional<Point3f> to = move(*spheres_[i]);
    if (!to) continue;
    at[i] = *to;
    moved[i] = 1;
    any = true;
  }
  // A move touching no sphere never clashes, and both tests use the same moved flags.
  return any && check_->clashes(at, moved) && !check_->clashes(now_, moved);
}

int molecule_of_sphere(const TOGLObject& sphere) {
  const std::string_view name = sphere.name_view();
  // The digit is the name's second character; shorter names give -1.
  return name.size() > 1 ? molecule_of_digit(name[1]) : -1;
}

}  // namespace molecule
