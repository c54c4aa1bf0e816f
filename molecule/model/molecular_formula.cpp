#include "molecule/model/molecular_formula.h"

#include <algorithm>
#include <set>

#include "molecule/model/labels.h"
#include "platform/text_codec.h"

namespace molecule {
namespace {

struct ElementGroup {
  std::string symbol;
  char molecule = '\0';  // the molecule digit of a model atom
  int count = 0;
};

bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }

// The element symbol at the start of `text`: an upper-case letter and an
// optional lower-case one; else its first character (a label in Chinese);
// empty for empty text.
std::string element_symbol(std::string_view text) {
  if (text.empty()) return {};
  if (is_upper(text[0])) return std::string(text.substr(0, text.size() > 1 && is_lower(text[1]) ? 2 : 1));
  return std::string(text.substr(0, platform::utf8_char_length(text, 0)));
}

// A model atom's symbol: its element letter, or for a halogen (X) the
// halogen named by the letter after "--" ("X1AAB--Cl" and, beside a benzene
// ring, "X1AAB--C*" are Cl).
std::string model_atom_symbol(const std::string& name) {
  if (name[0] == 'X') {
    const std::size_t dashes = name.find("--");
    if (dashes != std::string::npos && dashes + 2 < name.size()) {
      const std::string_view halogen = halogen_symbol(name[dashes + 2]);
      if (!halogen.empty()) return std::string(halogen);
    }
  }
  return name.substr(0, 1);
}

void count_in(std::vector<ElementGroup>& groups, const std::string& symbol, char molecule) {
  auto group = std::find_if(groups.begin(), groups.end(),
                            [&](const ElementGroup& g) { return g.symbol == symbol && g.molecule == molecule; });
  if (group == groups.end()) {
    groups.push_back({symbol, molecule, 1});
  } else {
    ++group->count;
  }
}

void append_symbol(std::string& text, std::string_view symbol, int count) {
  text += symbol;
  if (count >= 2) text += std::to_string(count);
}

// Hill order, as formulas are written in chemistry: carbon first and
// hydrogen next when the group holds carbon, every other element
// alphabetically (all of them alphabetically without carbon).
void sort_in_hill_order(std::vector<ElementGroup>::iterator first, std::vector<ElementGroup>::iterator last) {
  const bool has_carbon = std::any_of(first, last, [](const ElementGroup& g) { return g.symbol == "C"; });
  auto rank = [has_carbon](const ElementGroup& g) {
    if (!has_carbon) return 2;
    return g.symbol == "C" ? 0 : g.symbol == "H" ? 1 : 2;
  };
  std::stable_sort(first, last, [&](const ElementGroup& a, const ElementGroup& b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return a.symbol < b.symbol;
  });
}

// Each molecule's groups together, molecules in the order they first
// appear, and each molecule in Hill order.
void order_groups(std::vector<ElementGroup>& groups) {
  std::vector<char> molecules;
  for (const ElementGroup& g : groups)
    if (std::find(molecules.begin(), molecules.end(), g.molecule) == molecules.end()) molecules.push_back(g.molecule);
  std::stable_sort(groups.begin(), groups.end(), [&](const ElementGroup& a, const ElementGroup& b) {
    return std::find(molecules.begin(), molecules.end(), a.molecule) <
           std::find(molecules.begin(), molecules.end(), b.molecule);
  });
  for (auto first = groups.begin(); first != groups.end();) {
    auto last = std::find_if(first, groups.end(), [&](const ElementGroup& g) { return g.molecule != first->molecule; });
    sort_in_hill_order(first, last);
    first = last;
  }
}

std::string molecules_formula(const std::vector<std::string>& object_names) {
  std::vector<ElementGroup> groups;
  std::set<std::string> seen;
  for (const std::string& name : object_names) {
    if (name.empty() || static_cast<unsigned char>(name[0]) < 'A' ||
        static_cast<unsigned char>(name[0]) >= 0x80)
      break;  // the atoms of the molecules end here
    if (name[0] == 'B' || !seen.insert(name).second) continue;  // a bond, or counted
    count_in(groups, model_atom_symbol(name), name.size() > 1 ? name[1] : '\0');
  }
  order_groups(groups);
  std::string text;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (i > 0 && groups[i].molecule != groups[i - 1].molecule) text += "   ";
    append_symbol(text, groups[i].symbol, groups[i].count);
  }
  return text;
}

// One formula per structure: each atom counted under the element symbol
// its label starts with ("Na(12)" is Na).
std::string structure_formula(const ShowStruct& structure) {
  std::vector<ElementGroup> counts;
  for (const Atom& atom : structure.atoms) {
    std::string symbol = element_symbol(atom.label.substr(0, atom.label.find('(')));
    if (!symbol.empty()) count_in(counts, symbol, '\0');
  }
  sort_in_hill_order(counts.begin(), counts.end());
  std::string text;
  for (const auto& group : counts) append_symbol(text, group.symbol, group.count);
  return text + "  ";
}

}  // namespace

std::string molecular_formula(const std::vector<std::string>& object_names,
                              const std::vector<ShowStruct>& structures) {
  std::string text(kFormulaCaption);
  std::string molecules = molecules_formula(object_names);
  if (!molecules.empty()) return text + molecules;
  for (const ShowStruct& structure : structures) text += structure_formula(structure);
  return text;
}

}  // namespace molecule
