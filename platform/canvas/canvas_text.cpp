// Text on a canvas, drawn by Qt into the bitmap's pixels.

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/qt_bridge.h"
#include "platform/canvas/raster.h"

namespace platform {

namespace {

QString to_qstring(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A string shaped once: its glyphs and where the layout put its baseline.
struct ShapedText {
  QList<QGlyphRun> runs;
  qreal baseline = 0;
};

ShapedText shape(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  ShapedText shaped;
  if (!line.isValid()) return shaped;
  shaped.runs = layout.glyphRuns();
  shaped.baseline = line.ascent();
  return shaped;
}

// A font realized for drawing. Labels and readings draw the same few
// strings on every frame: each is measured and shaped once. Drawing the
// kept glyphs gives the pixels drawText gives, except for underlined or
// struck-out text over several faces and for tabs, which go through
// drawText every time.
struct RealizedFont {
  struct Text {
    int width = 0;
    std::optional<ShapedText> shaped;
  };

  QFont font;
  QFontMetrics metrics;
  TextCell cell;
  std::unordered_map<std::string, Text> texts;

  Text& text(std::string_view s) {
    static constexpr std::size_t kMaxTexts = 4096;
    std::string key(s);
    auto found = texts.find(key);
    if (found != texts.end()) return found->second;
    if (texts.size() >= kMaxTexts) texts.clear();
    const int width = metrics.horizontalAdvance(to_qstring(s));
    return texts.emplace(std::move(key), Text{width, std::nullopt}).first->second;
  }
  int width(std::string_view s) { return text(s).width; }
  const ShapedText& shaped(std::string_view s) {
    Text& t = text(s);
    if (!t.shaped) t.shaped = shape(font, to_qstring(s));
    return *t.shaped;
  }
};

bool drawn_from_kept_glyphs(const Font& font, std::string_view text) {
  if (font.style() & (kUnderline | kStrikeOut)) return false;
  return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Fonts are realized once per distinct setting; the bench redraws the same
// few fonts on every frame.
RealizedFont& realized(const Font& font) {
  using Key = std::tuple<std::string, int, int, int, int>;
  static std::map<Key, RealizedFont> cache;
  Key key{font.name(), font.charset(), font.height(), font.pitch(), font.style()};
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  if (cache.size() > 256) cache.clear();
  QFont q = to_qfont(font);
  return cache.emplace(key, RealizedFont{q, QFontMetrics(q), text_cell(font, q), {}}).first->second;
}

}  // namespace

int Canvas::text_width(std::string_view text) { return realized(font_).width(text); }

int Canvas::text_height(std::string_view) { return realized(font_).cell.height; }

Size Canvas::text_extent(std::string_view text) { return {text_width(text), text_height(text)}; }

void Canvas::text_out(int x, int y, std::string_view text) {
  RealizedFont& f = realized(font_);
  int width = f.width(text);
  if (brush_.style() == BrushStyle::solid) {
    raster::fill_box(*target_, x, y, std::int64_t{x} + width, std::int64_t{y} + f.cell.height,
                     to_pixel(brush_.color()));
  }
  // Glyphs may reach a little beyond their cell (italics, accents); a
  // margin of a cell each way holds them, and the painter is held to it so
  // that the bitmap knows what it wrote.
  const std::int64_t margin = f.cell.height;
  auto within = [](std::int64_t v, int limit) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, limit)); };
  const Rect box{within(x - margin, target_->width()), within(y - margin, target_->height()),
                 within(std::int64_t{x} + width + margin, target_->width()),
                 within(std::int64_t{y} + 2 * margin, target_->height())};
  QImage image = text.empty() ? QImage() : image_view(*target_, box);
  if (!image.isNull()) {
    QPainter painter(&image);
    painter.setClipRect(QRect(box.left, box.top, box.width(), box.height()));
    painter.setPen(QColor(red_of(font_.color()), green_of(font_.color()), blue_of(font_.color())));
    if (drawn_from_kept_glyphs(font_, text)) {
      const ShapedText& shaped = f.shaped(text);
      const QPointF origin(x, y + f.cell.ascent - shaped.baseline);
      for (const QGlyphRun& run : shaped.runs) painter.drawGlyphRun(origin, run);
    } else {
      painter.setFont(f.font);
      painter.drawText(QPoint(x, y + f.cell.ascent), to_qstring(text));
    }
  }
  pen_pos_ = {x + width, y};
}

void Canvas::text_rect(const Rect& clip, int x, int y, std::string_view text) {
  if (clip.empty()) return;
  const RealizedFont& f = realized(font_);
  if (brush_.style() == BrushStyle::solid) {
    raster::fill_box(*target_, clip.left, clip.top, clip.right, clip.bottom, to_pixel(brush_.color()));
  }
  QString s = to_qstring(text);
  if (s.isEmpty()) return;
  QImage image = image_view(*target_, clip);
  if (image.isNull()) return;
  QPainter painter(&image);
  painter.setClipRect(QRect(clip.left, clip.top, clip.width(), clip.height()));
  painter.setFont(f.font);
  painter.setPen(QColor(red_of(font_.color()), green_of(font_.color()), blue_of(font_.color())));
  painter.drawText(QPoint(x, y + f.cell.ascent), s);
}

}  // namespace platform
