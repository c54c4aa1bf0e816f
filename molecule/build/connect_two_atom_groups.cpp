// The aldehyde, amino and nitro groups: one algorithm, three sets of
// constants. The new centre carries one atom in its slot 2 and one in its
// slot 1; the slot 1 atom is twisted out of the plane of the first.

#include "molecule/build/builder_support.h"
#include "molecule/build/connect_groups.h"
#include "molecule/model/vector_helpers.h"

namespace molecule {
namespace {

struct GroupAtom {
  char letter;
  std::int32_t atomic_number;
  std::int32_t order;
  float length;
  float angle;
};

struct TwoAtomGroup {
  char letter;  // of the new centre
  std::int32_t atomic_number;
  float length;  // parent to the new centre, whatever the parent
  GroupAtom slot2, slot1;
  float twist;  // of the slot 1 atom about the bond to the parent
};

constexpr TwoAtomGroup kAldehyde{'C', kCarbon, 15.3f, {'O', kOxygen, 2, 12.09f, -2.1380284f},
                                 {'H', kHydrogen, 1, 11.09f, 2.0751965f}, 0.27401668f};
constexpr TwoAtomGroup kAmino{'N', kNitrogen, 14.7f, {'H', kHydrogen, 1, 10.2f, 1.9285889f},
                              {'H', kHydrogen, 1, 10.2f, -1.9285889f}, -1.1641346f};
constexpr TwoAtomGroup kNitro{'N', kNitrogen, 14.7f, {'O', kOxygen, 2, 13.2f, 2.0943952f},
                              {'O', kOxygen, 2, 13.2f, -2.0856686f}, -0.32637656f};

bool connect_two_atom_group(const TwoAtomGroup& group, std::span<Centre> records, int new_index, int parent,
                            std::uint8_t digit, int count) {
  if (!valid_frame(records, new_index, parent, digit, count)) return false;
  Centre& parent_record = records[static_cast<std::size_t>(parent)];
  const int k = picked_slot(parent_record);
  const auto labels = NewLabels::make(records, count, digit, 2);
  if (k < 0 || !labels || !is_terminal_atom(parent_record.slots[k].atomic_number)) return false;

  Centre p = parent_record;
  Centre fresh;
  const Point3f r = reference_direction(p, k);
  convert_picked_slot(p, k, group.atomic_number, group.letter, group.length, fresh, new_index);
  fresh.slots[0].drawn_mark = 1;
  const Point3f x = fresh.position(), n = fresh.slots[0].direction();
  const auto u2 = direction_at_angle(x, p.position(), n, r, group.slot2.angle);
  const auto u = direction_at_angle(x, p.position(), n, r, group.slot1.angle);
  if (!u2 || !u) return false;
  const auto u1 = unit(rotate_vector_about_axis(n, x, *u, group.twist));
  if (!u1) return false;
  const GroupAtom& a2 = group.slot2;
  const GroupAtom& a1 = group.slot1;
  write_slot(fresh.slots[2], a2.atomic_number, labels->atom(1, a2.letter), x, a2.length, *u2, a2.order,
             labels->bond(1));
  write_slot(fresh.slots[1], a1.atomic_number, labels->atom(2, a1.letter), x, a1.length, *u1, a1.order,
             labels->bond(2));
  if (!all_finite(p) || !all_finite(fresh)) return false;
  clear_selected_marks(p);
  parent_record = p;
  records[static_cast<std::size_t>(new_index)] = fresh;
  return true;
}

}  // namespace

bool connect_aldehyde(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count) {
  return connect_two_atom_group(kAldehyde, records, new_index, parent, digit, count);
}

bool connect_amino(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count) {
  return connect_two_atom_group(kAmino, records, new_index, parent, digit, count);
}

bool connect_nitro(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count) {
  return connect_two_atom_group(kNitro, records, new_index, parent, digit, count);
}

}  // namespace molecule
