/*
 * Packs stamps left to right in rows of one-byte texels, with a clear texel around each, and
 * starts a new row when the current one is full. The constructor stamps every glyph first with no
 * height limit, so glyph_stamps_ is indexed by byte code. Whole texts are stamped on their first
 * request, and their result is cached even when it is null. Each placed stamp raises generation_.
 */
#include "molecule/scene/glyph_atlas.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace molecule {

namespace {

// Glyph metrics are whole pixels; rounding only turns their float copies back.
int whole(float pixels) { return static_cast<int>(std::lround(pixels)); }

// Bitmap rows count from the bottom. A set pixel lands at pen minus x_origin plus col, and row
// minus y_origin. Example: pen 10, x_origin 1 and col 3 give x 12.
void add_pixels(const BitmapGlyph& g, int pen_x, std::vector<std::pair<int, int>>& out) {
  for (int row = 0; row < g.height; ++row) {
    for (int col = 0; col < g.width; ++col) {
      if (g.pixel(col, row)) out.emplace_back(pen_x - whole(g.x_origin) + col, row - whole(g.y_origin));
    }
  }
}

int widest(const std::vector<BitmapGlyph>& glyphs) {
  int w = 0;
  for (const BitmapGlyph& g : glyphs) w = std::max(w, g.width);
  return w;
}

}  // namespace

// The width is at least widest + 2, so every glyph fits with a clear column on either side, as
// place requires.
GlyphAtlas::GlyphAtlas(const std::vector<BitmapGlyph>& glyphs, int width, int text_height)
    : glyphs_(glyphs), width_(std::max(width, widest(glyphs) + 2)), text_height_(text_height) {
  glyph_stamps_.reserve(glyphs_.size());
  for (const BitmapGlyph& g : glyphs_) {
    Pixels pixels;
    add_pixels(g, 0, pixels);
    glyph_stamps_.push_back(place(pixels, INT_MAX));
  }
}

// Rounds the used rows up to a power of two. Example: 300 rows give 512, and an empty atlas gives
// 1.
int GlyphAtlas::height() const {
  const auto rows = static_cast<int>(texels_.size()) / width_;
  int h = 1;
  while (h < rows) h *= 2;
  return h;
}

const GlyphAtlas::Stamp* GlyphAtlas::place(const Pixels& pixels, int height_limit) {
  if (pixels.empty()) return nullptr;
  int left = INT_MAX, bottom = INT_MAX, right = INT_MIN, top = INT_MIN;
  for (const auto& [x, y] : pixels) {
    left = std::min(left, x), right = std::max(right, x);
    bottom = std::min(bottom, y), top = std::max(top, y);
  }
  const int w = right - left + 1, h = top - bottom + 1;
  if (w + 2 > width_) return nullptr;
  int x = pen_x_, y = pen_y_, row_height = row_height_;
  // Example: with width 512 and the pen at 500, a stamp 6 wide fits because 500 + 6 + 1 = 507. A
  // stamp 12 wide starts a new row at x 1, one texel above the tallest stamp of the current row.
  if (x + w + 1 > width_) x = 1, y += row_height + 1, row_height = 0;
  if (y + h + 1 > height_limit) return nullptr;
  pen_x_ = x + w + 1, pen_y_ = y, row_height_ = std::max(row_height, h);
  const auto rows = static_cast<std::size_t>(y + row_height_ + 1);
  if (texels_.size() < rows * static_cast<std::size_t>(width_)) texels_.resize(rows * static_cast<std::size_t>(width_), 0);
  std::vector<Texel> set;
  set.reserve(pixels.size());
  for (const auto& [px, py] : pixels) {
    texels_[static_cast<std::size_t>((y + py - bottom) * width_ + x + px - left)] = 255;
    set.push_back({static_cast<std::uint16_t>(px - left), static_cast<std::uint16_t>(py - bottom)});
  }
  // Row by row, each texel once (a text's glyphs may share pixels).
  const auto row_major = [](Texel a, Texel b) { return a.row != b.row ? a.row < b.row : a.col < b.col; };
  std::sort(set.begin(), set.end(), row_major);
  set.erase(std::unique(set.begin(), set.end(), [](Texel a, Texel b) { return a.row == b.row && a.col == b.col; }),
            set.end());
  const auto first_set = static_cast<std::uint32_t>(set_texels_.size());
  set_texels_.insert(set_texels_.end(), set.begin(), set.end());
  stamps_.push_back(
      std::make_unique<Stamp>(Stamp{left, bottom, w, h, x, y, first_set, static_cast<std::uint32_t>(set.size())}));
  ++generation_;
  return stamps_.back().get();
}

const GlyphAtlas::Stamp* GlyphAtlas::text_stamp(std::string_view bytes) {
  const auto found = text_stamps_.find(std::string(bytes));
  if (found != text_stamps_.end()) return found->second;
  Pixels pixels;
  int pen = 0;
  for (char c : bytes) {
    const BitmapGlyph& g = glyphs_[static_cast<unsigned char>(c)];
    add_pixels(g, pen, pixels);
    pen += whole(g.advance);
  }
  // Caching a null stamp too keeps a text that found no room from being packed again on each later
  // request.
  const Stamp* stamp = place(pixels, text_height_);
  text_stamps_.emplace(std::string(bytes), stamp);
  return stamp;
}

void GlyphAtlas::add_stamps(std::string_view bytes, std::vector<Stamp>& out) {
  if (bytes.size() > 1) {
    if (const Stamp* whole_text = text_stamp(bytes)) {
      out.push_back(*whole_text);
      return;
    }
  }
  int pen = 0;
  for (char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    if (const Stamp* g = glyph_stamps_[code]) {
      out.push_back(*g);
      out.back().left += pen;
    }
    // The pen moves even for glyphs without set pixels, which add no stamp.
    pen += whole(glyphs_[code].advance);
  }
}

}  // namespace molecule
