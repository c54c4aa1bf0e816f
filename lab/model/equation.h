#pragma once
// A reaction equation (FANGCHENGSHI): in the library and by value in every
// vessel's equation list.

#include <array>
#include <string>

#include "lab/model/kinds.h"

namespace lab {

struct FANGCHENGSHI {
  int fcs_id0 = 0;   // carried in a vessel's copy and its document; not in the library
  std::string id;    // "方程式" + the entry's index in the library
  int nr = 0;        // reactant count, 0..10
  int np = 0;        // product count, 0..10
  std::array<std::string, kMaxEquationSide> reactants;  // full names, below nr valid
  std::array<std::string, kMaxEquationSide> products;   // full names, below np valid
  std::array<int, kMaxEquationSide> rcoef{};            // coefficients, whole numbers above 0
  std::array<int, kMaxEquationSide> pcoef{};
  double heat = 0;
  std::string condition;  // condition words
  double rate = 0;        // above 0
  double equilibrium = 0; // 0..100
  std::string mode;       // "单向" or "可逆"
  std::string type;       // "普通", "离子" or "扩展"
  std::string effect;     // burning effect of a combustion spoon
  std::string text_d;     // kept and stored in the library
  std::string tag;        // "水的电离" marks the water-ionisation equation

  // Appends a reactant or product; false when that side already holds 10.
  bool add_reactant(const std::string& name, int coef);
  bool add_product(const std::string& name, int coef);

  friend bool operator==(const FANGCHENGSHI&, const FANGCHENGSHI&) = default;
};

// Whether b holds every reactant and every product of a (names compared
// exactly; coefficients, mode and conditions are not compared). Asymmetric:
// a -> b with an extra reactant in b is true, the other way false.
bool is_same_fcs(const FANGCHENGSHI& a, const FANGCHENGSHI& b);

}  // namespace lab
