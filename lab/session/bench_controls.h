#pragma once
// The enabled state of a lab window's bench controls: the run commands,
// the two zoom buttons and the bench image. A bench session keeps it; the
// window mirrors it on its buttons and menu items.

#include "lab/run/run_controls.h"

namespace lab {

struct BenchControls {
  RunControls run;
  bool zoom_in = true;        // SpeedButton28
  bool zoom_out = true;       // SpeedButton29
  bool bench_enabled = true;  // Image1

  // The controls when a window opens: the editor's show the zoom buttons
  // by the starting zoom and an enabled bench; the player's and the
  // control's forms show both zoom buttons and keep the bench disabled
  // until a document is open.
  static BenchControls at_start(RunFlavour flavour);

  // The zoom buttons at `zoom`, the one rule every lab window uses: zoom
  // in is off from 1.99 and zoom out up to 1.01 (the margins absorb the
  // rounding of repeated 0.1 steps).
  void follow_zoom(double zoom);

  bool operator==(const BenchControls&) const = default;
};

}  // namespace lab
