#pragma once
// Every apparatus object's own label (a few lines of text placed relative
// to the object, with live variable values and chemical typesetting), and
// the alkali-metal pieces: a disc in the metal's colour, with a violet
// flame while a potassium piece burns.

#include "lab/render/draw_pattern.h"

namespace lab {

// Draws the labels of all objects that pass the drag filter and stores
// each drawn label's width (its widest line, canvas pixels at the zoom).
void draw_rq_zhu_shi_s(DrawContext& dc);

// Whether an alkali-metal piece shows its flame: potassium with metal
// left and a burning counter of 2 to 22.
bool alkali_metal_burns(const RONGQI& piece);

// Draws every alkali-metal piece (320) that passes the drag filter.
void draw_Alkali_Metal(DrawContext& dc);

}  // namespace lab
