/*
 * Maps face names from model files to installed faces, and derives each font's pixel height and
 * glyph-cache key from its size and style.
 */
#include "molecule/scene/scene_font.h"

#include <array>
#include <cmath>
#include <utility>

namespace molecule {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kInstalledFaces = {{
    {"楷体_GB2312", "AR PL UKai CN"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"宋体", "Noto Serif CJK SC"},
}};

}  // namespace

int SceneFont::pixel_height() const {
  // A size of zero or below counts as one point; 8 points give 8 × 96 / 72 ≈ 10.67, which rounds
  // to 11.
  const int points = point_size > 0 ? point_size : 1;
  return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

std::string SceneFont::glyph_key() const {
  // The 8-point default in bold gives "Arial Narrow|11|b". Colour, underline, strike-out and
  // charset are not part of the key.
  return face + "|" + std::to_string(pixel_height()) + "|" + (bold ? "b" : "") + (italic ? "i" : "");
}

std::string installed_face_for(std::string_view face) {
  for (const auto& [name, installed] : kInstalledFaces) {
    if (name == face) return std::string(installed);
  }
  return std::string(face);
}

}  // namespace molecule
