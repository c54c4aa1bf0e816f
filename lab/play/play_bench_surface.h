#pragma once
// A run-only bench as the mouse state machine sees it: the full redraw
// and the moving layer through the bench's drawing, the still layer kept in
// a copy of the bench bitmap, and the cursor and hints handed to the window.

#include <functional>

#include "lab/bench/bench_mouse.h"
#include "lab/play/bench_drawing.h"

namespace lab {

class PlayBenchSurface final : public BenchSurface {
 public:
  PlayBenchSurface(Lab& lab, platform::Bitmap& bench, BenchDrawing& drawing)
      : lab_(lab), bench_(bench), drawing_(drawing) {}

  std::function<void()> on_changed;
  std::function<void(BenchCursor)> on_cursor;
  std::function<void(bool)> on_hints;

  void redraw() override { drawing_.redraw(lab_, bench_); }
  void keep_back_layer() override { back_bitmap_ = bench_; }
  void show_back_layer() override;
  void draw_moving_layer(LayerOrder order) override;
  void draw_band() override { drawing_.draw_band(lab_, bench_); }
  void bench_changed() override {
    if (on_changed) on_changed();
  }
  void set_cursor(BenchCursor cursor) override {
    if (on_cursor) on_cursor(cursor);
  }
  void set_hints(bool shown) override {
    if (on_hints) on_hints(shown);
  }
  void reload_pictures(int index) override { drawing_.load_rq_pictures(lab_, index); }

 private:
  Lab& lab_;
  platform::Bitmap& bench_;
  BenchDrawing& drawing_;
  platform::Bitmap back_bitmap_;
};

}  // namespace lab
