#pragma once
// The undissolved solid of an object as a textured, tinted mound on the
// bottom of its working picture, shaped by the object's kind.

#include <optional>

#include "lab/render/draw_pattern.h"
#include "platform/canvas/geometry.h"

namespace lab {

// The colour a solid is drawn in: a white or nearly white one (every
// channel at least 192) as light grey, three quarters of its colour, so
// that a white layer or cloud shows against the pale tint of water and
// glass. Other colours as they are.
int drawn_solid_colour(int colour);

// The visible solid: volume S (ml; precipitate still inside the liquid is
// left out unless it fills at least the liquid's volume, precipitate that
// has settled counts as a loose layer twenty times its solid's volume, or
// a twentieth of the capacity when that is more, at most the liquid's) and
// its volume-weighted colour; and the part of it that is that settled
// layer, which lies on top of the rest. A density of 0 counts no
// precipitate volume.
struct VisibleSolid {
  double volume = 0;
  int colour = 0;
  double settled_volume = 0;
  int settled_colour = 0;
};
VisibleSolid visible_solid(const Lab& lab, int i);

// The mound's outline for a solid volume already capped at the capacity:
// the top ellipse, the block under it and the white cut that follows.
struct SolidMound {
  std::optional<platform::Rect> ellipse;
  std::optional<platform::Rect> block;
  std::optional<platform::Rect> cut;  // painted white afterwards
  // The arc along the top of the ellipse: its middle row (the arc runs
  // counter-clockwise from (W, arc_row) to (0, arc_row)).
  std::optional<int> arc_row;
};
// The mound of s ml of solid in a vessel of `capacity` ml whose picture is
// w × h pixels.
SolidMound solid_mound(int kind, int size, double s, double capacity, int w, int h);

// The volume a solid of `volume` ml is drawn as: itself, or for a test
// tube at least enough for a layer a few pixels deep (3 g of permanganate
// are 2 % of the tube: a line the glass hides).
double shown_solid_volume(int kind, int size, double volume, double capacity, int width, int height);

// Draws the mound into the working picture; nothing below 1e-10 ml. A
// settled layer over other solid (copper on iron) shows in its own colour
// above it.
void draw_solid_pile(DrawContext& dc, platform::Bitmap& bitmap, int i);

}  // namespace lab
