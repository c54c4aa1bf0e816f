// Fluorine, chlorine, bromine and iodine in place of a picked hydrogen.

#include <cmath>

#include "molecule/build/builder_support.h"
#include "molecule/build/connect_groups.h"
#include "molecule/model/vector_helpers.h"

namespace molecule {
namespace {

struct Halogen {
  std::int32_t atomic_number;
  char symbol[2];
  float tilt;  // out of a ring plane; 0: never tilted
};

constexpr Halogen kHalogens[4] = {
    {kFluorine, {'F', ' '}, 0},
    {kChlorine, {'C', 'l'}, 0.40037853f},
    {kBromine, {'B', 'r'}, 0.44540802f},
    {kIodine, {'I', ' '}, 0.4537856f},
};

// Bond lengths by parent element (C, N, O, S) and halogen.
constexpr float kLengths[4][4] = {
    {13.9f, 17.6f, 19.4f, 21.4f},
    {14.0f, 16.7f, 18.2f, 20.1f},
    {13.6f, 16.3f, 17.8f, 19.7f},
    {17.4f, 20.1f, 21.6f, 23.5f},
};

// The row of the length table and the slots a halogen may take, by the
// parent's element.
int element_row(const Centre& parent) {
  switch (centre_element(parent)) {
    case kCarbon: return 0;
    case kNitrogen: return 1;
    case kOxygen: return 2;
    case kSulfur: return 3;
    default: return -1;
  }
}

constexpr int kAllowedSlots[4] = {4, 3, 2, 1};  // C: 0-3, N: 0-2, O: 0-1, S: 0

// Cl, Br and I beside a ring bond of a ring carbon leave the ring plane by
// the halogen's tilt, towards the side of d x d0. False when the ring gives
// no plane.
bool tilt_out_of_ring(const Centre& parent, BondSlot& slot, float tilt) {
  const Point3f p = parent.position(), x = slot.position();
  const Point3f n = cross(parent.slots[0].direction(), slot.direction());
  if (!unit(n)) return false;
  const auto u = unit(rotate_point_about_axis(n, p, x, 1.5707963f) - p);
  if (!u) return false;
  const Point3f tilted = rotate_point_about_axis(*u, p, x, tilt);
  const auto d = unit(tilted - p);
  if (!d) return false;
  slot.set_position(tilted);
  slot.set_direction(*d);
  slot.label.set(8, '*');
  return true;
}

}  // namespace

bool connect_halogen(std::span<Centre> records, int, int parent, std::uint8_t digit, int count, int mode) {
  if (mode < 1 || mode > 4 || digit < 1 || digit > kMaxMolecules) return false;
  if (count < 1 || count > static_cast<int>(records.size()) || parent < 0 || parent >= count) return false;
  Centre& parent_record = records[static_cast<std::size_t>(parent)];
  const int row = element_row(parent_record);
  if (row < 0 || parent_record.index != parent) return false;
  int k = -1;
  for (int s = 0; s < kAllowedSlots[row] && k < 0; ++s) {
    const BondSlot& slot = parent_record.slots[s];
    if (slot.selected_mark == 1 && slot.atomic_number == kHydrogen) k = s;
  }
  if (k < 0) return false;

  const Halogen& h = kHalogens[mode - 1];
  Centre p = parent_record;
  BondSlot& slot = p.slots[k];
  slot.atomic_number = h.atomic_number;
  slot.label.set(0, 'X');
  slot.label.set(5, '-');
  slot.label.set(6, '-');
  slot.label.set(7, h.symbol[0]);
  slot.label.set(8, h.symbol[1]);
  slot.set_position(p.position() + kLengths[row][mode - 1] * slot.direction());
  const int other = k == 1 ? 2 : 1;
  const bool ring_side = row == 0 && (k == 1 || k == 2) && is_ring_bond(p.slots[other].bond_label);
  if (ring_side && h.tilt > 0 && !tilt_out_of_ring(p, slot, h.tilt)) return false;
  if (!all_finite(p)) return false;
  parent_record = p;
  return true;
}

}  // namespace molecule
