#pragma once
// The editor zooms with the lab's shared position rescaling.

#include "lab/run/bench_zoom.h"

namespace editor {

using lab::kMaxZoom;
using lab::kMinZoomToShrink;
using lab::kZoomStep;
using lab::rescale_position;
using lab::rescale_positions;

}  // namespace editor
