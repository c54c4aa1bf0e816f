#pragma once
// Alcohol lamps and blast lamps: the lamp picture, then the cap of a capped
// alcohol lamp or the flame of a lit lamp. The flame's height and form come
// from the heat assignment (set_rq_heat) of the same redraw.

#include <optional>

#include "lab/render/draw_pattern.h"
#include "lab/render/picture_tables.h"
#include "platform/canvas/geometry.h"

namespace lab {

// The flame box of a lit lamp at the zoom; nothing for a capped lamp, a lamp
// whose capped flag is neither 0 nor 1 and any other kind.
std::optional<platform::Rect> lamp_flame_box(const RONGQI& lamp, double zoom);

void draw_jiujd(DrawContext& dc, BenchPictures& pictures);

}  // namespace lab
