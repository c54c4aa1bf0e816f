#pragma once
// The molecular formula of what is on screen, as shown in the status bar.

#include <string>
#include <string_view>
#include <vector>

#include "molecule/model/show_struct.h"

namespace molecule {

inline constexpr std::string_view kFormulaCaption = "当前分子的分子式：";

// From the names of the scene's drawable objects in table order: atoms are
// counted per (element symbol, molecule digit), each name once, a halogen
// under the symbol its label carries ("X1AAB--Cl" is Cl); bond names
// ("B...") are skipped and a name starting below "A" ends the scan. Each
// molecule's elements are in Hill order (C, H, then the rest alphabetically;
// all alphabetically without carbon); molecules come in the order they
// first appear, set apart by three blanks ("CH4   CH4").
// Without any atom name, one formula per library structure follows instead,
// each atom under the element symbol (an upper-case letter and an optional
// lower-case one) that starts its label, in Hill order ("C2H6  ", "ClNa  ").
// The result starts with kFormulaCaption.
std::string molecular_formula(const std::vector<std::string>& object_names,
                              const std::vector<ShowStruct>& structures);

}  // namespace molecule
