/*
 * Writes drawn bitmaps as PNG files through a Qt image, and compares a drawing with a stored PNG
 * pixel by pixel. The comparison reports nothing when the file is missing, unreadable or of
 * another size. Otherwise it returns how many pixels differ by more than a tolerance in any one
 * colour channel.
 */
#include "golden_picture.h"

#include <QImage>
#include <cstdlib>

#include "platform/canvas/qt_bridge.h"

namespace lab::test {

bool save_png(const platform::Bitmap& picture, const std::filesystem::path& path) {
  return platform::to_qimage(picture).save(QString::fromStdString(path.string()), "PNG");
}

std::optional<int> pixels_differing_from(const platform::Bitmap& picture, const std::filesystem::path& golden,
                                         int tolerance) {
  // A path that cannot be read gives a null image, which is caught on the next line.
  QImage stored(QString::fromStdString(golden.string()));
  if (stored.isNull() || stored.width() != picture.width() || stored.height() != picture.height())
    return std::nullopt;
  // Converting to RGB32 makes each scan line an array of QRgb, like the bitmap's rows.
  stored = stored.convertToFormat(QImage::Format_RGB32);
  int differing = 0;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* drawn = picture.row32(y);
    const auto* expected = reinterpret_cast<const QRgb*>(stored.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb p = drawn[x], q = expected[x];
      // Each channel is checked on its own: with tolerance 24, a pixel off by 25 in blue counts
      // even when red and green match.
      if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
          std::abs(qBlue(p) - qBlue(q)) > tolerance)
        ++differing;
    }
  }
  return differing;
}

}  // namespace lab::test
