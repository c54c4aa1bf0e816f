#pragma once
// Reads the reagent and equation libraries the build generated, strictly
// in their file layout, for the tests of their content.

#include <map>
#include <string>
#include <vector>

#include "platform/line_list.h"
#include "tools/chemistry/formula.h"

namespace chemistry::testing {

struct FileReagent {
  std::string key_name, full_name;
  double molar_mass = 0, valence = 0;
  std::string state_word;
  int state = 0, color = 0;
  double density = 0, value100 = 0, value1000 = 0;
  std::string text_c;
  double solubility = 0;
};

struct FileTerm {
  int coef = 0;
  std::string name;
};

struct FileEquation {
  std::string id;
  std::vector<FileTerm> reactants, products;
  double heat = 0;
  std::string condition;
  double rate = 0, equilibrium = 0;
  std::string mode, type, effect, text_d, tag;
};

// The raw bytes of a file under the build's data folder ("res/allyp.txt").
std::string data_file_bytes(const std::string& relative);
std::string source_file_text(const std::string& relative);

// Parsing stops the test (ADD_FAILURE and an empty result) at the first
// line that breaks the layout.
std::vector<FileReagent> parse_reagent_file(const platform::LineList& lines);
std::vector<FileEquation> parse_equation_file(const platform::LineList& lines);

std::vector<FileReagent> generated_reagents();
std::vector<FileEquation> generated_equations();

// The composition of a library name: its formula (less the charge of an
// ion, which its valence holds), or for a name that is no formula the
// composition the reagent table gives.
struct CompositionBook {
  std::map<std::string, std::string> table_formulas;  // name -> formula column
  bool composition_of(const FileReagent& r, Composition& out, std::string& why) const;
};
CompositionBook composition_book();

}  // namespace chemistry::testing
