#pragma once
// The scene objects the view would hold for a store: a sphere per atom and a
// cylinder per bond, named by their labels, each name once. The reaction
// tests hand them to the reactions as the picked scene.

#include <memory>
#include <vector>

#include "molecule/model/molecule_store.h"
#include "molecule/scene/ogl_object.h"

namespace molecule::testing {

// Replaces `owned` and `table` by the objects of `store`.
void make_store_objects(const MoleculeStore& store, std::vector<std::unique_ptr<TOGLObject>>& owned,
                        std::vector<TOGLObject*>& table);

}  // namespace molecule::testing
