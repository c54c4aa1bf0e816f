/*
 * Writes an equation record as one line of text, either as a chemistry line for the clipboard or
 * as the library editor's list line. Both walk the reactants and then the products, and side_count
 * clamps each side's count to 0..kMaxEquationSide so that a bad count never indexes past the
 * arrays. The clipboard form first checks the reactants' states, because that decides which
 * products get a state arrow.
 */
#include "lab/model/equation_text.h"

#include <algorithm>
#include <cstddef>

#include "lab/model/reagent.h"

namespace lab {

namespace {

constexpr std::string_view kSolidSuffix = "(固体)";
constexpr std::string_view kGasSuffix = "(气体)";

// A side's count as far as its arrays reach.
int side_count(int n) { return std::clamp(n, 0, kMaxEquationSide); }

// True at the first reactant whose state suffix from get_yp_state equals the suffix asked for;
// false for an equation with no reactants.
bool any_reactant_in(const FANGCHENGSHI& e, std::string_view suffix) {
  for (int i = 0; i < side_count(e.nr); ++i)
    if (get_yp_state(e.reactants[static_cast<std::size_t>(i)]) == suffix) return true;
  return false;
}

// A coefficient of 1 prints nothing, so 1 O2 gives "O2" and 2 H2 gives "2H2".
std::string coefficient_prefix(int coef) { return coef == 1 ? std::string() : std::to_string(coef); }

}  // namespace

std::string equation_plain_text(const FANGCHENGSHI& e) {
  // Found before the product loop because each product's arrow depends on the reactants: with any
  // gaseous reactant, no product gets "↑".
  const bool solid_reactant = any_reactant_in(e, kSolidSuffix);
  const bool gas_reactant = any_reactant_in(e, kGasSuffix);
  std::string text;
  for (int i = 0; i < side_count(e.nr); ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (i > 0) text += " + ";
    text += coefficient_prefix(e.rcoef[k]) + get_yp_formula(e.reactants[k]);
  }
  // Written even when there are no reactants, so such a record starts with the separator.
  text += " ═  ";
  for (int i = 0; i < side_count(e.np); ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (i > 0) text += " + ";
    text += coefficient_prefix(e.pcoef[k]) + get_yp_formula(e.products[k]);
    const std::string state = get_yp_state(e.products[k]);
    if (state == kSolidSuffix && !solid_reactant) text += "↓";
    if (state == kGasSuffix && !gas_reactant) text += "↑";
  }
  return text;
}

std::string equation_list_text(const FANGCHENGSHI& e) {
  std::string text;
  for (int i = 0; i < side_count(e.nr); ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (i > 0) text += " + ";
    // Every coefficient is printed, 1 included, followed by the full name with its state suffix.
    text += std::to_string(e.rcoef[k]) + e.reactants[k];
  }
  // Only after at least one reactant, so a products-only record starts with its first product.
  if (side_count(e.nr) > 0) text += " == ";
  for (int i = 0; i < side_count(e.np); ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (i > 0) text += " + ";
    text += std::to_string(e.pcoef[k]) + e.products[k];
  }
  return text;
}

}  // namespace lab
