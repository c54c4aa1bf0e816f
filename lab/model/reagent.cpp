/*
 * Splits state suffixes off reagent full names and maps them to state codes through one six-entry
 * table. It also builds placeholder entries for substances the library lacks.
 */
#include "lab/model/reagent.h"

#include <array>
#include <cmath>

#include "lab/model/kinds.h"

namespace lab {
namespace {

struct StateSuffix {
  int state;
  std::string_view suffix;
};

constexpr std::array<StateSuffix, 6> kSuffixes{{
    {kSolid, "(固体)"},
    {kLiquid, "(液体)"},
    {kGas, "(气体)"},
    {kDissolved, "(溶解)"},
    {kIon, "(离子)"},
    {kIndicator, "(指示剂)"},
}};

}  // namespace

std::string get_yp_state(std::string_view name) {
  // The last "(" is used, so "Fe(OH)3(固体)" gives the suffix "(固体)" and the formula "Fe(OH)3".
  std::size_t open = name.rfind('(');
  if (open == std::string_view::npos) return {};
  std::string_view rest = name.substr(open);
  std::size_t blank = rest.find(' ');
  return std::string(rest.substr(0, blank));
}

std::string get_yp_formula(std::string_view name) {
  std::size_t open = name.rfind('(');
  if (open == std::string_view::npos) return {};
  return std::string(name.substr(0, open));
}

int state_of_suffix(std::string_view suffix) {
  for (const auto& s : kSuffixes)
    if (s.suffix == suffix) return s.state;
  return kNoState;
}

std::string_view suffix_of_state(int state) {
  for (const auto& s : kSuffixes)
    if (s.state == state) return s.suffix;
  return {};
}

YAOPIN make_placeholder_reagent(const std::string& full_name, double mass, double mol) {
  YAOPIN entry;
  entry.full_name = full_name;
  entry.key_name = full_name;
  entry.state = state_of_suffix(get_yp_state(full_name));
  // Example: mass 5.85 and mol 0.1 give 58.5. A mol of 0 or a non-positive quotient falls back to
  // 1.0.
  double molar_mass = mass / mol;
  entry.molar_mass = (mol > 0 && std::isfinite(molar_mass) && molar_mass > 0) ? molar_mass : 1.0;
  entry.density = 1.0;
  // Marks the entry as outside the library; insert and set_entry clear this flag on any copy they
  // take in.
  entry.placeholder = true;
  return entry;
}

}  // namespace lab
