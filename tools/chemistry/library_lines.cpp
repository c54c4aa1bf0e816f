// The two library files, line by line, in the layout the lab reads.

#include "platform/number_text.h"
#include "tools/chemistry/library_content.h"

namespace chemistry {
namespace {

constexpr std::string_view kReagentHeader = "//-----Quenvarolistex药品库-----";
constexpr std::string_view kEquationHeader = "//-----Quenvarolistex方程式库-----";
constexpr std::string_view kNext = "</next>";
constexpr std::string_view kOver = "</over>";
constexpr std::string_view kEquationId = "方程式";

using platform::format_int;
using platform::format_real;

// "离子" when any participant is an ion, else "普通".
std::string equation_type(const EquationSpec& e) {
  for (const auto* side : {&e.reactants, &e.products})
    for (const auto& t : *side)
      if (state_suffix(t.name) == "(离子)") return "离子";
  return "普通";
}

}  // namespace

platform::LineList reagent_library_lines(const std::vector<ReagentSpec>& reagents) {
  platform::LineList lines{std::string(kReagentHeader)};
  for (const auto& r : reagents) {
    lines.emplace_back(kNext);
    lines.push_back(name_formula(r.name) + state_suffix(r.name));  // key name
    lines.push_back(r.name);
    lines.push_back(format_real(r.molar_mass));
    lines.push_back(format_real(r.valence));
    lines.emplace_back(state_word(r.state));
    lines.push_back(format_int(r.state));
    lines.push_back(format_int(r.color));
    lines.push_back(format_real(r.density));
    lines.emplace_back("100");
    lines.emplace_back("1000");
    lines.emplace_back("");
    lines.push_back(format_real(r.solubility));
  }
  lines.emplace_back(kOver);
  return lines;
}

platform::LineList equation_library_lines(const std::vector<EquationSpec>& equations) {
  platform::LineList lines{std::string(kEquationHeader)};
  for (std::size_t i = 0; i < equations.size(); ++i) {
    const auto& e = equations[i];
    lines.emplace_back(kNext);
    lines.push_back(std::string(kEquationId) + format_int(static_cast<std::int64_t>(i)));
    lines.push_back(format_int(static_cast<std::int64_t>(e.reactants.size())));
    lines.push_back(format_int(static_cast<std::int64_t>(e.products.size())));
    for (const auto& t : e.reactants) lines.push_back(t.name);
    for (const auto& t : e.products) lines.push_back(t.name);
    for (const auto& t : e.reactants) lines.push_back(format_int(t.coef));
    for (const auto& t : e.products) lines.push_back(format_int(t.coef));
    lines.emplace_back("0");  // heat: the engine does not use it
    lines.push_back(e.condition);
    lines.push_back(format_real(e.rate));
    lines.push_back(format_real(e.equilibrium));
    lines.emplace_back(e.reversible ? "可逆" : "单向");
    lines.push_back(equation_type(e));
    lines.push_back(e.effect);
    lines.emplace_back("");
    lines.push_back(e.tag);
  }
  lines.emplace_back(kOver);
  return lines;
}

}  // namespace chemistry
