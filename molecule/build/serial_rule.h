#pragma once
// The serial rule of the builders: the new atoms and bonds of one builder
// call take the successors, one after the other, of the largest serial in
// the slot labels of the molecule's records; a new atom and a new bond share
// a serial.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "molecule/model/labels.h"
#include "molecule/model/molecule_store.h"

namespace molecule {

// The largest serial among the slot labels of records 0 to count - 1
// (slots in the order 1, 0, 2, 3; deleted records and empty slots count as
// long as they hold a serial). Count is clamped to the records given.
Serial largest_slot_serial(std::span<const Centre> records, int count);

// The successor with carry (AAZ -> ABA, AZZ -> BAA); nothing after ZZZ.
std::optional<Serial> next_serial(std::string_view serial);

// The n serials of one builder call: s1 = next_serial(largest), s2, ...
// Nothing when they would run past ZZZ (the builder then refuses).
std::optional<std::vector<Serial>> new_serials(std::span<const Centre> records, int count, int n);

// The digit character of a molecule number (index + 1): '0' + number.
inline char digit_char(std::uint8_t molecule_number) { return static_cast<char>('0' + molecule_number); }

}  // namespace molecule
