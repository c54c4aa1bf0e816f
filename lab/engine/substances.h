#pragma once
// Small shared pieces of the chemistry engine: checked access to a vessel's
// substances, appending with the 100-substance limit, stopping a run with a
// message, and the checked real-to-integer conversion.

#include <string_view>

#include "lab/model/lab.h"

namespace lab {

// A substance counts as present above this amount (mol).
constexpr double kPresentMol = 1e-20;
// One mol of gas occupies this volume (ml) at any temperature.
constexpr double kGasMlPerMol = 22.4 * 1000;

bool valid_rq(const Lab& lab, int i);
// yp_count kept within 0..100.
int substance_count(const RONGQI& rq);
// The library entry of substance k, null when k is out of range or unset.
const YAOPIN* substance_entry(const RONGQI& rq, int k);
// Its state (YAOPIN_STATE), 0 without an entry.
int substance_state(const RONGQI& rq, int k);
// Its full name, empty without an entry.
std::string_view substance_name(const RONGQI& rq, int k);
// The index of the lab's water entry among rq's substances, -1 when rq
// holds none or the library lacks water.
int water_index(const Lab& lab, const RONGQI& rq);

// Stops a running experiment with a message (the run loop then holds it
// until Stop); a paused one stays paused with the message. The failure that
// comes first in a step stops the run and shows its message; later
// failures of the same step find the run stopped and stay silent, so a
// step shows at most one message however often the failure repeats. While
// stopped (Run's preparation, a refresh after a load) nothing is shown: a
// failure that persists is met, and shown, at the first step of the run.
void halt_run(Lab& lab, std::string_view message);

// Appends `entry` to object i with zero amounts; its index, or -1 when the
// object already holds 100 substances (the run stops with
// "容器中的药品已有100钟！") or the entry is null.
int append_substance(Lab& lab, int i, const YpRef& entry);
// The first substance of object i with the entry's full name, else a new
// one as append_substance makes it.
int find_or_append_substance(Lab& lab, int i, const YpRef& entry);

// Truncation toward zero with NaN giving 0 and values beyond the int range
// clamped: every real that becomes a pixel or a count goes through here.
int trunc_int(double value);

// Real value of a TColor channel mix: the channels of 0x00BBGGRR.
constexpr int red_channel(int colour) { return colour & 0xFF; }
constexpr int green_channel(int colour) { return (colour >> 8) & 0xFF; }
constexpr int blue_channel(int colour) { return (colour >> 16) & 0xFF; }
// Channels outside 0..255 are clamped.
constexpr int make_colour(int red, int green, int blue) {
  auto clamp = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
  return clamp(red) | (clamp(green) << 8) | (clamp(blue) << 16);
}

// A colour as drawn on the white inside of the glass: a pale one (white
// solids, water drops, white smoke) is shaded to three quarters, so it
// does not vanish against the white.
constexpr int kPaleChannel = 192;
constexpr int shaded_if_pale(int colour) {
  const int r = red_channel(colour), g = green_channel(colour), b = blue_channel(colour);
  if (r < kPaleChannel || g < kPaleChannel || b < kPaleChannel) return colour;
  return make_colour(r * 3 / 4, g * 3 / 4, b * 3 / 4);
}

}  // namespace lab
