/*
 * Gives each distinct name an id in order of first sight and caches, per id, its suffix state, its
 * formula and the ids of its other forms, all in vectors indexed by id. VesselIndex then maps one
 * vessel's substance ids to the first position, the count and the absence flag of each. Its per-id
 * arrays only grow, and only the entries listed in ids_of_ are ever reset.
 */
#include "lab/engine/substance_ids.h"

#include "lab/engine/substances.h"

namespace lab {

// A new name gets id equal to the count so far, so ids run 0, 1, 2 without gaps. Every per-id
// vector is extended together, so each stays as long as names_.
int SubstanceIds::intern(std::string_view name) {
  auto it = index_.find(name);
  if (it != index_.end()) return it->second;
  int id = size();
  names_.emplace_back(name);
  suffix_states_.push_back(state_of_suffix(get_yp_state(name)));
  formulas_.push_back(get_yp_formula(name));
  forms_.push_back({-1, -1, -1});
  // The map key is the stored copy in names_, not the caller's view, so the key outlives the
  // argument.
  index_.emplace(names_.back(), id);
  return id;
}

int SubstanceIds::form(int id, Form f) {
  auto u = static_cast<std::size_t>(id);
  int known = forms_[u][static_cast<std::size_t>(f)];
  if (known >= 0) return known;
  // The other form is interned as formula plus suffix, e.g. "NaCl" with kSolidForm gives
  // "NaCl(固体)", so asking for a form can create a new id.
  static constexpr std::string_view kSuffixes[] = {"(固体)", "(气体)", "(溶解)"};
  int form_id = intern(formulas_[u] + std::string(kSuffixes[f]));
  forms_[u][static_cast<std::size_t>(f)] = form_id;  // intern may have grown forms_
  return form_id;
}

int SubstanceIds::find(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? -1 : it->second;
}

void VesselIndex::clear() {
  // Only the ids recorded since the last build are reset, so clearing costs the vessel's size, not
  // the number of ids.
  for (int id : ids_of_) {
    if (!in_range(id)) continue;
    auto u = static_cast<std::size_t>(id);
    first_[u] = -1;
    count_[u] = 0;
    absent_[u] = 0;
  }
  ids_of_.clear();
}

void VesselIndex::add(int id, int k, bool absent) {
  ids_of_.push_back(id);
  if (id < 0) return;
  // A larger id grows all three arrays to id + 1, filled with the empty values that clear also
  // restores.
  if (!in_range(id)) {
    auto n = static_cast<std::size_t>(id) + 1;
    first_.resize(n, -1);
    count_.resize(n, 0);
    absent_.resize(n, 0);
  }
  auto u = static_cast<std::size_t>(id);
  if (first_[u] < 0) first_[u] = k;
  ++count_[u];
  if (absent) absent_[u] = 1;
}

void VesselIndex::build(const int* substance_ids, const RONGQI& rq) {
  clear();
  int n = substance_count(rq);
  for (int k = 0; k < n; ++k) add(substance_ids[k], k, !(rq.yp_mol[static_cast<std::size_t>(k)] > kPresentMol));
}

void VesselIndex::note_append(int id, int k) {
  // Only an append exactly at the end of the built list is recorded, as an absent substance; any
  // other k leaves the index unchanged.
  if (k == static_cast<int>(ids_of_.size())) add(id, k, true);
}

}  // namespace lab
