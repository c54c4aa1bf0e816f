#pragma once
// Bench positions change scale when a document is written (divided by the
// zoom), read (multiplied by it) and zoomed. They round to the nearest
// integer with halves away from zero: the same rule on both sides of zero,
// so that reading and writing again gives every position back, negative
// ones included.

#include <optional>

namespace lab {

// `scaled` (a position times or divided by a zoom) rounded, within
// [-limit, limit]; nothing when it is not finite.
std::optional<int> rounded_position(double scaled, int limit);

}  // namespace lab
