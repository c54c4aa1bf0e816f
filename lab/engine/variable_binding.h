#pragma once
// The binding of reagent amounts to event-program variables, both ways.

#include "lab/model/lab.h"

namespace lab {

// Variable "t" takes the experiment time; every variable bound to a
// substance's amount (mol_bl) or mass (mass_bl) takes that value, as its
// value and its initial value. A binding to a missing variable is ignored.
void rq_to_bl(Lab& lab);

// Every bound substance takes its amount from its variables (a mass binding
// wins over a mol binding; negative values give 0); then the totals of all
// holders. A missing variable, a value that is not a number and a mass
// binding of a substance without a molar mass leave the amount as it was.
void bl_to_rq(Lab& lab);

}  // namespace lab
