#pragma once
// The steps every apparatus drawer shares: the drag filter, the composed
// working picture copied from the object's picture, the zoom into the
// scratch bitmap, the see-through mix with the piece of bench under the
// picture, the centred blit and the red selection frame. Also the checked
// real-to-pixel conversions that every drawer uses.
//
// A drawer gets a DrawContext: the lab, the bench bitmap it draws on (its
// canvas is the bench canvas), the zoom and the shared resources (scratch
// bitmaps, the solid texture, the flame flicker, the colour rules).

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>

#include "lab/engine/engine_flavour.h"
#include "lab/engine/run_pace.h"
#include "lab/model/lab.h"
#include "lab/render/derived_pictures.h"
#include "lab/render/drawn_pieces.h"
#include "lab/render/lab_bitmap.h"
#include "lab/render/mix_memo.h"
#include "lab/render/zoom_cache.h"
#include "platform/canvas/bitmap.h"
#include "platform/canvas/flame.h"
#include "platform/canvas/font.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/services.h"

namespace lab {

// ---- Checked conversions ----------------------------------------------------

// Pixel values are kept within +-kPixelLimit so that sums and differences of
// two of them stay inside an int.
constexpr int kPixelLimit = 1000000000;

// Truncation toward zero; NaN gives 0 and values beyond +-kPixelLimit
// (infinities included) are clamped to it.
int real_to_int(double value);
// real_to_int(value + 0.5): the drawers' rounding.
int round_to_int(double value);
// numerator / denominator, or 0 when the denominator is 0 or below or
// either value is not finite (a capacity or a density of 0 gives 0).
double ratio_or_zero(double numerator, double denominator);
// The cube root of a ratio, 0 for a ratio that is negative or not finite.
double cube_root_or_zero(double ratio);
// Zoom within 0.01 of 1 is drawn unzoomed.
bool zoom_is_one(double zoom);

// ---- Resources shared by the drawers ---------------------------------------------

// What the main window kept for all drawers: the scratch bitmap the zoomed
// pictures go to, the solid texture, the font of the
// vessel control boxes, the pictures of the last frame (vessel glass laid
// over contents, zoomed; solid mounds; turned parts), the flame flicker and
// the colour rules. Clock and
// random generator come from the services; missing ones are replaced by
// own ones (a steady clock and a seeded generator).
class RenderResources {
 public:
  explicit RenderResources(const platform::Services& services = {},
                           EngineFlavour flavour = EngineFlavour::editor());
  RenderResources(const RenderResources&) = delete;
  RenderResources& operator=(const RenderResources&) = delete;

  platform::Bitmap work_bitmap;   // receives the zoomed picture
  platform::Bitmap guti_bitmap;   // solid texture ("\res\guti.bmp"); empty: none
  platform::Font control_font;    // the font of the vessel control boxes
  ZoomCache vessel_zooms;         // zoomed vessel pictures kept between frames
  GlassMemo vessel_glass;         // vessel glass over contents kept between frames
  DerivedPictures solid_mounds;   // each object's solid mounds, by object and layer
  MixMemo solid_mixes;            // the mounds mixed into the contents, by object and layer
  DerivedPictures turned_parts;   // turned or marked parts (beam, dial, clamp), by zoom_key
  EngineFlavour flavour;
  // Streams drawn with each object's phase in the last redraw.
  std::array<int, kMaxObjects> stream_draws{};
  std::array<RunPace, kMaxObjects> stream_paces{};  // each object's phase moves with run time
  DrawnPieces pieces;  // what each piece of the bench painted, and which a pass draws

  platform::Random& random() { return *random_; }
  platform::Clock& clock() { return *clock_; }
  platform::FlameState& flame() { return flame_; }

 private:
  platform::SteadyClock own_clock_;
  platform::LcgRandom own_random_;
  platform::Clock* clock_;
  platform::Random* random_;
  platform::FlameState flame_;
};

// One drawing pass onto the bench bitmap.
struct DrawContext {
  // The zoom is the lab's; a zoom that is not finite and positive counts as 1.
  DrawContext(Lab& lab, platform::Bitmap& bench, RenderResources& resources);

  Lab& lab;
  platform::Bitmap& bench;
  RenderResources& res;
  double zoom;

  platform::Canvas& canvas() { return bench.canvas(); }
  bool unzoomed() const { return zoom_is_one(zoom); }
  // value x zoom, truncated (checked).
  int z(double value) const { return real_to_int(value * zoom); }
};

// ---- Filters --------------------------------------------------------------

// Whether something whose drag mark is `mark` is drawn in this pass: always
// outside a drag; during a drag the still layer (move_mark[filter_index]
// 1) takes mark 0 and the moving layer (0) mark 1.
bool passes_layer_filter(const Lab& lab, int mark, int filter_index);

// Whether apparatus object i is drawn in this pass: always outside a drag;
// during a drag the still layer (filter 1) takes the unmarked objects and
// the moving layer (filter 0) the marked ones.
bool passes_drag_filter(const Lab& lab, int i);
// The same for tube segment i (marks from 1000, filter 2001).
bool passes_tube_drag_filter(const Lab& lab, int i);

// ---- Picture slots ------------------------------------------------------------

// The picture (slot 20+i), mask (120+i) and extra part (320+i) bitmaps, or
// nullptr when the slot holds none.
platform::Bitmap* picture_bitmap(Lab& lab, int i);
platform::Bitmap* mask_bitmap(Lab& lab, int i);
// The composed slot 220+i as a bitmap. A slot that holds only a size (or
// nothing) gets a white bitmap of that size, or of the picture's size.
// nullptr for an index out of range or when no size is known.
platform::Bitmap* composed_bitmap(Lab& lab, int i);

// Step 3 of the pattern: the composed slot becomes a copy of the picture
// (a missing picture leaves it white) and is flagged transparent.
platform::Bitmap* copy_picture_to_composed(Lab& lab, int i);

// ---- Zoom, mix and blit ------------------------------------------------------

// Step 5: the picture itself at zoom 1, else the picture scaled by the zoom
// into the scratch bitmap (the picture itself when scaling is refused).
platform::Bitmap& zoomed_picture(DrawContext& dc, platform::Bitmap& picture);
// The top-left corner that centres a w x h picture on (x, y).
platform::Point centred_corner(int x, int y, int width, int height);
// Steps 6 and 7: the picture is mixed over the bench under it, centred on
// (x, y) (white picture pixels show the bench, a white bench leaves the
// picture as it is).
void mix_with_bench(DrawContext& dc, platform::Bitmap& picture, int x, int y, double factor = 0.5);
// Step 9: the picture copied opaquely onto the bench, centred on (x, y).
void blit_centred(DrawContext& dc, const platform::Bitmap& picture, int x, int y);
// Steps 6 to 9 in one pass, leaving the picture as it is: the bench under
// the centred picture becomes what the mix makes of the two.
void lay_on_bench(DrawContext& dc, const platform::Bitmap& picture, int x, int y, double factor = 0.5);
// Steps 5 to 9 for an unzoomed working picture: zoom, then mix and blit
// (the working picture keeps its pixels).
void put_on_bench(DrawContext& dc, platform::Bitmap& composed, int x, int y, double factor = 0.5);

// A rectangle outline in the pen colour with a clear brush.
void draw_outline(DrawContext& dc, platform::TColor color, const platform::Rect& box);
// The extent of object i's zoomed picture, one pixel wider on the right.
platform::Rect block_outline(const DrawContext& dc, int i);
// Step 12: the red frame around object i (its block_outline), drawn when
// the selection names `kind` and i, or when the object is in the rubber band.
void draw_selection_frame(DrawContext& dc, int i, int kind);

// Calls draw() when the pass draws piece `index` of `family`, with what it
// writes counted to that piece.
template <typename Draw>
void draw_as_piece(DrawContext& dc, PieceFamily family, int index, Draw draw) {
  const int piece = piece_of(family, index);
  if (!dc.res.pieces.chosen(piece)) return;
  PieceScope scope(dc.bench, dc.res.pieces, dc.res.flame().draws(), piece);
  draw();
  scope.end(dc.res.flame().draws());
}

// Calls body(i) for every object of one of `kinds` that passes the drag
// filter, in table order.
template <typename Body>
void for_each_drawn(DrawContext& dc, std::initializer_list<int> kinds, Body body) {
  for (int i = 0; i < dc.lab.rq_count() && i < kMaxObjects; ++i) {
    const int kind = dc.lab.allrq[static_cast<std::size_t>(i)].kind;
    if (passes_drag_filter(dc.lab, i) && std::find(kinds.begin(), kinds.end(), kind) != kinds.end())
      draw_as_piece(dc, PieceFamily::object, i, [&] { body(i); });
  }
}

// The whole pattern for every object of `kind` that passes the filter, in
// table order. `prepare` (optional) works on the composed slot before the
// zoom (step 4); `after` (optional) draws over the blitted picture before
// the frame (step 11).
using PatternHook = std::function<void(DrawContext&, int)>;
void draw_pattern_kind(DrawContext& dc, int kind, const PatternHook& prepare = {},
                       const PatternHook& after = {});

}  // namespace lab
