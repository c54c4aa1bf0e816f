#pragma once
// Liquids that move by themselves while an experiment runs: a tilted vessel
// or the condenser pours from its mouth into what stands under it, an open
// burette, separating funnel or funnel drains from its outlet, and a glass
// rod leads what is poured onto it down into the vessel its tip stands in.

#include "lab/engine/engine_flavour.h"

namespace lab {

class Lab;

// A point on the canvas (pixels at the current zoom).
struct BenchPoint {
  int x = 0;
  int y = 0;
};

// The receiving object for a stream leaving a tilted vessel's mouth at p:
// the object whose opening lies deepest above p; -1 when none. A slanted
// rod whose tip stands in a vessel and that p lies on takes the stream
// before any vessel.
int find_mouth_target(const Lab& lab, BenchPoint p);

// The receiving object for an outlet (dropper, burette, funnel) or, with
// `rod_tip`, a glass rod's tip at p; -1 when none. Burettes receive only
// when `burettes` is set.
int find_outlet_target(const Lab& lab, BenchPoint p, bool rod_tip, bool burettes);

// The mouth of object i when it pours (tilted vessels and the condenser);
// false for a kind that has none.
bool mouth_point(const Lab& lab, int i, BenchPoint& out);

// One step of pouring, dripping and draining: rates are per second of the
// run's step length (25 ml/s pouring, 20 ml/s draining, 25 ml/s of solid
// once a source or paperless funnel holds no liquid). Leaves on each glass
// rod what the stream drawing needs.
void pour_step(Lab& lab, const EngineFlavour& flavour);

}  // namespace lab
