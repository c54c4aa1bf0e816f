#pragma once
// File-name helpers of the lab document commands. Both "\" and "/" count as
// folder separators.

#include <string>
#include <string_view>

namespace lab {

// The part of the path before its last separator (no trailing separator);
// empty when the path holds none.
std::string GetFilePath(std::string_view path);
// The part after the last separator; the whole path when it holds none.
std::string GetFileSinglename(std::string_view path);

}  // namespace lab
