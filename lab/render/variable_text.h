#pragma once
// Live values in texts: every variable name written between braces is
// replaced by the variable's current value.

#include <string>
#include <string_view>

#include "lab/model/lab.h"

namespace lab {

// A value as texts show it: `digits` significant digits in the C general
// format ("12.3", "0.000123", "2.5e+04"). A value text that is not a
// number shows "0".
std::string format_shown_value(std::string_view value_text, int digits);

// The text with every "{name}" replaced by that variable's value
// (lab.value_digits significant digits), rescanning from the start after
// each replacement. A name that no variable has leaves the whole text as
// it came in; an unmatched "{" stays as typed.
std::string str_bl_to_str(const Lab& lab, std::string_view text);

}  // namespace lab
