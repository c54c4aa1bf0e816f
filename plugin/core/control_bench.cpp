#include "plugin/core/control_bench.h"

#include <ctime>

#include "lab/engine/amounts.h"
#include "lab/engine/variable_binding.h"
#include "lab/physics/support_solver.h"
#include "lab/physics/tube_links.h"
#include "lab/render/curve_objects.h"
#include "lab/render/full_redraw.h"
#include "lab/run/bench_zoom.h"
#include "platform/canvas/color.h"

namespace plugin {

ControlBench::ControlBench(ControlSeams seams)
    : lab::PictureHost(pictures_, lab::EngineFlavour::plugin()),
      seams_(seams),
      lab_(std::make_unique<lab::Lab>()),
      engine_(lab::EngineFlavour::plugin()),
      resources_(seams.services, lab::EngineFlavour::plugin()) {
  lab_->services = seams_.services;
  lab_->set_host(this);
  lab::RunHooks hooks;
  hooks.prepar = [this] { prepar(); };
  hooks.redraw = [this] { redraw(); };
  hooks.plot_fun_graph = [this] { lab::plot_fun_graph(*lab_); };
  hooks.controls_changed = [this](const lab::RunControls& run) {
    ControlButtons b = buttons_;
    b.run = run;
    set_buttons(b);
  };
  run_loop_ = std::make_unique<lab::RunLoop>(*lab_, engine_, lab::RunFlavour::player, std::move(hooks),
                                             seams_.run_timer);
}

ControlBench::~ControlBench() {
  if (seams_.run_timer) {
    seams_.run_timer->stop();
    seams_.run_timer->on_tick({});
  }
  run_loop_.reset();
  lab_->set_host(nullptr);
}

void ControlBench::form_created() {
  lab::Lab& lab = *lab_;
  lab.zoom = 1.0;
  lab.value_digits = 3;
  lab.lab_time = 0;
  lab.step_dt = 0;
}

void ControlBench::form_destroyed() {
  if (seams_.run_timer) seams_.run_timer->stop();
  lab_->new_all_data();
  loaded_ = false;
}

platform::Status ControlBench::load(const std::filesystem::path& document, int picture_set,
                                    const std::filesystem::path& app_path, int width, int height) {
  lab::Lab& lab = *lab_;
  // The bench image takes the control's size and starts as a white area
  // with a one-pixel black border.
  if (bench_.set_size(width > 0 ? width : 1, height > 0 ? height : 1)) {
    platform::Canvas& canvas = bench_.canvas();
    canvas.pen().color = platform::kBlack;
    canvas.brush().set_color(platform::kWhite);
    canvas.rectangle(0, 0, bench_.width(), bench_.height());
  }
  lab.document_lines.clear();
  lab.new_all_data();
  if (seams_.services.random) seams_.services.random->seed(static_cast<std::uint32_t>(std::time(nullptr)));
  lab.file_name = document.string();
  lab.app_path = app_path;
  lab.load_libraries();
  engine_.invalidate_library();
  lab.move_mark[lab::kRunSnapshotMark] = 0;
  lab.ground_color = platform::kWhite;
  lab::load_fixed_pictures(lab, resources_, pictures_);
  lab.allbl.clear_bl();
  lab.set_picture_set(picture_set == 0 ? 0 : 1);
  redraw();
  const platform::Status opened = lab.open_file(document.string(), 1);
  loaded_ = true;
  ControlButtons b = buttons_;
  b.bench_enabled = true;
  set_buttons(b);
  prepar();
  return opened;
}

void ControlBench::prepar() {
  lab::Lab& lab = *lab_;
  lab::count_all_rq_totals(lab);
  lab::rq_to_bl(lab);
  lab::prepar_fun_graph(lab);
  lab::set_rq_support(lab);
  lab::set_dg_link(lab);
  redraw();
  set_zoom_buttons();
}

void ControlBench::redraw() {
  if (bench_.empty()) return;
  lab::DrawContext dc(*lab_, bench_, resources_);
  lab::redraw(dc, pictures_, lab::PointerPosition{});
  bench_changed();
}

void ControlBench::run() {
  if (!loaded_ || lab_->run_state == lab::kRunning) return;
  run_loop_->run();
}

void ControlBench::pause() {
  if (!loaded_ || lab_->run_state != lab::kRunning) return;
  run_loop_->pause();
}

void ControlBench::stop() {
  if (!loaded_) return;
  run_loop_->stop();
}

void ControlBench::zoom_by(double step) {
  lab::zoom_lab(*lab_, step);
  prepar();
}

void ControlBench::zoom_in() {
  if (!loaded_) return;
  if (lab_->zoom < lab::kMaxZoom) zoom_by(lab::kZoomStep);
  set_zoom_buttons();
}

void ControlBench::zoom_out() {
  if (!loaded_) return;
  if (lab_->zoom > lab::kMinZoomToShrink) zoom_by(-lab::kZoomStep);
  set_zoom_buttons();
}

void ControlBench::bench_clicked(int x, int y) {
  if (!loaded_ || lab_->run_state != lab::kRunning) return;
  run_loop_->run_button_program(x, y);
  run_loop_->note_mouse_up();
}

void ControlBench::set_zoom_buttons() {
  ControlButtons b = buttons_;
  b.zoom_in = !(lab_->zoom >= 1.99);
  b.zoom_out = !(lab_->zoom <= 1.01);
  set_buttons(b);
}

void ControlBench::set_buttons(const ControlButtons& b) {
  if (b == buttons_) return;
  buttons_ = b;
  if (on_buttons_changed) on_buttons_changed();
}

void ControlBench::bench_changed() {
  if (on_bench_changed) on_bench_changed();
}

void ControlBench::stop_run(lab::Lab&) { stop(); }

void ControlBench::prepar(lab::Lab&) { prepar(); }

}  // namespace plugin
