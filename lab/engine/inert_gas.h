#pragma once
// The inert gas that fills the free volume of open vessels, so that the gas
// pressure and the gas paths always see a full gas phase.

#include "lab/model/lab.h"

namespace lab {

inline constexpr std::string_view kInertGasName = "惰性气体(气体)";

// For every reagent holder (kinds 100 to 300) in table order: the inert gas
// is found or appended and set to fill the free volume that the other gases
// leave. While running, stoppered objects (but the Kipp generator body), an
// inverted object holding liquid and a closed Kipp generator body keep
// their gas. An object whose liquid overfills it ends the pass. Nothing
// happens when the reagent library lacks the inert gas.
void fill_inert_gas(Lab& lab);

}  // namespace lab
