// Hydroxyl dehydrogenation: the C-OH of an alcohol becomes a C=O whose O is
// a slot of the carbon (atomic number 8, order 2) with no centre of its own.
// A carbon with two heavy neighbours becomes a ketone carbon, one with a
// double bond a cumulated carbonyl, any other an aldehyde carbon.

#include <cmath>

#include "molecule/model/vector_helpers.h"
#include "molecule/reactions/elimination/elimination_steps.h"

namespace molecule {
namespace {

constexpr float kCarbonylLength = 12.09f;
constexpr float kReferenceLength = 10.7f;
constexpr float kKetoneTurn = 0.7389724f;        // opens O=C-R from 109.47 to 124.33 degrees
constexpr float kCarbonylTurn = -2.1380284f;     // reference to C=O: 122.5 degrees
constexpr float kKeptTurn = 2.0751965f;          // reference to the kept atom: 118.9 degrees
constexpr float kKeptTwist = 0.27401668f;        // the kept atom out of the plane: 15.7 degrees
constexpr float kDegenerate = 1e-4f;

BondSlot& slot_at(Centre& centre, int s) { return centre.slots[static_cast<std::size_t>(s)]; }
Centre& centre_at(Molecule& molecule, int c) { return molecule.centres[static_cast<std::size_t>(c)]; }

bool holds_heavy_atom(const BondSlot& slot) {
  const char e = slot.label[0];
  return e != '\0' && e != 'H' && e != 'X';
}

Point3f unit(Point3f v) { return v / length(v); }

void make_carbonyl(BondSlot& slot, Point3f carbon, Point3f direction) {
  slot.atomic_number = kOxygen;
  slot.bond_order = 2;
  slot.label.set(0, 'O');
  slot.set_direction(direction);
  slot.set_position(carbon + kCarbonylLength * direction);
}

CarbonEndOutcome make_ketone(Molecule& molecule, const SubstituentWalk& walk, int c, int k, int o) {
  Centre& carbon = centre_at(molecule, c);
  const Point3f at = carbon.position();
  std::array<int, 2> heavy{};
  int n = 0, rest = -1;
  for (int s = 0; s < kSlotsPerCentre; ++s) {
    if (s == k) continue;
    const BondSlot& slot = slot_at(carbon, s);
    if (holds_heavy_atom(slot) && slot.bond_order != 2) heavy[static_cast<std::size_t>(n++)] = s;
    else rest = s;
  }
  const Point3f oxygen = at + kCarbonylLength * slot_at(carbon, k).direction();
  const Point3f a = at + kReferenceLength * slot_at(carbon, heavy[0]).direction();
  const Point3f b = at + kReferenceLength * slot_at(carbon, heavy[1]).direction();
  const Point3f axis = plane_normal(oxygen, at, 0.5f * (a + b));

  elimination::delete_centre(centre_at(molecule, o));
  make_carbonyl(slot_at(carbon, k), at, slot_at(carbon, k).direction());
  slot_at(carbon, k).set_position(oxygen);
  if (rest >= 0 && (slot_at(carbon, rest).label[0] == 'H' || slot_at(carbon, rest).label[0] == 'X'))
    elimination::empty_slot(slot_at(carbon, rest));
  // Substituents already on the bisector of the new C=O have no plane to
  // turn in; they stay.
  if (length(axis) > 0.5f) {
    clear_visited_marks(walk.centres, walk.count);
    rotate_subtree(walk, c, k, axis, kKetoneTurn, at);
    clear_visited_marks(walk.centres, walk.count);
  }
  return CarbonEndOutcome::ketone;
}

CarbonEndOutcome make_cumulated(Molecule& molecule, int c, int k, int o, int d) {
  Centre& carbon = centre_at(molecule, c);
  elimination::delete_centre(centre_at(molecule, o));
  for (int r = 0; r < kSlotsPerCentre; ++r) {
    if (r == d || r == k) continue;
    const AtomLabel gone = slot_at(carbon, r).label;
    if (!gone.empty())
      for (int j = 0; j < molecule.centres_in_use(); ++j)
        if (centre_at(molecule, j).label == gone) elimination::delete_centre(centre_at(molecule, j));
    elimination::empty_slot(slot_at(carbon, r));
  }
  make_carbonyl(slot_at(carbon, k), carbon.position(), -slot_at(carbon, d).direction());
  return CarbonEndOutcome::cumulated;
}

// Reference slot search order and fallback by the slot of the C-O bond.
struct ReferenceOrder {
  std::array<int, 3> tested;
  int fallback;
};
constexpr std::array<ReferenceOrder, 4> kReferenceOrders{{
    {{2, 3, 1}, 1},
    {{2, 3, 0}, 0},
    {{0, 3, 1}, 0},
    {{2, 0, 1}, 0},
}};

int reference_slot(const Centre& partner, int g) {
  const ReferenceOrder& order = kReferenceOrders[static_cast<std::size_t>(g)];
  for (int s : order.tested)
    if (holds_heavy_atom(partner.slots[static_cast<std::size_t>(s)])) return s;
  return order.fallback;
}

struct HalogenLook {
  std::int32_t atomic_number;
  char symbol[3];
  float length;
};
constexpr std::array<HalogenLook, 4> kHalogens{{
    {kFluorine, "F ", 13.9f},
    {kChlorine, "Cl", 17.6f},
    {kBromine, "Br", 19.4f},
    {kIodine, "I ", 21.4f},
}};

// The atom that stays beside the new C=O: an H, or the lighter halogen when
// both places held halogens.
void place_kept_atom(BondSlot& kept, const BondSlot& dropped, Point3f carbon, Point3f direction) {
  kept.bond_order = 1;
  kept.set_direction(direction);
  if (kept.label[0] != 'X' || dropped.label[0] != 'X') {
    kept.atomic_number = kHydrogen;
    kept.label.set(0, 'H');
    kept.set_position(carbon + kReferenceLength * direction);
    return;
  }
  const std::int32_t lighter = std::min(kept.atomic_number, dropped.atomic_number);
  const HalogenLook* look = &kHalogens[0];
  for (const HalogenLook& h : kHalogens)
    if (h.atomic_number == lighter) look = &h;
  kept.atomic_number = look->atomic_number;
  kept.label.set(7, look->symbol[0]);
  kept.label.set(8, look->symbol[1]);
  kept.set_position(carbon + look->length * direction);
}

}  // namespace

CarbonEndOutcome dehydrogenate_carbon_end(Molecule& molecule, const SubstituentWalk& walk, int c, int k, int o) {
  const Centre& carbon = centre_at(molecule, c);
  int heavy = 0, doubles = 0, double_slot = -1;
  for (int s = 0; s < kSlotsPerCentre; ++s) {
    const BondSlot& slot = carbon.slots[static_cast<std::size_t>(s)];
    if (s != k && holds_heavy_atom(slot) && slot.bond_order != 2) ++heavy;
    if (slot.bond_order == 2) ++doubles, double_slot = s;
  }
  if (heavy >= 3) return CarbonEndOutcome::refused;
  if (heavy == 2) return make_ketone(molecule, walk, c, k, o);
  if (doubles >= 2) return CarbonEndOutcome::refused;
  if (doubles == 1) return make_cumulated(molecule, c, k, o, double_slot);
  return CarbonEndOutcome::passed;
}

bool dehydrogenate_oxygen_end(Molecule& molecule, int o, int partner_index, int g) {
  Centre& partner = centre_at(molecule, partner_index);
  const Point3f oxygen = centre_at(molecule, o).position();
  const Point3f carbon = partner.position();
  const int reference = reference_slot(partner, g);
  const Point3f r = slot_at(partner, reference).position();
  const Point3f normal = cross(r - oxygen, carbon - oxygen);
  if (!(length(normal) > kDegenerate) || !(length(r - carbon) > kDegenerate)) return false;
  const Point3f n = unit(normal);
  const Point3f u1 = unit(rotate_point_about_axis_twin(n, carbon, r, kCarbonylTurn) - carbon);
  const Point3f u2 = unit(rotate_point_about_axis_twin(n, carbon, r, kKeptTurn) - carbon);
  const Point3f u2_twisted = unit(rotate_vector_about_axis(unit(r - carbon), carbon, u2, kKeptTwist));
  if (!is_finite(u1) || !is_finite(u2_twisted)) return false;

  std::array<int, 2> others{};
  int n_others = 0;
  for (int s = 0; s < kSlotsPerCentre; ++s)
    if (s != g && s != reference) others[static_cast<std::size_t>(n_others++)] = s;
  // The lower-numbered place keeps an atom, unless it is empty and the other
  // is not: an empty place has no label to give an atom.
  int kept = others[0], dropped = others[1];
  if (slot_at(partner, kept).empty() && !slot_at(partner, dropped).empty()) std::swap(kept, dropped);

  elimination::delete_centre(centre_at(molecule, o));
  make_carbonyl(slot_at(partner, g), carbon, u1);
  if (!slot_at(partner, kept).empty()) place_kept_atom(slot_at(partner, kept), slot_at(partner, dropped), carbon, u2_twisted);
  elimination::empty_slot(slot_at(partner, dropped));
  return true;
}

}  // namespace molecule
