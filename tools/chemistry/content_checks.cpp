// Checks across the reagent and equation tables.

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "platform/number_text.h"
#include "tools/chemistry/library_content.h"
#include "tools/chemistry/table_text.h"

namespace chemistry {
namespace {

using ReagentIndex = std::map<std::string, const ReagentSpec*>;

constexpr std::string_view kWaterTag = "水的电离";
constexpr std::string_view kIgnite = "点燃";
constexpr std::string_view kCatalyst = "催化剂";

// Lowercases single bytes only, so formulas compare without regard to ASCII case; multi-byte
// characters pass through byte by byte.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A coefficient of 1 is left out: reactants {2 H2, 1 O2} print as "2 H2 + O2".
std::string equation_text(const EquationSpec& e) {
  std::string text;
  auto side = [&](const std::vector<Term>& terms) {
    for (std::size_t i = 0; i < terms.size(); ++i) {
      if (i) text += " + ";
      if (terms[i].coef != 1) text += std::to_string(terms[i].coef) + " ";
      text += terms[i].name;
    }
  };
  side(e.reactants);
  text += e.reversible ? " <=> " : " = ";
  side(e.products);
  return text;
}

// Runs every content check and collects the problems as text. It keeps references to both tables,
// and index_ points into reagents_, so the tables must outlive it and stay unchanged. When two
// reagents share a name, the later one wins in index_. formulas_ holds every formula in lower
// case, from the record and from lab::get_yp_formula, so catalyst words can be looked up.
class Checker {
 public:
  Checker(const std::vector<ReagentSpec>& reagents, const std::vector<EquationSpec>& equations)
      : reagents_(reagents), equations_(equations) {
    for (const auto& r : reagents_) {
      index_[r.name] = &r;
      formulas_.insert(lower(r.formula));
      formulas_.insert(lower(lab::get_yp_formula(r.name)));
    }
  }

  // No check stops the run. Problems are returned in the order the checks run, and equations with
  // unknown names are left out of the balance, condition and combustion checks.
  std::vector<std::string> run() {
    const auto capacity = static_cast<std::size_t>(lab::kLibraryCapacity);
    if (reagents_.size() > capacity || equations_.size() > capacity)
      problems_.push_back("a library holds at most " + std::to_string(lab::kLibraryCapacity) + " records");
    for (const auto& r : reagents_) check_reagent(r);
    check_forms();
    for (const auto& e : equations_) check_equation(e);
    check_shadowing();
    check_water_ionisation();
    for (auto& p : check_counterparts(reagents_, equations_)) problems_.push_back(std::move(p));
    return problems_;
  }

 private:
  // line_message adds the line to the message, so the maintainer can find the record.
  void fail(int line, const std::string& what) { problems_.push_back(line_message(line, what)); }

  void check_reagent(const ReagentSpec& r) {
    if (r.valence < -7 || r.valence > 7) fail(r.line, "valence must lie in -7..7");
    // A reagent is an ion exactly when its charge is nonzero: an ion with charge 0 fails, and so
    // does a charged non-ion.
    if ((r.state == lab::kIon) != (r.charge != 0)) fail(r.line, "ions, and only ions, carry a charge");
    if (r.state == lab::kIon && r.valence != r.charge) fail(r.line, "an ion's valence is its charge");
    // The colour must fit in 24-bit RGB.
    if (r.color < 0 || r.color > 0xFFFFFF) fail(r.line, "colour out of range");
  }

  // One formula in several forms: the dissolved form and the forms it
  // dissolves from or precipitates to share one solubility; a substance
  // without such a pair has none.
  void check_forms() {
    // Forms are grouped by lab::get_yp_formula of the name, not by the record's own formula field.
    std::map<std::string, std::vector<const ReagentSpec*>> by_formula;
    for (const auto& r : reagents_)
      if (r.state != lab::kIon && r.state != lab::kIndicator) by_formula[lab::get_yp_formula(r.name)].push_back(&r);
    for (const auto& [formula, forms] : by_formula) {
      bool dissolved = std::any_of(forms.begin(), forms.end(), [](auto* r) { return r->state == lab::kDissolved; });
      // For example, a formula with only a solid form is unpaired and must have solubility 0. A
      // dissolved form plus a solid form are paired, and each needs the same positive solubility.
      bool paired = dissolved && forms.size() > 1;
      for (const auto* r : forms) {
        if (!paired && r->solubility != 0)
          fail(r->line, "\"" + r->name + "\" has no dissolved form paired with another form: solubility 0");
        if (paired && !(r->solubility > 0))
          fail(r->line, "\"" + r->name + "\" dissolves from or precipitates to another form: give its solubility");
        // Each form is compared with the first form in table order, so every form that differs
        // from that first one is reported.
        if (paired && r->solubility != forms.front()->solubility)
          fail(r->line, "the forms of " + formula + " must share one solubility");
      }
    }
    for (const auto& r : reagents_)
      if ((r.state == lab::kIon || r.state == lab::kIndicator) && r.solubility != 0)
        fail(r.line, "ions and indicators have solubility 0");
  }

  void check_equation(const EquationSpec& e) {
    bool names_ok = true;
    for (const auto* side : {&e.reactants, &e.products})
      for (const auto& t : *side)
        if (!index_.count(t.name)) {
          fail(e.line, "\"" + t.name + "\" is not in the reagent table");
          names_ok = false;
        }
    // Every later check looks names up with index_.at, which would throw on a name that is not in
    // the table.
    if (!names_ok) return;
    check_balance(e);
    check_condition(e);
    check_combustion(e);
    if (!e.tag.empty() && e.tag != kWaterTag) fail(e.line, "the only tag is \"水的电离\"");
  }

  void check_balance(const EquationSpec& e) {
    // add_composition scales each reagent's atoms by its coefficient, and the two sides must match
    // as whole compositions. Charge sums in the same way: 2 H+ gives 2 on the left, against 0 for
    // a neutral product.
    Composition left, right;
    int left_charge = 0, right_charge = 0;
    for (const auto& t : e.reactants) {
      add_composition(left, index_.at(t.name)->composition, t.coef);
      left_charge += t.coef * index_.at(t.name)->charge;
    }
    for (const auto& t : e.products) {
      add_composition(right, index_.at(t.name)->composition, t.coef);
      right_charge += t.coef * index_.at(t.name)->charge;
    }
    if (left != right) fail(e.line, "atoms do not balance: " + equation_text(e));
    if (left_charge != right_charge) fail(e.line, "charge does not balance: " + equation_text(e));
  }

  void check_condition(const EquationSpec& e) {
    // Words are split on single blanks, so a double blank leaves an empty word, which is reported
    // below.
    auto words = split_fields(e.condition, " ");
    if (e.condition.empty()) return;
    // More than 10 words is reported, but every word is still checked.
    if (words.size() > 10) fail(e.line, "at most 10 condition words");
    for (std::size_t i = 0; i < words.size(); ++i) {
      std::string_view w = words[i];
      if (w.empty()) {
        fail(e.line, "condition words are separated by single blanks");
      } else if (w == "加热" || w == "加强热" || w == "高温" || w == "点燃" || w == "电解") {
      } else if (w.starts_with("温度>") || w.starts_with("温度<")) {
        // Both prefixes are the same number of bytes, so the ">" form's size cuts the number off
        // either one.
        if (!platform::parse_real(w.substr(std::string_view("温度>").size())))
          fail(e.line, "no number after \"温度\" in \"" + std::string(w) + "\"");
      } else if (w.starts_with("浓度>") || w.starts_with("浓度<")) {
        if (!platform::parse_real(w.substr(std::string_view("浓度>").size())))
          fail(e.line, "no number after \"浓度\" in \"" + std::string(w) + "\"");
        // Only an upper limit on concentration brings in the gas-reactant rule.
        if (w.starts_with("浓度<")) check_upper_concentration(e);
      } else if (w.starts_with(kCatalyst)) {
        std::string formula(w.substr(kCatalyst.size()));
        // The catalyst's formula is matched in lower case against every reagent formula.
        if (!formulas_.count(lower(formula))) fail(e.line, "catalyst \"" + formula + "\" is no reagent's formula");
        // Anything after the catalyst word is checked here but reported as misplaced.
        if (i + 1 != words.size()) fail(e.line, "the catalyst word ends the conditions (later words are not examined)");
      } else {
        fail(e.line, "unknown condition word \"" + std::string(w) + "\"");
      }
    }
  }

  // The concentration test leaves solids and liquids out (they are phases
  // of their own); a gas's concentration is that of the gas space, at most
  // 1/22.4 mol/L, which says nothing about the solution: an upper limit on
  // an equation with a gas reactant is a mistake.
  void check_upper_concentration(const EquationSpec& e) {
    for (const auto& t : e.reactants)
      if (index_.at(t.name)->state == lab::kGas)
        fail(e.line, "\"浓度<\" cannot hold with the gas reactant \"" + t.name + "\"");
  }

  void check_combustion(const EquationSpec& e) {
    // Only a condition made of the ignite word alone counts as a combustion; with any other word
    // beside it, the equation is not one here.
    bool ignited = e.condition == kIgnite;
    if (!e.effect.empty() && !ignited) fail(e.line, "only a combustion (condition \"点燃\") has a burning effect");
    if (!ignited) return;
    if (e.reactants.size() != 2) fail(e.line, "a combustion has exactly two reactants (a fuel and a gas)");
    if (e.effect.empty()) fail(e.line, "a combustion needs its burning effect");
    bool gas = std::any_of(e.reactants.begin(), e.reactants.end(),
                           [&](const Term& t) { return index_.at(t.name)->state == lab::kGas; });
    if (!gas) fail(e.line, "a combustion burns in a gas");
  }

  // Matches by name only, ignoring coefficients; an empty `small` is always contained.
  static bool contains_all(const std::vector<Term>& small, const std::vector<Term>& big) {
    return std::all_of(small.begin(), small.end(), [&](const Term& s) {
      return std::any_of(big.begin(), big.end(), [&](const Term& b) { return b.name == s.name; });
    });
  }

  // The formula (lower case) of the catalyst an equation's condition
  // names, empty without one.
  static std::string catalyst_of(const EquationSpec& e) {
    // Returns the first catalyst word's formula.
    for (std::string_view w : split_fields(e.condition, " "))
      if (w.starts_with(kCatalyst)) return lower(std::string(w.substr(kCatalyst.size())));
    return {};
  }

  // `formula` must already be lower case, as catalyst_of gives it.
  bool takes_or_makes(const EquationSpec& e, const std::string& formula) const {
    auto is = [&](const Term& t) {
      return lower(index_.at(t.name)->formula) == formula || lower(lab::get_yp_formula(t.name)) == formula;
    };
    return std::any_of(e.reactants.begin(), e.reactants.end(), is) ||
           std::any_of(e.products.begin(), e.products.end(), is);
  }

  // The automatic matching skips a library equation whose reactants and
  // products include all those of an equation the vessel already holds.
  // Such a pair makes the larger equation unreachable; two equations with
  // the same participants are alternatives and must differ in condition.
  // A smaller equation that needs a catalyst joins only vessels holding
  // it: a larger one that neither takes nor makes that catalyst still
  // runs in every vessel without it.
  void check_shadowing() {
    // Tries every ordered pair: `a` is the equation whose reactants and products all appear in
    // `b`.
    for (const auto& a : equations_)
      for (const auto& b : equations_) {
        if (&a == &b || !contains_all(a.reactants, b.reactants) || !contains_all(a.products, b.products))
          continue;
        // With `a` inside `b`, equal term counts on both sides mean the two have the same
        // participants.
        bool same = a.reactants.size() == b.reactants.size() && a.products.size() == b.products.size();
        const std::string catalyst = catalyst_of(a);
        if (!same && !catalyst.empty() && !takes_or_makes(b, catalyst)) continue;
        if (!same) {
          fail(b.line, "never matched once line " + std::to_string(a.line) + " is in a vessel: " + equation_text(b));
        } else if (&a < &b && a.condition == b.condition) {
          fail(b.line, "repeats line " + std::to_string(a.line) + ": " + equation_text(b));
        }
      }
  }

  void check_water_ionisation() {
    int count = 0;
    for (const auto& e : equations_) {
      if (e.tag != kWaterTag) continue;
      ++count;
      // Accepts the two products in either order, each with coefficient 1.
      auto named = [](const std::vector<Term>& side, std::string_view a, std::string_view b) {
        return side.size() == 2 && side[0].coef == 1 && side[1].coef == 1 &&
               ((side[0].name == a && side[1].name == b) || (side[0].name == b && side[1].name == a));
      };
      bool shape = e.reversible && e.reactants.size() == 1 && e.reactants[0].name == "H2O(液体)" &&
                   e.reactants[0].coef == 1 && named(e.products, "H+(离子)", "OH-(离子)");
      if (!shape) fail(e.line, "the water ionisation is H2O(液体) <=> H+(离子) + OH-(离子)");
    }
    // Zero tagged equations and more than one are both reported, with no line attached.
    if (count != 1) problems_.push_back("exactly one equation carries the tag \"水的电离\"");
  }

  const std::vector<ReagentSpec>& reagents_;
  const std::vector<EquationSpec>& equations_;
  ReagentIndex index_;
  std::set<std::string> formulas_;
  std::vector<std::string> problems_;
};

}  // namespace

// Builds a fresh Checker for each call, so problems never carry over between calls.
std::vector<std::string> check_content(const std::vector<ReagentSpec>& reagents,
                                       const std::vector<EquationSpec>& equations) {
  return Checker(reagents, equations).run();
}

}  // namespace chemistry
