#pragma once
// The two starting molecules: a methane (one carbon with four hydrogens in a
// tetrahedron) and a benzene ring (six carbons with one hydrogen each,
// alternating single and double ring bonds). Both write fixed serials from
// AAA on; `digit` is the molecule number (index + 1), which becomes the
// label character '0' + digit.

#include <cstdint>
#include <span>

#include "molecule/model/model.h"

namespace molecule {

// Writes a methane centre at (x, y, z) into records[index]: only index 0 is
// accepted. False, writing nothing, for another index or a digit outside
// 1 to 10. Records it writes are cleared first.
bool new_methane(float x, float y, float z, std::span<Centre> records, int index, std::uint8_t digit);

// Writes a benzene ring about (x, y, 0) into records 0 to 5. False, writing
// nothing, when fewer than six records are given or the digit is outside
// 1 to 10.
bool new_benzene(float x, float y, std::uint8_t digit, std::span<Centre> records);

// Places a new molecule at (x, y) as the store's next molecule: refuses
// (false, nothing changed) when the store holds 10 molecules; otherwise
// raises the molecule count and the modification counter and sets the new
// molecule's centre count (1 or 6).
bool add_methane_molecule(Model& model, float x, float y);
bool add_benzene_molecule(Model& model, float x, float y);

// True when a new methane (or benzene) at (x, y) would keep its atoms clear
// of every atom of the store (see atom_clash.h): a click onto a molecule
// must not put a second one inside it.
bool new_molecule_fits(const MoleculeStore& store, bool benzene, float x, float y);

}  // namespace molecule
