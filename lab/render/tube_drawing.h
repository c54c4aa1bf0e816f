#pragma once
// Tube segments on the bench: the axis-aligned variants as a dark glass
// wall with a white core and dark-red sleeves at joints, the free-slope
// variant as two anti-aliased glass lines, and, while the experiment runs,
// what leaves a tube's open end: a liquid stream into the vessel below or
// the flame of burning gas.

#include <optional>
#include <vector>

#include "lab/render/draw_pattern.h"

namespace lab {

void draw_dg(DrawContext& dc);

// The polyline of segment variants 1 to 4 (empty for others).
std::vector<platform::Point> tube_path(const DAOGUAN& dg);

// The sleeve at one end (1 or 2) of a segment joined there to another
// segment: from the end point 5 x zoom along its leg. None when the end is
// not joined, the variant is not 1 to 4 or the leg is 5 x zoom or shorter.
struct Sleeve {
  platform::Point from, to;
};
std::optional<Sleeve> tube_sleeve(const DAOGUAN& dg, int end, double zoom);

// Two parallel glass walls `thickness` px apart with closed ends.
void draw_glass_tube(platform::Bitmap& target, int thickness, float x1, float y1, float x2, float y2, int colour);
// One anti-aliased line shaded from the colour toward a lighter tone
// against white, written pixel by pixel (clipped to the target).
void draw_glass_line(platform::Bitmap& target, float x1, float y1, float x2, float y2, int colour);

// Where the flame of burning gas goes at end E (other end O) of a segment:
// the angle the upright 6 x 20 flame is turned by and the top-left corner
// of the (turned) picture of size w x h. None when E and O coincide in the
// coordinate that decides.
struct TubeFlame {
  double degrees = 0;
  bool turned = false;
  platform::Point corner;
};
std::optional<TubeFlame> tube_flame_corner(int variant, int end, int ex, int ey, int ox, int oy, int width,
                                           int height);
// The angle of a flame on a sloped segment (before placement).
double sloped_flame_degrees(int ex, int ey, int ox, int oy);

// The stream or flame at the outflow end of segment i (while running).
void draw_dg_end(DrawContext& dc, int i);

}  // namespace lab
