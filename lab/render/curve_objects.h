#pragma once
// Curve objects: 240 x 240 plots on the bench that trace up to five curves
// of variables while an experiment runs. Each owns the bitmap in allbitmap
// slot g (its table slot); the plot grows one segment per simulation step
// and is emptied by every rebuild.

#include <optional>
#include <string>
#include <vector>

#include "lab/model/fun_graph.h"
#include "lab/model/lab.h"
#include "lab/render/draw_pattern.h"
#include "platform/canvas/bitmap.h"
#include "platform/canvas/font.h"

namespace lab {

constexpr int kCurveSide = 240;  // plot size in pixels, never zoomed
constexpr int kGridStep = 30;    // pixels per grid square

// The font of the scale labels (navy Arial, height -12, bold).
platform::Font curve_label_font();

// The pixel of a value pair in the plot, or nothing when a scale is 0 or a
// value is not finite.
std::optional<platform::Point> fun_graph_pixel(const FUN_GRAPH& graph, double vx, double vy);

// The current value of a curve binding: 0 for "数值0", for a name that
// names no variable and for a value that is not a number.
double fun_graph_value(const Lab& lab, const std::string& name);

// The scale labels of a plot: "0" at the origin, then the multiples of the
// scales along both axes at every grid line inside the plot, each with its
// text's top-left corner.
struct ScaleLabel {
  std::string text;
  int x;
  int y;
};
std::vector<ScaleLabel> scale_labels(const FUN_GRAPH& graph);

// Paints the empty plot of `graph` (background, grid, axes, scale labels)
// into the bitmap, sized 240 x 240.
void make_fun_graph_bitmap(platform::Bitmap& bitmap, const FUN_GRAPH& graph);

// Every curve object in use onto the bench, unscaled, with its frame when
// selected or in the rubber band.
void draw_fun_graph(DrawContext& dc);

// One plotting step: a segment per active curve from its last point to the
// variables' current values, drawn into the object's bitmap.
void plot_fun_graph(Lab& lab);

// Every plot emptied; bindings to missing variables reset to "数值0"; the
// curves restart at the variables' current values.
void prepar_fun_graph(Lab& lab);

// Closes the gap at the first free slot (the caller has freed the deleted
// object's slot): later objects and their bitmaps move down by one.
void delete_fun_graph(Lab& lab);

}  // namespace lab
