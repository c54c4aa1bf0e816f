// H-H, H-X and H-OH elimination on a carbon-carbon single or double bond:
// one atom or group leaves each end, the bond order rises, and the second
// end with everything beyond it moves into the geometry of the new bond.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "molecule/model/vector_helpers.h"
#include "molecule/reactions/elimination/elimination_steps.h"

namespace molecule {
namespace {

constexpr float kKeptReach = 10.7f;
constexpr float kDoubleLength = 13.3f;
constexpr float kTripleLength = 12.01f;
constexpr float kStraightTolerance = 0.5f;
constexpr float kDegenerate = 1e-4f;

Centre& centre_at(Molecule& molecule, int c) { return molecule.centres[static_cast<std::size_t>(c)]; }
BondSlot& slot_at(Molecule& molecule, int c, int s) {
  return centre_at(molecule, c).slots[static_cast<std::size_t>(s)];
}

bool has_role(const EndRoles& end, int role) { return std::count(end.role.begin(), end.role.end(), role) > 0; }

// A slot of role a on one end facing a slot of role b on the other.
bool faces(const SlotRoles& roles, int a, int b) {
  return (has_role(roles[0], a) && has_role(roles[1], b)) || (has_role(roles[0], b) && has_role(roles[1], a));
}

// On a double bond an end with the leaving group needs an H on the other end.
bool group_faces_hydrogen(const SlotRoles& roles, int group) {
  if (!has_role(roles[0], group) && !has_role(roles[1], group)) return false;
  if (has_role(roles[0], group) && !has_role(roles[1], kRoleHydrogen)) return false;
  if (has_role(roles[1], group) && !has_role(roles[0], kRoleHydrogen)) return false;
  return true;
}

bool admitted(const SlotRoles& roles, int order, EliminationKind kind) {
  switch (kind) {
    case EliminationKind::hydrogen:
      return has_role(roles[0], kRoleHydrogen) && has_role(roles[1], kRoleHydrogen);
    case EliminationKind::hydrogen_halide:
      return order == 1 ? faces(roles, kRoleHydrogen, kRoleHalogen) : group_faces_hydrogen(roles, kRoleHalogen);
    case EliminationKind::water:
      if (order == 2) return group_faces_hydrogen(roles, kRoleHydroxyl);
      return (has_role(roles[0], kRoleHydroxyl) || has_role(roles[1], kRoleHydroxyl)) &&
             (faces(roles, kRoleHydrogen, kRoleHydroxyl) ||
              (has_role(roles[0], kRoleHalogen) && has_role(roles[1], kRoleHalogen)));
    default:
      return false;
  }
}

// H-H on a single bond: the H each end loses, tested in this order by the
// slot of the bond.
constexpr std::array<std::array<int, 3>, 4> kHydrogenSearch{{{2, 1, 3}, {2, 0, 3}, {0, 1, 3}, {2, 1, 0}}};

std::optional<DoublePartners> hydrogen_partners(const SlotRoles& roles, const BondEnds& ends) {
  DoublePartners p;
  for (std::size_t e = 0; e < 2; ++e) {
    const auto& order = kHydrogenSearch[static_cast<std::size_t>(ends.slot[e])];
    const auto h = std::find_if(order.begin(), order.end(),
                                [&](int s) { return roles[e].role[static_cast<std::size_t>(s)] == kRoleHydrogen; });
    if (h == order.end()) return std::nullopt;
    p.removed[e] = *h;
    int n = 0;
    for (int s : order)
      if (s != *h) p.kept[e][static_cast<std::size_t>(n++)] = s;
  }
  return p;
}

struct Replacement {
  Molecule& molecule;
  const SubstituentWalk& walk;
  const BondEnds& ends;

  Point3f first() { return centre_at(molecule, ends.centre[0]).position(); }
  Point3f second() { return centre_at(molecule, ends.centre[1]).position(); }
  Point3f reach(int e, int s) {
    return centre_at(molecule, ends.centre[static_cast<std::size_t>(e)]).position() +
           kKeptReach * slot_at(molecule, ends.centre[static_cast<std::size_t>(e)], s).direction();
  }
  void rotate(Point3f axis, float angle, Point3f pivot) {
    clear_visited_marks(walk.centres, walk.count);
    rotate_subtree(walk, ends.centre[1], ends.slot[1], axis, angle, pivot);
    clear_visited_marks(walk.centres, walk.count);
  }
  void move_second_to(Point3f p) {
    clear_visited_marks(walk.centres, walk.count);
    shift_substituent(walk, ends.centre[1], ends.slot[1], p - second());
    clear_visited_marks(walk.centres, walk.count);
    Centre& c1 = centre_at(molecule, ends.centre[1]);
    c1.set_position(p);
    // Every entry naming the second centre follows it, the first end's
    // entry for the bond included.
    for (int c = 0; c < molecule.centres_in_use(); ++c)
      for (BondSlot& slot : centre_at(molecule, c).slots)
        if (!c1.label.empty() && slot.label == c1.label) slot.set_position(p);
  }

  // Decides before moving anything; false for a degenerate geometry.
  bool to_double(const std::array<int, 2>& kept0, const std::array<int, 2>& kept1) {
    const Point3f c0 = first(), c1 = second();
    const Point3f k0 = reach(0, kept0[0]), k0b = reach(0, kept0[1]);
    const Point3f k1 = reach(1, kept1[0]), k1b = reach(1, kept1[1]);
    const Point3f along = c0 - c1;
    const Point3f away = c0 - 0.5f * (k0 + k0b);
    if (!(length(along) > kDegenerate) || !(length(away) > kDegenerate)) return false;
    const float phi = signed_plane_angle(k0, k0b, c0, c1, k1, k1b);
    if (!std::isfinite(phi)) return false;
    rotate(along / length(along), phi, c1);
    move_second_to(c0 + kDoubleLength * (away / length(away)));
    return true;
  }

  bool to_triple(int kept0, int kept1) {
    const Point3f d0 = slot_at(molecule, ends.centre[0], kept0).direction();
    const Point3f d1 = slot_at(molecule, ends.centre[1], kept1).direction();
    const Point3f n1 = slot_at(molecule, ends.centre[1], kept1).position();
    if (!(length(d0) > kDegenerate)) return false;
    const float theta = vector_angle(d0, d1);
    const Point3f p = first() - kTripleLength * d0;
    move_second_to(p);
    if (std::fabs(theta - std::numbers::pi_v<float>) > kStraightTolerance) {
      const Point3f axis = plane_normal(p, first(), n1);
      // Kept atoms already in line with the bond leave no plane to turn in.
      if (length(axis) > 0.5f) rotate(axis, theta - std::numbers::pi_v<float>, p);
    }
    return true;
  }
};

void remove_partner(Molecule& molecule, const BondEnds& ends, const SlotRoles& roles, std::size_t e, int s) {
  elimination::empty_slot(slot_at(molecule, ends.centre[e], s));
  if (roles[e].role[static_cast<std::size_t>(s)] == kRoleHydroxyl)
    elimination::delete_centre(centre_at(molecule, roles[e].hydroxyl_centre[static_cast<std::size_t>(s)]));
}

void set_bond_order(Molecule& molecule, const BondEnds& ends, int order) {
  for (std::size_t e = 0; e < 2; ++e) slot_at(molecule, ends.centre[e], ends.slot[e]).bond_order = order;
}

}  // namespace

bool eliminate_carbon_carbon(Molecule& molecule, const SubstituentWalk& walk, const BondEnds& ends,
                             const SlotRoles& roles, int order, EliminationKind kind) {
  if (!admitted(roles, order, kind)) return false;
  Replacement replace{molecule, walk, ends};
  std::array<int, 2> removed{};
  if (order == 1) {
    const auto partners =
        kind == EliminationKind::hydrogen ? hydrogen_partners(roles, ends) : pick_partners_for_double(roles, kind);
    if (!partners || !replace.to_double(partners->kept[0], partners->kept[1])) return false;
    removed = partners->removed;
  } else {
    const auto partners = pick_partners_for_triple(roles, kind);
    if (!partners || !replace.to_triple(partners->kept[0], partners->kept[1])) return false;
    removed = partners->removed;
  }
  set_bond_order(molecule, ends, order + 1);
  for (std::size_t e = 0; e < 2; ++e) remove_partner(molecule, ends, roles, e, removed[e]);
  return true;
}

}  // namespace molecule
