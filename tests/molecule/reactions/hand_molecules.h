#pragma once
// The small molecules of the worked figures, written by hand into
// molecule 0 so that positions and slot numbers are exactly those of the
// figures.

#include "reaction_test_support.h"

namespace molecule::testing {

// Ethene along x: C1AAA at the origin, C1AAB at (13.4, 0, 0), each bond in
// slot 0, hydrogens in slots 1 and 2 at 120 degrees in the xy plane, slot 3
// empty. Largest slot serial AAF.
void hand_ethene(ReactionBench& b);

// H2C=C=CH2 (the far end C1AAE at (26.8, 0, 0)) or, with `oxygen`,
// H2C=C=O (the O at (25.4, 0, 0)). The terminal carbon C1AAA at the origin,
// the central C1AAB at (13.4, 0, 0); `central_first` gives the central
// carbon index 0.
void hand_cumulene(ReactionBench& b, bool oxygen, bool central_first);

// H2C=C=C=CH2 along x: C1AAA at the origin and C1AAB at (13.4, 0, 0) are the
// inner carbons (indices 0 and 1), C1AAC at -13.4 and C1AAD at 26.8 the ends.
void hand_butatriene(ReactionBench& b);

// An aldehyde carbon C1AAA at the origin: the O along (1, 0, 0), a carbon
// C1AAC along (-0.5, 0.866, 0) at 15.3 and an H along (-0.5, -0.866, 0) at
// 10.7; `o_slot`, `c_slot`, `h_slot` give their slots, the fourth is empty.
void hand_aldehyde(ReactionBench& b, int o_slot, int c_slot, int h_slot);

// O=C=CH2 with the carbonyl carbon at the origin (O in slot 0, the CH2
// carbon at (13.4, 0, 0) in slot 1), or O=C=O with the second O at
// (11.6, 0, 0).
void hand_carbonyl_cumulene(ReactionBench& b, bool carbon_dioxide);

}  // namespace molecule::testing
