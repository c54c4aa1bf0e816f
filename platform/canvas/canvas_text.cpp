// Text on a canvas, drawn by Qt into the bitmap's pixels.

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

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

// What the painter made of a box, kept so that the same text drawn again
// over the same pixels costs a compare and a copy instead of a painter.
// Labels, readings and captions are drawn again on every frame, mostly over
// what they were drawn over last time. The painter writes nothing outside
// its clip, and what it writes inside depends only on the pixels there and
// on what the key holds, so equal pixels before give equal pixels after.
class TextMemo {
 public:
  // Draws with `paint` into `box` of the target unless the key and the
  // pixels of the box are those of a kept drawing, whose result is then
  // copied. The box must lie inside the target.
  template <class Paint>
  void draw(Bitmap& target, const Rect& box, const std::string& key, Paint paint) {
    const std::int64_t area = std::int64_t{box.width()} * box.height();
    if (area <= 0 || area > kMaxEntryPixels) {
      paint();
      return;
    }
    Entry& entry = entry_for(key);
    if (entry.box == box && holds(target, box, entry.before)) {
      write_back(target, entry);
      return;
    }
    entry.box = box;
    keep(target, box, entry.before);
    paint();
    keep(target, box, entry.after);
    entry.changed = changed_rows(entry, box);
  }

 private:
  static constexpr std::int64_t kMaxEntryPixels = std::int64_t{1} << 18;
  static constexpr std::size_t kMaxKeptPixels = std::size_t{1} << 22;  // 16 MB

  struct Entry {
    Rect box{};
    std::vector<std::uint32_t> before, after;  // the box's pixels row by row, spare byte included
    std::pair<int, int> changed{0, 0};         // rows [first, end) of the box the painter changed
  };

  Entry& entry_for(const std::string& key) {
    auto found = entries_.find(key);
    if (found != entries_.end()) return found->second;
    if (kept_pixels_ > kMaxKeptPixels) {
      entries_.clear();
      kept_pixels_ = 0;
    }
    return entries_.emplace(key, Entry{}).first->second;
  }

  void keep(const Bitmap& target, const Rect& box, std::vector<std::uint32_t>& pixels) {
    const auto w = static_cast<std::size_t>(box.width());
    const std::size_t before = pixels.size();
    pixels.resize(w * static_cast<std::size_t>(box.height()));
    kept_pixels_ += pixels.size() - std::min(before, pixels.size());
    for (int y = box.top; y < box.bottom; ++y) {
      const std::uint32_t* row = target.row32(y) + box.left;
      std::copy(row, row + w, pixels.data() + static_cast<std::size_t>(y - box.top) * w);
    }
  }

  static bool holds(const Bitmap& target, const Rect& box, const std::vector<std::uint32_t>& pixels) {
    const auto w = static_cast<std::size_t>(box.width());
    for (int y = box.top; y < box.bottom; ++y) {
      const std::uint32_t* kept = pixels.data() + static_cast<std::size_t>(y - box.top) * w;
      if (std::memcmp(target.row32(y) + box.left, kept, w * 4) != 0) return false;
    }
    return true;
  }

  // The rows [first, end) of the box in which after differs from before:
  // only those need writing back.
  static std::pair<int, int> changed_rows(const Entry& entry, const Rect& box) {
    const auto w = static_cast<std::size_t>(box.width());
    auto differs = [&](int r) {
      const std::size_t at = static_cast<std::size_t>(r) * w;
      return std::memcmp(entry.before.data() + at, entry.after.data() + at, w * 4) != 0;
    };
    int first = 0, end = box.height();
    while (first < end && !differs(first)) ++first;
    while (end > first && !differs(end - 1)) --end;
    return {first, end};
  }

  static void write_back(Bitmap& target, const Entry& entry) {
    const Rect& box = entry.box;
    const auto w = static_cast<std::size_t>(box.width());
    for (int r = entry.changed.first; r < entry.changed.second; ++r) {
      const std::uint32_t* kept = entry.after.data() + static_cast<std::size_t>(r) * w;
      std::uint32_t* row = target.row32_span(box.top + r, box.left, box.right) + box.left;
      std::copy(kept, kept + w, row);
    }
  }

  std::unordered_map<std::string, Entry> entries_;
  std::size_t kept_pixels_ = 0;
};

TextMemo& text_memo() {
  static TextMemo memo;
  return memo;
}

// Everything but the pixels beneath that decides what a text drawing makes
// of its box.
template <class... Numbers>
std::string memo_key(const Bitmap& target, const Font& font, std::string_view text, Numbers... numbers) {
  std::string key;
  auto add = [&key](std::int64_t n) { key.append(reinterpret_cast<const char*>(&n), sizeof n); };
  add(static_cast<std::int64_t>(target.generation().bitmap));
  (add(numbers), ...);
  for (int n : {font.charset(), font.height(), font.pitch(), font.style(), static_cast<int>(font.color())}) add(n);
  add(static_cast<std::int64_t>(font.name().size()));
  key += font.name();
  key += text;
  return key;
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
  if (!text.empty() && !box.empty()) {
    const bool kept_glyphs = drawn_from_kept_glyphs(font_, text);
    auto paint = [&] {
      QImage image = image_view(*target_, box);
      QPainter painter(&image);
      painter.setClipRect(QRect(box.left, box.top, box.width(), box.height()));
      painter.setPen(QColor(red_of(font_.color()), green_of(font_.color()), blue_of(font_.color())));
      if (kept_glyphs) {
        const ShapedText& shaped = f.shaped(text);
        const QPointF origin(x, y + f.cell.ascent - shaped.baseline);
        for (const QGlyphRun& run : shaped.runs) painter.drawGlyphRun(origin, run);
      } else {
        painter.setFont(f.font);
        painter.drawText(QPoint(x, y + f.cell.ascent), to_qstring(text));
      }
    };
    text_memo().draw(*target_, box, memo_key(*target_, font_, text, 0, x, y, box.left, box.top, box.right, box.bottom, kept_glyphs), paint);
  }
  pen_pos_ = {x + width, y};
}

void Canvas::text_rect(const Rect& clip, int x, int y, std::string_view text) {
  if (clip.empty()) return;
  const RealizedFont& f = realized(font_);
  if (brush_.style() == BrushStyle::solid) {
    raster::fill_box(*target_, clip.left, clip.top, clip.right, clip.bottom, to_pixel(brush_.color()));
  }
  if (text.empty() || target_->empty()) return;
  auto within = [](int v, int limit) { return std::clamp(v, 0, limit); };
  const Rect box{within(clip.left, target_->width()), within(clip.top, target_->height()),
                 within(clip.right, target_->width()), within(clip.bottom, target_->height())};
  auto paint = [&] {
    QImage image = image_view(*target_, clip);
    QPainter painter(&image);
    painter.setClipRect(QRect(clip.left, clip.top, clip.width(), clip.height()));
    painter.setFont(f.font);
    painter.setPen(QColor(red_of(font_.color()), green_of(font_.color()), blue_of(font_.color())));
    painter.drawText(QPoint(x, y + f.cell.ascent), to_qstring(text));
  };
  if (box.empty()) return;
  text_memo().draw(*target_, box, memo_key(*target_, font_, text, 1, x, y, clip.left, clip.top, clip.right, clip.bottom), paint);
}

}  // namespace platform
