#include "lab/engine/substance_ids.h"

#include "lab/engine/substances.h"

namespace lab {

int SubstanceIds::intern(std::string_view name) {
  auto it = index_.find(name);
  if (it != index_.end()) return it->second;
  int id = size();
  names_.emplace_back(name);
  suffix_states_.push_back(state_of_suffix(get_yp_state(name)));
  forms_.push_back({-1, -1, -1});
  index_.emplace(names_.back(), id);
  return id;
}

int SubstanceIds::form(int id, Form f) {
  auto u = static_cast<std::size_t>(id);
  int known = forms_[u][static_cast<std::size_t>(f)];
  if (known >= 0) return known;
  static constexpr std::string_view kSuffixes[] = {"(固体)", "(气体)", "(溶解)"};
  int form_id = intern(get_yp_formula(names_[u]) + std::string(kSuffixes[f]));
  forms_[u][static_cast<std::size_t>(f)] = form_id;  // intern may have grown forms_
  return form_id;
}

int SubstanceIds::find(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? -1 : it->second;
}

void VesselIndex::grow(int size) {
  if (size <= static_cast<int>(first_.size())) return;
  auto n = static_cast<std::size_t>(size);
  first_.resize(n, -1);
  count_.resize(n, 0);
  absent_.resize(n, 0);
}

void VesselIndex::clear() {
  for (int id : ids_of_) {
    if (!in_range(id)) continue;
    auto u = static_cast<std::size_t>(id);
    first_[u] = -1;
    count_[u] = 0;
    absent_[u] = 0;
  }
  ids_of_.clear();
}

void VesselIndex::build(SubstanceIds& ids, const RONGQI& rq) {
  std::array<int, kMaxSubstances> substance_ids{};
  int n = substance_count(rq);
  for (int k = 0; k < n; ++k) {
    const YAOPIN* e = substance_entry(rq, k);
    substance_ids[static_cast<std::size_t>(k)] = e ? ids.intern(e->full_name) : -1;
  }
  build(substance_ids.data(), rq);
}

void VesselIndex::build(const int* substance_ids, const RONGQI& rq) {
  clear();
  int n = substance_count(rq);
  for (int k = 0; k < n; ++k) {
    int id = substance_ids[k];
    ids_of_.push_back(id);
    if (id < 0) continue;
    grow(id + 1);
    auto u = static_cast<std::size_t>(id);
    if (first_[u] < 0) first_[u] = k;
    ++count_[u];
    if (!(rq.yp_mol[static_cast<std::size_t>(k)] > kPresentMol)) absent_[u] = 1;
  }
}

void VesselIndex::note_append(int id, int k) {
  if (k != static_cast<int>(ids_of_.size())) return;
  ids_of_.push_back(id);
  if (id < 0) return;
  grow(id + 1);
  auto u = static_cast<std::size_t>(id);
  if (first_[u] < 0) first_[u] = k;
  ++count_[u];
  absent_[u] = 1;
}

}  // namespace lab
