#pragma once
// Which drawing makes each picture of the sheet.

#include <string_view>

#include "tools/pictures/glass_body.h"
#include "tools/pictures/picture_sheet.h"

namespace pictures {

// Draws the picture of `row` in `style`, with its mask when the sheet gives
// it one. Throws std::out_of_range for a name without a drawing.
Picture draw_picture(const SheetRow& row, Style style);

bool has_drawing(std::string_view name);

// The angle by which a tilted picture's vessel is turned anticlockwise from
// upright; 0 for pictures that are not tilted that way.
double tilt_degrees(std::string_view name);

}  // namespace pictures
