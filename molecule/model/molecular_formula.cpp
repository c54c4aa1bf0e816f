#include "molecule/model/molecular_formula.h"

#include <algorithm>
#include <set>

#include "platform/text_codec.h"

namespace molecule {
namespace {

struct ElementGroup {
  std::string key;  // element letter and molecule digit
  int count = 0;
};

void append_symbol(std::string& text, std::string_view symbol, int count) {
  text += symbol;
  if (count >= 2) text += std::to_string(count);
}

std::string molecules_formula(const std::vector<std::string>& object_names) {
  std::vector<ElementGroup> groups;
  std::set<std::string> seen;
  for (const std::string& name : object_names) {
    if (name.empty() || static_cast<unsigned char>(name[0]) < 'A' ||
        static_cast<unsigned char>(name[0]) >= 0x80)
      break;  // the atoms of the molecules end here
    if (name[0] == 'B' || !seen.insert(name).second) continue;  // a bond, or counted
    std::string key = name.substr(0, 2);
    auto group = std::find_if(groups.begin(), groups.end(), [&](const ElementGroup& g) { return g.key == key; });
    if (group == groups.end()) {
      groups.push_back({key, 1});
    } else {
      ++group->count;
    }
  }
  std::string text;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    auto digit = [&](std::size_t k) { return groups[k].key.size() > 1 ? groups[k].key[1] : '\0'; };
    if (i > 0 && digit(i) != digit(i - 1)) text += "   ";
    append_symbol(text, groups[i].key.substr(0, 1), groups[i].count);
  }
  return text;
}

// One formula per structure: one character of the joined label stems per atom.
std::string structure_formula(const ShowStruct& structure) {
  std::string joined;
  for (const Atom& atom : structure.atoms) joined += atom.label.substr(0, atom.label.find('('));
  std::vector<std::pair<std::string, int>> counts;
  std::size_t pos = 0;
  for (int atom = 0; atom < structure.atom_count() && pos < joined.size(); ++atom) {
    std::size_t n = platform::utf8_char_length(joined, pos);
    std::string symbol = joined.substr(pos, n);
    pos += n;
    auto entry = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == symbol; });
    if (entry == counts.end()) {
      counts.emplace_back(symbol, 1);
    } else {
      ++entry->second;
    }
  }
  std::string text;
  for (const auto& [symbol, count] : counts) append_symbol(text, symbol, count);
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
