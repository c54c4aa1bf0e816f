/*
 * Flashes each drop frame on the bench. For every frame, the pixels under it are saved and an
 * ellipse is drawn. That area of the view is repainted at once, and then the saved pixels are put
 * back, so the bitmap ends as it began.
 */
#include "lab/ui/drop_painter.h"

#include <QRect>
#include <QWidget>
#include <algorithm>

#include "platform/canvas/bitmap.h"

namespace lab::ui {

void WidgetDropPainter::paint_drop(const std::vector<DropFrame>& frames, int fill, int pen) {
  platform::Bitmap under;
  for (const DropFrame& f : frames) {
    const int left = std::max(0, f.left), top = std::max(0, f.top);
    // The frame's right and bottom edges are included: a frame from 10 to 19 covers 10 pixels.
    const int right = std::min(bench_.width(), f.right + 1), bottom = std::min(bench_.height(), f.bottom + 1);
    if (right <= left || bottom <= top) continue;
    const int w = right - left, h = bottom - top;
    // If the buffer cannot take the size, the frame is skipped and the bench stays untouched.
    if (!under.set_size(w, h)) continue;
    under.canvas().bit_blt(0, 0, w, h, bench_, left, top, platform::SRCCOPY);
    platform::Canvas& canvas = bench_.canvas();
    canvas.brush().set_color(fill);
    canvas.pen().color = pen;
    canvas.ellipse(f.left, f.top, f.right, f.bottom);
    // repaint() paints at once, so the view shows the ellipse before the next line restores the
    // pixels.
    if (view_) view_->repaint(QRect(left, top, w, h));
    canvas.bit_blt(left, top, w, h, under, 0, 0, platform::SRCCOPY);
  }
  // The final update queues a repaint showing the restored bench.
  if (view_) view_->update();
}

}  // namespace lab::ui
