#pragma once
// What a bench session asks of the bench drawing: the fixed pictures at
// start-up, the pictures of every object after a load, the curve objects
// and the full redraw onto the bench bitmap. BenchDrawing draws with
// lab/render; tests may use a recording one.

#include <filesystem>
#include <span>
#include <string_view>

#include "lab/model/lab.h"
#include "platform/canvas/bitmap.h"

namespace lab {

class BenchPictures;

class BenchRenderer {
 public:
  virtual ~BenchRenderer() = default;
  // The fixed pictures of the data folder (textures, balance weights) and
  // the splash picture, which is returned (empty when it cannot be read).
  // Files that cannot be read are reported together in one notice.
  virtual platform::Bitmap load_start_pictures(Lab& lab, const std::filesystem::path& splash) = 0;
  // Pictures of every object by kind, size and state, from lab.bmp_path.
  virtual void set_rq_bitmap(Lab& lab) = 0;
  // The curve objects' plots emptied (bench preparation).
  virtual void prepar_fun_graph(Lab& lab) = 0;
  // One plotting step of the curve objects (simulation step).
  virtual void plot_fun_graph(Lab& lab) = 0;
  // The whole bench onto `bench`, back to front.
  virtual void redraw(Lab& lab, platform::Bitmap& bench) = 0;
  // The bench brought up to what redraw would paint now, drawing again
  // only what changed since this renderer last drew it where it can.
  virtual void redraw_changed(Lab& lab, platform::Bitmap& bench) { redraw(lab, bench); }
  // The particles' share of a simulation step of `seconds` (bubbles and
  // precipitate grains move, settled layers settle).
  virtual void step_particles(Lab&, double /*seconds*/) {}
  // Whether a redraw now could paint anything else than the last one did.
  virtual bool frame_changed(const Lab&) { return true; }
  // The bench's pictures, from which new objects take theirs; null when
  // the renderer keeps none (objects are then created without pictures).
  virtual BenchPictures* bench_pictures() { return nullptr; }
  // The moving layer of a drag: the named drawers in their order.
  virtual void draw_moving_layer(Lab&, platform::Bitmap&, std::span<const std::string_view>) {}
  // The rubber band while it is drawn.
  virtual void draw_band(Lab&, platform::Bitmap&) {}
  // The pictures of one object after its look or size changed.
  virtual void load_rq_pictures(Lab&, int) {}
};

}  // namespace lab
