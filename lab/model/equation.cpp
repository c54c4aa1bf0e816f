/*
 * Fills equation sides one entry at a time and compares equations by their reactant and product
 * names.
 */
#include "lab/model/equation.h"

namespace lab {

bool FANGCHENGSHI::add_reactant(const std::string& name, int coef) {
  // A negative or full count refuses the add and leaves the side unchanged.
  if (nr < 0 || nr >= kMaxEquationSide) return false;
  reactants[static_cast<std::size_t>(nr)] = name;
  rcoef[static_cast<std::size_t>(nr)] = coef;
  ++nr;
  return true;
}

bool FANGCHENGSHI::add_product(const std::string& name, int coef) {
  if (np < 0 || np >= kMaxEquationSide) return false;
  products[static_cast<std::size_t>(np)] = name;
  pcoef[static_cast<std::size_t>(np)] = coef;
  ++np;
  return true;
}

namespace {

// Pairs (i, j) with i below a's count and j below b's count whose names match.
int matching_pairs(const std::array<std::string, kMaxEquationSide>& a, int na,
                   const std::array<std::string, kMaxEquationSide>& b, int nb) {
  int pairs = 0;
  for (int i = 0; i < na && i < kMaxEquationSide; ++i)
    for (int j = 0; j < nb && j < kMaxEquationSide; ++j)
      if (a[static_cast<std::size_t>(i)] == b[static_cast<std::size_t>(j)]) ++pairs;
  return pairs;
}

}  // namespace

// Example: a with H2, O2 against b with H2, O2, N2 gives 2 pairs, equal to a.nr, so true; reversed
// it gives 2 against 3, so false. Each copy of a repeated name counts, so two copies of X in a
// against one in b still match.
bool is_same_fcs(const FANGCHENGSHI& a, const FANGCHENGSHI& b) {
  return matching_pairs(a.reactants, a.nr, b.reactants, b.nr) == a.nr &&
         matching_pairs(a.products, a.np, b.products, b.np) == a.np;
}

}  // namespace lab
