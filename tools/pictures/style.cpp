/*
 * Makes blank 32-bit pictures and rewrites finished ones pixel by pixel, reading each scan line as
 * an array of QRgb values. The two passes need a 32-bit format such as the Format_RGB32 that
 * blank_picture gives.
 */
#include "tools/pictures/style.h"

namespace pictures {

QImage blank_picture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

void settle_near_white(QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = row[x];
      if (qRed(p) >= 248 && qGreen(p) >= 248 && qBlue(p) >= 248) row[x] = qRgb(255, 255, 255);
    }
  }
}

void make_two_tone(QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = row[x];
      // The sum of the three channels is compared against 384, so (128, 128, 127) sums to 383 and
      // turns black, while (128, 128, 128) turns white.
      const bool dark = qRed(p) + qGreen(p) + qBlue(p) < 3 * 128;
      row[x] = dark ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
  }
}

}  // namespace pictures
