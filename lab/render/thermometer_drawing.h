#pragma once
// Thermometers: the glass picture, a red column and the printed reading.
// The reading is taken from the vessel whose liquid or gas space holds the
// thermometer's bulb and kept in the thermometer's temperature field.

#include <string>

#include "lab/render/draw_pattern.h"
#include "lab/render/picture_tables.h"
#include "platform/canvas/font.h"

namespace lab {

// The reading of thermometer t: 20 unless a vessel's liquid (its
// temperature) or gas space (part of it by the distance to the liquid
// surface) holds the bulb; the last such vessel in table order decides.
// Uses the liquid heights of the previous drawing.
double thermometer_reading(const Lab& lab, int t, double zoom);

// The font of the reading at zoom 1 (navy "MS Sans Serif", 8 points).
platform::Font thermometer_font();

// A value with three significant digits in the shortest general form
// ("20", "25.7", "8.33", "0.000123", "2.5e+04").
std::string three_digit_text(double value);

// Draws every thermometer and stores each one's reading.
void draw_wendj(DrawContext& dc, BenchPictures& pictures);

}  // namespace lab
