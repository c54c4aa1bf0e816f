/*
 * Tests for canvas shapes and the raster routines beneath them: rectangles, thin, dotted and wide
 * lines, polylines, ellipses and arcs, polygon regions and fills, and drawing at huge coordinates.
 * Most tests draw into a bitmap from blank(), which has a dark-red pen and a green brush, and
 * check the result by colour counts or sketch strings. The stricter tests build an independent
 * reference and demand exact agreement. Lines are checked against walk() and raster::stamp,
 * ellipses against their own mirror images and clipped copies, and fills against
 * PolygonRegion::contains.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "canvas_test_support.h"
#include "platform/canvas/bitmap.h"
#include "platform/canvas/polygon_region.h"
#include "platform/canvas/raster.h"

namespace platform {
namespace {

using testing::count_color;
using testing::sketch;

constexpr TColor kInk = 0x000080;    // dark red pen
constexpr TColor kPaint = 0x00C000;  // green brush

// Returns a white bitmap whose canvas uses kInk for the pen and the given brush colour and style,
// so pen pixels, brush pixels and untouched pixels each have their own colour.
Bitmap blank(int w, int h, TColor brush = kPaint, BrushStyle style = BrushStyle::solid) {
  Bitmap b(w, h);
  b.canvas().pen().color = kInk;
  b.canvas().brush().set_color(brush);
  b.canvas().brush().set_style(style);
  return b;
}

// rectangle(1, 1, 6, 4) frames columns 1 to 5 and rows 1 to 3; the given right and bottom are
// outside the result.
TEST(CanvasRectangle, LeavesOutRightAndBottomEdges) {
  Bitmap b = blank(7, 5);
  b.canvas().rectangle(1, 1, 6, 4);
  EXPECT_EQ(sketch(b, kInk),
            ".......\n"
            ".#####.\n"
            ".#???#.\n"
            ".#####.\n"
            ".......\n");
  EXPECT_EQ(b.pixel(2, 2), kPaint);

  Bitmap reversed = blank(7, 5);
  reversed.canvas().rectangle(6, 4, 1, 1);
  // Swapped corners must give the same rectangle.
  EXPECT_TRUE(same_pixels(b, reversed));
}

TEST(CanvasRectangle, ClearBrushDrawsOnlyTheFrameAndFillRectOnlyTheBrush) {
  Bitmap b = blank(6, 5, kPaint, BrushStyle::clear);
  b.canvas().rectangle(0, 0, 4, 4);
  EXPECT_EQ(b.pixel(1, 1), kWhite);
  // With a clear brush, a 4 × 4 frame is only its outline: 4 + 4 + 2 + 2 = 12 ink pixels.
  EXPECT_EQ(count_color(b, kInk), 12);

  Bitmap f = blank(6, 5);
  f.canvas().fill_rect({1, 1, 4, 3});
  // fill_rect {1, 1, 4, 3} paints 3 × 2 = 6 pixels and never draws a frame.
  EXPECT_EQ(count_color(f, kPaint), 6);
  EXPECT_EQ(count_color(f, kPaint, 1, 1, 4, 3), 6);
  // Here right is less than left, so the rectangle is empty.
  f.canvas().fill_rect({4, 4, 2, 2});  // empty: nothing
  EXPECT_EQ(count_color(f, kPaint), 6);
}

// A 3-wide pen centred on the frame covers columns 4 to 6 on the left edge. The right edge is
// drawn at column 14, one in from 15, and covers 13 to 15.
TEST(CanvasRectangle, WidePenIsCentredOnTheFrame) {
  Bitmap b = blank(20, 20);
  b.canvas().pen().width = 3;
  b.canvas().rectangle(5, 5, 15, 15);
  for (int x : {4, 5, 6, 13, 14, 15}) EXPECT_EQ(b.pixel(x, 10), kInk) << x;
  for (int x : {3, 16}) EXPECT_EQ(b.pixel(x, 10), kWhite) << x;
  EXPECT_EQ(b.pixel(7, 10), kPaint);
  EXPECT_EQ(b.pixel(12, 7), kPaint);
}

// A thin line covers max(|dx|, |dy|) pixels: the start pixel is drawn and the end pixel is not.
// Afterwards the pen position is the end point.
TEST(CanvasLine, OnePixelLinesLeaveOutTheEndPixel) {
  struct Case {
    Point from, to;
  };
  const Case cases[] = {
      {{0, 0}, {5, 0}}, {{0, 0}, {0, 5}}, {{0, 0}, {4, 4}}, {{5, 5}, {1, 1}},
      {{0, 0}, {6, 2}}, {{6, 1}, {0, 4}}, {{3, 6}, {2, 0}},
  };
  for (const Case& c : cases) {
    Bitmap b = blank(8, 8);
    b.canvas().move_to(c.from.x, c.from.y);
    b.canvas().line_to(c.to.x, c.to.y);
    int length = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
    SCOPED_TRACE(sketch(b, kInk));
    EXPECT_EQ(count_color(b, kInk), length);
    EXPECT_EQ(b.pixel(c.from.x, c.from.y), kInk);
    EXPECT_EQ(b.pixel(c.to.x, c.to.y), kWhite);
    EXPECT_EQ(b.canvas().pen_pos(), c.to);
  }
  // A zero-length thin line draws nothing, because its only pixel is the end pixel.
  Bitmap same = blank(4, 4);
  same.canvas().move_to(2, 2);
  same.canvas().line_to(2, 2);
  EXPECT_EQ(count_color(same, kInk), 0);
}

// The pattern repeats three on, three off. With a clear brush the gaps stay white; a solid brush
// paints them. Pixel 13 is the end point, so it is never drawn.
TEST(CanvasLine, DottedPenDrawsThreeOnThreeOffWithGapsInASolidBrush) {
  Bitmap clear = blank(14, 1, kPaint, BrushStyle::clear);
  clear.canvas().pen().style = PenStyle::dot;
  clear.canvas().move_to(0, 0);
  clear.canvas().line_to(13, 0);
  EXPECT_EQ(sketch(clear, kInk), "###...###...#.\n");

  Bitmap solid = blank(14, 1);
  solid.canvas().pen().style = PenStyle::dot;
  solid.canvas().move_to(0, 0);
  solid.canvas().line_to(13, 0);
  EXPECT_EQ(sketch(solid, kInk), "###???###???#.\n");
  EXPECT_EQ(solid.pixel(4, 0), kPaint);
}

// The round end caps reach one pixel past the end point along the line (column 10 but not 11) and
// leave row 7 clear.
TEST(CanvasLine, WidePenHasRoundEndsThroughBothPoints) {
  Bitmap b = blank(14, 11);
  b.canvas().pen().width = 3;
  b.canvas().move_to(3, 5);
  b.canvas().line_to(9, 5);
  for (int y : {4, 5, 6}) {
    EXPECT_EQ(b.pixel(3, y), kInk);
    EXPECT_EQ(b.pixel(9, y), kInk);
  }
  EXPECT_EQ(b.pixel(10, 5), kInk);
  EXPECT_EQ(b.pixel(11, 5), kWhite);
  EXPECT_EQ(b.pixel(6, 7), kWhite);
  EXPECT_EQ(count_color(b, kInk, 0, 0, 14, 4), 0);
}

// The pixels of a line walked along its major axis: step i of 0 .. major
// lies round-half-down of i * minor / major along the other axis.
std::vector<Point> walk(Point a, Point b) {
  // walk(), for a = (0, 0) and b = (4, 1): major = 4 and minor = 1. At i = 2, num = 0 gives m = 0
  // (half rounds down); at i = 3, num = 2 and den = 8 give m = 1. The points are (0,0), (1,0),
  // (2,0), (3,1), (4,1).
  const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
  // When |dx| equals |dy|, x is taken as the major axis.
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t major = std::llabs(x_major ? dx : dy), minor = std::llabs(x_major ? dy : dx);
  std::vector<Point> points;
  for (std::int64_t i = 0; i <= major; ++i) {
    const std::int64_t num = 2 * i * minor - major, den = 2 * major;
    // C++ division truncates toward zero. Truncation is already the ceiling for a negative num,
    // but a non-negative num needs den - 1 added first.
    const std::int64_t m = num >= 0 ? (num + den - 1) / den : -(-num / den);  // ceiling
    const std::int64_t along = x_major ? (dx < 0 ? -i : i) : (dy < 0 ? -i : i);
    const std::int64_t across = x_major ? (dy < 0 ? -m : m) : (dx < 0 ? -m : m);
    points.push_back(x_major ? Point{static_cast<int>(a.x + along), static_cast<int>(a.y + across)}
                             : Point{static_cast<int>(a.x + across), static_cast<int>(a.y + along)});
  }
  return points;
}

// Lines are written a run of a row at a time; they must hold exactly the
// pixels of their walk: a dot of the pen's width on every pixel of a wide
// line, one pixel (dotted: three on, three off, gaps in the gap colour) on
// every pixel but the last of a thin one, and nothing outside the bitmap.
TEST(CanvasLine, LinesHoldThePixelsOfTheirWalk) {
  struct Case {
    Point a, b;
  };
  // Some lines run far outside the 80 × 40 bitmap on several sides, which checks clipping against
  // the same walk.
  const Case lines[] = {
      {{5, 20}, {60, 20}},   {{60, 21}, {5, 21}},   {{30, 2}, {30, 38}},  {{31, 38}, {31, 2}},
      {{3, 4}, {70, 30}},    {{70, 4}, {3, 30}},    {{10, 1}, {25, 39}},  {{25, 1}, {10, 39}},
      {{-20, -9}, {90, 50}}, {{-5, 35}, {85, 41}},  {{40, -30}, {44, 70}}, {{7, 7}, {8, 9}},
      {{0, 0}, {79, 39}},    {{79, 0}, {0, 39}},
  };
  constexpr int kW = 80, kH = 40;
  const std::uint32_t ink = to_pixel(kInk), gap = to_pixel(kPaint);
  for (const Case& line : lines) {
    const std::vector<Point> points = walk(line.a, line.b);
    for (int width : {2, 3, 4, 5, 7, 12}) {
      SCOPED_TRACE(::testing::Message() << line.a.x << "," << line.a.y << " to " << line.b.x << "," << line.b.y
                                      << " width " << width);
      Bitmap drawn(kW, kH), dotted(kW, kH);
      // A wide line must equal a dot stamped at every walk point, the last one included.
      raster::wide_line(drawn, line.a, line.b, width, ink);
      for (Point p : points) raster::stamp(dotted, p.x, p.y, width, ink);
      EXPECT_TRUE(same_pixels(drawn, dotted));
    }
    for (int style = 0; style < 3; ++style) {
      SCOPED_TRACE(::testing::Message() << line.a.x << "," << line.a.y << " to " << line.b.x << "," << line.b.y
                                      << " thin, style " << style);
      raster::ThinPen pen;
      pen.color = ink;
      pen.dotted = style > 0;
      if (style == 2) pen.gap_color = gap;
      // With phase 2, the step counter starts at 2 of a 6-step cycle: the first pixel is on, the
      // next three are off, then three are on.
      pen.phase = 2;
      Bitmap drawn(kW, kH), plotted(kW, kH);
      raster::thin_line(drawn, line.a, line.b, pen);
      // The last walk point is skipped because a thin line leaves out its end pixel.
      for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const bool on = style == 0 || (2 + i) % 6 < 3;
        // Style 1 leaves off-pixels untouched; style 2 paints them in gap_color.
        if (on || style == 2) plotted.set_pixel(points[i].x, points[i].y, from_pixel(on ? ink : gap));
      }
      EXPECT_TRUE(same_pixels(drawn, plotted));
    }
  }
}

TEST(CanvasLine, PolylineJoinsPointsAndLeavesOutTheLast) {
  Bitmap b = blank(6, 6);
  std::vector<Point> pts{{0, 0}, {4, 0}, {4, 4}};
  b.canvas().polyline(pts);
  // Each segment draws 4 pixels without its end. The corner (4, 0) is drawn as the start of the
  // second segment, and only the final point (4, 4) stays white.
  EXPECT_EQ(count_color(b, kInk), 8);
  EXPECT_EQ(b.pixel(4, 0), kInk);
  EXPECT_EQ(b.pixel(4, 4), kWhite);
}

TEST(CanvasEllipse, StaysInsideItsBoxSymmetricAndClosed) {
  struct Case {
    int w, h;
  };
  // 46 and 47 rows sit either side of the rows an ellipse keeps without
  // allocating; 60 rows is well past it.
  for (Case c : {Case{10, 8}, Case{9, 9}, Case{3, 7}, Case{1, 1}, Case{2, 2}, Case{16, 5}, Case{20, 46},
                 Case{20, 47}, Case{30, 60}}) {
    // A 2-pixel margin around the box makes any pixel drawn outside it visible.
    Bitmap b = blank(c.w + 4, c.h + 4);
    b.canvas().ellipse(2, 2, 2 + c.w, 2 + c.h);
    SCOPED_TRACE(sketch(b, kInk));
    int inside = count_color(b, kInk, 2, 2, 2 + c.w, 2 + c.h) + count_color(b, kPaint, 2, 2, 2 + c.w, 2 + c.h);
    // The colours inside the box plus the white pixels must account for every pixel, so nothing
    // outside the box is drawn.
    EXPECT_EQ(count_color(b, kWhite) + inside, b.width() * b.height());
    for (int y = 0; y < b.height(); ++y) {
      for (int x = 0; x < b.width(); ++x) {
        // Mirrors x within box columns 2 to w + 1. With w = 10, x = 2 maps to mx = 11.
        int mx = 2 + (2 + c.w - 1 - x), my = 2 + (2 + c.h - 1 - y);
        EXPECT_EQ(b.pixel(x, y), b.pixel(mx, y)) << x << "," << y;
        EXPECT_EQ(b.pixel(x, y), b.pixel(x, my)) << x << "," << y;
      }
    }
    // Every row and column of the box is reached by the outline.
    for (int y = 2; y < 2 + c.h; ++y) EXPECT_GT(count_color(b, kInk, 0, y, b.width(), y + 1), 0) << y;
    for (int x = 2; x < 2 + c.w; ++x) EXPECT_GT(count_color(b, kInk, x, 0, x + 1, b.height()), 0) << x;
  }
}

TEST(CanvasEllipse, TallEllipsesMatchTheirClippedParts) {
  // Drawn whole, a tall ellipse works out more rows than fit without
  // allocating; a short bitmap showing its top or bottom works out few.
  // Both must give the same pixels.
  const int kShown = 30;
  for (int h : {47, 60, 201}) {
    SCOPED_TRACE(h);
    Bitmap whole = blank(26, h + 4);
    whole.canvas().ellipse(2, 2, 24, 2 + h);
    // The bottom bitmap draws the ellipse moved up by shift, so its last row lines up with the
    // whole one's last row. For h = 47, shift is 51 - 30 = 21.
    const int shift = whole.height() - kShown;
    Bitmap top = blank(26, kShown);
    top.canvas().ellipse(2, 2, 24, 2 + h);
    Bitmap bottom = blank(26, kShown);
    bottom.canvas().ellipse(2, 2 - shift, 24, 2 + h - shift);
    for (int y = 0; y < kShown; ++y) {
      for (int x = 0; x < whole.width(); ++x) {
        EXPECT_EQ(top.pixel(x, y), whole.pixel(x, y)) << x << "," << y;
        EXPECT_EQ(bottom.pixel(x, y), whole.pixel(x, y + shift)) << x << "," << y + shift;
      }
    }
  }
}

// At x = 0 the outline is one pixel wide, so x = 1 on the same row already holds brush paint.
TEST(CanvasEllipse, BrushFillsTheInsideAndTheOutlineIsOnePixel) {
  Bitmap b = blank(12, 12);
  b.canvas().ellipse(0, 0, 12, 12);
  EXPECT_EQ(b.pixel(6, 6), kPaint);
  EXPECT_EQ(b.pixel(0, 6), kInk);
  EXPECT_EQ(b.pixel(1, 6), kPaint);
  EXPECT_EQ(b.pixel(0, 0), kWhite);
}

TEST(CanvasEllipse, ArcDrawsOnlyTheCounterClockwisePart) {
  Bitmap full = blank(13, 13, kPaint, BrushStyle::clear);
  full.canvas().ellipse(0, 0, 13, 13);
  Bitmap top = blank(13, 13);
  // The arc goes counter-clockwise from the start point (13, 6) on the right to the end point (0,
  // 6) on the left. Above row 6 it must match the full ellipse outline, and below row 6 it must
  // draw nothing.
  top.canvas().arc(0, 0, 13, 13, 13, 6, 0, 6);  // from the right, over the top, to the left
  SCOPED_TRACE(sketch(top, kInk));
  EXPECT_EQ(count_color(top, kPaint), 0);  // an arc fills nothing
  for (int y = 0; y < 13; ++y) {
    for (int x = 0; x < 13; ++x) {
      if (y < 6) EXPECT_EQ(top.pixel(x, y), full.pixel(x, y)) << x << "," << y;
      if (y > 6) EXPECT_EQ(top.pixel(x, y), kWhite) << x << "," << y;
    }
  }
  Bitmap bottom = blank(13, 13);
  // With start and end swapped, the arc takes the lower half: nothing above row 6, some ink below.
  bottom.canvas().arc(0, 0, 13, 13, 0, 6, 13, 6);
  EXPECT_EQ(count_color(bottom, kInk, 0, 0, 13, 6), 0);
  EXPECT_GT(count_color(bottom, kInk, 0, 7, 13, 13), 0);
}

// Containment is half-open: the left and top edges are inside, the right and bottom edges are not.
// A two-point polygon has no area.
TEST(PolygonRegion, HoldsPixelsFromTheLeftAndTopEdgesUpToTheRightAndBottom) {
  std::vector<Point> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  PolygonRegion region(square);
  struct Case {
    int x, y;
    bool inside;
  };
  for (Case c : {Case{0, 0, true}, Case{9, 9, true}, Case{5, 0, true}, Case{10, 5, false},
                 Case{5, 10, false}, Case{-1, 5, false}, Case{5, -1, false}}) {
    EXPECT_EQ(region.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
  }
  EXPECT_FALSE(PolygonRegion(std::vector<Point>{{0, 0}, {5, 5}}).contains(0, 0));
}

// Containment is even-odd: the star's centre pentagon is enclosed twice, so it is outside. The
// crossing bow tie keeps both of its side triangles but not the gap between them.
TEST(PolygonRegion, AlternateFillLeavesTheCentreOfAStarEmpty) {
  // A five-pointed star drawn in one stroke: its inner pentagon is crossed twice.
  std::vector<Point> star{{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}};
  PolygonRegion region(star);
  EXPECT_FALSE(region.contains(20, 20));
  EXPECT_TRUE(region.contains(20, 5));   // top tip
  EXPECT_TRUE(region.contains(4, 15));   // left tip
  std::vector<Point> bow{{0, 0}, {10, 10}, {10, 0}, {0, 10}};  // two triangles touching
  PolygonRegion tie(bow);
  EXPECT_TRUE(tie.contains(1, 5));
  EXPECT_TRUE(tie.contains(8, 5));
  EXPECT_FALSE(tie.contains(5, 1));
}

// fill_region must paint exactly the pixels contains() accepts. With a clear brush it must paint
// nothing.
TEST(PolygonRegion, FillPaintsExactlyTheContainedPixels) {
  std::vector<Point> shape{{3, 1}, {27, 4}, {20, 12}, {29, 25}, {12, 19}, {1, 28}, {6, 10}};
  PolygonRegion region(shape);
  Bitmap b = blank(32, 32);
  b.canvas().fill_region(region);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      EXPECT_EQ(b.pixel(x, y) == kPaint, region.contains(x, y)) << x << "," << y;
    }
  }
  Bitmap clear = blank(32, 32, kPaint, BrushStyle::clear);
  clear.canvas().fill_region(region);
  EXPECT_EQ(count_color(clear, kWhite), 32 * 32);
}

TEST(CanvasPolygon, FillsInsideAndOutlinesEveryEdgeIncludingCorners) {
  Bitmap b = blank(12, 12);
  std::vector<Point> tri{{1, 1}, {10, 1}, {1, 10}};
  b.canvas().polygon(tri);
  // Each vertex is the start of one outline edge, so every corner is inked even though thin lines
  // leave out their end pixel.
  for (Point p : tri) EXPECT_EQ(b.pixel(p.x, p.y), kInk);
  EXPECT_EQ(b.pixel(3, 3), kPaint);
  EXPECT_EQ(b.pixel(9, 9), kWhite);
}

// The endpoints lie billions of pixels off a 50 × 50 bitmap. The drawing work must depend on the
// clipped part, which the two-second limit checks.
TEST(Canvas, HugeCoordinatesAreClippedQuickly) {
  Bitmap b = blank(50, 50);
  auto start = std::chrono::steady_clock::now();
  b.canvas().move_to(-2000000000, -2000000000);
  b.canvas().line_to(2000000000, 2000000000);
  b.canvas().pen().width = 5;
  b.canvas().move_to(2000000000, -2000000000);
  b.canvas().line_to(-2000000000, 2000000000);
  b.canvas().pen().width = 1;
  b.canvas().ellipse(-1000000000, -1000000000, 1000000000, 1000000000);
  // These corners span 4294967294 pixels, more than an int can hold.
  b.canvas().rectangle(-2147483647, -2147483647, 2147483647, 2147483647);
  std::vector<Point> big{{-2000000000, -2000000000}, {2000000000, 0}, {0, 2000000000}};
  b.canvas().polygon(big);
  b.canvas().arc(-1000000000, -10, 1000000000, 100, 0, 0, 10, 10);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 2.0);
  EXPECT_EQ(b.pixel(10, 10), kPaint);  // painted over by the last fills
}

// With slope exactly 1, the clipped line must still land on each diagonal pixel (i, i) and nowhere
// else, so there are 20 ink pixels.
TEST(Canvas, DiagonalAcrossHugeRangeKeepsItsPixels) {
  Bitmap b = blank(20, 20);
  b.canvas().move_to(-1000000000, -1000000000);
  b.canvas().line_to(1000000000, 1000000000);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(b.pixel(i, i), kInk) << i;
  EXPECT_EQ(count_color(b, kInk), 20);
}

}  // namespace
}  // namespace platform
