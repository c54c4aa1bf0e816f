#pragma once
// The particles' share of a simulation step: every vessel's precipitate
// grains and bubbles, the drop soaking into a test card, the Kipp body's
// bubbles, the dotted lines of the streams and the settled layers move by
// the step's run time (once per RunPace pass). The drawers only paint what
// the steps left, so the picture moves at the pace of the run however often
// it is drawn and however long the steps are.

#include "lab/model/lab.h"
#include "lab/render/draw_pattern.h"

namespace lab {

void step_particles(Lab& lab, RenderResources& res, double seconds);

}  // namespace lab
