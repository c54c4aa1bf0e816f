#include "plugin/core/control_bench.h"

#include <ctime>

#include "platform/canvas/color.h"
#include "plugin/core/control_texts.h"

namespace plugin {

namespace {

// The player's run, the control's colours, sounds and pop-up menu, and a
// bench of the control's size whatever the zoom.
lab::SessionSeams control_seams(const ControlSeams& seams) {
  lab::SessionSeams s = lab::SessionSeams::run_only(seams.services, seams.run_timer);
  s.flavour = lab::EngineFlavour::plugin();
  s.program = lab::BenchProgram::control;
  s.fixed_size = true;
  return s;
}

}  // namespace

ControlBench::ControlBench(ControlSeams seams) : bench_(control_seams(seams)) {}

void ControlBench::form_created() {
  lab::Lab& lab = bench_.lab();
  lab.zoom = 1.0;
  lab.value_digits = 3;
  lab.lab_time = 0;
  lab.step_dt = 0;
}

void ControlBench::form_destroyed() {
  bench_.close();
  loaded_ = false;
}

platform::Status ControlBench::load(const std::filesystem::path& document, int picture_set,
                                    const std::filesystem::path& app_path, int width, int height) {
  lab::Lab& lab = bench_.lab();
  // The bench image takes the control's size and starts as a white area
  // with a one-pixel black border.
  bench_.set_view_size(width > 0 ? width : 1, height > 0 ? height : 1);
  bench_.resized();
  if (!bench_.bench().empty()) {
    platform::Canvas& canvas = bench_.bench().canvas();
    canvas.pen().color = platform::kBlack;
    canvas.brush().set_color(platform::kWhite);
    canvas.rectangle(0, 0, bench_.bench().width(), bench_.bench().height());
  }
  lab.document_lines.clear();
  loaded_ = false;
  lab.new_all_data();
  if (auto* random = bench_.lab().services.random) random->seed(static_cast<std::uint32_t>(std::time(nullptr)));
  lab.file_name = document.string();
  lab.app_path = app_path;
  // The installer fills the data folder; without it every library and
  // picture would fail on its own, so one message names the folder and
  // says what helps.
  const std::filesystem::path res = app_path / "res";
  std::error_code ec;
  if (!std::filesystem::is_directory(res, ec)) {
    const std::string text = text::data_folder_missing_text(res.string());
    if (platform::MessageBoxes* boxes = bench_.seams().services.messages) boxes->warn(text);
    return platform::Error{text};
  }
  // Without the libraries the load ends here, as in the player: the lab
  // stays empty and the message already shown is the only one.
  if (platform::Status libraries = lab.load_libraries(); !libraries) return libraries;
  bench_.engine().invalidate_library();
  lab.move_mark[lab::kRunSnapshotMark] = 0;
  lab.ground_color = platform::kWhite;
  bench_.drawing().load_fixed_pictures(lab);
  lab.allbl.clear_bl();
  lab.set_picture_set(picture_set == 0 ? 0 : 1);
  bench_.redraw();
  platform::Status opened = lab.open_file(document.string(), 1);
  loaded_ = true;
  bench_.enable_bench();
  bench_.prepar();
  return opened;
}

lab::BenchControls ControlBench::buttons() const {
  lab::BenchControls controls = bench_.controls();
  if (!loaded_) {
    controls.run.run_button = false;
    controls.zoom_in = false;
    controls.zoom_out = false;
  }
  return controls;
}

void ControlBench::run() {
  if (loaded_) bench_.run();
}

void ControlBench::pause() {
  if (loaded_) bench_.pause();
}

void ControlBench::stop() {
  if (loaded_) bench_.stop();
}

void ControlBench::zoom_in() {
  if (loaded_) bench_.zoom_in();
}

void ControlBench::zoom_out() {
  if (loaded_) bench_.zoom_out();
}

void ControlBench::bench_mouse_moved() {
  if (loaded_) bench_.bench_mouse_moved();
}

void ControlBench::bench_clicked(int x, int y) {
  if (!loaded_ || bench_.lab().run_state != lab::kRunning) return;
  bench_.run_loop().run_button_program(x, y);
  bench_.run_loop().note_mouse_up();
}

}  // namespace plugin
