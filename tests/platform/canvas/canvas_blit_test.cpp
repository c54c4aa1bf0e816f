#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "canvas_test_support.h"
#include "platform/canvas/bitmap.h"

namespace platform {
namespace {

using testing::count_color;
using testing::gradient;

TEST(CanvasBlit, RasterOperationsCombineChannelsBitwise) {
  struct Case {
    RasterOp op;
    TColor expected;
  };
  const TColor target_color = 0x0F0FF0, source_color = 0x3C33CC;
  for (Case c : {Case{SRCCOPY, 0x3C33CC}, Case{SRCAND, 0x0C03C0}, Case{SRCPAINT, 0x3F3FFC}}) {
    Bitmap target(4, 4), source(2, 2);
    target.fill(target_color);
    source.fill(source_color);
    target.canvas().bit_blt(1, 1, 2, 2, source, 0, 0, c.op);
    EXPECT_EQ(target.pixel(1, 1), c.expected) << std::hex << c.op;
    EXPECT_EQ(target.pixel(2, 2), c.expected);
    EXPECT_EQ(target.pixel(0, 0), target_color);
    EXPECT_EQ(target.pixel(3, 3), target_color);
  }
}

TEST(CanvasBlit, MaskWithSrcpaintWhitensOutsideAndSrcandKeepsDarkOnly) {
  // A mask: white outside, black inside (columns 1..2).
  Bitmap mask(4, 1);
  mask.set_pixel(1, 0, kBlack);
  mask.set_pixel(2, 0, kBlack);
  Bitmap picture(4, 1);
  picture.fill(0x336699);
  picture.canvas().set_copy_mode(SRCPAINT);
  picture.canvas().copy_rect({0, 0, 4, 1}, mask, {0, 0, 4, 1});
  EXPECT_EQ(picture.pixel(0, 0), kWhite);
  EXPECT_EQ(picture.pixel(1, 0), 0x336699);
  EXPECT_EQ(picture.pixel(3, 0), kWhite);

  // SRCAND: white source pixels leave the bench, dark ones darken it.
  Bitmap bench(4, 1);
  bench.fill(0x808080);
  Bitmap clamp(4, 1);
  clamp.set_pixel(2, 0, 0x101010);
  bench.canvas().bit_blt(0, 0, 4, 1, clamp, 0, 0, SRCAND);
  EXPECT_EQ(bench.pixel(0, 0), 0x808080);
  EXPECT_EQ(bench.pixel(2, 0), 0x000000);
}

TEST(CanvasBlit, ClipsAtEveryEdgeAndLeavesTargetWhereSourceIsMissing) {
  Bitmap source = gradient(5, 5);
  Bitmap target(6, 6);
  target.fill(kBlack);
  target.canvas().bit_blt(-2, 3, 5, 5, source, 0, 0, SRCCOPY);
  EXPECT_EQ(target.pixel(0, 3), source.pixel(2, 0));
  EXPECT_EQ(target.pixel(2, 5), source.pixel(4, 2));
  EXPECT_EQ(target.pixel(3, 3), kBlack);
  // A source rectangle partly outside the source: the target keeps those pixels.
  Bitmap part(4, 4);
  part.fill(kBlack);
  part.canvas().bit_blt(0, 0, 4, 4, source, 3, 3, SRCCOPY);
  EXPECT_EQ(part.pixel(0, 0), source.pixel(3, 3));
  EXPECT_EQ(part.pixel(1, 1), source.pixel(4, 4));
  EXPECT_EQ(part.pixel(2, 2), kBlack);
  EXPECT_EQ(count_color(part, kBlack), 12);
}

TEST(CanvasBlit, OverlappingCopyWithinOneBitmapReadsTheOldPixels) {
  Bitmap b = gradient(8, 1);
  Bitmap before = b;
  b.canvas().bit_blt(1, 0, 7, 1, b, 0, 0, SRCCOPY);
  for (int x = 1; x < 8; ++x) EXPECT_EQ(b.pixel(x, 0), before.pixel(x - 1, 0)) << x;
}

TEST(CanvasBlit, StretchPicksNearestSourcePixels) {
  Bitmap source = gradient(2, 2);
  Bitmap target(4, 6);
  target.canvas().stretch_blt(0, 0, 4, 6, source, 0, 0, 2, 2, SRCCOPY);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(target.pixel(x, y), source.pixel(x / 2, y / 3));
  }
  Bitmap shrink(1, 1);
  shrink.canvas().copy_rect({0, 0, 1, 1}, target, {0, 0, 4, 6});
  EXPECT_EQ(shrink.pixel(0, 0), source.pixel(0, 0));
}

TEST(CanvasBlit, StretchWithTheSourceStickingOutKeepsTheTargetThere) {
  // Each target pixel takes the source pixel its position maps to, the
  // nearest one towards the source's top left; where that lies outside the
  // source bitmap the target keeps its own pixel.
  const Bitmap source = gradient(6, 5);
  const TColor kBackground = kWhite;  // no gradient pixel is white
  struct Box {
    int x, y, w, h;
  };
  struct Case {
    const char* what;
    Box target, from;
  } cases[] = {
      {"grown, out at the left and top", {0, 0, 9, 8}, {-2, -1, 4, 4}},
      {"grown, out at the right and bottom", {0, 0, 9, 8}, {4, 3, 3, 4}},
      {"shrunk, out on every side", {1, 1, 5, 4}, {-3, -2, 12, 9}},
      {"shrunk, every other column skipped", {0, 0, 4, 3}, {-2, 0, 8, 5}},
      {"grown and clipped by the target too", {-3, -2, 12, 11}, {-1, -1, 8, 7}},
      {"wholly outside the source", {0, 0, 9, 8}, {6, 0, 3, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bitmap target(9, 8);
    target.fill(kBackground);
    target.canvas().stretch_blt(c.target.x, c.target.y, c.target.w, c.target.h, source, c.from.x, c.from.y,
                                c.from.w, c.from.h, SRCCOPY);
    for (int y = 0; y < target.height(); ++y) {
      for (int x = 0; x < target.width(); ++x) {
        int i = x - c.target.x, j = y - c.target.y;
        bool covered = i >= 0 && i < c.target.w && j >= 0 && j < c.target.h;
        int sx = c.from.x + (covered ? i * c.from.w / c.target.w : 0);
        int sy = c.from.y + (covered ? j * c.from.h / c.target.h : 0);
        bool in_source = sx >= 0 && sx < source.width() && sy >= 0 && sy < source.height();
        TColor expected = covered && in_source ? source.pixel(sx, sy) : kBackground;
        EXPECT_EQ(target.pixel(x, y), expected) << x << "," << y;
      }
    }
  }
}

TEST(CanvasDraw, TransparentPicturesSkipTheirTransparentColour) {
  Bitmap picture(3, 1);
  picture.set_pixel(1, 0, 0x0000FF);
  Bitmap bench(5, 1);
  bench.fill(0x00FF00);

  Bitmap opaque = bench;
  opaque.canvas().draw(1, 0, picture);
  EXPECT_EQ(opaque.pixel(1, 0), kWhite);
  EXPECT_EQ(opaque.pixel(2, 0), 0x0000FF);

  picture.set_transparent(true);
  picture.set_transparent_color(kWhite);
  bench.canvas().draw(1, 0, picture);
  EXPECT_EQ(bench.pixel(1, 0), 0x00FF00);
  EXPECT_EQ(bench.pixel(2, 0), 0x0000FF);
  EXPECT_EQ(bench.pixel(3, 0), 0x00FF00);

  // A plot with a coloured background shows the bench through that colour.
  Bitmap plot(2, 1);
  plot.fill(0x123456);
  plot.set_pixel(1, 0, kBlack);
  plot.set_transparent(true);
  plot.set_transparent_color(0x123456);
  Bitmap under(2, 1);
  under.canvas().draw(0, 0, plot);
  EXPECT_EQ(under.pixel(0, 0), kWhite);
  EXPECT_EQ(under.pixel(1, 0), kBlack);
}

// What a transparent draw copies is kept with the picture: after any change
// of its pixels or of its transparent colour the draw shows the picture as
// it is now, as a pixel-by-pixel copy of the non-transparent pixels does.
TEST(CanvasDraw, ATransparentPictureDrawsWhatItHoldsNowAfterEveryChange) {
  struct Change {
    const char* what;
    void (*make)(Bitmap& picture);
    bool fixed_colour = true;  // else the bottom-left pixel's
  };
  const Change changes[] = {
      {"nothing", [](Bitmap&) {}},
      {"writable row", [](Bitmap& p) { p.row32(2)[3] = to_pixel(kBlack); }},
      {"set_pixel", [](Bitmap& p) { p.set_pixel(0, 0, 0x00AA00); }},
      {"canvas line",
       [](Bitmap& p) {
         p.canvas().move_to(0, 4);
         p.canvas().line_to(6, 4);
       }},
      {"transparent colour", [](Bitmap& p) { p.set_transparent_color(p.pixel(1, 1)); }},
      {"bottom-left colour", [](Bitmap& p) { p.set_pixel(0, p.height() - 1, 0x123456); }, false},
      {"assigned", [](Bitmap& p) { p = testing::gradient(5, 3); }},
      {"filled", [](Bitmap& p) { p.fill(kWhite); }},
  };
  for (const Change& change : changes) {
    Bitmap picture = testing::gradient(7, 6);
    picture.set_pixel(2, 2, kWhite);
    picture.set_pixel(3, 2, kWhite);
    picture.set_transparent(true);
    if (change.fixed_colour) picture.set_transparent_color(kWhite);
    Bitmap first(9, 8);
    first.fill(0x0000FF);
    first.canvas().draw(1, 1, picture);  // keeps what it copies
    change.make(picture);
    picture.set_transparent(true);
    Bitmap target(9, 8);
    target.fill(0x0000FF);
    target.canvas().draw(-1, 3, picture);
    const std::uint32_t key = to_pixel(picture.transparent_color()) & 0x00FFFFFFu;
    for (int y = 0; y < target.height(); ++y) {
      for (int x = 0; x < target.width(); ++x) {
        const int px = x + 1, py = y - 3;
        const bool inside = px >= 0 && py >= 0 && px < picture.width() && py < picture.height();
        const bool shown = inside && (to_pixel(picture.pixel(px, py)) & 0x00FFFFFFu) != key;
        EXPECT_EQ(target.pixel(x, y), shown ? picture.pixel(px, py) : 0x0000FF)
            << change.what << " at " << x << "," << y;
      }
    }
  }
}

// Pixels kept outside a bitmap (a precipitate's settled layer) go onto a
// canvas as the same pixels in an opaque bitmap would: every copy mode,
// clipped at each edge, the spare byte as the source holds it.
TEST(CanvasBlit, PixelsOutsideABitmapLandAsTheSameBitmapWould) {
  Bitmap source = gradient(7, 5);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) pixels.push_back(source.row32(y)[x] & (x % 2 ? 0x00FFFFFFu : ~0u));
  for (int y = 0; y < source.height(); ++y)
    std::copy_n(pixels.data() + y * source.width(), source.width(), source.row32(y));
  const Point places[] = {{2, 1}, {-3, 2}, {4, -2}, {6, 7}, {-8, 0}, {0, 10}};
  for (RasterOp op : {SRCCOPY, SRCPAINT, SRCAND}) {
    for (Point at : places) {
      Bitmap expected = gradient(10, 9), drawn = expected;
      expected.canvas().set_copy_mode(op);
      expected.canvas().draw(at.x, at.y, source);
      drawn.canvas().set_copy_mode(op);
      drawn.canvas().draw_pixels(at.x, at.y, source.width(), source.height(), pixels.data());
      for (int y = 0; y < drawn.height(); ++y)
        ASSERT_EQ(std::memcmp(drawn.row32(y), expected.row32(y), 4 * drawn.width()), 0)
            << "op " << std::hex << op << std::dec << " at " << at.x << "," << at.y << " row " << y;
    }
  }
}

// Over a bench still cleared to the picture's transparent colour a row may
// be copied whole: the bench must come out as a pixel-by-pixel draw over a
// bench of that colour with no history gives, spare bytes included, for
// rows whose gaps hold that pixel exactly or not, under written parts of
// the bench and clipped at its edges.
TEST(CanvasDraw, OverAClearedBenchGivesWhatItGivesOverTheSamePixelsWithNoHistory) {
  const std::uint32_t cleared = to_pixel(kWhite);
  Bitmap picture = testing::gradient(9, 6);
  for (int x = 0; x < 9; x += 2) picture.set_pixel(x, 1, kWhite);
  picture.row32(3)[4] = cleared & 0x00FFFFFFu;  // a gap with another spare byte
  picture.set_pixel(0, 5, kWhite);
  picture.set_transparent(true);
  picture.set_transparent_color(kWhite);
  const Point places[] = {{3, 2}, {-4, 0}, {8, -3}, {10, 7}};
  for (Point at : places) {
    Bitmap bench(14, 10);
    bench.clear_to(cleared);
    bench.set_pixel(5, 3, 0x00FF00);  // written since: in a block that is not clear
    bench.clear_to(cleared);
    bench.set_pixel(at.x + 1 < 0 ? 0 : at.x + 1, 4, 0x0000FF);
    Bitmap plain(14, 10);
    plain.fill(kWhite);
    plain.set_pixel(at.x + 1 < 0 ? 0 : at.x + 1, 4, 0x0000FF);
    bench.canvas().draw(at.x, at.y, picture);
    plain.canvas().draw(at.x, at.y, picture);
    for (int y = 0; y < bench.height(); ++y)
      ASSERT_EQ(std::memcmp(bench.row32(y), plain.row32(y), 4 * bench.width()), 0)
          << "at " << at.x << "," << at.y << " row " << y;
  }
}

}  // namespace
}  // namespace platform
