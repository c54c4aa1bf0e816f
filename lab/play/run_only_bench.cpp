/*
 * Builds the run-only bench: its session runs in player flavour, its renderer is a BenchDrawing,
 * and three pop-up items map to run, stop and pause. Opening enables and prepares the bench;
 * closing halts the timer and sound before resetting the lab.
 */
#include "lab/play/run_only_bench.h"

#include <memory>

namespace lab {
namespace {

// Takes the seams by value, so the caller's copy keeps its flavour.
SessionSeams running_as_player(SessionSeams seams) {
  seams.run_flavour = RunFlavour::player;
  return seams;
}

}  // namespace

// renderer() hands back the BenchDrawing given to the base, which makes the downcast sound.
RunOnlyBench::RunOnlyBench(SessionSeams seams)
    : BenchSession(running_as_player(seams), std::make_unique<BenchDrawing>(seams.services, seams.flavour)),
      drawing_(static_cast<BenchDrawing*>(&renderer())) {
  popup_commands().set("N6", [this] { run(); });
  popup_commands().set("N8", [this] { stop(); });
  popup_commands().set("N13", [this] { pause(); });
}

bool RunOnlyBench::open_document(const std::string& path) {
  if (!lab_->open_file(path, 1)) return false;
  // The name is recorded only after a successful open.
  lab_->file_name = path;
  enable_bench();
  prepar();
  return true;
}

void RunOnlyBench::close() {
  // The timer first: no step may run on a lab being reset.
  if (seams().run_timer) seams().run_timer->stop();
  lab_->run_state = kStopped;
  if (seams().services.sound) seams().services.sound->stop_all();
  lab_->new_all_data();
}

}  // namespace lab
