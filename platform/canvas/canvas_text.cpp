// Text on a canvas, drawn by Qt into the bitmap's pixels.

#include <QFontMetrics>
#include <QPainter>

#include <map>
#include <tuple>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/qt_bridge.h"
#include "platform/canvas/raster.h"

namespace platform {

namespace {

struct RealizedFont {
  QFont font;
  QFontMetrics metrics;
};

// Fonts are realized once per distinct setting; the bench redraws the same
// few fonts on every frame.
const RealizedFont& realized(const Font& font) {
  using Key = std::tuple<std::string, int, int, int, int>;
  static std::map<Key, RealizedFont> cache;
  Key key{font.name(), font.charset(), font.height(), font.pitch(), font.style()};
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  if (cache.size() > 256) cache.clear();
  QFont q = to_qfont(font);
  return cache.emplace(key, RealizedFont{q, QFontMetrics(q)}).first->second;
}

QString to_qstring(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

int Canvas::text_width(std::string_view text) {
  return realized(font_).metrics.horizontalAdvance(to_qstring(text));
}

int Canvas::text_height(std::string_view) { return realized(font_).metrics.height(); }

Size Canvas::text_extent(std::string_view text) { return {text_width(text), text_height(text)}; }

void Canvas::text_out(int x, int y, std::string_view text) {
  const RealizedFont& f = realized(font_);
  QString s = to_qstring(text);
  int width = f.metrics.horizontalAdvance(s);
  if (brush_.style() == BrushStyle::solid) {
    raster::fill_box(*target_, x, y, std::int64_t{x} + width, std::int64_t{y} + f.metrics.height(),
                     to_pixel(brush_.color()));
  }
  QImage image = image_view(*target_);
  if (!image.isNull() && !s.isEmpty()) {
    QPainter painter(&image);
    painter.setFont(f.font);
    painter.setPen(QColor(red_of(font_.color()), green_of(font_.color()), blue_of(font_.color())));
    painter.drawText(QPoint(x, y + f.metrics.ascent()), s);
  }
  pen_pos_ = {x + width, y};
}

void Canvas::text_rect(const Rect& clip, int x, int y, std::string_view text) {
  if (clip.empty()) return;
  const RealizedFont& f = realized(font_);
  if (brush_.style() == BrushStyle::solid) {
    raster::fill_box(*target_, clip.left, clip.top, clip.right, clip.bottom, to_pixel(brush_.color()));
  }
  QImage image = image_view(*target_);
  QString s = to_qstring(text);
  if (image.isNull() || s.isEmpty()) return;
  QPainter painter(&image);
  painter.setClipRect(QRect(clip.left, clip.top, clip.width(), clip.height()));
  painter.setFont(f.font);
  painter.setPen(QColor(red_of(font_.color()), green_of(font_.color()), blue_of(font_.color())));
  painter.drawText(QPoint(x, y + f.metrics.ascent()), s);
}

}  // namespace platform
