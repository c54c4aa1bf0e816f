#pragma once
// The function words of the expression language and their codes.

#include <optional>
#include <span>
#include <string_view>

namespace lab {

// Operation codes of an expression node: the operators are their own
// characters, the functions have codes from 150.
enum ExprOp : int {
  kOpAdd = '+',
  kOpSubtract = '-',
  kOpMultiply = '*',
  kOpDivide = '/',
  kFnCos = 150,
  kFnSin = 151,
  kFnExp = 152,
  kFnAbs = 153,
  kFnLog = 154,
  kFnLog10 = 155,
  kFnSqrt = 156,
  kFnPow = 157,
  kFnAcos = 160,
  kFnAsin = 161,
  kFnTan = 162,
  kFnAtan = 163,
  kFnSignum = 164,
};

struct FunctionWord {
  std::string_view word;
  int code;
};

// The words a call node is recognised by, in the order they are tried.
std::span<const FunctionWord> splitter_functions();

// The words the variable scanner steps over, in the order they are tried;
// "pd" passes here although no call node knows it.
std::span<const std::string_view> scanner_function_words();

// True for the codes 150 to 164.
bool is_function_code(int op);

// The one-argument function `code` applied to x; nothing on a domain error
// (acos, asin of |x| > 1; log, log10, sqrt of x <= 0) or a result that is
// not finite. pow (157) on its own leaves x as it is.
std::optional<double> apply_function(int code, double x);

// a to the power b; nothing when the result is not finite (0 to a negative
// power, a negative base with a fractional power, overflow).
std::optional<double> apply_power(double a, double b);

}  // namespace lab
