#pragma once
// The control's bench without its widgets: the lab's run-only bench in the
// control's flavour (the player's colours, the editor's sounds) at the
// fixed size a load gives it, with the control's load sequence for an
// extracted courseware document. The form forwards its buttons, timer and
// mouse here and paints bench().
//
// Until the first load the bench is empty, the run controls and the zoom
// buttons are disabled and the mouse does nothing.

#include <filesystem>
#include <functional>

#include "lab/play/run_only_bench.h"
#include "platform/result.h"

namespace plugin {

struct ControlSeams {
  platform::Services services;
  platform::Timer* run_timer = nullptr;  // Timer1 (1 ms while running)
};

class ControlBench {
 public:
  explicit ControlBench(ControlSeams seams);

  // The form was created: zoom 1, three significant digits, experiment time
  // and step length 0. Nothing is loaded.
  void form_created();
  // The form goes away: the run stops and the lab is reset.
  void form_destroyed();

  // The load sequence for an extracted document: the bench sized to the
  // control, the lab reset, libraries and fixed pictures from `app_path`,
  // the picture set's folder, the document, the bench prepared. A
  // document that cannot be read leaves the reset, empty bench (the reader
  // has said why); without the installed data folder nothing is loaded
  // and one message says to install again.
  platform::Status load(const std::filesystem::path& document, int picture_set, const std::filesystem::path& app_path,
                        int width, int height);
  bool loaded() const { return loaded_; }

  void run();
  void pause();
  void stop();
  void zoom_in();
  void zoom_out();
  void bench_mouse_moved();
  // A click on the running bench runs the program of the button under it.
  void bench_clicked(int x, int y);

  lab::RunOnlyBench& run_only() { return bench_; }
  lab::Lab& lab() { return bench_.lab(); }
  const lab::Lab& lab() const { return bench_.lab(); }
  platform::Bitmap& bench() { return bench_.bench(); }
  const platform::Bitmap& bench() const { return bench_.bench(); }
  // The controls as the form shows them: Run and zoom wait for a lab.
  lab::BenchControls buttons() const;
  lab::ReactionEngine& engine() { return bench_.engine(); }

 private:
  lab::RunOnlyBench bench_;
  bool loaded_ = false;
};

}  // namespace plugin
