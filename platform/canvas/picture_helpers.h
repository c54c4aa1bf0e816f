#pragma once
// Pixel operations of the apparatus drawers: scale by the bench zoom or by
// separate factors, lay a picture over the bench behind it so that glass
// looks see-through, tint toward a colour, rotate about the centre. White
// (blue, green and red all 255) is the transparent colour of every picture.
// Reals become integers by truncation toward zero. The caller owns every
// bitmap; results go into the bitmap passed for them.

#include "platform/canvas/bitmap.h"

namespace platform {

// Bilinear scale by the factor (single precision as the callers pass the
// zoom). Returns 1 and touches nothing unless 0.1 < factor <= 4.0;
// otherwise sizes the target trunc(factor * size), fills it and returns 0.
int scale_bitmap(const Bitmap& source, Bitmap& target, float factor);

// scale_bitmap(source, target, factor) for a target that holds
// scale_bitmap(before, target, factor): when `before` has the size of the
// source, only the target pixels that read a source pixel differing from
// `before` are worked out again, giving the same pixels for less work.
// Otherwise (and for a refused factor) exactly scale_bitmap.
int rescale_bitmap(const Bitmap& before, const Bitmap& source, Bitmap& target, float factor);

// Bilinear scale to trunc(width * factor_x) by trunc(height * factor_y).
// Factors that are not finite and positive, or sizes beyond the bitmap
// limits, leave the target as it was. Returns 0.
int scale_bitmap_xy(const Bitmap& source, Bitmap& target, float factor_x, float factor_y);

// For every picture pixel p and background pixel b at (column + dx, row + dy):
// b white keeps p, p white takes b, else each channel is
// trunc(b * (1 - factor) + p * factor). Pixels whose background position
// lies outside the background are left as they are. Returns 0.
int compose_bitmap(int dx, int dy, const Bitmap& background, Bitmap& picture, double factor);

// Lays the picture over the background with its top-left corner at (x, y):
// each background pixel b under a picture pixel p becomes what
// compose_bitmap makes of them, so the picture composed with the
// background behind it and copied onto it, in one pass and without
// touching the picture. Pixels beyond the background are skipped.
void compose_onto(Bitmap& background, int x, int y, const Bitmap& picture, double factor);

// p white takes b; else with e = min(1, 1.65 - 0.00392 * red of b) and
// w = factor * e each channel is trunc(b * (1 - w) + p * w). Returns 0.
int compose_bitmap_shaded(int dx, int dy, const Bitmap& background, Bitmap& picture,
                          double factor);

// Every pixel that is not white becomes, per channel,
// trunc(colour * (1 - factor) + pixel * factor). Returns 0.
int tint_bitmap(Bitmap& bitmap, TColor color, double factor);

// Turns the source about its centre into the target, counter-clockwise on
// screen for positive degrees. The target measures the turned corner pixel
// centres: a W x H source at 0 degrees gives (W-1) x (H-1). Pixels that map
// outside the source are white. An angle that is not finite counts as 0.
void rotate_bitmap(const Bitmap& source, Bitmap& target, double degrees);

// The first pointer when its value is greater, else the second.
double* max_double(double* a, double* b);

}  // namespace platform
