#pragma once
// The bench's pictures and drawing for a run-only bench, in the program's
// flavour (the player's and the control's colour rules): the fixed
// pictures of the data folder, every object's pictures, the curve objects
// and the full redraw.

#include <span>
#include <string_view>

#include "lab/engine/engine_flavour.h"
#include "lab/model/lab.h"
#include "lab/render/annotation_drawing.h"
#include "lab/render/draw_pattern.h"
#include "lab/render/picture_tables.h"
#include "platform/canvas/bitmap.h"
#include "platform/services.h"

namespace lab {

class BenchDrawing {
 public:
  BenchDrawing(const platform::Services& services, EngineFlavour flavour);

  // The solid and wood textures and the balance weights from the data
  // folder; files that cannot be read are reported together.
  void load_fixed_pictures(Lab& lab);
  // Every object's pictures by kind, size and state from lab.bmp_path.
  void set_rq_bitmap(Lab& lab);
  void prepar_fun_graph(Lab& lab);
  void plot_fun_graph(Lab& lab);
  void redraw(Lab& lab, platform::Bitmap& bench);
  // The moving layer of a drag: the named drawers in their order.
  void draw_moving_layer(Lab& lab, platform::Bitmap& bench, std::span<const std::string_view> drawers);
  // The rubber band while it is drawn.
  void draw_band(Lab& lab, platform::Bitmap& bench);
  // The pictures of one object after its look or size changed.
  void load_rq_pictures(Lab& lab, int index);

  RenderResources& resources() { return resources_; }
  BenchPictures& pictures() { return pictures_; }
  // The last mouse position on the bench (buttons light up under it).
  void set_pointer(PointerPosition pointer) { pointer_ = pointer; }
  PointerPosition pointer() const { return pointer_; }

 private:
  RenderResources resources_;
  BenchPictures pictures_;
  PointerPosition pointer_;
};

}  // namespace lab
