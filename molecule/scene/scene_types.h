#pragma once
// Small value types of the scene: colours (red, green, blue, alpha reals
// from 0 to 1, as the model keeps them) and homogeneous vertices.

#include <cmath>
#include <cstdint>

#include "molecule/model/show_struct.h"

namespace molecule {

// A point of a scene object: x, y, z and the homogeneous w.
struct Vertex4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;

  friend bool operator==(const Vertex4&, const Vertex4&) = default;
};

// True when x, y and z are all finite (w is not looked at).
inline bool is_finite(const Vertex4& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A Windows colour value (red in the low byte, then green, then blue) as a
// colour of reals: each byte divided by 255.
inline Rgba colour_from_value(std::uint32_t value, float alpha = 1) {
  return {static_cast<float>(value & 0xFF) / 255.0f, static_cast<float>((value >> 8) & 0xFF) / 255.0f,
          static_cast<float>((value >> 16) & 0xFF) / 255.0f, alpha};
}

inline std::uint32_t colour_value(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8) |
         (static_cast<std::uint32_t>(blue) << 16);
}

// An RGB colour with the given alpha.
inline Rgba with_alpha(const Rgb& c, float alpha = 1) { return {c[0], c[1], c[2], alpha}; }

}  // namespace molecule
