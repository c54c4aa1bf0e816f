#pragma once
// A session's bench as the mouse state machine sees it: the full redraw
// and the moving layer through the renderer, the still layer kept in a copy
// of the bench bitmap, and the cursor and hints handed to the window.

#include <functional>

#include "lab/bench/bench_mouse.h"
#include "lab/session/bench_renderer.h"

namespace lab {

class SessionSurface final : public BenchSurface {
 public:
  SessionSurface(Lab& lab, platform::Bitmap& bench, BenchRenderer& renderer)
      : lab_(lab), bench_(bench), renderer_(renderer) {}

  std::function<void()> on_changed;
  std::function<void(BenchCursor)> on_cursor;
  std::function<void(bool)> on_hints;
  // Drawn over the moving layer of a drag (the editor frames the seat the
  // dragged object would take).
  std::function<void(Lab&, platform::Bitmap&)> draw_over_drag;

  void redraw() override { renderer_.redraw(lab_, bench_); }
  void keep_back_layer() override { back_bitmap_ = bench_; }
  void show_back_layer() override;
  void draw_moving_layer(LayerOrder order) override;
  void draw_band() override { renderer_.draw_band(lab_, bench_); }
  void bench_changed() override {
    if (on_changed) on_changed();
  }
  void set_cursor(BenchCursor cursor) override {
    if (on_cursor) on_cursor(cursor);
  }
  void set_hints(bool shown) override {
    if (on_hints) on_hints(shown);
  }
  void reload_pictures(int index) override { renderer_.load_rq_pictures(lab_, index); }

  const platform::Bitmap& back_bitmap() const { return back_bitmap_; }

 private:
  Lab& lab_;
  platform::Bitmap& bench_;
  BenchRenderer& renderer_;
  platform::Bitmap back_bitmap_;
};

}  // namespace lab
