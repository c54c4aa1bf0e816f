#pragma once
// Drawing the bubble and precipitate particles of a vessel onto its
// composed picture with the platform canvas.

#include "lab/engine/bubble_particles.h"
#include "lab/engine/deposit_particles.h"
#include "platform/canvas/bitmap.h"
#include "platform/canvas/canvas.h"

namespace lab {

// A particle painter over a bitmap's canvas: the pen colour stays set on the
// canvas, ellipses are drawn with a solid brush of their fill colour, pixel
// for pixel as Canvas::ellipse draws them.
class CanvasParticlePainter final : public ParticlePainter {
 public:
  explicit CanvasParticlePainter(platform::Bitmap& bitmap) : bitmap_(bitmap) {}
  void set_pen_color(int colour) override;
  void set_pixel(int x, int y, int colour) override;
  void ellipse(int left, int top, int right, int bottom, int fill) override;

 private:
  platform::Bitmap& bitmap_;
};

// The live bubbles, drops, sparks and smoke onto the vessel picture.
void draw_buble(TBuble& bubbles, platform::Bitmap& picture);

// The live grains onto the grain layer.
void draw_grain_layer(TDeposit& deposit);
// One step of the precipitate's picture: the grains onto the grain layer,
// then the settled layer brought on by `seconds` of run time (at once while
// stopped).
void draw_deposit_grains(TDeposit& deposit, int run_state, double seconds);
// draw_deposit_grains, then the settled layer painted at the area's top left.
void draw_deposit(TDeposit& deposit, platform::Canvas& canvas, int run_state, double seconds);
// Paints the settled layer as it is (while objects are dragged).
void paint_settled_layer(const TDeposit& deposit, platform::Canvas& canvas);
// A pixel layer laid with its top-left corner at (left, top), by the
// canvas's copy mode, as an opaque bitmap of it would be.
void paint_layer(const PixelLayer& layer, platform::Canvas& canvas, int left, int top);

// A pixel layer as a bitmap and back (same size, same pixels).
platform::Bitmap layer_bitmap(const PixelLayer& layer);
void copy_into_layer(const platform::Bitmap& bitmap, PixelLayer& layer);

}  // namespace lab
