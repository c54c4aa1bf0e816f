/*
 * Zoom commands rescale the lab by one step within limits, call prepar, then update both zoom
 * buttons.
 */
#include "editor/core/zoom.h"

#include "editor/core/editor.h"
#include "lab/model/lab.h"

namespace editor {

void Editor::zoom_by(double step) {
  lab::zoom_lab(*lab_, step);
  prepar();
}

void Editor::zoom_in() {
  if (lab_->zoom < kMaxZoom) zoom_by(kZoomStep);
  EditorControls c = controls_;
  // Zoom in turns off once zoom reaches 1.99 or more.
  c.zoom_in = !(lab_->zoom >= 1.99);
  c.zoom_out = true;
  set_controls(c);
}

void Editor::zoom_out() {
  if (lab_->zoom > kMinZoomToShrink) zoom_by(-kZoomStep);
  EditorControls c = controls_;
  c.zoom_in = true;
  c.zoom_out = !(lab_->zoom <= 1.01);
  set_controls(c);
}

}  // namespace editor
