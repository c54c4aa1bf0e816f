#include "editor/core/zoom.h"

#include "editor/core/editor.h"
#include "lab/model/lab.h"

namespace editor {

void Editor::zoom_by(double step) {
  lab::Lab& lab = *lab_;
  lab.select_band = {0, 0, 0, 0};
  rescale_positions(lab, lab.zoom, lab.zoom + step);
  lab.zoom += step;
  prepar();
}

void Editor::zoom_in() {
  if (lab_->zoom < kMaxZoom) zoom_by(kZoomStep);
  EditorControls c = controls_;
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
