#pragma once
// Replaces the variable names of an expression by their values.

#include <optional>
#include <string>
#include <string_view>

#include "lab/model/variables.h"

namespace lab {

// Scans the expression from the left, stepping over numbers, operators and
// function words; every other run of characters up to the next operator,
// parenthesis, comparison sign, comma or space is a variable name and is
// replaced by its value text: "0.0" for a value that is no number or is
// below 1e-20 in magnitude, "(0" value ")" for a negative value, else the
// value as it stands. Scanning goes on from the second character of the
// inserted text, so "2b" with b = 5 becomes "25" and a value such as 1E20
// turns into the name "E20".
// Nothing when a name is no variable or the text outgrows its buffer.
std::optional<std::string> substitute_variables(std::string_view expression, const VariableTable& allbl);

}  // namespace lab
