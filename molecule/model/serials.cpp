#include "molecule/model/serials.h"

#include <algorithm>

namespace molecule {
namespace {

bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

std::optional<Serial> serial_after(std::string_view serial) {
  if (serial.size() != 3 || !std::all_of(serial.begin(), serial.end(), is_capital)) return std::nullopt;
  Serial next(serial);
  for (int i = 2; i >= 0; --i) {
    if (next[i] != 'Z') {
      ++next[i];
      return next;
    }
    next[i] = 'A';
  }
  return std::nullopt;  // past ZZZ
}

Serial largest_slot_serial(const Molecule& molecule) {
  Serial largest;
  for (int i = 0; i < molecule.centres_in_use(); ++i)
    for (const BondSlot& slot : molecule.centres[i].slots) {
      std::string_view serial = label_serial(slot.label);
      if (serial > std::string_view(largest)) largest = Serial(serial);
    }
  return largest;
}

std::optional<Serial> next_serial(const Molecule& molecule) {
  return serial_after(largest_slot_serial(molecule));
}

}  // namespace molecule
