/*
 * Converts between scene fonts and Qt fonts. Face names are mapped to installed faces on the way
 * out, and sizes are read back as points on the way in.
 */
#include "molecule/scene/scene_qfont.h"

#include <QFont>
#include <cmath>

namespace molecule {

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
    // A font known only in pixels is converted back at 96 dpi, so 16 pixels give 12 points. With
    // neither size set, the default of 8 points stays.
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
