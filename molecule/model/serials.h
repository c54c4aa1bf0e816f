#pragma once
// Serials of new atoms and bonds. A new serial is the successor of the
// largest serial found in the slot labels of the molecule's centres; several
// new atoms take successive serials and a new bond takes the serial of the
// atom it leads to.

#include <optional>
#include <string_view>

#include "molecule/model/labels.h"
#include "molecule/model/molecule_store.h"

namespace molecule {

// The serial after `serial`, letters carried from Z to A (AAZ -> ABA,
// AZZ -> BAA). Nothing after ZZZ, and nothing for text that is not three
// capital letters.
std::optional<Serial> serial_after(std::string_view serial);

// The largest serial (byte-wise comparison, starting from "") among the
// labels of all four slots of centres 0 to count - 1, deleted ones included.
// Centre labels are not read.
Serial largest_slot_serial(const Molecule& molecule);

// The first free serial of the molecule: serial_after(largest_slot_serial).
// Nothing when the molecule's serials are used up or it holds no serial.
std::optional<Serial> next_serial(const Molecule& molecule);

}  // namespace molecule
