#pragma once
// The pH colour chart of the pH paper.

namespace lab {

// The chart colour (TColor, 0x00BBGGRR) of a whole-number pH: pH 1 to 14;
// below 1 the colour of pH 1, above 14 the colour of pH 14.
int get_ph_color(int ph);

}  // namespace lab
