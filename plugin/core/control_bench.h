#pragma once
// The bench of the control without its widgets: the lab, its engine with
// the control's flavour (the player's colours, the editor's sounds), the
// run loop, the bench picture at the control's fixed size, the load
// sequence of a courseware document and the control's own bench
// preparation. The form forwards its buttons, timer and mouse here and
// paints bench().
//
// Until the first load the bench is empty and the run controls, the zoom
// buttons and the mouse do nothing.

#include <filesystem>
#include <functional>
#include <memory>

#include "lab/engine/reaction_engine.h"
#include "lab/model/lab.h"
#include "lab/render/annotation_drawing.h"
#include "lab/render/draw_pattern.h"
#include "lab/render/picture_host.h"
#include "lab/render/picture_tables.h"
#include "lab/run/run_loop.h"
#include "platform/canvas/bitmap.h"
#include "platform/result.h"
#include "platform/services.h"
#include "platform/timer.h"

namespace plugin {

struct ControlSeams {
  platform::Services services;
  platform::Timer* run_timer = nullptr;  // Timer1 (1 ms while running)
};

struct ControlButtons {
  lab::RunControls run = lab::RunControls::at_start(lab::RunFlavour::player);
  bool zoom_in = true;
  bool zoom_out = true;
  bool bench_enabled = false;

  bool operator==(const ControlButtons&) const = default;
};

class ControlBench final : public lab::PictureHost {
 public:
  explicit ControlBench(ControlSeams seams);
  ~ControlBench() override;
  ControlBench(const ControlBench&) = delete;
  ControlBench& operator=(const ControlBench&) = delete;

  // The form was created: zoom 1, three significant digits, experiment time
  // and step length 0. Nothing is loaded.
  void form_created();
  // The form goes away: the lab is reset.
  void form_destroyed();

  // The load sequence for an extracted document: bench sized to the
  // control, lab reset, libraries and fixed pictures from `app_path`, the
  // picture set's folder, the document, the bench prepared. A document that
  // cannot be read leaves the reset, empty bench (the reader has said why).
  platform::Status load(const std::filesystem::path& document, int picture_set, const std::filesystem::path& app_path,
                        int width, int height);
  bool loaded() const { return loaded_; }

  // The control's bench preparation: totals, bound variables, curve
  // bitmaps, supports and tube ends, redraw, zoom buttons. The bench keeps
  // its size.
  void prepar();
  void redraw();

  void run();
  void pause();
  void stop();
  void tick() { run_loop_->tick(); }
  void zoom_in();
  void zoom_out();
  // A click on the bench while running runs the button program under it.
  void bench_clicked(int x, int y);

  lab::Lab& lab() { return *lab_; }
  const lab::Lab& lab() const { return *lab_; }
  const platform::Bitmap& bench() const { return bench_; }
  platform::Bitmap& bench() { return bench_; }
  const ControlButtons& buttons() const { return buttons_; }
  lab::RunLoop& run_loop() { return *run_loop_; }
  lab::RenderResources& resources() { return resources_; }
  lab::BenchPictures& pictures() { return pictures_; }
  lab::ReactionEngine& engine() { return engine_; }

  std::function<void()> on_bench_changed;
  std::function<void()> on_buttons_changed;

  // ---- LabHost ------------------------------------------------------------
  void stop_run(lab::Lab& lab) override;
  void prepar(lab::Lab& lab) override;

 private:
  void set_buttons(const ControlButtons& b);
  void set_zoom_buttons();
  void zoom_by(double step);
  void bench_changed();

  ControlSeams seams_;
  lab::BenchPictures pictures_;
  std::unique_ptr<lab::Lab> lab_;
  lab::ReactionEngine engine_;
  lab::RenderResources resources_;
  std::unique_ptr<lab::RunLoop> run_loop_;
  platform::Bitmap bench_;
  ControlButtons buttons_;
  bool loaded_ = false;
};

}  // namespace plugin
