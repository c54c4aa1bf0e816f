#pragma once
// The order in which the library editors sort names: letters compared
// without case, everything else by its code page 936 bytes, so Chinese
// names follow the code page's order.

#include <string_view>

namespace editor {

// Negative, zero or positive as a sorts before, equal to or after b.
int compare_names(std::string_view a, std::string_view b);

}  // namespace editor
