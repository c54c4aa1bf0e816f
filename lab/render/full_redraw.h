#pragma once
// The full repaint of the bench: the background, the lamps' heat
// assignment, every drawer in one fixed back-to-front order, then the
// dotted rubber band. The same order serves the still layer of a drag, since
// every drawer honours the drag filters.

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "lab/render/annotation_drawing.h"
#include "lab/render/draw_pattern.h"
#include "lab/render/picture_tables.h"

namespace lab {

// Told the name of each drawer as it starts (for tracing).
using RedrawTrace = std::function<void(std::string_view drawer)>;

// The drawers in their order, by name ("draw_picobj", ...); the pour
// streams ("draw_pour_stream") are drawn only while the experiment runs and
// nothing is dragged.
std::span<const std::string_view> redraw_order();

// Repaints the whole bench bitmap of the context. Leaves the bench canvas
// with a solid pen style.
void redraw(DrawContext& dc, BenchPictures& pictures, PointerPosition pointer, const RedrawTrace& trace = {});

// Repaints only where the pieces marked in `changed` (by piece_of) were
// and are: the boxes they painted last time are cleared, and every piece
// that overlaps what is cleared is drawn again over it, in the order of
// the full redraw, until no other piece overlaps. False when that cannot
// be done (the pieces' boxes do not describe the bench, or most of it
// would be drawn anyway) or when a piece drawn again reached outside what
// was cleared: the bench then needs the full redraw.
bool redraw_changed(DrawContext& dc, BenchPictures& pictures, PointerPosition pointer, const std::vector<bool>& changed);

// Runs the named drawers in the given order (the moving layer of a drag);
// names that are no drawer of the redraw are skipped.
void draw_named(DrawContext& dc, BenchPictures& pictures, PointerPosition pointer,
                std::span<const std::string_view> drawers, const RedrawTrace& trace = {});

// The rubber band while it is being drawn: dotted, dark blue.
void draw_select_band(DrawContext& dc);

}  // namespace lab
