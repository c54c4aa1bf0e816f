#pragma once
// Free annotations (several lines in a font of their own, with live
// variable values and formula layout) and button objects (a caption in a
// flat or bevelled box that the user clicks while the experiment runs).

#include <array>

#include "lab/model/annotation.h"
#include "lab/render/draw_pattern.h"
#include "platform/canvas/font.h"

namespace lab {

// The last mouse position on the bench (canvas pixels): hovering over a
// button while running lights it up, pressing it sinks its caption.
struct PointerPosition {
  int x = -1000000;
  int y = -1000000;
  friend bool operator==(const PointerPosition&, const PointerPosition&) = default;
};

// A font from the font fields of an annotation, label or button, at the
// given point size (the size overrides the height).
platform::Font font_of(const FontFields& fields, int size);

// The lines of an annotation or label in its font at the zoom, variables
// filled in and formulas laid out, from (left, top), each line kNoteLineSpacing
// font heights below the one before; the widest line's width.
int draw_note_lines(DrawContext& dc, const ZHU_SHI_S& note, double left, double top);

// The four bevel colours of a button face: light, mid, dark-mid and dark
// (per channel (f + 1275) / 6, (f + 127) x 2/3, f / 1.3, f x 0.4).
struct BevelColours {
  platform::TColor light, mid, shade, dark;
};
BevelColours bevel_colours(platform::TColor face);

// Every annotation in use (up to the first free slot); each drawn one's
// width becomes that of its widest line.
void draw_zhu_shi_s(DrawContext& dc);

// Every button in use (up to the first free slot).
void draw_mybutton(DrawContext& dc, PointerPosition pointer);

}  // namespace lab
