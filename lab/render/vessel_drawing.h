#pragma once
// Vessels and holders on the bench (kinds 101 to 279): stoppers behind the
// glass, the contents composed in the object's working picture (liquid
// column, gas tint, precipitate, outline, solid mound, bubbles) or, for a
// tilted open vessel, liquid and solid wedges; the glass laid over the
// contents and the whole mixed see-through with the bench. While the
// experiment runs the selected dropper, burette or separating funnel gets
// its control boxes. Drawing recomputes every drawn vessel's liquid_height,
// liquid_ml and liquid_color.

#include <optional>

#include "lab/render/draw_pattern.h"

namespace lab {

void draw_rq(DrawContext& dc);

// Whether the vessel shows a column of contents (with its particles): all
// but a tilted open one, which shows wedges.
bool drawn_as_column(const RONGQI& rq);

// The wedge of a tilted open vessel in its picture: base row yB, columns
// xL..xR, and the height factor F x k per ml. No wedge for kinds and sizes
// without one.
struct TiltWedge {
  int left = 0;    // xL
  int right = 0;   // xR
  int base = 0;    // yB
  double per_ml = 0;  // F x k
  bool liquid_only = false;  // the hard glass tube draws its solid as an ellipse
};
std::optional<TiltWedge> tilt_wedge(int kind, int size);

// The row of a wedge's sloping top for `ml` of contents: trunc(yB - ml x F x k).
int wedge_top(const TiltWedge& wedge, double ml);

// A control box of the selected dropper, burette or separating funnel.
struct ControlBox {
  platform::Rect box;
  platform::Point caption_at;
  const char* caption = "";
  bool filled = false;  // the open box of a burette or separating funnel while its tap is open
};
// The boxes of object i (none for other kinds); unzoomed offsets.
std::vector<ControlBox> control_boxes(const Lab& lab, int i);

}  // namespace lab
