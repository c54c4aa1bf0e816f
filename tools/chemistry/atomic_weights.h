#pragma once
// Standard atomic weights (IUPAC 2021, abridged to five significant
// figures; conventional values for the elements with an interval).

#include <optional>
#include <string_view>

namespace chemistry {

// The atomic weight of the element with this symbol, or nothing for a
// symbol that names no element of the table.
std::optional<double> atomic_weight(std::string_view symbol);

}  // namespace chemistry
