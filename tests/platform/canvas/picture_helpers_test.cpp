/*
 * Checks the picture helpers against worked pixel values. scale_bitmap and scale_bitmap_xy are
 * tested for target sizes, refused factors and neighbour mixing, and rescale_bitmap is compared
 * with a full scale. compose_bitmap, compose_onto, compose_bitmap_shaded and tint_bitmap are
 * tested for how they mix channels and treat white as empty. rotate_bitmap is tested for sizes,
 * direction and nearest-pixel sampling. Most sources come from testing::gradient. compose_onto is
 * also checked against the bench's written-block marks, which must match exactly the blocks
 * holding non-white pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "canvas_test_support.h"
#include "platform/canvas/picture_helpers.h"

namespace platform {
namespace {

using testing::gradient;

// Non-finite values fed to the scalers and the rotation below.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Width and height are the source size times the float factor, truncated. 10 × 1.8f gives
// 17.9999995 and so 17, and 100 × 1.8f gives 179. 1.1f lies just above 1.1, so 11 and 110 come out
// whole.
TEST(ScaleBitmap, TargetSizeTruncatesTheSinglePrecisionProduct) {
  struct Case {
    float factor;
    int width, height;
  };
  // 1.3 arrives as 1.29999995: 100 rows give 129, not 130.
  for (Case c : {Case{1.3f, 12, 129}, Case{1.5f, 15, 150}, Case{1.8f, 17, 179}, Case{1.1f, 11, 110},
                 Case{2.0f, 20, 200}, Case{4.0f, 40, 400}, Case{0.5f, 5, 50}}) {
    Bitmap source = gradient(10, 100);
    Bitmap target;
    // A return of 0 means the factor was accepted; the refusals in the next test return 1.
    EXPECT_EQ(scale_bitmap(source, target, c.factor), 0) << c.factor;
    EXPECT_EQ(target.width(), c.width) << c.factor;
    EXPECT_EQ(target.height(), c.height) << c.factor;
  }
}

// These factors lie outside the accepted range or are not finite. 4.0 is accepted above, but
// 4.0001 is not. scale_bitmap returns 1 and leaves the target's size and pixels as they were.
TEST(ScaleBitmap, RefusedFactorsChangeNothing) {
  for (float factor : {0.1f, 4.0001f, 0.05f, 0.0f, -1.0f, kNaN, kInf}) {
    Bitmap source = gradient(8, 8);
    Bitmap target = gradient(3, 2);
    // A copy taken before the call, to compare the target against afterwards.
    Bitmap before = target;
    EXPECT_EQ(scale_bitmap(source, target, factor), 1) << factor;
    EXPECT_TRUE(same_pixels(target, before)) << factor;
  }
}

TEST(ScaleBitmap, FactorOneCopiesExactlyAndTallPicturesScaleToo) {
  Bitmap source = gradient(17, 13);
  Bitmap target;
  // At factor 1 the target must equal the source pixel for pixel, with no blending error.
  ASSERT_EQ(scale_bitmap(source, target, 1.0f), 0);
  EXPECT_TRUE(same_pixels(target, source));

  Bitmap tall = gradient(4, 301);
  // 301 rows × 1.5 is 451.5, which truncates to 451, and the top-left pixel maps onto the source's
  // own top-left.
  ASSERT_EQ(scale_bitmap(tall, target, 1.5f), 0);
  EXPECT_EQ(target.height(), 451);
  EXPECT_EQ(target.pixel(0, 0), tall.pixel(0, 0));

  // In place: the source is read before it is overwritten.
  Bitmap self = gradient(5, 5);
  // Source and target are the same object here; doubling 5×5 must still give 10 wide with the
  // original top-left pixel.
  ASSERT_EQ(scale_bitmap(self, self, 2.0f), 0);
  EXPECT_EQ(self.width(), 10);
  EXPECT_EQ(self.pixel(0, 0), gradient(5, 5).pixel(0, 0));
}

// A 2×2 source is doubled to 4×4. Target (1, 1) sits halfway between all four source pixels. Red
// is (0+100+0+100)/4 = 50, green (0+0+200+200)/4 = 100, and blue 41/4 = 10.25, kept as 10.
TEST(ScaleBitmap, InterpolatesInsideAndCopiesAtTheLastRowAndColumn) {
  Bitmap source(2, 2);
  source.set_pixel(0, 0, rgb(0, 0, 0));
  source.set_pixel(1, 0, rgb(100, 0, 0));
  source.set_pixel(0, 1, rgb(0, 200, 0));
  source.set_pixel(1, 1, rgb(100, 200, 41));
  Bitmap target;
  ASSERT_EQ(scale_bitmap(source, target, 2.0f), 0);
  ASSERT_EQ(target.width(), 4);
  EXPECT_EQ(target.pixel(1, 1), rgb(50, 100, 10));  // the four mixed a quarter each, truncated
  // (1, 0) lies halfway along the top row only, so red is (0+100)/2 = 50 and green stays 0.
  EXPECT_EQ(target.pixel(1, 0), rgb(50, 0, 0));
  EXPECT_EQ(target.pixel(2, 0), source.pixel(1, 0));  // right neighbour outside: copy
  // (3, 3) and (0, 2) map onto the last column or row of the source, so they copy instead of
  // blending.
  EXPECT_EQ(target.pixel(3, 3), source.pixel(1, 1));
  EXPECT_EQ(target.pixel(0, 2), source.pixel(0, 1));
  // Scaling leaves the target's brush and pen white.
  EXPECT_EQ(target.canvas().brush().color(), kWhite);
  EXPECT_EQ(target.canvas().pen().color, kWhite);
}

// rescale_bitmap receives the picture before and after the changes, plus the earlier scaled
// result. It must update that result to what scaling the changed picture from scratch gives.
TEST(RescaleBitmap, GivesWhatAFullScaleGivesAfterPartialChanges) {
  struct Change {
    int x, y;
  };
  // Inside, at the corners and along the last row and column (which copy
  // instead of blending), several at once, and none.
  const std::vector<std::vector<Change>> cases = {
      {{7, 5}}, {{0, 0}}, {{16, 12}}, {{16, 3}, {2, 12}}, {{1, 1}, {15, 11}, {8, 6}}, {}};
  // The factors include 1.3f, whose float value truncates sizes down, and 0.7, which shrinks.
  for (float factor : {1.5f, 2.0f, 1.3f, 0.7f, 3.1f}) {
    for (const auto& changes : cases) {
      const Bitmap before = gradient(17, 13);
      Bitmap scaled;
      // scaled starts as the result for the unchanged picture, the state rescale_bitmap is handed.
      ASSERT_EQ(scale_bitmap(before, scaled, factor), 0);
      Bitmap after = before;
      for (Change c : changes) after.set_pixel(c.x, c.y, rgb(3, 250, 77));
      Bitmap full;
      ASSERT_EQ(scale_bitmap(after, full, factor), 0);
      ASSERT_EQ(rescale_bitmap(before, after, scaled, factor), 0);
      EXPECT_TRUE(same_pixels(scaled, full)) << factor << " " << changes.size();
    }
  }
  // A source of another size is scaled in full.
  Bitmap scaled;
  ASSERT_EQ(scale_bitmap(gradient(5, 5), scaled, 1.5f), 0);
  // The earlier result came from a 5×5 source while the new picture is 9×4, and the outcome must
  // equal a whole scale of the 9×4 picture.
  ASSERT_EQ(rescale_bitmap(gradient(5, 5), gradient(9, 4), scaled, 1.5f), 0);
  Bitmap full;
  ASSERT_EQ(scale_bitmap(gradient(9, 4), full, 1.5f), 0);
  EXPECT_TRUE(same_pixels(scaled, full));
}

// Each axis has its own factor: 4 × 2.5 = 10 wide and 2 × 0.5 = 1 tall.
TEST(ScaleBitmapXy, ScalesEachAxisAndIgnoresUnusableFactors) {
  Bitmap source = gradient(4, 2);
  Bitmap target;
  EXPECT_EQ(scale_bitmap_xy(source, target, 2.5f, 0.5f), 0);
  EXPECT_EQ(target.width(), 10);
  EXPECT_EQ(target.height(), 1);
  EXPECT_EQ(target.pixel(0, 0), source.pixel(0, 0));
  // Zero, negative, non-finite or huge factors leave the target untouched, yet the call returns 0,
  // unlike scale_bitmap's refusal.
  for (auto [fx, fy] : {std::pair{0.0f, 1.0f}, {1.0f, -2.0f}, {kNaN, 1.0f}, {1.0f, kInf}, {1e30f, 1.0f}}) {
    Bitmap kept = gradient(3, 3);
    EXPECT_EQ(scale_bitmap_xy(source, kept, fx, fy), 0);
    EXPECT_TRUE(same_pixels(kept, gradient(3, 3))) << fx << " " << fy;
  }
}

// compose_bitmap writes into the picture: each channel is background × (1 − factor) + picture ×
// factor, truncated. A white background takes the picture pixel, and a white picture pixel takes
// the background.
TEST(ComposeBitmap, WhiteIsEmptyAndOtherPixelsMix) {
  struct Case {
    TColor background, picture;
    double factor;
    TColor result;
  };
  // In the first case, 200 × 0.5 + 100 × 0.5 = 150, then 0 + 50 = 50 and 25 + 50 = 75. At 0.25, 10
  // × 0.75 + 110 × 0.25 = 35. In the last case the picture's blue is 254 so it is not white. At
  // 1.5 every channel passes 255 (255 × 1.5 = 382.5) and is held at 255.
  const Case cases[] = {
      {rgb(200, 0, 50), rgb(100, 100, 100), 0.5, rgb(150, 50, 75)},
      {kWhite, rgb(100, 100, 100), 0.5, rgb(100, 100, 100)},
      {rgb(200, 0, 50), kWhite, 0.5, rgb(200, 0, 50)},
      {kWhite, kWhite, 0.5, kWhite},
      {rgb(10, 20, 30), rgb(110, 120, 130), 0.25, rgb(35, 45, 55)},
      {rgb(10, 20, 30), rgb(110, 120, 130), 1.0, rgb(110, 120, 130)},
      {rgb(0, 0, 0), rgb(255, 255, 255 - 1), 1.5, rgb(255, 255, 255)},  // clamped, not wrapped
  };
  for (const Case& c : cases) {
    Bitmap background(1, 1), picture(1, 1);
    background.fill(c.background);
    picture.fill(c.picture);
    EXPECT_EQ(compose_bitmap(0, 0, background, picture, c.factor), 0);
    EXPECT_EQ(picture.pixel(0, 0), c.result) << std::hex << c.background << " " << c.picture;
  }
}

// Every pair of channel values, mixed at factors in use and beyond (where
// the result is clamped), by compose_bitmap, compose_onto and tint_bitmap:
// each channel trunc(b * (1 - factor) + p * factor).
TEST(ComposeBitmap, EveryPairOfChannelValuesMixesByTheFormula) {
  // A reference formula per channel: it takes the byte at shift 16, 8 and 0, clamps the mix to
  // 0..255 and truncates.
  auto expected = [](std::uint32_t b, std::uint32_t p, double factor) {
    auto mixed = [&](int shift) {
      const double v = ((b >> shift) & 0xFF) * (1 - factor) + ((p >> shift) & 0xFF) * factor;
      return static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0)) << shift;
    };
    return mixed(16) | mixed(8) | mixed(0);
  };
  // Red runs over x in the background and y in the picture, and green the other way round. Every
  // pair of red values and every pair of green values therefore meets once in the 256×256 square.
  Bitmap background(256, 256), picture(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      background.set_pixel(x, y, rgb(x, y, 255 - x));
      picture.set_pixel(x, y, rgb(y, x, (x * 7 + y) % 256));
    }
  // 1.5 and −0.25 push results outside 0..255, so the clamp is exercised.
  for (double factor : {0.15, 0.3, 0.75, 1.5, -0.25}) {
    SCOPED_TRACE(factor);
    // compose_bitmap writes into the picture, compose_onto into the ground it is given and
    // tint_bitmap into what it tints, so each gets its own copy.
    Bitmap composed = picture, onto = background, tinted = picture;
    compose_bitmap(0, 0, background, composed, factor);
    compose_onto(onto, 0, 0, picture, factor);
    tint_bitmap(tinted, rgb(40, 130, 220), factor);
    int wrong = 0;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        const std::uint32_t b = to_pixel(background.pixel(x, y)), p = to_pixel(picture.pixel(x, y));
        // White on either side is empty: a white background yields the picture pixel, and a white
        // picture pixel yields the background.
        const std::uint32_t mixed = is_white_pixel(b) ? p : is_white_pixel(p) ? b : expected(b, p, factor);
        // Only the low 24 bits, the three channels, are compared.
        wrong += (to_pixel(composed.pixel(x, y)) ^ mixed) & 0xFFFFFF ? 1 : 0;
        wrong += (to_pixel(onto.pixel(x, y)) ^ mixed) & 0xFFFFFF ? 1 : 0;
        // tint_bitmap leaves white pixels alone and otherwise mixes as if the tint colour were the
        // background.
        const std::uint32_t tint = is_white_pixel(p) ? p : expected(to_pixel(rgb(40, 130, 220)), p, factor);
        wrong += (to_pixel(tinted.pixel(x, y)) ^ tint) & 0xFFFFFF ? 1 : 0;
      }
    // Counting mismatches keeps a failure to one message per factor instead of one per pixel.
    EXPECT_EQ(wrong, 0);
  }
}

TEST(ComposeBitmap, OffsetsPickTheBackgroundAndPixelsOutsideItStay) {
  Bitmap background = gradient(6, 6);
  Bitmap picture(3, 3);
  picture.fill(kWhite);
  // Offset (2, 1) lays picture (0, 0) over background (2, 1) and (2, 2) over (4, 3). An all-white
  // picture simply takes the background there.
  compose_bitmap(2, 1, background, picture, 0.5);
  EXPECT_EQ(picture.pixel(0, 0), background.pixel(2, 1));
  EXPECT_EQ(picture.pixel(2, 2), background.pixel(4, 3));

  Bitmap edge(3, 3);
  edge.fill(rgb(9, 9, 9));
  compose_bitmap(5, 5, background, edge, 0.5);  // only (0, 0) has a background pixel
  EXPECT_NE(edge.pixel(0, 0), rgb(9, 9, 9));
  EXPECT_EQ(edge.pixel(1, 0), rgb(9, 9, 9));
  EXPECT_EQ(edge.pixel(2, 2), rgb(9, 9, 9));
  // Offsets that put the picture wholly outside the background change nothing, for the plain and
  // the shaded compose alike.
  compose_bitmap(-100, 1000, background, edge, 0.5);
  compose_bitmap_shaded(-100, 1000, background, edge, 1.0);
  EXPECT_EQ(edge.pixel(2, 2), rgb(9, 9, 9));
}

// compose_onto copies the picture where the bench row beneath still holds
// the white of the last clear; wherever anything was written since, or the
// ground is not white, it must mix as over any other background.
TEST(ComposeOnto, GivesTheSameOverAClearedBenchAsOverTheSamePixelsWithNoHistory) {
  struct Case {
    const char* what;
    TColor ground;
    std::vector<Point> written;  // pixels set to another colour after the clear
    double factor;
  };
  // The picture covers bench columns 40 to 89 and rows 5 to 34. The written pixels fall under it,
  // in its first column, or beside it within or outside the blocks it covers.
  const Case cases[] = {
      {"bare white ground", kWhite, {}, 0.5},
      {"a pixel under the picture", kWhite, {{70, 12}}, 0.5},
      {"a pixel under the picture at another factor", kWhite, {{70, 12}}, 0.3},
      {"a pixel in the picture's first column", kWhite, {{40, 20}}, 0.5},
      {"a pixel beside the picture in a block it covers", kWhite, {{38, 15}}, 0.5},
      {"a pixel beside the picture in another block", kWhite, {{150, 15}}, 0.5},
      {"grey ground", rgb(200, 200, 200), {}, 0.5},
      {"grey ground at another factor", rgb(200, 200, 200), {}, 0.3},
  };
  Bitmap picture = gradient(50, 30);
  // White pixels on the diagonal every third row leave spots where the ground must show through
  // unchanged.
  for (int y = 0; y < 30; y += 3) picture.set_pixel(y, y, kWhite);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bitmap bench(200, 40);
    // Clearing, filling and clearing again leaves the bench at the ground colour after it has been
    // written since an earlier clear.
    bench.clear_to(to_pixel(c.ground));
    bench.canvas().brush().set_color(rgb(1, 2, 3));
    bench.canvas().fill_rect({0, 0, 200, 40});
    bench.clear_to(to_pixel(c.ground));  // now only what is written below is known to differ
    for (Point p : c.written) bench.set_pixel(p.x, p.y, rgb(10, 200, 30));
    // A copy with the same pixels, composed the same way for comparison.
    Bitmap no_history = bench;
    compose_onto(bench, 40, 5, picture, c.factor);
    compose_onto(no_history, 40, 5, picture, c.factor);
    // Whatever the bench records about its last clear, the result must equal that over the copy.
    EXPECT_TRUE(same_pixels(bench, no_history));
    for (Point p : c.written) EXPECT_NE(bench.pixel(p.x, p.y), picture.pixel(p.x - 40, p.y - 5)) << p.x;
  }
}

// A picture laid on a bench cleared between frames marks as written the
// blocks it put other pixels in, and no more: its white margins and white
// rows write nothing new. The next clear must still take away all it wrote.
TEST(ComposeOnto, APictureOnAClearedBenchMarksOnlyWhereItWroteOtherPixels) {
  // The picture is 60×30, with white margins left of column 13 and from column 51 on. Row 7 is
  // white, as is every pixel where x + y is a multiple of 11.
  Bitmap picture = gradient(60, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x)
      if (x < 13 || x >= 51 || y == 7 || (x + y) % 11 == 0) picture.set_pixel(x, y, kWhite);
  // White is made the transparent key, so the canvas draw in the third case skips white pixels.
  picture.set_transparent(true);
  picture.set_transparent_color(kWhite);
  struct Case {
    const char* what;
    void (*lay)(Bitmap& bench, const Bitmap& picture);
  };
  // At (170, −4) only picture rows 4 onward and columns 0 to 29 land on the 200×40 bench, and
  // columns 0 to 12 there are white margin.
  const Case cases[] = {
      {"glass at one half", [](Bitmap& b, const Bitmap& p) { compose_onto(b, 40, 5, p, 0.5); }},
      {"glass at another factor", [](Bitmap& b, const Bitmap& p) { compose_onto(b, 40, 5, p, 0.3); }},
      {"a transparent draw", [](Bitmap& b, const Bitmap& p) { b.canvas().draw(40, 5, p); }},
      {"cut at the bench's edge", [](Bitmap& b, const Bitmap& p) { compose_onto(b, 170, -4, p, 0.5); }},
  };
  const std::uint32_t white = to_pixel(kWhite);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bitmap bench(200, 40);
    bench.clear_to(white);
    bench.canvas().brush().set_color(rgb(1, 2, 3));
    bench.canvas().fill_rect({0, 0, 200, 40});
    bench.clear_to(white);
    c.lay(bench, picture);
    const int shift = bench.written_block_shift();
    int marked = 0, holding = 0;
    for (int y = 0; y < bench.height(); ++y) {
      // Each row's mask has one bit per block of 1 << shift pixels, so popcount over all rows
      // counts the marked blocks.
      marked += std::popcount(bench.written_blocks()[static_cast<std::size_t>(y)]);
      for (int block = 0; (block << shift) < bench.width(); ++block) {
        const std::uint32_t* row = bench.row32(y);
        // The last block in a row may be narrower than the rest, hence the min with the width.
        const int end = std::min(bench.width(), (block + 1) << shift);
        // A block holds something when any of its pixels differs from white.
        holding += std::any_of(row + (block << shift), row + end, [&](std::uint32_t p) { return p != white; });
      }
    }
    EXPECT_GT(holding, 0);
    // Marks must match exactly: no block with non-white pixels may be unmarked, and no marked
    // block may hold only white.
    EXPECT_EQ(marked, holding);
    // The next clear must return every pixel to white.
    bench.clear_to(white);
    for (int y = 0; y < bench.height(); ++y)
      EXPECT_TRUE(std::all_of(bench.row32(y), bench.row32(y) + bench.width(), [&](std::uint32_t p) { return p == white; }))
          << "row " << y;
  }
}

// The shaded compose weighs the background in by its red. A background of red 255 lifts a black
// picture to 89 in each channel the background has at 255. Backgrounds with red of 166 or less
// leave the picture as it is. White still counts as empty on either side.
TEST(ComposeBitmapShaded, BrightBackgroundsShowThroughTheirRed) {
  struct Case {
    TColor background, picture;
    TColor result;
  };
  const Case cases[] = {
      {rgb(255, 0, 0), rgb(0, 0, 0), rgb(89, 0, 0)},          // weight 0.6504
      {rgb(100, 50, 20), rgb(10, 20, 30), rgb(10, 20, 30)},   // e capped at 1
      {rgb(165, 0, 0), rgb(0, 0, 0), rgb(0, 0, 0)},
      {rgb(166, 0, 0), rgb(0, 0, 0), rgb(0, 0, 0)},           // 166 * 0.00072 truncates to 0
      {rgb(255, 255, 255), rgb(0, 0, 0), rgb(89, 89, 89)},
      {rgb(30, 40, 50), kWhite, rgb(30, 40, 50)},
      {kWhite, kWhite, kWhite},
  };
  for (const Case& c : cases) {
    Bitmap background(1, 1), picture(1, 1);
    background.fill(c.background);
    picture.fill(c.picture);
    compose_bitmap_shaded(0, 0, background, picture, 1.0);
    EXPECT_EQ(picture.pixel(0, 0), c.result) << std::hex << c.background << " " << c.picture;
  }
}

TEST(TintBitmap, MovesNonWhitePixelsTowardTheColour) {
  Bitmap b(3, 1);
  b.set_pixel(0, 0, kBlack);
  b.set_pixel(1, 0, rgb(100, 100, 100));
  tint_bitmap(b, rgb(255, 0, 0), 0.15);
  EXPECT_EQ(b.pixel(0, 0), rgb(216, 0, 0));
  EXPECT_EQ(b.pixel(1, 0), rgb(231, 15, 15));
  EXPECT_EQ(b.pixel(2, 0), kWhite);
}

// The target spans the distance between the source's turned corner pixel centres. A 10×6 picture's
// centres are 9 and 5 apart, giving 9×5 at 0, 180 and 360 degrees and 5×9 at ±90. At 45 degrees
// each span is (9 + 5) × cos 45° ≈ 9.9, and the size is 10.
TEST(RotateBitmap, SizesMeasureTheTurnedCornerPixelCentres) {
  struct Case {
    double degrees;
    int width, height;
  };
  for (Case c : {Case{0, 9, 5}, Case{90, 5, 9}, Case{-90, 5, 9}, Case{180, 9, 5}, Case{45, 10, 10},
                 Case{360, 9, 5}}) {
    Bitmap target;
    rotate_bitmap(gradient(10, 6), target, c.degrees);
    EXPECT_EQ(target.width(), c.width) << c.degrees;
    EXPECT_EQ(target.height(), c.height) << c.degrees;
  }
}

TEST(RotateBitmap, PositiveAnglesTurnCounterClockwiseOnScreen) {
  Bitmap source(11, 11);
  source.set_pixel(5, 9, kBlack);  // below the centre
  Bitmap target;
  // An 11×11 source's corner centres are 10 apart, so a quarter turn gives 10×10. Exactly one
  // black pixel must come through, and the pen is left white.
  rotate_bitmap(source, target, 90);
  ASSERT_EQ(target.width(), 10);
  EXPECT_EQ(target.pixel(9, 4), kBlack);  // now to the right of it
  EXPECT_EQ(testing::count_color(target, kBlack), 1);
  EXPECT_EQ(target.canvas().pen().color, kWhite);

  // At 0 degrees an even-sized picture loses its first row and column.
  Bitmap even = gradient(10, 6);
  rotate_bitmap(even, target, 0);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 9; ++x) EXPECT_EQ(target.pixel(x, y), even.pixel(x + 1, y + 1));
  }
  // A NaN angle gives the same 9×5 size as 0 degrees.
  rotate_bitmap(even, target, std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(target.width(), 9);
  // An empty source leaves the target empty.
  rotate_bitmap(Bitmap(), target, 30);
  EXPECT_TRUE(target.empty());
}

// Turned by 45 degrees, the target's corners map back outside the 21×21 source and stay white,
// while the centre maps onto black.
TEST(RotateBitmap, CornersThatTurnOutOfTheSourceStayWhite) {
  Bitmap source(21, 21);
  source.fill(kBlack);
  Bitmap target;
  rotate_bitmap(source, target, 45);
  EXPECT_EQ(target.pixel(0, 0), kWhite);
  EXPECT_EQ(target.pixel(target.width() / 2, target.height() / 2), kBlack);
}

// The turned picture as rows of "xy" naming the gradient pixel each target
// pixel shows ("--" for white).
std::vector<std::string> turned_sources(const Bitmap& turned) {
  std::vector<std::string> rows;
  for (int y = 0; y < turned.height(); ++y) {
    std::string row;
    for (int x = 0; x < turned.width(); ++x) {
      const TColor c = turned.pixel(x, y);
      row += (x ? " " : "");
      // Dividing red by 7 and green by 5 gives one digit each for column and row, which reads
      // correctly only while both stay below 10.
      row += c == kWhite ? "--" : std::to_string(red_of(c) / 7) + std::to_string(green_of(c) / 5);
    }
    rows.push_back(row);
  }
  return rows;
}

// A target pixel shows the source pixel nearest to its centre turned back,
// or stays white when that lies outside the source. Near the edges the
// turned-back centre lies at negative coordinates, which must round down
// as positive ones do: rounding them toward zero repeated a row or column
// at a quarter turn and smeared edge pixels into the corners.
TEST(RotateBitmap, EachPixelShowsTheNearestSourcePixelOnBothSidesOfTheOrigin) {
  struct Case {
    int width, height;
    double degrees;
    std::vector<std::string> rows;
  };
  // A 7×3 source has corner centres 6 and 2 apart, so a quarter turn is 2 wide and 6 tall. Its
  // rows show source columns 5 down to 0, while column 6 and row 2 fall outside.
  const Case cases[] = {
      {7, 3, 90, {"50 51", "40 41", "30 31", "20 21", "10 11", "00 01"}},
      {7, 3, -90, {"01 00", "11 10", "21 20", "31 30", "41 40", "51 50"}},
      {4, 4, 45, {"-- 20 31 --", "10 21 22 32", "01 12 22 23", "-- 02 13 --"}},
      {4, 4, -45, {"-- 01 10 --", "02 12 21 20", "13 22 22 31", "-- 23 32 --"}},
      {5, 3, 30, {"-- -- -- 40", "-- 10 20 31", "00 11 21 32", "-- 02 12 --"}},
      {5, 3, -30, {"-- -- -- --", "01 10 20 --", "02 11 21 30", "-- 22 32 41"}},
      {5, 3, 180, {"31 21 11 01", "30 20 10 00"}},
  };
  for (const Case& c : cases) {
    Bitmap target;
    rotate_bitmap(gradient(c.width, c.height), target, c.degrees);
    EXPECT_EQ(turned_sources(target), c.rows) << c.width << "x" << c.height << " turned " << c.degrees;
  }
}

// max_double compares the pointed-to values and returns one of the two pointers, the second on a
// tie.
TEST(MaxDouble, ReturnsTheLargerOrTheSecondWhenEqual) {
  double a = 1.5, b = 1.5, c = 2.0;
  EXPECT_EQ(max_double(&a, &b), &b);
  EXPECT_EQ(max_double(&c, &a), &c);
  EXPECT_EQ(max_double(&a, &c), &c);
}

}  // namespace
}  // namespace platform
