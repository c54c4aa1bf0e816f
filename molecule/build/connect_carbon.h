#pragma once
// A new carbon in place of the hydrogen or halogen picked on a centre,
// bonded by the order the dispatcher preset in slot 0 of the new record:
// 1 methyl, 2 alkenyl (=CH2), 3 alkynyl (#CH). The new carbon keeps the
// picked atom's digit and serial and the bond keeps its label; its other
// valences are filled with hydrogens that take the molecule's next serials.
//
// Every refusal comes before the first write to the parent: on false the
// records below the new index are as they were (only the selected marks of
// the parent and the new record are cleared).

#include <cstdint>
#include <span>

#include "molecule/model/molecule_store.h"

namespace molecule {

// records: the molecule's centres; new_index: where the new centre goes
// (the molecule's centre count); parent: the selected centre; digit: the
// molecule number (index + 1); count: the centres scanned for serials.
bool connect_carbon(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count);

// True when b points back along a: per component the magnitudes agree
// within 0.01 and a + b lies strictly within 0.01 of zero. NaN gives false.
bool is_opposite(float ax, float ay, float az, float bx, float by, float bz);

}  // namespace molecule
