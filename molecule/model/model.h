#pragma once
// The whole model the molecule program shows: the molecule store, the
// library structures, the environment and view settings, the selection and
// the document state. One object, owned by the program; builders, file code
// and undo are functions over it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "molecule/model/environment_settings.h"
#include "molecule/model/molecule_store.h"
#include "molecule/model/show_struct.h"
#include "molecule/model/view_state.h"

namespace molecule {

// The atom or bond last picked: molecule and centre (-1 none) and whether
// the pick was the centre itself.
struct SelectionState {
  std::int32_t selected_molecule = -1;
  std::int32_t selected_centre = -1;
  std::uint8_t centre_picked = 0;
};

struct Model {
  MoleculeStore store;
  std::vector<ShowStruct> structures;  // at most kMaxStructures
  EnvironmentSettings environment;
  ViewState view;
  SelectionState selection;

  std::int32_t modification_counter = 0;  // raised by every edit and view change
  std::string current_file_name;          // empty or "0": unnamed
  std::int32_t library_element_count = 0; // atoms plus bonds of the last library structure
  std::array<float, 3> saved_view_angles{0, 0, 0};
  std::array<float, 3> reserved_reals{1, 1, 1};  // carried through model files only

  int structure_count() const { return static_cast<int>(structures.size()); }
};

// Empties the model's data: view angles 0 and scales 1, the structures and
// the store emptied record by record. Selection, environment, counter and
// file name are kept.
void clear_model(Model& model);

}  // namespace molecule
