#pragma once
// What the run commands leave enabled in a lab window. The editor locks its
// editing commands while an experiment runs; the player and the plug-in
// control have none and keep their pop-up menu's run items enabled.

namespace lab {

// Which window runs the experiment: the editor answers a failing program
// with its program editor and refreshes its vessel-properties window; the
// player and the plug-in control stop silently and have neither.
enum class RunFlavour {
  editor,
  player,  // also the plug-in control
};

struct RunControls {
  bool run_button = true;
  bool run_menu = true;
  bool stop_button = false;
  bool stop_menu = false;
  bool pause_button = false;
  bool pause_menu = false;
  bool pause_down = false;  // the pause button stays down while paused
  // New, open, browse-open, save, save as, compile, courseware, lab settings.
  bool editing = true;
  bool undo = false;
  bool redo = false;
  bool canvas_hints = true;

  // The controls when a window opens.
  static RunControls at_start(RunFlavour flavour) {
    RunControls c;
    if (flavour == RunFlavour::player) c.stop_menu = c.pause_menu = true;
    return c;
  }

  bool operator==(const RunControls&) const = default;
};

}  // namespace lab
