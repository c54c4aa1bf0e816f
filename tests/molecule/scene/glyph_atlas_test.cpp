// The flat texts' atlas of trimmed glyph and text stamps, and the choice of
// texts hidden under nearer ones, on small hand-made glyphs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "molecule/scene/glyph_atlas.h"
#include "molecule/scene/text_occlusion.h"

namespace molecule {
namespace {

// A glyph from rows drawn top first ('#' set), with its origin and advance.
BitmapGlyph glyph(std::vector<std::string> rows, int x_origin, int y_origin, int advance) {
  BitmapGlyph g;
  g.height = static_cast<int>(rows.size());
  g.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  g.x_origin = static_cast<float>(x_origin);
  g.y_origin = static_cast<float>(y_origin);
  g.advance = static_cast<float>(advance);
  const int row_bytes = (g.width + 7) / 8;
  g.bits.assign(static_cast<std::size_t>(row_bytes * g.height), 0);
  for (int r = 0; r < g.height; ++r) {
    const int row = g.height - 1 - r;
    for (int x = 0; x < g.width; ++x) {
      if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)] == '#') {
        g.bits[static_cast<std::size_t>(row * row_bytes + x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return g;
}

// Codes 'a', 'b', 'i' and ' ' (nothing set): glyphs with transparent
// borders, 'i' reaching left of its pen and into the glyph before it.
std::vector<BitmapGlyph> font() {
  std::vector<BitmapGlyph> glyphs(128);
  glyphs['a'] = glyph({"......", ".###..", ".#.#..", ".###..", "......"}, 1, 1, 5);
  glyphs['b'] = glyph({".#...", ".##..", ".#.#.", ".##..", "....."}, 1, 1, 4);
  glyphs['i'] = glyph({"..#", "...", "###", "..."}, 2, 1, 2);
  glyphs[' '] = glyph({"...", "..."}, 0, 0, 3);
  return glyphs;
}

using Pixels = std::set<std::pair<int, int>>;

// The set pixels of a text as the glyph lists draw them: each glyph's
// bitmap at the pen minus its origin, the pen moving by the advances.
Pixels drawn_by_glyphs(const std::vector<BitmapGlyph>& glyphs, const std::string& text) {
  Pixels p;
  int pen = 0;
  for (char c : text) {
    const BitmapGlyph& g = glyphs[static_cast<unsigned char>(c)];
    for (int row = 0; row < g.height; ++row) {
      for (int x = 0; x < g.width; ++x) {
        if (g.pixel(x, row)) p.emplace(pen - static_cast<int>(g.x_origin) + x, row - static_cast<int>(g.y_origin));
      }
    }
    pen += static_cast<int>(g.advance);
  }
  return p;
}

struct Stamped {
  Pixels set;       // texels set inside the stamps
  int unset = 0;    // texels inside the stamps left clear
  int rows_clear = 0;  // stamp border rows or columns without a set texel
};

Stamped stamped(const GlyphAtlas& atlas, const std::vector<GlyphAtlas::Stamp>& stamps) {
  Stamped s;
  auto texel = [&](int u, int v) { return atlas.texels()[static_cast<std::size_t>(v * atlas.width() + u)] != 0; };
  for (const GlyphAtlas::Stamp& g : stamps) {
    EXPECT_LE(g.u + g.width, atlas.width());
    EXPECT_LE(g.v + g.height, atlas.height());
    Pixels in_stamp, listed;
    for (int row = 0; row < g.height; ++row) {
      for (int col = 0; col < g.width; ++col) {
        if (texel(g.u + col, g.v + row)) {
          s.set.emplace(g.left + col, g.bottom + row);
          in_stamp.emplace(col, row);
        } else {
          ++s.unset;
        }
      }
    }
    auto any_in_row = [&](int row) {
      for (int col = 0; col < g.width; ++col) if (texel(g.u + col, g.v + row)) return true;
      return false;
    };
    auto any_in_col = [&](int col) {
      for (int row = 0; row < g.height; ++row) if (texel(g.u + col, g.v + row)) return true;
      return false;
    };
    // The list of a stamp's set texels names each of them once.
    for (const GlyphAtlas::Texel& t : atlas.set_texels(g)) listed.emplace(t.col, t.row);
    EXPECT_EQ(listed, in_stamp);
    EXPECT_EQ(atlas.set_texels(g).size(), in_stamp.size());
    s.rows_clear += !any_in_row(0) + !any_in_row(g.height - 1) + !any_in_col(0) + !any_in_col(g.width - 1);
  }
  return s;
}

TEST(GlyphAtlas, StampsCoverExactlyThePixelsTheGlyphsDrawAndNoClearBorder) {
  const std::vector<BitmapGlyph> glyphs = font();
  struct Case {
    const char* text;
    std::size_t stamps;
  };
  for (const Case c : {Case{"a", 1}, Case{"ab", 1}, Case{"ai", 1}, Case{"a b", 1}, Case{"iiii", 1}, Case{" ", 0},
                       Case{"", 0}}) {
    for (int text_height : {2048, 1}) {  // room for the text, or glyphs only
      GlyphAtlas atlas(glyphs, 16, text_height);
      std::vector<GlyphAtlas::Stamp> stamps;
      atlas.add_stamps(c.text, stamps);
      const Stamped s = stamped(atlas, stamps);
      EXPECT_EQ(s.set, drawn_by_glyphs(glyphs, c.text)) << c.text << " " << text_height;
      EXPECT_EQ(s.rows_clear, 0) << c.text << " " << text_height;
      const std::size_t glyph_stamps = std::string(c.text).size() - std::count(c.text, c.text + std::strlen(c.text), ' ');
      EXPECT_EQ(stamps.size(), text_height > 1 ? c.stamps : glyph_stamps) << c.text;
    }
  }
}

TEST(GlyphAtlas, ATextIsStampedOnceAndNewStampsRaiseTheGeneration) {
  GlyphAtlas atlas(font(), 16);
  std::vector<GlyphAtlas::Stamp> stamps;
  const std::uint64_t glyphs_only = atlas.generation();
  atlas.add_stamps("ab", stamps);
  const std::uint64_t with_ab = atlas.generation();
  EXPECT_GT(with_ab, glyphs_only);
  atlas.add_stamps("ab", stamps);
  atlas.add_stamps("a", stamps);
  EXPECT_EQ(atlas.generation(), with_ab);
  ASSERT_EQ(stamps.size(), 3u);
  EXPECT_EQ(stamps[0].u, stamps[1].u);
  EXPECT_EQ(stamps[0].v, stamps[1].v);
  // The atlas grows in rows as stamps come; its height stays a power of two.
  for (const char* t : {"ba", "ia", "ai", "bi", "ib", "aa", "bb", "aib", "bia", "iab"}) atlas.add_stamps(t, stamps);
  const int h = atlas.height();
  EXPECT_EQ(h & (h - 1), 0);
  EXPECT_GE(static_cast<std::size_t>(h * atlas.width()), atlas.texels().size());
}

TEST(GlyphAtlas, AGlyphWiderThanTheAtlasWidensIt) {
  std::vector<BitmapGlyph> glyphs = font();
  glyphs['w'] = glyph({std::string(40, '#')}, 0, 0, 40);
  GlyphAtlas atlas(glyphs, 16);
  EXPECT_GE(atlas.width(), 42);
  std::vector<GlyphAtlas::Stamp> stamps;
  atlas.add_stamps("w", stamps);
  EXPECT_EQ(stamped(atlas, stamps).set, drawn_by_glyphs(glyphs, "w"));
}

struct Scene {
  std::vector<TextOcclusion::PlacedText> texts;
  std::vector<GlyphAtlas::Stamp> stamps;
};

TEST(TextOcclusion, OnlyTextsWhosePixelsAllLoseTheDepthTestAreLeftOut) {
  std::vector<BitmapGlyph> glyphs(128);
  glyphs['s'] = glyph({"###", "###", "###"}, 0, 0, 3);
  glyphs['d'] = glyph({"#.#", "...", "#.#"}, 0, 0, 3);  // only the square's corners
  const float step = 0.01f;
  struct Text {
    int x, y;
    float depth;
    char glyph;
  };
  struct Case {
    const char* what;
    std::vector<Text> texts;  // in drawing order
    std::vector<char> shown;
  };
  const Case cases[] = {
      {"alone", {{5, 5, 0.5f, 's'}}, {1}},
      {"behind a nearer one drawn later", {{5, 5, 0.6f, 's'}, {5, 5, 0.5f, 's'}}, {0, 1}},
      {"behind a nearer one drawn first", {{5, 5, 0.5f, 's'}, {5, 5, 0.6f, 's'}}, {1, 0}},
      {"same depth: the first drawn stays", {{5, 5, 0.5f, 's'}, {5, 5, 0.5f, 's'}}, {1, 0}},
      {"nearer by less than a depth step, drawn later", {{5, 5, 0.5f, 's'}, {5, 5, 0.495f, 's'}}, {1, 1}},
      {"nearer by less than a depth step, drawn first", {{5, 5, 0.495f, 's'}, {5, 5, 0.5f, 's'}}, {1, 0}},
      {"one pixel sticks out", {{6, 5, 0.6f, 's'}, {5, 5, 0.5f, 's'}}, {1, 1}},
      {"covered by two nearer ones", {{5, 5, 0.6f, 's'}, {4, 5, 0.5f, 's'}, {6, 5, 0.4f, 's'}}, {0, 1, 1}},
      {"a clear texel of the nearer one shows the far one", {{5, 5, 0.6f, 's'}, {5, 5, 0.5f, 'd'}}, {1, 1}},
      {"the far one's set texels all covered", {{5, 5, 0.6f, 'd'}, {5, 5, 0.5f, 's'}}, {0, 1}},
      {"partly outside the view, the rest covered", {{-1, 5, 0.6f, 's'}, {0, 5, 0.5f, 's'}}, {0, 1}},
      {"wholly outside the view", {{30, 5, 0.5f, 's'}, {-3, -3, 0.5f, 's'}}, {0, 0}},
      {"of equal depths the first drawn stays, whatever lies between",
       {{5, 5, 0.5f, 's'}, {5, 5, 0.7f, 's'}, {5, 5, 0.5f, 's'}, {5, 5, 0.3f, 'd'}},
       {1, 0, 0, 1}},
      {"-0 is the depth 0", {{5, 5, 0.0f, 's'}, {5, 5, -0.0f, 's'}}, {1, 0}},
  };
  // One occlusion for all cases, as the drawing keeps one from frame to frame.
  TextOcclusion occlusion;
  for (const Case& c : cases) {
    GlyphAtlas atlas(glyphs, 16);
    Scene scene;
    for (const Text& t : c.texts) {
      const std::size_t first = scene.stamps.size();
      atlas.add_stamps(std::string(1, t.glyph), scene.stamps);
      scene.texts.push_back({t.x, t.y, t.depth, first, scene.stamps.size() - first});
    }
    std::vector<char> shown;
    occlusion.find_shown(scene.texts, scene.stamps, atlas, 20, 20, step, shown);
    EXPECT_EQ(shown, c.shown) << c.what;
  }
}

}  // namespace
}  // namespace molecule
