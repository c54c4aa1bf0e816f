#pragma once
// The bench drawing of lab/render behind the editor's renderer interface.
// It keeps the drawers' shared resources (scratch bitmaps, textures, flame
// flicker) and the bench's own pictures for the whole run.

#include "editor/core/bench_renderer.h"
#include "lab/render/annotation_drawing.h"
#include "lab/render/draw_pattern.h"
#include "lab/render/picture_tables.h"
#include "platform/services.h"

namespace editor {

class LabRenderer final : public BenchRenderer {
 public:
  explicit LabRenderer(const platform::Services& services);

  platform::Bitmap load_start_pictures(lab::Lab& lab, const std::filesystem::path& splash) override;
  void set_rq_bitmap(lab::Lab& lab) override;
  void prepar_fun_graph(lab::Lab& lab) override;
  void plot_fun_graph(lab::Lab& lab) override;
  void redraw(lab::Lab& lab, platform::Bitmap& bench) override;
  lab::BenchPictures* bench_pictures() override { return &pictures_; }
  void draw_moving_layer(lab::Lab& lab, platform::Bitmap& bench, std::span<const std::string_view> drawers) override;
  void draw_band(lab::Lab& lab, platform::Bitmap& bench) override;
  void load_rq_pictures(lab::Lab& lab, int index) override;

  lab::RenderResources& resources() { return resources_; }
  lab::BenchPictures& pictures() { return pictures_; }
  // The last mouse position on the bench (buttons light up under it).
  void set_pointer(lab::PointerPosition pointer) { pointer_ = pointer; }

 private:
  lab::RenderResources resources_;
  lab::BenchPictures pictures_;
  lab::PointerPosition pointer_;
};

}  // namespace editor
