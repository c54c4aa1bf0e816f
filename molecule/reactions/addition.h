#pragma once
// The addition engine: H-H, H-Cl, H-Br, Cl-Cl, Br-Br or H-OH added across
// the picked bond (a C=C, C#C or C=O bond), or a picked single bond between
// two centres broken and capped with hydrogens.
//
// The engine works on a copy of the picked bond's molecule and writes it
// back only when the reaction went through: a refused bond leaves the store
// byte for byte as it was. Visited and selected marks of the molecule are
// clear after a reaction. Bond breaking also moves the scene objects of the
// first centre's side (the scene is rebuilt from the store afterwards).

#include <cstdint>
#include <span>
#include <string_view>

#include "molecule/model/molecule_store.h"
#include "molecule/scene/ogl_object.h"

namespace molecule {

enum class AdditionKind : std::uint8_t {
  bond_breaking = 0,
  hydrogen = 1,           // H-H
  hydrogen_chloride = 2,  // H-Cl
  hydrogen_bromide = 3,   // H-Br
  chlorine = 4,           // Cl-Cl
  bromine = 5,            // Br-Br
  water = 6,              // H-OH
};

enum class AdditionOutcome {
  refused,  // nothing changed
  reacted,  // the molecule changed: the caller takes an undo snapshot
  crowded,  // refused: the new or moved atoms would sit on other atoms
};

// `picked` is the name of the picked bond cylinder: a bond label "BD",
// serial, molecule digit. Refused silently: anything else (a library
// structure's cylinder, a label of a molecule not in the store), a benzene
// ring bond, a bond held by one centre only unless it is a C=O, a bond held
// by more than two slots or by a deleted centre, a bond the kind does not
// react (breaking anything but a single bond, adding across a single bond,
// an N=O or S=O bond), a molecule without room for the new centres or
// serials, and a centre whose neighbours do not fit the reaction.
AdditionOutcome react_addition(MoleculeStore& store, std::span<TOGLObject* const> objects, std::string_view picked,
                               AdditionKind kind);

}  // namespace molecule
