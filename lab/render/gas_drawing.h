#pragma once
// The gas space of a vessel tinted with the mixed colour of its gases,
// thinned toward white by how much of the free space they fill.

#include "lab/render/draw_pattern.h"

namespace lab {

// The tint for free space F (ml) holding gases of volume G and mixed
// colour `mixed`: unchanged when G >= F, else each channel
// trunc((F - G) * 255 / F + G * c / F); white when every channel ends above
// 252. Callers pass F > 0 and G >= 0.1.
int gas_tint_colour(int mixed, double free_ml, double gas_ml);

// Fills the rectangle above the liquid (0, 0, W, trunc(H - liquid_height))
// of the working picture; nothing when no space is free or the gases fill
// less than 0.1 ml.
void draw_gas_tint(DrawContext& dc, platform::Bitmap& bitmap, int i);

}  // namespace lab
