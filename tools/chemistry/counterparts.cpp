// The counterpart check: with ionic reactions on, a vessel's strong
// electrolytes stand as their ions and the molecular equations that need
// the whole salt or acid starve; with them off, no ionic equation runs.
// So each change a vessel can make must be written for both settings.
//
// Two equations make the same change when their net changes agree: every
// strong electrolyte (a solute that the library ionises with K of 1 or
// more) is replaced by its ions, what stands on both sides cancels, and
// the coefficients are reduced by their common divisor.

#include <map>
#include <numeric>
#include <set>

#include "tools/chemistry/library_content.h"
#include "tools/chemistry/table_text.h"

namespace chemistry {
namespace {

constexpr double kStrongElectrolyte = 1;
constexpr std::string_view kWaterTag = "水的电离";
constexpr std::string_view kHydrogenIon = "H+(离子)";
constexpr std::string_view kHydroxide = "OH-(离子)";

using NetChange = std::map<std::string, int>;  // products positive, reactants negative

std::string side_text(const std::vector<Term>& terms) {
  std::string text;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    if (i) text += " + ";
    if (terms[i].coef != 1) text += std::to_string(terms[i].coef) + " ";
    text += terms[i].name;
  }
  return text;
}

std::string equation_text(const EquationSpec& e) {
  return side_text(e.reactants) + (e.reversible ? " <=> " : " = ") + side_text(e.products);
}

NetChange negated(NetChange n) {
  for (auto& [name, coef] : n) coef = -coef;
  return n;
}

class CounterpartCheck {
 public:
  CounterpartCheck(const std::vector<ReagentSpec>& reagents, const std::vector<EquationSpec>& equations)
      : equations_(equations) {
    for (const auto& r : reagents) state_[r.name] = r.state;
    for (const auto& e : equations_)
      if (known(e) && is_dissociation(e) && e.equilibrium >= kStrongElectrolyte) ions_of_[e.reactants[0].name] = e.products;
    for (const auto& r : reagents) solubility_[r.name] = r.solubility;
  }

  std::vector<std::string> run() {
    std::set<NetChange> ionic_changes, molecular_changes;
    for (const auto& e : equations_) {
      if (!runs(e)) continue;
      const NetChange n = net_change(e);
      (ionic(e) ? ionic_changes : molecular_changes).insert(n);
      if (e.reversible) (ionic(e) ? ionic_changes : molecular_changes).insert(negated(n));
    }
    for (const auto& e : equations_) {
      if (!runs(e)) continue;
      const bool needs = ionic(e) ? !own_equilibrium(e) : takes_ionised(e);
      const bool found = (ionic(e) ? molecular_changes : ionic_changes).count(net_change(e)) > 0;
      if (needs && !found && e.single.empty())
        problems_.push_back(line_message(e.line, ionic(e) ? "no molecular equation makes this change (ionic reactions off): " +
                                                                 equation_text(e)
                                                           : "its reactants are ions with ionic reactions on, and no "
                                                             "ionic equation makes this change: " +
                                                                 equation_text(e)));
      if (!e.single.empty() && (!needs || found))
        problems_.push_back(line_message(e.line, "\"single\" on an equation that has its counterpart or needs none"));
    }
    check_salt_pairs();
    return problems_;
  }

 private:
  // With ionic reactions off the ions of two salts never meet: for every
  // ionic equation that joins two ions (a precipitation), each pair of
  // well soluble salts holding them, whose other ions make a library salt
  // of their own, needs a molecular equation of that pair.
  void check_salt_pairs() {
    for (const auto& e : equations_) {
      if (!runs(e) || e.reversible || e.reactants.size() != 2 || !ionic(e) || !e.single.empty()) continue;
      if (state(e.reactants[0].name) != lab::kIon || state(e.reactants[1].name) != lab::kIon) continue;
      for (const auto& [first, first_ions] : ions_of_)
        for (const auto& [second, second_ions] : ions_of_) {
          if (first == second || !well_soluble(first) || !well_soluble(second)) continue;
          const std::string left = other_ion(first_ions, e.reactants[0].name);
          const std::string right = other_ion(second_ions, e.reactants[1].name);
          if (left.empty() || right.empty() || !salt_of(left, right) || salt_pair_written(first, second)) continue;
          problems_.push_back(line_message(e.line, "with ionic reactions off, " + first + " and " + second +
                                                       " need a molecular equation for this change: " + equation_text(e)));
        }
    }
  }

  // A salt dissolving at least 1 g in 100 g of water, or one the library
  // knows only dissolved (solubility 0: no other form to come out as); the
  // sparingly soluble ones (lime, gypsum) are written where the course
  // uses them.
  bool well_soluble(const std::string& name) const {
    auto it = solubility_.find(name);
    return it != solubility_.end() && (it->second >= 1 || it->second == 0);
  }

  // The single other ion of a salt holding `ion`, or nothing.
  static std::string other_ion(const std::vector<Term>& ions, const std::string& ion) {
    if (ions.size() != 2) return {};
    if (ions[0].name == ion) return ions[1].name;
    if (ions[1].name == ion) return ions[0].name;
    return {};
  }

  bool salt_of(const std::string& a, const std::string& b) const {
    for (const auto& [salt, ions] : ions_of_)
      if (ions.size() == 2 && ((ions[0].name == a && ions[1].name == b) || (ions[0].name == b && ions[1].name == a)))
        return well_soluble(salt);
    return false;
  }

  bool salt_pair_written(const std::string& a, const std::string& b) const {
    for (const auto& e : equations_) {
      if (!runs(e) || ionic(e)) continue;
      bool has_a = false, has_b = false;
      for (const auto& t : e.reactants) {
        has_a = has_a || t.name == a;
        has_b = has_b || t.name == b;
      }
      if (has_a && has_b) return true;
    }
    return false;
  }

  bool known(const EquationSpec& e) const {
    for (const auto* side : {&e.reactants, &e.products})
      for (const auto& t : *side)
        if (!state_.count(t.name)) return false;
    return true;
  }
  int state(const std::string& name) const { return state_.at(name); }

  // Equations that never run (electrolysis) need no counterpart.
  bool runs(const EquationSpec& e) const {
    return known(e) && e.condition.find("电解") == std::string::npos;
  }

  bool ionic(const EquationSpec& e) const {
    for (const auto* side : {&e.reactants, &e.products})
      for (const auto& t : *side)
        if (state(t.name) == lab::kIon) return true;
    return false;
  }

  // A solute falling apart into ions: Y(溶解) <=> ions.
  bool is_dissociation(const EquationSpec& e) const {
    if (!e.reversible || e.reactants.size() != 1 || e.reactants[0].coef != 1) return false;
    if (state(e.reactants[0].name) != lab::kDissolved) return false;
    for (const auto& t : e.products)
      if (state(t.name) != lab::kIon) return false;
    return true;
  }

  // The equilibria by which the ionic setting holds a solution (the
  // molecular setting holds the solute whole and has no pH of its own):
  // dissociations, the water's ionisation and the acid-base equilibria.
  bool own_equilibrium(const EquationSpec& e) const {
    if (e.tag == kWaterTag || is_dissociation(e)) return true;
    if (!e.reversible) return false;
    for (const auto* side : {&e.reactants, &e.products})
      for (const auto& t : *side)
        if (t.name == kHydrogenIon || t.name == kHydroxide) return true;
    return false;
  }

  bool takes_ionised(const EquationSpec& e) const {
    for (const auto& t : e.reactants)
      if (ions_of_.count(t.name)) return true;
    return false;
  }

  NetChange net_change(const EquationSpec& e) const {
    NetChange n;
    auto add = [&](const std::vector<Term>& side, int sign) {
      for (const auto& t : side) {
        auto ions = ions_of_.find(t.name);
        if (ions == ions_of_.end()) {
          n[t.name] += sign * t.coef;
          continue;
        }
        for (const auto& ion : ions->second) n[ion.name] += sign * t.coef * ion.coef;
      }
    };
    add(e.reactants, -1);
    add(e.products, 1);
    int divisor = 0;
    for (auto it = n.begin(); it != n.end();) {
      if (it->second == 0) {
        it = n.erase(it);
        continue;
      }
      divisor = std::gcd(divisor, it->second);
      ++it;
    }
    if (divisor > 1)
      for (auto& [name, coef] : n) coef /= divisor;
    return n;
  }

  const std::vector<EquationSpec>& equations_;
  std::map<std::string, int> state_;
  std::map<std::string, std::vector<Term>> ions_of_;
  std::map<std::string, double> solubility_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> check_counterparts(const std::vector<ReagentSpec>& reagents,
                                            const std::vector<EquationSpec>& equations) {
  return CounterpartCheck(reagents, equations).run();
}

}  // namespace chemistry
