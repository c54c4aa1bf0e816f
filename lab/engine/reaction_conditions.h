#pragma once
// The condition words of an equation ("加热", "温度>100", "催化剂MnO2", ...),
// tested against a vessel every step.

#include <array>
#include <string_view>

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

// Whether the condition words of `eq` hold in object i:
//  "加热", "加强热" (and 500 °C), "高温" (and 800 °C) need a heat source;
//  "电解" never holds; "点燃" needs the ignited flag (ReactionSlots::ignited 1);
//  "温度>T" / "温度<T" compare the temperature; "浓度>C" / "浓度<C" the
//  concentrations of the reactants the object holds; "催化剂X" holds as soon as more than 0.001
//  mol of a substance with formula X (any letter case) is present and ends
//  the test either way. Other words are ignored. The first failing word
//  decides. An unreadable number stops a run with its message.
bool check_fcs_condition(Lab& lab, int i, const FANGCHENGSHI& eq);

}  // namespace lab
