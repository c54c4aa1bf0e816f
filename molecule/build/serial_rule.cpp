/*
 * Hands out new serials for builder calls. It scans the molecule's slot labels for the largest
 * serial, using plain string comparison, then steps past it one serial at a time with
 * serial_after.
 */
#include "molecule/build/serial_rule.h"

#include <algorithm>

#include "molecule/model/serials.h"

namespace molecule {

Serial largest_slot_serial(std::span<const Centre> records, int count) {
  static constexpr int kSlotOrder[kSlotsPerCentre] = {1, 0, 2, 3};
  Serial largest;
  // Clamping keeps a negative or oversized count inside the span.
  int n = std::clamp(count, 0, static_cast<int>(records.size()));
  for (int j = 0; j < n; ++j)
    for (int s : kSlotOrder) {
      std::string_view serial = label_serial(records[j].slots[s].label);
      if (serial > std::string_view(largest)) largest = Serial(serial);
    }
  return largest;
}

std::optional<Serial> next_serial(std::string_view serial) { return serial_after(serial); }

// Each serial follows the previous one: with AAZ as the largest and n = 2, the result is ABA, ABB.
// A failure at any step discards the serials made so far.
std::optional<std::vector<Serial>> new_serials(std::span<const Centre> records, int count, int n) {
  std::vector<Serial> serials;
  Serial previous = largest_slot_serial(records, count);
  for (int k = 0; k < n; ++k) {
    auto next = next_serial(previous);
    if (!next) return std::nullopt;
    serials.push_back(*next);
    previous = *next;
  }
  return serials;
}

}  // namespace molecule
