#pragma once
// Heating and cooling of the reaction vessels by the lamp under them.

#include "lab/model/lab.h"

namespace lab {

// One step for the vessels of kinds 101 to 106, 108 and 121: a lamp warms
// a wet vessel by 5 °C/s (alcohol lamp) or 10 °C/s (blast lamp) up to
// 100 °C, a dry one by 50 °C/s up to 600 or 1000 °C; without a lamp it
// cools by 5 °C/s down to 20 °C. The rates scale with the speed factor.
void heat_rq(Lab& lab);

}  // namespace lab
