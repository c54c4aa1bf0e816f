/*
 * Holds the function words of the expression language in two fixed tables, one pairing the words
 * the splitter builds call nodes from with their codes and one listing the words the variable
 * scanner steps over, and applies function codes to numbers. A domain error or a non-finite result
 * comes back as nothing, which fold_group takes as a failed expression.
 */
#include "lab/engine/expression_functions.h"

#include <array>
#include <cmath>

namespace lab {
namespace {

// Tried in order with a prefix test, so log10 stands before log: "log10(x)" would match log first,
// find "1" where "(" must be, and make split_call give up.
constexpr std::array<FunctionWord, 19> kSplitterFunctions{{
    {"cos", kFnCos},       {"acos", kFnAcos},  {"arccos", kFnAcos}, {"sin", kFnSin},
    {"asin", kFnAsin},     {"arcsin", kFnAsin}, {"tan", kFnTan},    {"tg", kFnTan},
    {"atan", kFnAtan},     {"arctan", kFnAtan}, {"signum", kFnSignum}, {"fd", kFnSignum},
    {"exp", kFnExp},       {"fabs", kFnAbs},   {"abs", kFnAbs},     {"log10", kFnLog10},
    {"log", kFnLog},       {"sqrt", kFnSqrt},  {"pow", kFnPow},
}};

constexpr std::array<std::string_view, 20> kScannerWords{
    "cos", "acos", "arccos", "sin", "asin", "arcsin", "tan", "tg",   "atan",  "arctan",
    "signum", "fd", "pd",  "exp", "fabs", "abs",    "log", "log10", "sqrt", "pow",
};

// Turns NaN and ±infinity into nothing; exp(1000) overflows to infinity and so fails.
std::optional<double> finite(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

std::span<const FunctionWord> splitter_functions() { return kSplitterFunctions; }

std::span<const std::string_view> scanner_function_words() { return kScannerWords; }

bool is_function_code(int op) { return op >= kFnCos && op <= kFnSignum; }

std::optional<double> apply_function(int code, double x) {
  switch (code) {
    case kFnCos: return finite(std::cos(x));
    case kFnSin: return finite(std::sin(x));
    case kFnTan: return finite(std::tan(x));
    case kFnAtan: return finite(std::atan(x));
    case kFnExp: return finite(std::exp(x));
    case kFnAbs: return finite(std::fabs(x));
    // No finite check here: a NaN argument compares false both ways and gives 0.
    case kFnSignum: return x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0;
    case kFnAcos: return std::fabs(x) > 1 ? std::nullopt : finite(std::acos(x));
    case kFnAsin: return std::fabs(x) > 1 ? std::nullopt : finite(std::asin(x));
    case kFnLog: return x <= 0 ? std::nullopt : finite(std::log(x));
    case kFnLog10: return x <= 0 ? std::nullopt : finite(std::log10(x));
    case kFnSqrt: return x <= 0 ? std::nullopt : finite(std::sqrt(x));
    // Other codes, pow among them, pass x on when it is finite.
    default: return finite(x);
  }
}

std::optional<double> apply_power(double a, double b) {
  // std::pow takes an integral b as an integer exponent, so a negative base
  // works with whole powers (pow(-8,1) is -8) and fails with fractional ones.
  return finite(std::pow(a, b));
}

}  // namespace lab
