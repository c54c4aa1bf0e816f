#pragma once
// Equations as text: the form of the dialogs' equation lists and the plain
// form put on the clipboard.

#include <string>

#include "lab/model/equation.h"

namespace editor {

// Every participant as its coefficient (1 included) followed by its full
// name, " + " between participants, " == " between the sides:
// "2H2(气体) + 1O2(气体) == 2H2O(液体)".
std::string equation_list_text(const lab::FANGCHENGSHI& equation);

// The text a teacher pastes into a document: coefficients other than 1,
// names without their state suffix, " ═  " between the sides; a gaseous
// product gets "↑" when no reactant is a gas, a solid product "↓" when no
// reactant is solid: "Zn + H2SO4 ═  ZnSO4 + H2↑".
std::string equation_clipboard_text(const lab::FANGCHENGSHI& equation);

}  // namespace editor
