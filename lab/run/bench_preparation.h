#pragma once
// The part of a window's bench preparation that needs no window: totals of
// every reagent holder, the variables bound to amounts, what rests on what
// and where tube ends go.

namespace lab {

class Lab;

void prepare_bench(Lab& lab);

}  // namespace lab
