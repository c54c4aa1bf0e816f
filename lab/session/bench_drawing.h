#pragma once
// The bench drawing of lab/render in the program's flavour (the editor's,
// the player's or the control's colour rules). It keeps the drawers' shared
// resources (scratch bitmaps, textures, flame flicker) and the bench's own
// pictures for the whole run.

#include <cstdint>
#include <span>
#include <string_view>

#include "lab/engine/engine_flavour.h"
#include "lab/model/lab.h"
#include "lab/render/annotation_drawing.h"
#include "lab/render/draw_pattern.h"
#include "lab/render/drawing_signature.h"
#include "lab/render/picture_tables.h"
#include "lab/session/bench_renderer.h"
#include "platform/canvas/bitmap.h"
#include "platform/services.h"

namespace lab {

class BenchDrawing final : public BenchRenderer {
 public:
  BenchDrawing(const platform::Services& services, EngineFlavour flavour);

  platform::Bitmap load_start_pictures(Lab& lab, const std::filesystem::path& splash) override;
  // The solid and wood textures and the balance weights from the data
  // folder; files that cannot be read are reported together.
  void load_fixed_pictures(Lab& lab);
  void set_rq_bitmap(Lab& lab) override;
  void prepar_fun_graph(Lab& lab) override;
  void plot_fun_graph(Lab& lab) override;
  void redraw(Lab& lab, platform::Bitmap& bench) override;
  // Only the pieces whose fingerprint changed, those that flicker and
  // those overlapping them are drawn again, when the pointer, the bench's
  // own fingerprint and the bench bitmap are as this drawing left them;
  // otherwise the full redraw.
  void redraw_changed(Lab& lab, platform::Bitmap& bench) override;
  // Off: redraw_changed always draws the whole bench (for comparison).
  void set_draw_in_part(bool on) { draw_in_part_ = on; }
  // Frames drawn in part and in full since construction (for tests).
  int partial_redraws() const { return partial_redraws_; }
  int full_redraws() const { return full_redraws_; }
  void step_particles(Lab& lab, double seconds) override;
  // The lab's drawing fingerprint or the pointer moved since the last
  // redraw, or that redraw drew a flame (flames flicker at every draw).
  bool frame_changed(const Lab& lab) override;
  BenchPictures* bench_pictures() override { return &pictures_; }
  void draw_moving_layer(Lab& lab, platform::Bitmap& bench, std::span<const std::string_view> drawers) override;
  void draw_band(Lab& lab, platform::Bitmap& bench) override;
  void load_rq_pictures(Lab& lab, int index) override;

  RenderResources& resources() { return resources_; }
  BenchPictures& pictures() { return pictures_; }
  // The last mouse position on the bench (buttons light up under it).
  void set_pointer(PointerPosition pointer) { pointer_ = pointer; }
  PointerPosition pointer() const { return pointer_; }

 private:
  RenderResources resources_;
  BenchPictures pictures_;
  PointerPosition pointer_;
  // What the last redraw drew from.
  PointerPosition drawn_pointer_;
  bool drawn_flames_ = true;
  PieceSignatures drawn_pieces_;  // empty before the first drawing
  bool draw_in_part_ = true;
  int partial_redraws_ = 0;
  int full_redraws_ = 0;

  // What the drawing just made is drawn from.
  void note_drawn(const Lab& lab, std::uint64_t flames_before);
};

}  // namespace lab
