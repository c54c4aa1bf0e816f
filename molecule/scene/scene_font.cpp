#include "molecule/scene/scene_font.h"

#include <QFont>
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
  const int points = point_size > 0 ? point_size : 1;
  return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

std::string SceneFont::glyph_key() const {
  return face + "|" + std::to_string(pixel_height()) + "|" + (bold ? "b" : "") + (italic ? "i" : "");
}

std::string installed_face_for(std::string_view face) {
  for (const auto& [name, installed] : kInstalledFaces) {
    if (name == face) return std::string(installed);
  }
  return std::string(face);
}

QFont to_qfont(const SceneFont& font, int pixel_size) {
  QFont result(QString::fromStdString(installed_face_for(font.face)));
  result.setPixelSize(pixel_size > 0 ? pixel_size : 1);
  result.setBold(font.bold);
  result.setItalic(font.italic);
  result.setUnderline(font.underline);
  result.setStrikeOut(font.strike_out);
  return result;
}

QFont to_qfont(const SceneFont& font) { return to_qfont(font, font.pixel_height()); }

SceneFont scene_font_from(const QFont& font, std::uint32_t colour) {
  SceneFont result;
  result.face = font.family().toStdString();
  if (font.pointSize() > 0) {
    result.point_size = font.pointSize();
  } else if (font.pixelSize() > 0) {
    result.point_size = static_cast<int>(std::lround(font.pixelSize() * 72.0 / 96.0));
  }
  result.colour = colour;
  result.bold = font.bold();
  result.italic = font.italic();
  result.underline = font.underline();
  result.strike_out = font.strikeOut();
  return result;
}

}  // namespace molecule
