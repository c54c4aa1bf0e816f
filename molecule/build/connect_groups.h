#pragma once
// The group builders: a hydroxyl, aldehyde, amino, nitro, sulfonic acid,
// cyano or phenyl group, or a halogen atom, in place of the atom picked on
// a centre (the slot carrying the selected mark). The atom that takes the
// picked atom's place keeps its digit and serial and the bond keeps its
// label; every other new atom and bond takes the molecule's next serials.
//
// The frame of all but connect_halogen: (records of the molecule, new
// index = the molecule's centre count, parent centre, molecule number
// (index + 1), centre count). On true the caller adds the centres the group
// made (1; sulfonic acid 2; phenyl 6). On false nothing of the records
// below the new index has changed. Every builder clears the selected marks
// of the parent and of its new centres, except connect_halogen, which
// leaves them to its caller.

#include <cstdint>
#include <span>

#include "molecule/model/molecule_store.h"

namespace molecule {

// -OH: the oxygen at a length by the parent's element, its hydrogen at 107
// degrees, anti to the reference direction. The hydrogen takes the third
// new serial.
bool connect_hydroxyl(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count);

// -CHO, -NH2 and -NO2: a new centre with two atoms in its slots 2 and 1.
bool connect_aldehyde(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count);
bool connect_amino(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count);
bool connect_nitro(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count);

// -SO3H: a sulfur centre with two doubly bonded oxygens and an oxygen
// centre (at new index + 1) that carries the hydrogen.
bool connect_sulfo(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count);

// -C#N on one line with the picked bond; false for a parent of no known
// element.
bool connect_cyano(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count);

// A benzene ring of six new centres (new index to new index + 5).
bool connect_phenyl(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count);

// F, Cl, Br or I (mode 1 to 4) in place of a picked hydrogen, in the
// parent's slot; no centre is made and new_index is not used. Cl, Br and I
// next to a ring bond of a ring carbon are tilted out of the ring plane and
// marked "*" at label byte 8. False, nothing changed, when no allowed slot
// holds a picked hydrogen.
bool connect_halogen(std::span<Centre> records, int new_index, int parent, std::uint8_t digit, int count, int mode);

}  // namespace molecule
