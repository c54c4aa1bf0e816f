#pragma once
// Placing the opaque parts of the multi-part apparatus (stands, balances,
// weights): a part is scaled by the zoom and laid over the bench so that
// only its white pixels let the bench show; its slot keeps its picture.
// Also the frames that several drawers share.

#include "lab/render/draw_pattern.h"
#include "lab/render/zoom_cache.h"
#include "platform/canvas/geometry.h"

namespace lab {

// The part as it goes onto the bench, see-through where white: itself at
// zoom 1, else its zoomed copy from the cache under `key`.
platform::Bitmap& zoomed_part(DrawContext& dc, ZoomCache& cache, int key, platform::Bitmap& part);
// The part with its top-left corner at (left, top).
void put_opaque_at(DrawContext& dc, ZoomCache& cache, int key, platform::Bitmap& part, int left, int top);
// The part centred on (x, y) (corner x - w div 2, y - h div 2 of the zoomed part).
void put_opaque_centred(DrawContext& dc, ZoomCache& cache, int key, platform::Bitmap& part, int x, int y);

// Steps 5 to 9 of the glass drawing pattern with the zoomed picture taken
// from the cache: mixed with the bench by `factor` and blitted centred.
void put_glass_on_bench(DrawContext& dc, ZoomCache& cache, int key, platform::Bitmap& composed, int x, int y,
                        double factor = 0.5);
// The same for a picture that is not a working picture (it is left as it
// is): kept pictures such as the vessels' glass over their contents.
void lay_glass_on_bench(DrawContext& dc, ZoomCache& cache, int key, const platform::Bitmap& picture, int x, int y,
                        double factor = 0.5);

// The frame two pixels clear of object i's picture on every side (halves by
// whole-number division before zooming), in red.
void draw_clear_selection_frame(DrawContext& dc, int i);

// The red outline (block_outline) with four white corner handles of a
// selected block or picture object; the brown or no outline of an
// unselected one is the caller's.
void draw_block_handles(DrawContext& dc, int i);

// The four white, black-edged corner handles of a selected box spanning
// xl..xr by yt..yb (a block, picture object or button).
void draw_corner_handles(platform::Canvas& canvas, double xl, double yt, double xr, double yb);

}  // namespace lab
