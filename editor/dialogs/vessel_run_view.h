#pragma once
// What an open vessel-properties dialog shows of the live selected object
// while the experiment runs: rewritten every simulation step.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editor/dialogs/vessel_dialog_model.h"
#include "lab/model/lab.h"

namespace editor {

struct VesselRunView {
  // Per substance: full name, amount and mass with 4 significant digits.
  std::vector<std::array<std::string, 3>> reagents;
  // Per equation: its list text.
  std::vector<std::string> equations;
  // The equation on row `selected_equation`; empty texts without equations.
  EquationFields fields;
  // The substance on row `selected_reagent` (Edit1 to Edit3), in the grid's
  // digits, so the fields follow the amounts as the grid does; empty texts
  // without substances.
  ReagentFields reagent;
};

// The view of the selected object, or nothing when the selection is not a
// reagent holder (kinds 101 to 299).
std::optional<VesselRunView> vessel_run_view(const lab::Lab& lab, int selected_equation, int selected_reagent = 0);

}  // namespace editor
