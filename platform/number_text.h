#pragma once
// Numbers as text, the way the lab's files and dialogs write and read them.
// The decimal point is always "." whatever the locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// General format with up to `digits` significant digits (15 by default):
// fixed notation while the decimal exponent lies in [-4, digits - 1], else
// scientific with a bare exponent ("1E-5", "1.2E20"); no trailing zeros.
// Non-finite values are written as "0" and never reach a file.
std::string format_real(double value, int digits = 15);

std::string format_int(std::int64_t value);

// Strict readers: optional blanks around a decimal number with an optional
// sign, fraction and exponent. Empty text, trailing garbage, "inf", "nan",
// hexadecimal and out-of-range values give nothing.
std::optional<double> parse_real(std::string_view text);
std::optional<std::int64_t> parse_int64(std::string_view text);
std::optional<int> parse_int(std::string_view text);

}  // namespace platform
