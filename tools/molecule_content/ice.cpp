// Hexagonal ice: oxygen on the lattice of ice Ih, each O-O link carrying
// one hydrogen (covalent to one oxygen, hydrogen-bonded to the other) and
// every oxygen holding two hydrogens. Which oxygen of a link holds the
// hydrogen is found as a matching of links to oxygen places (two each);
// oxygens at the surface complete their two hydrogens along free links.

#include <functional>

#include "structure_builder.h"

namespace molecule_content {
namespace {

constexpr double kOxygenOxygen = 2.76;
constexpr double kOxygenHydrogen = 1.0;

// Links to oxygen places: every link goes to one of the two places of one
// of its oxygens; each oxygen has two places.
class LinkMatching {
 public:
  LinkMatching(int oxygens, const std::vector<std::pair<int, int>>& links)
      : links_(links), holder_(static_cast<std::size_t>(oxygens) * 2, -1), owner_(links.size(), -1) {}

  void run() {
    for (std::size_t l = 0; l < links_.size(); ++l) {
      std::vector<bool> seen(holder_.size(), false);
      assign(static_cast<int>(l), seen);
    }
  }
  // The oxygen holding the hydrogen of link l, or -1.
  int owner(std::size_t l) const { return owner_[l]; }

 private:
  bool assign(int link, std::vector<bool>& seen) {
    for (int oxygen : {links_[link].first, links_[link].second}) {
      for (int place = oxygen * 2; place < oxygen * 2 + 2; ++place) {
        if (seen[place]) continue;
        seen[place] = true;
        if (holder_[place] == -1 || assign(holder_[place], seen)) {
          holder_[place] = link;
          owner_[link] = oxygen;
          return true;
        }
      }
    }
    return false;
  }

  const std::vector<std::pair<int, int>>& links_;
  std::vector<int> holder_;
  std::vector<int> owner_;
};

}  // namespace

LibraryEntry ice() {
  // The oxygen lattice: hexagonal cell a, c with oxygens at (1/3, 2/3, 0),
  // (1/3, 2/3, 3/8), (2/3, 1/3, 1/2) and (2/3, 1/3, 7/8).
  const double a = kOxygenOxygen * std::sqrt(8.0 / 3.0), c = kOxygenOxygen * 8 / 3;
  const Vec3 a1{a, 0, 0}, a2{-a / 2, a * std::sqrt(3.0) / 2, 0}, a3{0, 0, c};
  const double fractions[4][3] = {{1.0 / 3, 2.0 / 3, 0}, {1.0 / 3, 2.0 / 3, 3.0 / 8}, {2.0 / 3, 1.0 / 3, 0.5},
                                  {2.0 / 3, 1.0 / 3, 7.0 / 8}};
  std::vector<Vec3> lattice;
  for (int i = -3; i <= 3; ++i)
    for (int j = -3; j <= 3; ++j)
      for (int k = -2; k <= 2; ++k)
        for (const auto& f : fractions) lattice.push_back(a1 * (i + f[0]) + a2 * (j + f[1]) + a3 * (k + f[2]));
  // The cluster: oxygens near a lattice point in the middle.
  Vec3 middle = lattice.front();
  for (const Vec3& p : lattice)
    if (norm(p) < norm(middle)) middle = p;
  std::vector<Vec3> oxygens;
  for (const Vec3& p : lattice)
    if (norm(p - middle) <= 6.2) oxygens.push_back(p - middle);
  std::vector<std::pair<int, int>> links;
  for (std::size_t s = 0; s < oxygens.size(); ++s)
    for (std::size_t t = s + 1; t < oxygens.size(); ++t)
      if (std::fabs(norm(oxygens[s] - oxygens[t]) - kOxygenOxygen) < 0.05)
        links.emplace_back(static_cast<int>(s), static_cast<int>(t));
  LinkMatching matching(static_cast<int>(oxygens.size()), links);
  matching.run();

  StructureBuilder b;
  std::vector<int> ids;
  for (const Vec3& p : oxygens) ids.push_back(b.add_atom(element::oxygen, p));
  std::vector<int> hydrogens(oxygens.size(), 0);
  for (std::size_t l = 0; l < links.size(); ++l) {
    const int donor = matching.owner(l);
    if (donor < 0) continue;  // a link without a hydrogen stays empty
    const int acceptor = donor == links[l].first ? links[l].second : links[l].first;
    const Vec3 along = unit(oxygens[acceptor] - oxygens[donor]);
    const int h = b.add_atom(element::hydrogen, oxygens[donor] + along * kOxygenHydrogen);
    b.add_bond(ids[donor], h);
    b.add_bond(h, ids[acceptor]);  // the hydrogen bond
    ++hydrogens[donor];
  }
  // Surface oxygens: the missing hydrogens point along lattice links that
  // leave the cluster.
  for (std::size_t o = 0; o < oxygens.size(); ++o) {
    for (const Vec3& p : lattice) {
      if (hydrogens[o] >= 2) break;
      const Vec3 q = p - middle;
      if (std::fabs(norm(q - oxygens[o]) - kOxygenOxygen) > 0.05 || norm(q) <= 6.2) continue;
      const int h = b.add_atom(element::hydrogen, oxygens[o] + unit(q - oxygens[o]) * kOxygenHydrogen);
      b.add_bond(ids[o], h);
      ++hydrogens[o];
    }
  }
  b.tilt(70, 20);
  return {"冰.txt", b.finish("冰（六方晶系）"), {0.7f, 0.85f, 1.0f}};
}

}  // namespace molecule_content
