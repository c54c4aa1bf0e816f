#pragma once
// The elimination engine: the picked bond's order rises by one as one atom or
// group leaves each of its two ends. H-H, H-X (a hydrogen and a halogen) and
// H-OH (a hydrogen and a hydroxyl group) on a carbon-carbon single or double
// bond; hydroxyl dehydrogenation (and H-H) on the C-O bond of an alcohol,
// which becomes a C=O.
//
// The engine works on a copy of the bond's molecule and writes it back only
// when the call is not refused, so a refused bond leaves the store byte for
// byte as it was. A call that is not refused asks the caller for exactly one
// undo snapshot, also when nothing applied (a C-N bond, a triple bond,
// hydroxyl dehydrogenation on a C-C bond).

#include <cstdint>
#include <span>
#include <string_view>

#include "molecule/model/molecule_store.h"
#include "molecule/scene/ogl_object.h"

namespace molecule {

enum class EliminationKind : std::uint8_t {
  idle = 0,
  hydrogen = 1,                  // H-H
  hydrogen_halide = 2,           // H-X
  water = 3,                     // H-OH
  hydroxyl_dehydrogenation = 4,  // 羟基脱氢
};

enum class EliminationOutcome {
  refused,  // nothing changed: no undo snapshot
  done,     // the store holds the result (perhaps unchanged): take one undo snapshot
  crowded,  // refused: the moved atoms would sit on other atoms
};

// `picked` is the name of the picked bond cylinder. Refused silently: a name
// that is no bond label of a molecule in the store (a library structure's
// cylinder), a benzene-ring bond, a label held by fewer or more than two
// slots or by a deleted centre, and every bond the reaction rules exclude.
// `objects` is the scene's object table built from the store before the
// call: atoms move only while an object carries their label. Every stored
// bond direction agrees with the positions afterwards.
EliminationOutcome react_elimination(MoleculeStore& store, std::span<TOGLObject* const> objects,
                                     std::string_view picked, EliminationKind kind);

}  // namespace molecule
