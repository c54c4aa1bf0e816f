#pragma once
// The condition words of an equation ("加热", "温度>100", "催化剂MnO2", ...),
// tested against a vessel every step.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/engine/equation_kinetics.h"
#include "lab/engine/substance_ids.h"
#include "lab/model/lab.h"

namespace lab {

// The words of a condition text: split at blanks, at most 10.
struct ConditionWords {
  std::array<std::string_view, 10> words;
  int count = 0;
  const std::string_view* begin() const { return words.data(); }
  const std::string_view* end() const { return words.data() + count; }
};
ConditionWords condition_words(std::string_view condition);

// One condition word read into what it tests. Words that test nothing
// are left out.
enum class ConditionTest { heat, strong_heat, high_heat, never, ignited, above, below, concentration, catalyst };
struct ConditionWord {
  ConditionTest test = ConditionTest::never;
  // The temperature or concentration limit; empty when the word's number
  // is unreadable (testing it stops the run with its message).
  std::optional<double> limit;
  char comparison = 0;  // concentration: '>' or '<', 0 for none (only the coefficients are checked)
  std::string formula;  // catalyst
};

// A condition text read once (when a library is compiled, when a vessel's
// equation is first seen or its condition changed), so that the test run
// on every step reads no text.
struct ParsedCondition {
  std::vector<ConditionWord> words;
};
ParsedCondition parse_condition(std::string_view condition);

// Whether the condition words of `eq` hold in object i:
//  "加热", "加强热" (and 500 °C), "高温" (and 800 °C) need a heat source;
//  "电解" never holds; "点燃" needs the ignited flag (ReactionSlots::ignited 1);
//  "温度>T" / "温度<T" compare the temperature; "浓度>C" / "浓度<C" the
//  concentrations of the reactants the object holds; "催化剂X" holds as soon as more than 0.001
//  mol of a substance with formula X (any letter case) is present and ends
//  the test either way. Other words are ignored. The first failing word
//  decides. An unreadable number stops a run with its message.
bool check_fcs_condition(Lab& lab, int i, const FANGCHENGSHI& eq);

constexpr std::string_view kHydrogenIonName = "H+(离子)";

// Object i as the engine holds it during a step: its substances and its own
// equations by interned id (`own` beside rq.fcs), so that a condition tested
// every step compares ids, not names.
struct ConditionVessel {
  const SubstanceIds& ids;
  const VesselIndex& index;
  const std::vector<EquationIds>& own;
  // The own equations (indexes, in order) that split one reactant both
  // ways: one reactant, at least one product, mode "可逆".
  const std::vector<int>& dissociations;
  const PhaseVolumes& phases;  // phase_volumes of the vessel
  int hydrogen_ion;            // the id of "H+(离子)", -1 while no name so called was met
};
// check_fcs_condition with the condition already read (`condition` is
// eq's) and eq's participants as ids.
bool check_condition(Lab& lab, int i, const FANGCHENGSHI& eq, const EquationIds& sides,
                     const ParsedCondition& condition, const ConditionVessel& vessel);

}  // namespace lab
