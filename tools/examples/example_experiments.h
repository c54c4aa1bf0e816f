#pragma once
// The example experiments shipped with the editor, each built on an empty
// lab whose reagent library is loaded.

#include <functional>
#include <string>
#include <vector>

#include "lab/model/lab.h"

namespace examples {

struct Experiment {
  std::string file_name;  // "hydrogen.cvn"
  std::function<void(lab::Lab&)> build;
};

// Zinc and dilute sulfuric acid: hydrogen collected over water in an
// inverted gas jar, and a second generator whose tube end burns.
void build_hydrogen(lab::Lab& lab);
// Hydrochloric acid with phenolphthalein titrated with sodium hydroxide
// from a burette.
void build_neutralisation(lab::Lab& lab);
// Copper sulfate with sodium hydroxide (blue precipitate) and iron in
// copper sulfate.
void build_copper_sulfate(lab::Lab& lab);

const std::vector<Experiment>& experiments();

}  // namespace examples
