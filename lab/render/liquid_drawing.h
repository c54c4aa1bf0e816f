#pragma once
// The liquid column of a vessel: its colour (liquids, solutes, the iodine
// rule and the acid-base indicators, by the engine's colour rules), its
// height by the vessel's kind, the painted rectangle and its thin outline.
// Works in the unzoomed working picture of the object (slot 220+i).

#include <optional>

#include "lab/render/draw_pattern.h"
#include "platform/canvas/geometry.h"

namespace lab {

// Column height L (picture pixels) and the rectangle painted for a liquid
// volume V that is already capped at the capacity (V of a funnel is capped
// at 50 here). No rectangle for kinds and states that paint nothing. A
// capacity of 0 or below gives height 0 and nothing painted.
struct LiquidColumn {
  double volume = 0;  // V after the clamps
  double height = 0;  // L
  std::optional<platform::Rect> rect;
};
LiquidColumn liquid_column(int kind, int state, double volume, double capacity, int width, int height);

// The fill height of a flask-shaped body H high holding V of capacity C:
// H - H * cbrt((C - V) / C), 0 for a capacity of 0 or below.
double flask_fill_height(double height, double volume, double capacity);

// The liquid volume of object i: the sum of its liquid substances' volumes.
double held_liquid_volume(const Lab& lab, int i);

// Stores liquid_color, liquid_height and liquid_ml of object i for a
// working picture of width x height and gives its column; nothing at all
// when the object holds less than 1e-10 ml of liquid. The simulation step
// uses it too, so that what the particles and the reactions read of the
// liquid does not wait for the next drawing.
std::optional<LiquidColumn> update_liquid(Lab& lab, int i, const EngineFlavour& flavour, int width, int height);

// Paints the liquid of object i into its working picture and stores
// liquid_color, liquid_height and liquid_ml. Does nothing at all when the
// object holds less than 1e-10 ml of liquid. Leaves the bitmap's brush in
// the liquid colour and its pen in the outline colour.
void liquid_indicator_color(DrawContext& dc, platform::Bitmap& bitmap, int i);

// The outline of the liquid column (each channel x 6/7) by kind: droppers
// not upright hang from the top, burettes are 15 px wide, the condenser and
// kinds without a column get none.
void draw_liquid_outline(DrawContext& dc, platform::Bitmap& bitmap, int i);

}  // namespace lab
