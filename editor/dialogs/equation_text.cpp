#include "editor/dialogs/equation_text.h"

#include <algorithm>

#include "lab/model/reagent.h"

namespace editor {
namespace {

using Side = std::array<std::string, lab::kMaxEquationSide>;
using Coefficients = std::array<int, lab::kMaxEquationSide>;

int side_count(int n) { return std::clamp(n, 0, lab::kMaxEquationSide); }

std::string list_side(const Side& names, const Coefficients& coef, int n) {
  std::string text;
  for (int i = 0; i < side_count(n); ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (i > 0) text += " + ";
    text += std::to_string(coef[k]) + names[k];
  }
  return text;
}

bool side_has_state(const Side& names, int n, std::string_view suffix) {
  for (int i = 0; i < side_count(n); ++i)
    if (lab::get_yp_state(names[static_cast<std::size_t>(i)]) == suffix) return true;
  return false;
}

std::string plain_participant(const std::string& name, int coef) {
  std::string text = coef != 1 ? std::to_string(coef) : std::string();
  return text + lab::get_yp_formula(name);
}

}  // namespace

std::string equation_list_text(const lab::FANGCHENGSHI& e) {
  return list_side(e.reactants, e.rcoef, e.nr) + " == " + list_side(e.products, e.pcoef, e.np);
}

std::string equation_clipboard_text(const lab::FANGCHENGSHI& e) {
  std::string text;
  for (int i = 0; i < side_count(e.nr); ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (i > 0) text += " + ";
    text += plain_participant(e.reactants[k], e.rcoef[k]);
  }
  text += " ═  ";
  const bool solid_reactant = side_has_state(e.reactants, e.nr, "(固体)");
  const bool gas_reactant = side_has_state(e.reactants, e.nr, "(气体)");
  for (int i = 0; i < side_count(e.np); ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (i > 0) text += " + ";
    text += plain_participant(e.products[k], e.pcoef[k]);
    const std::string state = lab::get_yp_state(e.products[k]);
    if (state == "(固体)" && !solid_reactant) text += "↓";
    if (state == "(气体)" && !gas_reactant) text += "↑";
  }
  return text;
}

}  // namespace editor
