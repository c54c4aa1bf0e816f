#pragma once
// An equation written out as one line of text.

#include <string>

#include "lab/model/equation.h"

namespace lab {

// As a chemistry text for the clipboard: each coefficient above 1 before its
// formula, state suffixes left out, " + " between terms and " ═  " between
// the sides; a gaseous product gets "↑" and a solid one "↓" unless a
// reactant is in that state too. "2H2 + O2 ═  2H2O".
std::string equation_plain_text(const FANGCHENGSHI& e);

// As the library editor lists it: every coefficient, full names, " + "
// between terms and " == " after the reactants (none without reactants).
// "2H2(气体) + 1O2(气体) == 2H2O(液体)".
std::string equation_list_text(const FANGCHENGSHI& e);

}  // namespace lab
