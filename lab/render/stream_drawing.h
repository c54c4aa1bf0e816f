#pragma once
// Liquid on its way from one object to another while the experiment runs:
// from the spout of a tilted vessel (or the condenser's outlet) into the
// vessel under it or along a slanted glass rod, and from the tip of a
// dropper, burette, funnel or glass rod into the vessel below. Each stream
// is a solid line in the liquid's colour with two dotted lighter lines
// whose dots run down from one frame to the next.

#include <optional>

#include "lab/render/draw_pattern.h"

namespace lab {

// Only while the experiment runs (not paused) and nothing is dragged.
void draw_pour_stream(DrawContext& dc);

// ---- The geometry, for the drawing and its tests ---------------------------------

// The spout of a tilted vessel or the condenser's outlet, canvas pixels.
std::optional<platform::Point> spout_point(const Lab& lab, int i, double zoom);
// The object that receives a pour from spout p (-1 none): the vessel whose
// mouth window holds p and whose top lies highest above it, a touched
// slanted rod before any vessel.
int pour_receiver(const Lab& lab, platform::Point p, double zoom);

// Outlet of a dripping source: the tip and the row Z where its stream starts.
struct DripOutlet {
  platform::Point tip;
  int start_row = 0;
};
// None for objects that do not drip (wrong kind, not upright, clamped shut).
std::optional<DripOutlet> drip_outlet(const Lab& lab, int i, double zoom);
int drip_receiver(const Lab& lab, int source, platform::Point tip, double zoom);

// The canvas row of the receiver's liquid surface; `pour` selects the pour
// rules (the cylinder) against the drip rules (the volumetric flask).
int stream_surface_row(const Lab& lab, int receiver, double zoom, bool pour);

// The stream figure from (x, y0) down to row t; advances the phase counter
// (0..7, then 0 again).
void draw_stream_figure(platform::Canvas& canvas, int x, int y0, int t, int colour, int phase);
// The dotted lines of a stream run down with the run time: every stream
// drawn with object i's phase in the last redraw is noted, and each pass of
// run time (RunPace) moves that phase on (0..7) once per stream, however
// often the bench is drawn and however long the steps are.
void note_stream(RenderResources& res, int i);
void step_stream_phases(Lab& lab, RenderResources& res, double seconds);

// Two thirds of the way to white: ((c + 510) div 3 per channel).
int stream_light_colour(int colour);

}  // namespace lab
