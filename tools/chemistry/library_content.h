#pragma once
// The chemistry content as the source tables describe it: reagents with
// their composition and data, equations with their terms and kinetics.
// Readers for the two tables, the checks a teacher's library must pass,
// and the lines of the two library files.

#include <string>
#include <string_view>
#include <vector>

#include "lab/model/kinds.h"
#include "lab/model/reagent.h"
#include "platform/line_list.h"
#include "platform/result.h"
#include "tools/chemistry/formula.h"

namespace chemistry {

struct ReagentSpec {
  int line = 0;              // line in the source table
  std::string name;          // full name with its state suffix
  int state = 0;             // lab::YAOPIN_STATE, from the name's suffix
  std::string formula;       // the formula whose composition counts
  Composition composition;
  int charge = 0;
  int valence = 0;
  int color = 0;             // TColor 0x00BBGGRR
  double density = 0;        // g/ml, as stored
  double solubility = 0;     // g per 100 g water at 20 °C
  double molar_mass = 0;     // g/mol, as stored (rounded to 0.001)
  std::string source;        // where the figures come from
};

struct Term {
  int coef = 1;
  std::string name;
};

struct EquationSpec {
  int line = 0;
  std::vector<Term> reactants;
  std::vector<Term> products;
  bool reversible = false;
  std::string condition;
  double rate = 0;           // one-way: mol/s per unit coefficient; reversible: largest extent per second
  double equilibrium = 100;  // reversible: the constant of the concentration quotient
  std::string effect;        // burning effect of a combustion
  std::string tag;           // "水的电离" for the water ionisation
  std::string single;        // why it has no counterpart in the other ionic mode
  std::string why;           // justification of the figures
};

// Full names are split with lab::get_yp_state and lab::get_yp_formula.
// "固体" .. "指示剂" for states 1..6: the state's suffix without its brackets.
std::string_view state_word(int state);

// Readers of the source tables (UTF-8 text). Every problem found is
// reported, one per line, naming its line.
platform::Result<std::vector<ReagentSpec>> read_reagent_table(std::string_view text);
platform::Result<std::vector<EquationSpec>> read_equation_table(std::string_view text);

// Checks across both tables: the library capacity, names, balance of atoms and charge,
// condition words, equilibrium ranges, forms of one formula, equations
// that would hide others from the automatic matching. Empty when sound.
std::vector<std::string> check_content(const std::vector<ReagentSpec>& reagents,
                                       const std::vector<EquationSpec>& equations);

// Every equation that can run must run in both settings of a vessel's
// ionic switch: a molecular equation whose reactants ionise needs an ionic
// equation of the same net change, an ionic one a molecular twin, unless
// it is one of the solution's own equilibria (dissociation, the water's
// ionisation, acid and base equilibria) or says why it stands alone.
std::vector<std::string> check_counterparts(const std::vector<ReagentSpec>& reagents,
                                            const std::vector<EquationSpec>& equations);

// The lines of "res\allyp.txt" and "res\allfcs.txt".
platform::LineList reagent_library_lines(const std::vector<ReagentSpec>& reagents);
platform::LineList equation_library_lines(const std::vector<EquationSpec>& equations);

}  // namespace chemistry
