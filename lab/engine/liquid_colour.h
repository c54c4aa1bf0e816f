#pragma once
// Colours of a vessel's contents: the liquid (coloured liquids, dissolved
// substances by concentration, the iodine and starch pair, the acid-base
// indicators by pH), the settled solid and the flame of its metal ions.

#include <string>
#include <string_view>

#include "lab/engine/engine_flavour.h"
#include "lab/model/lab.h"

namespace lab {

// How dissolved substances colour a liquid.
struct SoluteRule {
  // While more than 0.0001 mol "I2(溶解)" is present only iodine and
  // "蓝色淀粉(溶解)" colour the liquid.
  bool iodine_rule = true;
  // Faint solutions fade towards (235, 245, 248) up to 0.05 mol/L instead
  // of 0.01 mol/L.
  bool gentle_fade = false;
};

// The rule of the liquid colour used for pouring, streams and gas flow.
SoluteRule solution_rule(const EngineFlavour& flavour);
// The rule of the vessel drawing (the liquid column).
SoluteRule vessel_rule(const EngineFlavour& flavour);

// The stages of a liquid colour. Concentrations are per litre of water; a
// vessel without water (0.001 ml or less) counts every solute at 2 mol/L
// and has pH 7.
struct LiquidColour {
  bool has_liquid = false;  // liquids fill 1e-10 ml or more
  int base = 0;             // volume-weighted colour of the liquids
  int solute = 0;           // concentration-weighted colour of the solutes (base without any)
  int mixed = 0;            // one third base, two thirds solute
  double ph = 7.0;
  int colour = 0xFFFFFF;    // after the indicators; white without liquid
};
LiquidColour liquid_colour(const Lab& lab, int i, const SoluteRule& rule);

// The liquid colour of object i by the flavour's solution rule: variant 2
// the shaded edge colour (each channel x 6/7), any other the plain colour;
// white when it holds less than 1e-10 ml of liquid.
int rq_solution_color(const Lab& lab, int i, int variant, const EngineFlavour& flavour);
// Each channel x 6/7, truncated.
int shaded_liquid_colour(int colour);

// The colour of the undissolved solid of object i: variant 1 plain,
// variant 2 shaded (each channel x 5/6), any other 0; 0 without solid.
int rq_solid_color(const Lab& lab, int i, int variant);

// The element symbol a name begins with: its first character, and the
// second when that is a letter a to z ("Na(固体)" -> "Na", "H2O(液体)" -> "H").
std::string element_symbol(std::string_view name);
// The flame colour of an element symbol, 0 when it colours no flame.
int flame_color_of(std::string_view symbol);
// The flame colour of the dissolved substances and ions of object i (the
// running average of their colours), 0 when none colours a flame.
int rq_flame_color(const Lab& lab, int i);

}  // namespace lab
