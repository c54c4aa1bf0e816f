#pragma once
// Zooming rescales every stored bench position, so that positions always
// hold canvas pixels at the current zoom.

#include "lab/run/bench_zoom.h"

namespace editor {

using lab::kMaxZoom;
using lab::kMinZoomToShrink;
using lab::kZoomStep;
using lab::rescale_position;
using lab::rescale_positions;

}  // namespace editor
