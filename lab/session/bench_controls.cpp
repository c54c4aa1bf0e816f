/*
 * Sets each flavour's starting controls and the zoom buttons' enabled state; the editor starts at
 * zoom 1.0, so its zoom-out starts disabled.
 */
#include "lab/session/bench_controls.h"

namespace lab {

BenchControls BenchControls::at_start(RunFlavour flavour) {
  BenchControls c;
  c.run = RunControls::at_start(flavour);
  if (flavour == RunFlavour::editor) {
    c.follow_zoom(1.0);
  } else {
    c.bench_enabled = false;
  }
  return c;
}

void BenchControls::follow_zoom(double zoom) {
  zoom_in = !(zoom >= 1.99);
  zoom_out = !(zoom <= 1.01);
}

}  // namespace lab
