/*
 * Replaces brace-enclosed variable names in a text with the variables' current values, formatted
 * as numbers. str_bl_to_str looks each name up in the lab's variable list and inserts the text
 * from format_shown_value in its place.
 */
#include "lab/render/variable_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/number_text.h"

namespace lab {

std::string format_shown_value(std::string_view value_text, int digits) {
  const std::optional<double> value = platform::parse_real(value_text);
  // Only numbers are inserted: a raw text could hold braces and start the
  // substitution over again.
  if (!value || !std::isfinite(*value)) return "0";
  // Keeps the precision within 1 to 17 digits, so a value_digits of 0 still shows one digit. With
  // 3 digits, 12345 shows as "1.23e+04".
  const int precision = std::clamp(digits, 1, 17);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*g", precision, *value);
  return buffer;
}

std::string str_bl_to_str(const Lab& lab, std::string_view text) {
  std::string work(text);
  std::size_t from = 0;
  while (true) {
    const std::size_t open = work.find('{', from);
    if (open == std::string::npos) return work;
    const std::size_t close = work.find('}', open + 1);
    if (close == std::string::npos) {
      from = open + 1;
      continue;
    }
    const std::string name = work.substr(open + 1, close - open - 1);
    const int k = lab.allbl.find_bl(name);
    if (k < 0) return std::string(text);
    const std::string shown = format_shown_value(lab.allbl.bl[static_cast<std::size_t>(k)].value, lab.value_digits);
    work.replace(open, close - open + 1, shown);
    // The inserted digits contain no braces, so each pass removes one brace pair and the loop ends
    // after at most as many passes as the text had pairs.
    from = 0;
  }
}

}  // namespace lab
