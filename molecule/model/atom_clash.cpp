#include "molecule/model/atom_clash.h"

#include <algorithm>
#include <cmath>

#include "molecule/model/labels.h"

namespace molecule {
namespace {

constexpr float kContactShare = 0.6f;
constexpr float kSamePlace = 0.01f;

// Van der Waals radii in units of 0.1 angstrom.
float contact_radius(std::int32_t atomic_number) {
  switch (atomic_number) {
    case kHydrogen: return 12.0f;
    case kNitrogen: return 15.5f;
    case kOxygen: return 15.2f;
    case kFluorine: return 14.7f;
    case kSulfur: return 18.0f;
    case kChlorine: return 17.5f;
    case kBromine: return 18.5f;
    case kIodine: return 19.8f;
    default: return 17.0f;  // carbon, and anything unknown
  }
}

std::int32_t element_of_letter(char letter) {
  switch (letter) {
    case 'H': return kHydrogen;
    case 'N': return kNitrogen;
    case 'O': return kOxygen;
    case 'S': return kSulfur;
    case 'X': return kChlorine;
    default: return kCarbon;
  }
}

bool live(const Centre& centre, int c) { return centre.index == c && !centre.label.empty(); }

// The labels each atom is bonded to, by the atoms' order in `sites`.
class Bonds {
 public:
  Bonds(std::span<const Centre> centres, int count) {
    for (int c = 0; c < count; ++c) {
      const Centre& centre = centres[static_cast<std::size_t>(c)];
      if (!live(centre, c)) continue;
      for (const BondSlot& slot : centre.slots)
        if (!slot.empty() && !slot.label.empty()) pairs_.push_back({centre.label, slot.label});
    }
  }

  bool bonded(const AtomLabel& a, const AtomLabel& b) const {
    return std::any_of(pairs_.begin(), pairs_.end(), [&](const auto& p) {
      return (p.first == a && p.second == b) || (p.first == b && p.second == a);
    });
  }

  // Bonded, or both bonded to one atom (the angle's two ends).
  bool near_in_graph(const AtomLabel& a, const AtomLabel& b) const {
    if (bonded(a, b)) return true;
    for (const auto& p : pairs_) {
      const AtomLabel* middle = p.first == a ? &p.second : p.second == a ? &p.first : nullptr;
      if (middle != nullptr && bonded(*middle, b)) return true;
    }
    return false;
  }

 private:
  std::vector<std::pair<AtomLabel, AtomLabel>> pairs_;
};

bool too_close(const AtomSite& a, const AtomSite& b) {
  const float limit = kContactShare * (contact_radius(a.atomic_number) + contact_radius(b.atomic_number));
  const float d = length(a.at - b.at);
  return !std::isfinite(d) || d < limit;
}

bool present_before(const AtomSite& site, std::span<const AtomSite> before) {
  return std::any_of(before.begin(), before.end(), [&](const AtomSite& b) {
    return b.label == site.label && length(b.at - site.at) < kSamePlace;
  });
}

}  // namespace

std::vector<AtomSite> atom_sites(std::span<const Centre> centres, int count) {
  count = std::clamp(count, 0, static_cast<int>(centres.size()));
  std::vector<AtomSite> sites;
  auto known = [&](const AtomLabel& label) {
    return std::any_of(sites.begin(), sites.end(), [&](const AtomSite& s) { return s.label == label; });
  };
  for (int c = 0; c < count; ++c) {
    const Centre& centre = centres[static_cast<std::size_t>(c)];
    if (live(centre, c) && !known(centre.label))
      sites.push_back({centre.label, centre.position(), element_of_letter(centre.label[0])});
  }
  for (int c = 0; c < count; ++c) {
    const Centre& centre = centres[static_cast<std::size_t>(c)];
    if (!live(centre, c)) continue;
    for (const BondSlot& slot : centre.slots) {
      if (slot.empty() || slot.label.empty()) continue;
      auto held = std::find_if(sites.begin(), sites.end(), [&](const AtomSite& s) { return s.label == slot.label; });
      if (held == sites.end()) {
        sites.push_back({slot.label, slot.position(), slot.atomic_number});
      } else {
        held->atomic_number = slot.atomic_number;  // the neighbour's slot knows the element
      }
    }
  }
  return sites;
}

bool moved_atoms_clash(std::span<const Centre> after, int after_count, std::span<const Centre> before,
                       int before_count, std::span<const AtomSite> others) {
  const std::vector<AtomSite> now = atom_sites(after, after_count);
  const std::vector<AtomSite> then = atom_sites(before, before_count);
  const Bonds bonds(after, std::clamp(after_count, 0, static_cast<int>(after.size())));
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (present_before(now[i], then)) continue;
    for (std::size_t j = 0; j < now.size(); ++j)
      if (j != i && !bonds.near_in_graph(now[i].label, now[j].label) && too_close(now[i], now[j])) return true;
    for (const AtomSite& other : others)
      if (too_close(now[i], other)) return true;
  }
  return false;
}

std::vector<AtomSite> atoms_outside(const MoleculeStore& store, int except) {
  std::vector<AtomSite> sites;
  for (int m = 0; m < store.molecules_in_use(); ++m) {
    if (m == except) continue;
    const Molecule& molecule = store.molecules[static_cast<std::size_t>(m)];
    const auto some = atom_sites(molecule.centres, molecule.centres_in_use());
    sites.insert(sites.end(), some.begin(), some.end());
  }
  return sites;
}

bool any_clash(std::span<const Centre> centres, int count) {
  return moved_atoms_clash(centres, count, {}, 0, {});
}

}  // namespace molecule
