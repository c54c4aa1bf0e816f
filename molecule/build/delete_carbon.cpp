#include "molecule/build/delete_carbon.h"

namespace molecule {

bool delete_carbon(std::span<Centre>, int, int) { return false; }

}  // namespace molecule
