#pragma once
// Interned substance names: every full name met by the engine gets a small
// whole-number id, so that matching equations against a vessel compares
// ids instead of texts.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lab/model/rongqi.h"

namespace lab {

// An equation's reactants and products as ids, at most kMaxEquationSide a
// side.
struct EquationIds {
  int nr = 0;
  int np = 0;
  std::array<int, kMaxEquationSide> reactants{};
  std::array<int, kMaxEquationSide> products{};
  std::uint64_t reactant_bits = 0;  // one bit per id modulo 64: a quick subset filter
  std::uint64_t product_bits = 0;
};

class SubstanceIds {
 public:
  // The id of a name, adding it when new.
  int intern(std::string_view name);
  // The id of a known name, -1 for a name never interned.
  int find(std::string_view name) const;
  int size() const { return static_cast<int>(names_.size()); }
  const std::string& name(int id) const { return names_[static_cast<std::size_t>(id)]; }
  // The state named by the name's suffix ("(固体)" -> kSolid), 0 for none.
  int suffix_state(int id) const { return suffix_states_[static_cast<std::size_t>(id)]; }
  // The formula, the name without its suffix ("NaCl(溶解)" -> "NaCl").
  const std::string& formula(int id) const { return formulas_[static_cast<std::size_t>(id)]; }

  // The id of the same formula in another state ("NaCl(溶解)" -> "NaCl(固体)").
  enum Form { kSolidForm, kGasForm, kDissolvedForm };
  int form(int id, Form f);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, Hash, std::equal_to<>> index_;
  std::vector<std::string> names_;
  std::vector<int> suffix_states_;
  std::vector<std::string> formulas_;
  std::vector<std::array<int, 3>> forms_;  // -1 until first asked
};

// Where the substances of one vessel sit, by id: the first index holding
// each name, how many substances carry it and whether one of them is
// absent (1e-20 mol or less). Rebuilt for a vessel before each use.
class VesselIndex {
 public:
  // From the ids of the vessel's substances (-1: no entry).
  void build(const int* substance_ids, const RONGQI& rq);
  // A substance with this id was appended at index k with no amount.
  void note_append(int id, int k);

  int first_index(int id) const { return in_range(id) ? first_[static_cast<std::size_t>(id)] : -1; }
  int occurrences(int id) const { return in_range(id) ? count_[static_cast<std::size_t>(id)] : 0; }
  bool has_absent(int id) const { return in_range(id) && absent_[static_cast<std::size_t>(id)]; }
  // The id of substance k of the vessel as built, -1 beyond.
  int id_of(int k) const { return k >= 0 && k < static_cast<int>(ids_of_.size()) ? ids_of_[static_cast<std::size_t>(k)] : -1; }
  const std::vector<int>& ids() const { return ids_of_; }

 private:
  bool in_range(int id) const { return id >= 0 && id < static_cast<int>(first_.size()); }
  void clear();
  // Substance k carries this id; `absent` when it holds 1e-20 mol or less.
  void add(int id, int k, bool absent);

  std::vector<int> first_;
  std::vector<int> count_;
  std::vector<char> absent_;
  std::vector<int> ids_of_;  // id of substance k; also the touched entries
};

}  // namespace lab
