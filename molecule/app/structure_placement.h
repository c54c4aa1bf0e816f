#pragma once
// Library structures shown together are moved apart so that they do not
// overlap: two side by side along x, three or four into the quarters of the
// x-y plane, 0.5 apart. The extents include the origin, so a structure lying
// wholly on one side of it moves by more than its own width.

#include <vector>

#include "molecule/model/show_struct.h"

namespace molecule {

void place_show_structs(std::vector<ShowStruct>& structures);

}  // namespace molecule
