#pragma once
// Chemical formulas: element counts and molar mass. A formula is written
// the way the libraries name substances: "H2O", "Ca(OH)2", "[Fe(SCN)]",
// "CuSO4·5H2O" (a hydrate part may start with its multiplier). Charges
// are not part of a formula; ion names add them with charge_text.

#include <map>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace chemistry {

// Element symbol -> number of atoms.
using Composition = std::map<std::string, int>;

platform::Result<Composition> parse_formula(std::string_view formula);

// Sum of the atomic weights, in g/mol.
double molar_mass(const Composition& composition);

// The charge as an ion name writes it after the formula: "+", "2+", "-",
// "3-"; empty for 0.
std::string charge_text(int charge);

// Adds `factor` times `part` into `total`.
void add_composition(Composition& total, const Composition& part, int factor);

}  // namespace chemistry
