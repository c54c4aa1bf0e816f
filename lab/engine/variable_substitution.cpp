#include "lab/engine/variable_substitution.h"

#include <cmath>

#include "lab/engine/expression_functions.h"
#include "lab/engine/program_text.h"
#include "platform/number_text.h"

namespace lab {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Characters the scanner steps over one at a time.
bool is_expression_char(char c) {
  return is_digit(c) || std::string_view(".,+-*/()><= ").find(c) != std::string_view::npos;
}

// Characters that end a variable name.
bool ends_name(char c) { return std::string_view("><=,+-*/() ").find(c) != std::string_view::npos; }

// An "e" or "E" between a digit and a sign belongs to a number ("1E-5").
bool is_exponent_mark(std::string_view s, std::size_t p) {
  return (s[p] == 'e' || s[p] == 'E') && p > 0 && is_digit(s[p - 1]) && p + 1 < s.size() &&
         (s[p + 1] == '+' || s[p + 1] == '-');
}

std::size_t function_word_at(std::string_view s, std::size_t p) {
  for (std::string_view word : scanner_function_words())
    if (begins_with(s.substr(p), word)) return word.size();
  return 0;
}

std::string value_text(const std::string& value) {
  std::optional<double> x = platform::parse_real(value);
  if (!x || std::fabs(*x) < 1e-20) return "0.0";
  if (*x < 0) return "(0" + value + ")";
  return value;
}

}  // namespace

std::optional<std::string> substitute_variables(std::string_view expression, const VariableTable& allbl) {
  std::string s(expression);
  if (!fits_buffer(s, kSubstitutionBufferBytes)) return std::nullopt;
  std::size_t p = 0;
  while (p < s.size()) {
    if (is_expression_char(s[p]) || is_exponent_mark(s, p)) {
      ++p;
      continue;
    }
    if (std::size_t word = function_word_at(s, p)) {
      p += word;
      continue;
    }
    std::size_t end = p;
    while (end < s.size() && !ends_name(s[end])) ++end;
    int k = allbl.find_bl(s.substr(p, end - p));
    if (k < 0) return std::nullopt;
    s.replace(p, end - p, value_text(allbl.bl[static_cast<std::size_t>(k)].value));
    // Each pass grows the text when a value rescans into a name, so the
    // buffer limit also ends such chains.
    if (!fits_buffer(s, kSubstitutionBufferBytes)) return std::nullopt;
    ++p;
  }
  return s;
}

}  // namespace lab
