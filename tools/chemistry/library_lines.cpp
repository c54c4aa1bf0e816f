// The two library files, line by line: the lab's own library writers lay
// them out, so that the files are the ones the lab reads.

#include "lab/model/equation_library.h"
#include "tools/chemistry/library_content.h"

namespace chemistry {
namespace {

// "离子" when any participant is an ion, else "普通".
std::string equation_type(const EquationSpec& e) {
  for (const auto* side : {&e.reactants, &e.products})
    for (const auto& t : *side)
      if (lab::state_of_suffix(lab::get_yp_state(t.name)) == lab::kIon) return "离子";
  return "普通";
}

}  // namespace

platform::LineList reagent_library_lines(const std::vector<ReagentSpec>& reagents) {
  lab::ReagentLibrary library;
  for (const auto& r : reagents) {
    lab::YAOPIN e;
    e.key_name = lab::get_yp_formula(r.name) + lab::get_yp_state(r.name);
    e.full_name = r.name;
    e.molar_mass = r.molar_mass;
    e.valence = r.valence;
    e.text_a = state_word(r.state);
    e.state = r.state;
    e.color = r.color;
    e.density = r.density;
    e.solubility = r.solubility;
    library.append(e);
  }
  return library.write();
}

platform::LineList equation_library_lines(const std::vector<EquationSpec>& equations) {
  lab::EquationLibrary library;
  for (const auto& spec : equations) {
    lab::FANGCHENGSHI e;
    e.id = "方程式" + std::to_string(library.count());
    for (const auto& t : spec.reactants) e.add_reactant(t.name, t.coef);
    for (const auto& t : spec.products) e.add_product(t.name, t.coef);
    e.condition = spec.condition;
    e.rate = spec.rate;
    e.equilibrium = spec.equilibrium;
    e.mode = spec.reversible ? "可逆" : "单向";
    e.type = equation_type(spec);
    e.effect = spec.effect;
    e.tag = spec.tag;
    library.append(e);
  }
  return library.write();
}

}  // namespace chemistry
