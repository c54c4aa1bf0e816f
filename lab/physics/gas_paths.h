#pragma once
// Gas that leaves open vessels, the gas paths over chains of tube segments
// and the gas (or liquid pushed by gas) that flows along them.
//
// Volumes are ml, amounts mol; one mol of gas fills 22400 ml. A vessel's
// pressure is a ratio: its gas volume over its free volume, 1.0 being the
// open air. Every step of a run calls escape_gas, then (after the inert gas
// and the devices) set_gas_path and flow_gas.

#include <string_view>

#include "lab/engine/engine_flavour.h"

namespace lab {

class Lab;

// The far end of a gas path that opens into the air.
inline constexpr std::string_view kOpenAir = "空";

// Gas leaves every open reagent holder: light gases rise out of upright
// vessels, heavy ones fall out of inverted dry ones, an inverted vessel
// collecting gas over another vessel's liquid loses its own liquid to the
// excess gas, and no open vessel keeps more gas than its free volume.
void escape_gas(Lab& lab);

// Empties the path table.
void clear_big_dg(Lab& lab);

// Rebuilds the path table: clears the flow marks of every segment, then
// walks every chain that starts in an object and records where it ends and
// whether each end lies in the gas space or under the liquid.
void set_gas_path(Lab& lab);

// Object i's pressure into its pressure slot: gas volume over free volume; 100000
// without free volume but with gas, 1.0 without either.
void set_rq_pressure(Lab& lab, int i);

// Moves gas along path p from the object named `from` to the one named
// `to` (either may be kOpenAir) and records the volume in the path's flow.
// At most 20 ml, never more than the giver holds; a volume that is not a
// positive number moves nothing.
void path_move_gas(Lab& lab, std::string_view from, std::string_view to, int p);

// Moves liquid along path p (to may be kOpenAir): at most 0.1 ml, never
// more than the giver holds; a volume that is not a positive number moves
// nothing. Records the volume in the path's flow.
void path_move_liquid(Lab& lab, std::string_view from, std::string_view to, int p);

// Compares the pressures at both ends of every path and moves gas (above a
// difference of 0.02) or liquid (above 0.1) from the higher to the lower,
// marking on the end segments what passed for the drawing.
void flow_gas(Lab& lab, const EngineFlavour& flavour);

}  // namespace lab
