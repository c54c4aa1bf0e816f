#pragma once
// The enabled state of the main window's commands, kept by the editor core
// and mirrored by the window's buttons and menu items.

#include "lab/run/run_controls.h"

namespace editor {

struct EditorControls {
  // Run, stop and pause, the editing lock while running, undo and redo and
  // the canvas hints.
  lab::RunControls run = lab::RunControls::at_start(lab::RunFlavour::editor);
  bool zoom_in = true;   // SpeedButton28
  bool zoom_out = false; // SpeedButton29
  bool canvas_enabled = true;

  bool operator==(const EditorControls&) const = default;
};

}  // namespace editor
