#pragma once
// The angles of the addition steps, in radians, single precision.

namespace molecule::reaction_angle {

inline constexpr float kFold = 0.18325957655906677f;          // 10.5 degrees
inline constexpr float kTurn60 = 1.0471975803375244f;         // 60 degrees
inline constexpr float kTurn120 = 2.094395160675049f;         // 120 degrees
inline constexpr double kFoldThreshold = 2.0943951023931953;  // 120 degrees
inline constexpr float kTetrahedral = 1.9111355543136597f;    // 109.5 degrees
inline constexpr float kKeteneOxygen = 1.0035643577575684f;   // 57.5 degrees
inline constexpr float kKeteneNewAtom = -2.0751965045928955f; // -118.9 degrees
inline constexpr float kKeteneTwist = 0.2076941877603531f;    // 11.9 degrees
inline constexpr float kMiddleOxygenToNewAtom = 1.0716321468353271f;  // 61.4 degrees
inline constexpr float kCarbonDioxideTwist = 0.19198621809482574f;    // 11 degrees

}  // namespace molecule::reaction_angle
