#include "lab/engine/reaction_conditions.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "lab/engine/engine_messages.h"
#include "lab/engine/equation_kinetics.h"
#include "lab/engine/reaction_engine.h"
#include "lab/engine/substances.h"
#include "lab/model/rongqi_slots.h"
#include "platform/number_text.h"

namespace lab {
namespace {

constexpr int kMaxConditionWords = 10;
constexpr double kCatalystMol = 0.001;

enum class Verdict { pass, fail, hold };  // hold: the condition holds, stop examining

bool is_blank(char c) { return c == ' ' || c == '\t'; }

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (ascii_lower(a[k]) != ascii_lower(b[k])) return false;
  return true;
}

Verdict heat_word(const RONGQI& rq, ConditionTest test) {
  if (rq.heat_kind == 0) return Verdict::fail;
  if (test == ConditionTest::strong_heat && rq.temperature < 500) return Verdict::fail;
  if (test == ConditionTest::high_heat && rq.temperature < 800) return Verdict::fail;
  return Verdict::pass;
}

Verdict temperature_word(Lab& lab, const RONGQI& rq, const ConditionWord& word) {
  if (!word.limit) {
    halt_run(lab, msg::kBadTemperatureCondition);
    return Verdict::fail;
  }
  const double t = *word.limit;
  if (word.test == ConditionTest::above ? rq.temperature < t : rq.temperature > t) return Verdict::fail;
  return Verdict::pass;
}

// What of a dissolved acid the vessel holds as ions: the pairs its own
// ionisation equations (reversible, with it as the only reactant and H+
// among the products) have made, counted by the scarcest product. With
// ionic reactions on a strong acid stands almost wholly as ions, and a
// condition that read the molecules alone would take 20 mol/L nitric
// acid for a dilute one.
// A catalyst is counted the same way (acids_only false): iron(III) chloride
// or sulfuric acid that has fallen apart into its ions still catalyses.
double held_as_ions(const RONGQI& rq, const ConditionVessel& vessel, int id, bool acids_only) {
  double held = 0;
  const int hydrogen = vessel.hydrogen_ion;
  for (int e : vessel.dissociations) {
    // The ids lie close together; an equation's own record is read only
    // for the dissociations of this substance.
    const EquationIds& ids = vessel.own[static_cast<std::size_t>(e)];
    if (ids.reactants[0] != id) continue;
    const FANGCHENGSHI& eq = rq.fcs[static_cast<std::size_t>(e)];
    if (eq.np > kMaxEquationSide) continue;
    bool gives_h = false;
    double pairs = -1;
    for (int j = 0; j < eq.np; ++j) {
      const auto u = static_cast<std::size_t>(j);
      gives_h = gives_h || ids.products[u] == hydrogen;
      const int k = vessel.index.first_index(ids.products[u]);
      const double n = k < 0 || eq.pcoef[u] < 1 ? 0.0 : rq.yp_mol[static_cast<std::size_t>(k)] / eq.pcoef[u];
      if (pairs < 0 || n < pairs) pairs = n;
    }
    if ((gives_h || !acids_only) && pairs > 0) held += pairs;
  }
  return held;
}

// The H+ a strong acid of the vessel still holds in its molecules (its
// ionisation equation has K of 1 or more): with it, a condition on H+ reads
// the acid's analytical concentration, and 20 mol/L nitric acid counts as
// concentrated also in the steps before it has ionised.
constexpr double kStrongAcidK = 1;

double hydrogen_in_strong_acids(const RONGQI& rq, const ConditionVessel& vessel) {
  const int hydrogen = vessel.hydrogen_ion;
  double held = 0;
  for (int e : vessel.dissociations) {
    const FANGCHENGSHI& eq = rq.fcs[static_cast<std::size_t>(e)];
    const EquationIds& ids = vessel.own[static_cast<std::size_t>(e)];
    if (eq.np > kMaxEquationSide || !(eq.equilibrium >= kStrongAcidK)) continue;
    if (vessel.ids.suffix_state(ids.reactants[0]) != kDissolved) continue;
    for (int j = 0; j < eq.np; ++j) {
      const auto u = static_cast<std::size_t>(j);
      if (ids.products[u] != hydrogen) continue;
      const int k = vessel.index.first_index(ids.reactants[0]);
      if (k >= 0 && rq.yp_mol[static_cast<std::size_t>(k)] > 0) held += rq.yp_mol[static_cast<std::size_t>(k)] * eq.pcoef[u];
    }
  }
  return held;
}

// The concentration (mol/L) a condition reads for one reactant, or nothing
// when it has none. An acid counts with what it holds as ions, the
// amount it was made up with. Solids and liquids are phases of their own, not
// solutions, so a condition on the acid of "metal + acid" reads only the
// acid. A solute or ion left without any liquid (boiled dry) is as
// concentrated as it can be. A reactant the vessel does not hold (yet)
// has none, so a library equation can be tested before its missing
// participants are appended.
std::optional<double> condition_concentration(const RONGQI& rq, const ConditionVessel& vessel, int id, bool& failed) {
  const PhaseVolumes& phases = vessel.phases;
  const int k = vessel.index.first_index(id);
  if (k < 0) return std::nullopt;
  double mol = rq.yp_mol[static_cast<std::size_t>(k)];
  const int state = vessel.ids.suffix_state(id);
  if (state == kDissolved) mol += held_as_ions(rq, vessel, id, true);
  if (id == vessel.hydrogen_ion) mol += hydrogen_in_strong_acids(rq, vessel);
  switch (state) {
    case kDissolved:
    case kIon:
      if (phases.liquid < 1e-20) return mol > 0 ? std::numeric_limits<double>::infinity() : 0.0;
      return mol / phases.liquid * 1000;
    case kGas:
      if (phases.gas < 1e-20) {
        failed = true;
        return std::nullopt;
      }
      return mol / phases.gas * 1000;
    default: return std::nullopt;
  }
}

Verdict concentration_word(Lab& lab, int i, const FANGCHENGSHI& eq, const EquationIds& sides, const ConditionWord& word,
                           const ConditionVessel& vessel) {
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  if (eq.nr < 0 || eq.nr > kMaxEquationSide || eq.np < 0 || eq.np > kMaxEquationSide) return Verdict::fail;
  for (int j = 0; j < eq.nr; ++j)
    if (eq.rcoef[static_cast<std::size_t>(j)] < 1) return Verdict::fail;
  if (word.comparison == 0) return Verdict::pass;
  if (!word.limit) {
    halt_run(lab, msg::kBadConcentrationCondition);
    return Verdict::fail;
  }
  const double limit = *word.limit;
  const bool above = word.comparison == '>';
  for (int j = 0; j < eq.nr; ++j) {
    bool failed = false;
    const std::optional<double> c =
        condition_concentration(rq, vessel, sides.reactants[static_cast<std::size_t>(j)], failed);
    if (failed) return Verdict::fail;
    if (!c) continue;
    if (above ? *c < limit : *c > limit) return Verdict::fail;
  }
  return Verdict::pass;
}

Verdict catalyst_word(const RONGQI& rq, const ConditionVessel& vessel, std::string_view formula) {
  int n = substance_count(rq);
  for (int k = 0; k < n; ++k) {
    double mol = rq.yp_mol[static_cast<std::size_t>(k)];
    const bool dissolved = substance_state(rq, k) == kDissolved;
    if (!(mol > kCatalystMol) && !dissolved) continue;
    const int id = vessel.index.id_of(k);
    if (!equal_ignoring_case(id < 0 ? std::string_view() : std::string_view(vessel.ids.formula(id)), formula)) continue;
    if (!(mol > kCatalystMol) && id >= 0) mol += held_as_ions(rq, vessel, id, false);
    if (mol > kCatalystMol) return Verdict::hold;
  }
  return Verdict::fail;
}

Verdict examine(Lab& lab, int i, const FANGCHENGSHI& eq, const EquationIds& sides, const ConditionWord& word,
                const ConditionVessel& vessel) {
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  switch (word.test) {
    case ConditionTest::heat:
    case ConditionTest::strong_heat:
    case ConditionTest::high_heat: return heat_word(rq, word.test);
    case ConditionTest::never: return Verdict::fail;
    case ConditionTest::ignited: return rq[ReactionSlots::ignited] == 1 ? Verdict::pass : Verdict::fail;
    case ConditionTest::above:
    case ConditionTest::below: return temperature_word(lab, rq, word);
    case ConditionTest::concentration: return concentration_word(lab, i, eq, sides, word, vessel);
    case ConditionTest::catalyst: return catalyst_word(rq, vessel, word.formula);
  }
  return Verdict::pass;
}

// The words that name a test, with the test; a word that starts with a
// prefix carries its argument after it.
struct WordRule {
  std::string_view word;
  bool prefix;
  ConditionTest test;
};
constexpr std::array<WordRule, 9> kWordRules{{
    {"加热", false, ConditionTest::heat},
    {"加强热", false, ConditionTest::strong_heat},
    {"高温", false, ConditionTest::high_heat},
    {"电解", false, ConditionTest::never},
    {"点燃", false, ConditionTest::ignited},
    {"温度>", true, ConditionTest::above},
    {"温度<", true, ConditionTest::below},
    {"浓度", true, ConditionTest::concentration},
    {"催化剂", true, ConditionTest::catalyst},
}};

std::optional<ConditionWord> parse_word(std::string_view word) {
  for (const WordRule& rule : kWordRules) {
    if (rule.prefix ? !word.starts_with(rule.word) : word != rule.word) continue;
    ConditionWord out;
    out.test = rule.test;
    const std::string_view rest = word.substr(rule.word.size());
    switch (rule.test) {
      case ConditionTest::above:
      case ConditionTest::below: out.limit = platform::parse_real(rest); break;
      case ConditionTest::concentration:
        if (!rest.empty() && (rest[0] == '>' || rest[0] == '<')) {
          out.comparison = rest[0];
          out.limit = platform::parse_real(rest.substr(1));
        }
        break;
      case ConditionTest::catalyst: out.formula = std::string(rest); break;
      default: break;
    }
    return out;
  }
  return std::nullopt;  // ignored
}

}  // namespace

ConditionWords condition_words(std::string_view condition) {
  ConditionWords out;
  std::size_t pos = 0;
  while (pos < condition.size() && out.count < kMaxConditionWords) {
    while (pos < condition.size() && is_blank(condition[pos])) ++pos;
    std::size_t end = pos;
    while (end < condition.size() && !is_blank(condition[end])) ++end;
    if (end > pos) out.words[static_cast<std::size_t>(out.count++)] = condition.substr(pos, end - pos);
    pos = end;
  }
  return out;
}

ParsedCondition parse_condition(std::string_view condition) {
  ParsedCondition out;
  for (std::string_view word : condition_words(condition))
    if (std::optional<ConditionWord> parsed = parse_word(word)) out.words.push_back(std::move(*parsed));
  return out;
}

bool check_condition(Lab& lab, int i, const FANGCHENGSHI& eq, const EquationIds& sides,
                     const ParsedCondition& condition, const ConditionVessel& vessel) {
  if (!valid_rq(lab, i)) return false;
  for (const ConditionWord& word : condition.words) {
    switch (examine(lab, i, eq, sides, word, vessel)) {
      case Verdict::fail: return false;
      case Verdict::hold: return true;
      case Verdict::pass: break;
    }
  }
  return true;
}

bool check_fcs_condition(Lab& lab, int i, const FANGCHENGSHI& eq) {
  ReactionEngine engine;
  return engine.condition_holds(lab, i, eq);
}

}  // namespace lab
