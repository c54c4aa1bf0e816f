#pragma once
// Iron stands in two passes around what they hold: the bodies behind the
// tubes and vessels, the clamps, rings and gauzes in front of them. The
// front pass also turns the clamp of a variant-1 stand to the object it
// holds and keeps that angle in the stand's clamp angle.

#include "lab/render/draw_pattern.h"
#include "lab/render/picture_tables.h"

namespace lab {

// Stand bodies (slot 220+i), centred on the stand.
void draw_tiejt1(DrawContext& dc, BenchPictures& pictures);
// Clamps (120+i), rings (20+i), gauzes (320+i) and the selection frames.
void draw_tiejt2(DrawContext& dc, BenchPictures& pictures);

// The angle a variant-1 clamp takes from the first object it holds (0, 45,
// 90 or 97), or the stand's own clamp angle when it holds none that turns it.
double clamp_angle(const Lab& lab, int stand);

}  // namespace lab
