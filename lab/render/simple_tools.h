#pragma once
// The plainest apparatus drawers: glass rods, platinum wires (with the
// flame of the colour they carry while held in a lamp flame), matches
// (always burning), glass slides and filter paper with the solids on it.

#include "lab/render/draw_pattern.h"

namespace lab {

void draw_bolb(DrawContext& dc);           // glass rods (311)
void draw_bos(DrawContext& dc);            // platinum wires (312)
void draw_hcb(DrawContext& dc);            // matches (314)
void draw_blp(DrawContext& dc);            // glass slides (317)
void draw_Filter_Paper(DrawContext& dc);   // filter paper (290)

// A flame box scaled by the zoom about the object centre: (x + l*zoom,
// y + t*zoom, x + r*zoom, y + b*zoom), truncated; at zoom 1 the plain
// offsets. Shared by the drawers that put flames beside their pictures.
platform::Rect zoomed_flame_box(const DrawContext& dc, int x, int y, int l, int t, int r, int b);

}  // namespace lab
