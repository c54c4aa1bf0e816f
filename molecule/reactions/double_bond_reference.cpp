#include "molecule/reactions/double_bond_reference.h"

namespace molecule {
namespace {

int centre_named(std::span<const Centre> centres, int count, const AtomLabel& label) {
  if (label.empty()) return -1;
  for (int c = 0; c < count && c < static_cast<int>(centres.size()); ++c)
    if (centres[static_cast<std::size_t>(c)].label == label) return c;
  return -1;
}

}  // namespace

void find_double_bond_reference(std::span<const Centre> centres, int a, int count, Point3f& out, int k) {
  // Each step follows one more bond of the chain; a chain cannot be longer
  // than the molecule (a closed ring of double bonds would never end).
  for (int steps = 0; steps <= count; ++steps) {
    const BondSlot& entry = centres[static_cast<std::size_t>(a)].slots[static_cast<std::size_t>(k)];
    const int b = centre_named(centres, count, entry.label);
    if (b < 0) return;
    const Centre& next = centres[static_cast<std::size_t>(b)];
    int n = 0, c = -1;
    for (int s = 0; s < kSlotsPerCentre; ++s) {
      const BondSlot& slot = next.slots[static_cast<std::size_t>(s)];
      if (slot.bond_order != 2) continue;
      ++n;
      if (!(slot.bond_label == entry.bond_label)) c = s;
    }
    if (n == 2 && c >= 0) {
      a = b;
      k = c;
      continue;
    }
    if (n == 0) {
      out = {0.5f, 0, 0.5f};
    } else if (n == 1) {
      for (const BondSlot& slot : next.slots) {
        if (slot.bond_order == 1) {
          out = slot.position();
          break;
        }
      }
    }
    return;
  }
}

}  // namespace molecule
