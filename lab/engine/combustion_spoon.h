#pragma once
// The burning combustion spoon: it lends its reagents to the vessel it
// hangs in for the reactions of one step and takes back what is left; and
// the fuel tests the gas flow uses at a burning tube end.

#include "lab/model/lab.h"

namespace lab {

// 1 when object i holds more than 0.001 mol of a fuel that a library
// combustion ("点燃", two reactants, one of them "O2(气体)") burns, else 0.
int rq_can_burn(const Lab& lab, int i);
// Whether object i holds more than 0.00001 mol of "O2(气体)".
bool rq_has_o2(const Lab& lab, int i);

// The burning effect of spoon i: 1 sparks ("火星四射"), 2 smoke ("烟雾",
// or burning in open air; the smoke colour goes to its smoke-colour slot), 3 another
// effect, 0 no fuel meets its gas.
int spoon_burn_effect(Lab& lab, int i);

// Burning spoons lend their reagents to the vessel they hang in (a vessel
// without liquid puts the spoon out with a warning) and emit sparks or
// smoke on its bubble particles.
void spoon_lend_step(Lab& lab);
// Spoons take back what did not react of what they lent.
void spoon_return_step(Lab& lab);

}  // namespace lab
