/*
 * Finds atoms that sit too close together. atom_sites gives each distinct label one site, taking
 * live centres first and then slot atoms. ClashCheck builds a bond graph over those sites, and
 * clashes tests each flagged site against every other site and the outside atoms. Pairs one or two
 * bonds apart are excused, but outside atoms never are. moved_atoms_clash flags the sites absent
 * from an earlier state, and the any_clash functions run it with no earlier state.
 */
#include "molecule/model/atom_clash.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "molecule/model/labels.h"

namespace molecule {
namespace {

// The limit is this share of the summed radii: for two hydrogens, 0.6 x 24 = 14.4.
constexpr float kContactShare = 0.6f;
// This tolerance is in the same units as the positions, since they are compared with these radii.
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

// Labels whose first letter is not listed here count as carbon.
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

// A centre is live only when its stored index equals its place in the array and it has a label.
bool live(const Centre& centre, int c) { return centre.index == c && !centre.label.empty(); }

bool too_close(std::int32_t a_element, Point3f a, std::int32_t b_element, Point3f b) {
  const float limit = kContactShare * (contact_radius(a_element) + contact_radius(b_element));
  const float d = length(a - b);
  // A non-finite distance counts as a clash, so a NaN position is never accepted.
  return !std::isfinite(d) || d < limit;
}

bool present_before(const AtomSite& site, std::span<const AtomSite> before) {
  return std::any_of(before.begin(), before.end(), [&](const AtomSite& b) {
    return b.label == site.label && length(b.at - site.at) < kSamePlace;
  });
}

}  // namespace

std::vector<AtomSite> atom_sites(std::span<const Centre> centres, int count) {
  // Counts outside the array are clamped, so a negative count gives no sites.
  count = std::clamp(count, 0, static_cast<int>(centres.size()));
  std::vector<AtomSite> sites;
  auto known = [&](const AtomLabel& label) {
    return std::any_of(sites.begin(), sites.end(), [&](const AtomSite& s) { return s.label == label; });
  };
  // Centres come first, so their sites take the lowest indexes; of two centres with one label, the
  // first wins.
  for (int c = 0; c < count; ++c) {
    const Centre& centre = centres[static_cast<std::size_t>(c)];
    if (live(centre, c) && !known(centre.label))
      sites.push_back({centre.label, centre.position(), element_of_letter(centre.label[0])});
  }
  // Slot atoms come next. A label already present keeps its site but takes the slot's atomic
  // number in place of the letter's guess.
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

ClashCheck::ClashCheck(std::span<const Centre> centres, int count, std::vector<AtomSite> others)
    : sites_(atom_sites(centres, count)), neighbours_(sites_.size()), others_(std::move(others)) {
  std::map<std::string, std::size_t, std::less<>> index;
  for (std::size_t i = 0; i < sites_.size(); ++i) index.emplace(sites_[i].label.str(), i);
  // The same clamp as atom_sites, so both walk the same centres.
  count = std::clamp(count, 0, static_cast<int>(centres.size()));
  for (int c = 0; c < count; ++c) {
    const Centre& centre = centres[static_cast<std::size_t>(c)];
    if (!live(centre, c)) continue;
    const auto a = index.find(centre.label.view());
    if (a == index.end()) continue;
    for (const BondSlot& slot : centre.slots) {
      if (slot.empty() || slot.label.empty()) continue;
      const auto b = index.find(slot.label.view());
      // Self-bonds are skipped. A bond listed by both centres is pushed twice, which does not
      // change the find below.
      if (b == index.end() || b->second == a->second) continue;
      neighbours_[a->second].push_back(b->second);
      neighbours_[b->second].push_back(a->second);
    }
  }
}

// Bonded, or both bonded to one atom (the angle's two ends).
bool ClashCheck::near_in_graph(std::size_t a, std::size_t b) const {
  const auto& around_a = neighbours_[a];
  if (std::find(around_a.begin(), around_a.end(), b) != around_a.end()) return true;
  return std::any_of(around_a.begin(), around_a.end(), [&](std::size_t middle) {
    const auto& around = neighbours_[middle];
    return std::find(around.begin(), around.end(), b) != around.end();
  });
}

bool ClashCheck::clashes(std::span<const Point3f> at, std::span<const std::uint8_t> moved) const {
  // Only indexes present in all three spans are checked.
  const std::size_t n = std::min({sites_.size(), at.size(), moved.size()});
  for (std::size_t i = 0; i < n; ++i) {
    if (moved[i] == 0) continue;
    const std::int32_t element = sites_[i].atomic_number;
    // The distance first: few pairs are close, and only those need the bonds.
    for (std::size_t j = 0; j < n; ++j)
      if (j != i && too_close(element, at[i], sites_[j].atomic_number, at[j]) && !near_in_graph(i, j)) return true;
    // Outside atoms are tested by distance alone, with no bond excuse.
    for (const AtomSite& other : others_)
      if (too_close(element, at[i], other.atomic_number, other.at)) return true;
  }
  return false;
}

bool moved_atoms_clash(std::span<const Centre> after, int after_count, std::span<const Centre> before,
                       int before_count, std::span<const AtomSite> others) {
  const ClashCheck check(after, after_count, std::vector<AtomSite>(others.begin(), others.end()));
  const std::vector<AtomSite> then = atom_sites(before, before_count);
  std::vector<Point3f> at;
  std::vector<std::uint8_t> moved;
  for (const AtomSite& site : check.sites()) {
    at.push_back(site.at);
    // A site is flagged when no earlier site has its label within 0.01. With an empty earlier
    // state, every site is flagged.
    moved.push_back(present_before(site, then) ? 0 : 1);
  }
  return check.clashes(at, moved);
}

std::vector<AtomSite> atoms_outside(const MoleculeStore& store, int except) {
  std::vector<AtomSite> sites;
  // An except value outside the range of molecules leaves every molecule in.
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

bool any_clash(const MoleculeStore& store) {
  // Each molecule against itself and the molecules after it: every pair once.
  std::vector<AtomSite> later;
  // Walking backwards, each molecule meets only the molecules after it. For three molecules: 2
  // alone, then 1 against 2, then 0 against 1 and 2.
  for (int m = store.molecules_in_use() - 1; m >= 0; --m) {
    const Molecule& molecule = store.molecules[static_cast<std::size_t>(m)];
    if (moved_atoms_clash(molecule.centres, molecule.centres_in_use(), {}, 0, later)) return true;
    const auto mine = atom_sites(molecule.centres, molecule.centres_in_use());
    later.insert(later.end(), mine.begin(), mine.end());
  }
  return false;
}

}  // namespace molecule
