#pragma once
// Wooden blocks (cut from the wood texture at the size the user gave them)
// and picture objects (the user's picture scaled to its display size). Both
// lie beneath all apparatus; both keep their size in PictureSlots.

#include "lab/render/draw_pattern.h"
#include "lab/render/picture_tables.h"

namespace lab {

void draw_muk(DrawContext& dc, BenchPictures& pictures);     // wooden blocks (316)
void draw_picobj(DrawContext& dc, BenchPictures& pictures);  // picture objects (318)

}  // namespace lab
