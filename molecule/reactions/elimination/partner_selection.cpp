// Which slot of each end loses its atom and which slots the re-placement of
// the geometry keeps, decided from the slot roles alone.

#include <algorithm>
#include <vector>

#include "molecule/reactions/elimination/elimination_steps.h"

namespace molecule {
namespace {

// The end's three other slots in ascending order.
Candidates ascending(int bond_slot) {
  // Example: bond slot 2 gives {0, 1, 3}, with the first end's lower slots scanned first.
  Candidates c{};
  int n = 0;
  for (int s = 0; s < kSlotsPerCentre; ++s)
    if (s != bond_slot) c[static_cast<std::size_t>(n++)] = s;
  return c;
}

// Slots 1, 2, 3 with the bond's own slot replaced by 0.
Candidates substituted(int bond_slot) {
  // Example: bond slot 2 gives {1, 0, 3} and bond slot 0 gives {1, 2, 3}, so this order is
  // ascending only when the bond sits in slot 0. The second end's scans in the choosers and in the
  // hydrogen search follow it.
  Candidates c{1, 2, 3};
  for (int& s : c)
    if (s == bond_slot) s = 0;
  return c;
}

int bond_slot_of(const EndRoles& end) {
  // -1 when no slot has the bond role; both pickers then return nothing.
  const auto it = std::find(end.role.begin(), end.role.end(), static_cast<int>(kRoleBond));
  return it == end.role.end() ? -1 : static_cast<int>(it - end.role.begin());
}

struct EndCandidates {
  Candidates slots{};
  Candidates roles{};
  Candidates halogens{};
};

EndCandidates candidates_of(const EndRoles& end, Candidates slots) {
  // Candidate index i stands for slot slots[i], and roles and halogen codes are copied in that
  // same order, so a pair index from the choosers indexes all three arrays alike.
  EndCandidates c{slots, {}, {}};
  for (std::size_t i = 0; i < 3; ++i) {
    c.roles[i] = end.role[static_cast<std::size_t>(slots[i])];
    c.halogens[i] = end.halogen[static_cast<std::size_t>(slots[i])];
  }
  return c;
}

// The later of the two candidates other than `removed` that is occupied.
std::optional<int> later_occupied(const EndCandidates& c, std::size_t removed) {
  // Returns a slot number, not a candidate index. With candidate slots {1, 0, 3} and index 0
  // removed, slot 3 wins over slot 0 when both are occupied. Empty when both other candidates have
  // role none.
  std::optional<int> kept;
  for (std::size_t i = 0; i < 3; ++i)
    if (i != removed && c.roles[i] != kRoleNone) kept = c.slots[i];
  return kept;
}

std::optional<std::pair<int, int>> choose_pair(const EndCandidates& c0, const EndCandidates& c1,
                                               EliminationKind kind) {
  // Every other kind, hydrogen included, gets no pair here.
  if (kind == EliminationKind::hydrogen_halide) return choose_hx_pair(c0.roles, c1.roles, c0.halogens, c1.halogens);
  if (kind == EliminationKind::water) return choose_hoh_pair(c0.roles, c1.roles);
  return std::nullopt;
}

}  // namespace

std::optional<std::pair<int, int>> choose_hx_pair(const Candidates& roles0, const Candidates& roles1,
                                                  const Candidates& halogens0, const Candidates& halogens1) {
  struct Pair {
    int cost, i, j;
  };
  std::vector<Pair> pairs;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int a = roles0[static_cast<std::size_t>(i)], b = roles1[static_cast<std::size_t>(j)];
      // Non-zero roles summing to 3 mean a hydrogen (1) on one end and a halogen (2) on the other,
      // in either order. The cost is the sum of the halogen codes, with the hydrogen side adding
      // 0.
      if (a != 0 && b != 0 && a + b == 3)
        pairs.push_back({halogens0[static_cast<std::size_t>(i)] + halogens1[static_cast<std::size_t>(j)], i, j});
    }
  if (pairs.empty()) return std::nullopt;
  // The last pair found whose cost is not above the first pair's cost.
  Pair chosen = pairs.front();
  for (const Pair& p : pairs)
    if (p.cost <= pairs.front().cost) chosen = p;
  return std::pair{chosen.i, chosen.j};
}

std::optional<std::pair<int, int>> choose_hoh_pair(const Candidates& roles0, const Candidates& roles1) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int a = roles0[static_cast<std::size_t>(i)], b = roles1[static_cast<std::size_t>(j)];
      // The first hit in scan order wins, with end 0's candidates in the outer loop. Non-zero
      // roles summing to 4 include a hydrogen (1) with a hydroxyl (3) in either order.
      if (a != 0 && b != 0 && a + b == 4) return std::pair{i, j};
    }
  return std::nullopt;
}

std::optional<DoublePartners> pick_partners_for_double(const SlotRoles& roles, EliminationKind kind) {
  const int b0 = bond_slot_of(roles[0]), b1 = bond_slot_of(roles[1]);
  if (b0 < 0 || b1 < 0) return std::nullopt;
  const EndCandidates c0 = candidates_of(roles[0], ascending(b0));
  const EndCandidates c1 = candidates_of(roles[1], substituted(b1));
  const auto pair = choose_pair(c0, c1, kind);
  if (!pair) return std::nullopt;
  DoublePartners p;
  const std::array<const EndCandidates*, 2> ends{&c0, &c1};
  const std::array<int, 2> chosen{pair->first, pair->second};
  // For each end, the chosen candidate's slot is removed and the other two slots fill kept in
  // candidate order.
  for (std::size_t e = 0; e < 2; ++e) {
    int n = 0;
    for (int i = 0; i < 3; ++i) {
      const int slot = ends[e]->slots[static_cast<std::size_t>(i)];
      if (i == chosen[e]) p.removed[e] = slot;
      else p.kept[e][static_cast<std::size_t>(n++)] = slot;
    }
  }
  return p;
}

std::optional<TriplePartners> pick_partners_for_triple(const SlotRoles& roles, EliminationKind kind) {
  const int b0 = bond_slot_of(roles[0]), b1 = bond_slot_of(roles[1]);
  if (b0 < 0 || b1 < 0) return std::nullopt;
  const bool hydrogen = kind == EliminationKind::hydrogen;
  // For H-H both ends use substituted order; otherwise end 0 is ascending, as in the double case.
  const std::array<EndCandidates, 2> c{candidates_of(roles[0], hydrogen ? substituted(b0) : ascending(b0)),
                                       candidates_of(roles[1], substituted(b1))};
  std::array<std::optional<std::size_t>, 2> removed;
  if (hydrogen) {
    // The last hydrogen candidate of each end wins; an end with none leaves removed empty, and the
    // loop below refuses.
    for (std::size_t e = 0; e < 2; ++e)
      for (std::size_t i = 0; i < 3; ++i)
        if (c[e].roles[i] == kRoleHydrogen) removed[e] = i;
  } else {
    const auto pair = choose_pair(c[0], c[1], kind);
    if (!pair) return std::nullopt;
    removed = {static_cast<std::size_t>(pair->first), static_cast<std::size_t>(pair->second)};
  }
  TriplePartners p;
  for (std::size_t e = 0; e < 2; ++e) {
    if (!removed[e]) return std::nullopt;
    // kept is the later occupied one of the other two candidates, in the candidate order chosen
    // above.
    const auto kept = later_occupied(c[e], *removed[e]);
    if (!kept) return std::nullopt;  // nothing left to line up the new bond with
    p.removed[e] = c[e].slots[*removed[e]];
    p.kept[e] = *kept;
  }
  return p;
}

}  // namespace molecule
