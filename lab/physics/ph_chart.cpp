/*
 * Looks up the pH paper colour for a whole-number pH in a fixed 14-entry table, clamping values
 * outside 1 to 14 to its ends.
 */
#include "lab/physics/ph_chart.h"

#include <algorithm>
#include <array>

namespace lab {
namespace {

constexpr std::array<int, 14> kChart{
    0x665FC8, 0x465DEB, 0x5C87F0, 0x418CFA, 0x5FB7F2, 0x3CB7FA, 0x53B0B6,
    0x5B8F82, 0x73805C, 0x845D46, 0x8C5056, 0x8F475E, 0x80385C, 0x6A3248,
};

}  // namespace

int get_ph_color(int ph) { return kChart[static_cast<std::size_t>(std::clamp(ph, 1, 14) - 1)]; }

}  // namespace lab
