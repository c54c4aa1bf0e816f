#pragma once
// The devices that change their look while an experiment runs: pH paper (a
// drop's spot soaks into the test card), the coloured cloth strip, the
// combustion spoon with its solids and flame, and the Kipp generator's
// body, funnel and valve with their contents and bubbles.

#include "lab/render/draw_pattern.h"
#include "lab/render/picture_tables.h"

namespace lab {

void draw_ph(DrawContext& dc, BenchPictures& pictures);               // pH cards (291)
void draw_ysbt(DrawContext& dc, BenchPictures& pictures);             // cloth strips (319)
void draw_rshch(DrawContext& dc, BenchPictures& pictures);            // combustion spoons (286)
// Kipp parts (287, 288, 289): the pass the layer orders name "draw__Kipp_Generator"
// (a double underscore is reserved in C++ names).
void draw_kipp_generator(DrawContext& dc, BenchPictures& pictures);

// One simulation step of a device's particles (while the run is not
// stopped): a drop soaking into a running test card (its grains move, the
// card's picture takes a little more of the spot), the liquid of the Kipp
// body and funnel, and the body's bubbles (the owed ones emitted, all
// moved). The drawers only paint them.
void step_device_particles(Lab& lab, int i, const EngineFlavour& flavour, double seconds);

// Bubbles a Kipp body owes after a draw with `gas_made` mol of new gas:
// the carried fraction plus 200000 per mol, at most 10.
double kipp_bubbles_owed(double carried, double gas_made);

}  // namespace lab
