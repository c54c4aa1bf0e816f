/*
 * Tests for Bitmap, the pixel store that canvas drawing writes into. They cover its white start,
 * its blue-green-red byte order, refused reads and writes outside it, size limits, and what copies
 * and moves carry. They also cover the generation value that changes on every writable access, and
 * the clear_to bookkeeping of written blocks and the written box. Table-driven tests keep named
 * lambdas and run each one against a fresh bitmap, so a failure names the way of writing that
 * broke the rule.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <utility>
#include <vector>

#include "canvas_test_support.h"
#include "platform/canvas/bitmap.h"
#include "platform/canvas/picture_helpers.h"

namespace platform {
namespace {

using testing::gradient;

// Pixels take four bytes each, so pixel x = 1 starts at byte 4 of its row, and a 3-pixel row is 12
// bytes.
TEST(Bitmap, NewBitmapIsWhiteAndRowsHoldBlueGreenRed) {
  Bitmap b(3, 2);
  EXPECT_EQ(b.width(), 3);
  EXPECT_EQ(b.height(), 2);
  EXPECT_EQ(b.pixel(2, 1), kWhite);
  b.set_pixel(1, 0, rgb(10, 20, 30));
  const std::uint8_t* row = b.row(0);
  EXPECT_EQ(row[4], 30);  // blue
  EXPECT_EQ(row[5], 20);  // green
  EXPECT_EQ(row[6], 10);  // red
  // A TColor holds red in its low byte: red 10 (0x0A), green 20 (0x14) and blue 30 (0x1E) read
  // back as 0x1E140A.
  EXPECT_EQ(b.pixel(1, 0), 0x1E140A);
  EXPECT_EQ(b.bytes_per_line(), 12);
}

// Width grows 4 to 6 while height shrinks 3 to 2 in one call, so kept pixels and new white columns
// 4 and 5 are checked together.
TEST(Bitmap, ResizeKeepsTopLeftAndFillsNewAreaWhite) {
  Bitmap b = gradient(4, 3);
  Bitmap before = b;
  ASSERT_TRUE(b.set_size(6, 2));
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 6; ++x) {
      EXPECT_EQ(b.pixel(x, y), x < 4 ? before.pixel(x, y) : kWhite) << x << "," << y;
    }
  }
  // Row 3 did not exist after the shrink, so growing the height again must give white there, while
  // kept rows keep their pixels.
  ASSERT_TRUE(b.set_height(4));
  EXPECT_EQ(b.pixel(0, 3), kWhite);
  EXPECT_EQ(b.pixel(3, 1), before.pixel(3, 1));
}

TEST(Bitmap, AccessOutsideIsRefusedNotWritten) {
  Bitmap b(2, 2);
  // Out-of-range reads return -1 from pixel() and nullptr from row() and row32(); writes there
  // change nothing.
  EXPECT_EQ(b.pixel(-1, 0), -1);
  EXPECT_EQ(b.pixel(0, 2), -1);
  EXPECT_EQ(b.row(2), nullptr);
  EXPECT_EQ(b.row32(-1), nullptr);
  b.set_pixel(2, 0, kBlack);
  b.set_pixel(0, -1, kBlack);
  // All four pixels still white proves the two out-of-range set_pixel calls wrote nothing.
  EXPECT_EQ(testing::count_color(b, kWhite), 4);
}

TEST(Bitmap, SizesBeyondTheLimitsAreRefusedAndNegativeCountAsZero) {
  Bitmap b(5, 5);
  // A refused size returns false and keeps the old size, as the width of 5 checked below shows.
  EXPECT_FALSE(b.set_size(Bitmap::kMaxSide + 1, 1));
  EXPECT_FALSE(b.set_size(30000, 30000));
  EXPECT_EQ(b.width(), 5);
  // A negative side counts as zero: the call succeeds and leaves an empty bitmap.
  EXPECT_TRUE(b.set_size(-3, 4));
  EXPECT_TRUE(b.empty());
  // An oversized constructor gives an empty bitmap instead of failing.
  EXPECT_EQ(Bitmap(1 << 20, 1 << 20).width(), 0);
}

// A copy takes the pixels and transparency, but its canvas starts with default settings, such as a
// black pen. Copy assignment keeps the target's own canvas settings.
TEST(Bitmap, CopiesCarryPixelsAndTransparencyNotCanvasSettings) {
  Bitmap a = gradient(3, 3);
  a.set_transparent(true);
  a.set_transparent_color(0x123456);
  a.canvas().pen().color = 0x00FF00;

  Bitmap copy(a);
  EXPECT_TRUE(same_pixels(copy, a));
  EXPECT_TRUE(copy.transparent());
  EXPECT_EQ(copy.transparent_color(), 0x123456);
  EXPECT_EQ(copy.canvas().pen().color, kBlack);

  Bitmap target(1, 1);
  target.canvas().pen().color = 0x0000FF;
  target = a;
  EXPECT_TRUE(same_pixels(target, a));
  EXPECT_EQ(target.canvas().pen().color, 0x0000FF);

  // Drawing on a copy leaves the original alone, and the canvas follows moves.
  copy.canvas().set_pixel(0, 0, 0x00FFFF);
  EXPECT_NE(a.pixel(0, 0), 0x00FFFF);
  // The moved-to bitmap's canvas must write into the moved-to pixels, not into the emptied source.
  Bitmap moved(std::move(copy));
  moved.canvas().set_pixel(1, 1, 0x00FFFF);
  EXPECT_EQ(moved.pixel(1, 1), 0x00FFFF);
  EXPECT_EQ(moved.canvas().pen().color, kBlack);
}

// Pictures kept in containers are moved when the container grows; each must
// arrive with every canvas setting it was given, and its canvas must draw
// on its own new pixels.
TEST(Bitmap, AMovedBitmapKeepsEveryCanvasSetting) {
  // Each entry pairs a label for failure messages with a check of one canvas setting.
  struct Setting {
    const char* what;
    bool (*kept)(const Canvas& c);
  };
  const Setting settings[] = {
      {"pen colour", [](const Canvas& c) { return c.pen().color == 0x0000FF; }},
      {"pen width", [](const Canvas& c) { return c.pen().width == 3; }},
      {"pen style", [](const Canvas& c) { return c.pen().style == PenStyle::dot; }},
      {"brush colour", [](const Canvas& c) { return c.brush().color() == 0x00FF00; }},
      {"brush style", [](const Canvas& c) { return c.brush().style() == BrushStyle::clear; }},
      {"font name", [](const Canvas& c) { return c.font().name() == "A font name too long to be kept inline"; }},
      {"font size", [](const Canvas& c) { return c.font().size() == 14; }},
      {"font colour", [](const Canvas& c) { return c.font().color() == 0x123456; }},
      {"copy mode", [](const Canvas& c) { return c.copy_mode() == SRCAND; }},
      {"pen position", [](const Canvas& c) { return c.pen_pos() == Point{2, 1}; }},
  };
  // Builds a bitmap whose canvas has every setting changed from its default, so a lost setting
  // shows as a failed check.
  auto dressed = [] {
    Bitmap b = gradient(3, 3);
    Canvas& c = b.canvas();
    c.pen() = Pen{0x0000FF, 3, PenStyle::dot};
    c.brush().set_color(0x00FF00);
    c.brush().set_style(BrushStyle::clear);
    c.font().set_name("A font name too long to be kept inline");
    c.font().set_size(14);
    c.font().set_color(0x123456);
    c.set_copy_mode(SRCAND);
    c.move_to(2, 1);
    return b;
  };
  struct Move {
    const char* how;
    Bitmap (*moved)(Bitmap&& b);
  };
  const Move moves[] = {
      {"move construction", [](Bitmap&& b) { return Bitmap(std::move(b)); }},
      {"a growing vector",
       [](Bitmap&& b) {
         std::vector<Bitmap> kept;
         kept.push_back(std::move(b));
         // Forty more elements force the vector to reallocate, so the first bitmap is moved at
         // least once more.
         for (int i = 0; i < 40; ++i) kept.emplace_back(1, 1);
         return Bitmap(std::move(kept.front()));
       }},
  };
  for (const Move& move : moves) {
    Bitmap b = move.moved(dressed());
    for (const Setting& setting : settings) EXPECT_TRUE(setting.kept(b.canvas())) << move.how << ": " << setting.what;
    // Drawing after the move proves the canvas now targets the bitmap's new pixel storage.
    b.canvas().set_pixel(1, 1, 0x00FFFF);
    EXPECT_EQ(b.pixel(1, 1), 0x00FFFF) << move.how;
  }
}

// Each lambda is one way of getting writable access; each must change generation(), even when no
// pixel value changes.
TEST(Bitmap, EveryWayToWritePixelsGivesANewGeneration) {
  struct Write {
    const char* what;
    void (*make)(Bitmap& b);
  };
  const Write writes[] = {
      {"writable row", [](Bitmap& b) { b.row32(1)[0] = 0; }},
      {"writable byte row", [](Bitmap& b) { b.row(0)[0] = 0; }},
      {"set_pixel", [](Bitmap& b) { b.set_pixel(0, 0, 0); }},
      {"fill", [](Bitmap& b) { b.fill(kBlack); }},
      {"new size", [](Bitmap& b) { b.set_size(5, 5); }},
      {"canvas", [](Bitmap& b) { b.canvas().rectangle(0, 0, 2, 2); }},
      {"assigned", [](Bitmap& b) { b = Bitmap(3, 2); }},
      {"assigned by copy",
       [](Bitmap& b) {
         const Bitmap other(3, 2);
         b = other;
       }},
  };
  for (const Write& write : writes) {
    Bitmap b(3, 2);
    const BitmapGeneration before = b.generation();
    write.make(b);
    EXPECT_NE(b.generation(), before) << write.what;
  }
  Bitmap b(3, 2);
  const BitmapGeneration before = b.generation();
  // Reads through a const reference use the const accessors, which must leave the generation
  // alone.
  const Bitmap& reader = b;
  (void)reader.row32(0), (void)reader.pixel(1, 1);
  b.set_transparent(true);
  b.set_transparent_color(kBlack);
  // Resizing to the current size, changing transparency and asking for an out-of-range row all
  // count as no write.
  b.set_size(3, 2);  // the same size
  b.row32(7);        // outside: nothing given
  EXPECT_EQ(b.generation(), before);
  const Bitmap copy = b;
  // A copy is a different picture, so it gets its own generation instead of sharing its source's.
  EXPECT_NE(copy.generation(), b.generation());
  Bitmap moved = std::move(b);
  EXPECT_NE(moved.generation(), before);
}

// What a reader of written_blocks() relies on: outside them every pixel
// holds the ground of the last clear_to (or nothing is known).
bool ground_outside_written_blocks(const Bitmap& b) {
  // written_blocks holds one 64-bit mask per row, with one bit for each block of 2^shift columns.
  // With a shift of 5, x = 100 tests bit 3.
  const std::span<const std::uint64_t> written = b.written_blocks();
  // An empty span means nothing is tracked, so there is nothing to check.
  if (written.empty()) return true;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      const bool in_written = (written[static_cast<std::size_t>(y)] >> (x >> b.written_block_shift())) & 1;
      if (!in_written && b.row32(y)[x] != b.cleared_pixel()) return false;
    }
  return true;
}

// Whether every pixel where `after` differs from `before` lies in `box`.
bool changes_inside(const Bitmap& before, const Bitmap& after, const Rect& box) {
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x) {
      // The box is half-open: right and bottom are excluded.
      const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
      if (!inside && before.row32(y)[x] != after.row32(y)[x]) return false;
    }
  return true;
}

// A bench is cleared and redrawn over and over; clear_to writes back only
// what was written since the last clear, so every way of writing must be
// seen. Each case writes near the right edge (the blocks clear_to keeps
// are columns wide) and the next clear must leave nothing behind. The
// written box, by which a drawing learns what each of its parts covers,
// must hold every pixel the write changed.
TEST(Bitmap, ClearToWritesBackEveryPixelWrittenSinceTheLastClear) {
  constexpr int kW = 300, kH = 40;
  struct Write {
    const char* what;
    void (*make)(Bitmap& b);
  };
  const Write writes[] = {
      {"writable row", [](Bitmap& b) { b.row32(3)[kW - 1] = 0; }},
      {"writable byte row", [](Bitmap& b) { b.row(4)[4 * (kW - 2)] = 0; }},
      {"writable span", [](Bitmap& b) { b.row32_span(5, kW - 9, kW - 8)[kW - 9] = 0; }},
      {"set_pixel", [](Bitmap& b) { b.set_pixel(kW - 3, 6, kBlack); }},
      {"fill", [](Bitmap& b) { b.fill(kBlack); }},
      {"rectangle", [](Bitmap& b) { b.canvas().rectangle(kW - 40, 2, kW - 1, 30); }},
      {"line",
       [](Bitmap& b) {
         b.canvas().pen().width = 3;
         b.canvas().move_to(kW - 50, 1);
         b.canvas().line_to(kW - 5, 35);
       }},
      {"ellipse", [](Bitmap& b) { b.canvas().ellipse(kW - 30, 5, kW - 2, 25); }},
      {"text",
       [](Bitmap& b) {
         b.canvas().brush().set_style(BrushStyle::clear);
         b.canvas().text_out(kW - 60, 10, "Wg烧杯");
       }},
      {"clipped text",
       [](Bitmap& b) { b.canvas().text_rect(Rect{kW - 70, 5, kW - 10, 30}, kW - 70, 8, "Wg烧杯"); }},
      {"painter on the whole picture",
       [](Bitmap& b) {
         QImage view = image_view(b);
         QPainter(&view).fillRect(kW - 20, 20, 10, 10, Qt::black);
       }},
      {"copy", [](Bitmap& b) { b.canvas().bit_blt(kW - 20, 0, 20, 20, testing::gradient(20, 20), 0, 0, SRCCOPY); }},
      {"stretched copy",
       [](Bitmap& b) { b.canvas().stretch_blt(kW - 40, 0, 40, 30, testing::gradient(10, 10), 0, 0, 10, 10, SRCCOPY); }},
      {"transparent picture",
       [](Bitmap& b) {
         Bitmap picture = testing::gradient(30, 20);
         picture.set_transparent(true);
         picture.set_transparent_color(picture.pixel(0, 0));
         b.canvas().draw(kW - 25, 15, picture);
       }},
      {"composed onto", [](Bitmap& b) { compose_onto(b, kW - 30, 10, testing::gradient(30, 20), 0.5); }},
      {"assigned", [](Bitmap& b) { b = testing::gradient(kW, kH); }},
      {"moved", [](Bitmap& b) { b = Bitmap(testing::gradient(kW, kH)); }},
      {"resized and back",
       [](Bitmap& b) {
         b.canvas().rectangle(0, 0, kW, kH);
         b.set_size(kW + 1, kH);
         b.set_size(kW, kH);
       }},
  };
  // to_pixel fills the spare top byte, so the ground is compared as a whole 32-bit pixel.
  const std::uint32_t ground = to_pixel(0x20C0E0);
  for (const Write& write : writes) {
    Bitmap b(kW, kH);
    b.clear_to(ground);
    b.canvas().pen().color = kBlack;
    b.canvas().brush().set_color(0x0000FF);
    // The copy is the reference for changes_inside; it is taken after clear_to so that only the
    // write under test differs.
    const Bitmap before = b;
    Rect box;
    // While a box is set, every write widens it; it is detached before the checks so that the
    // checks themselves add nothing.
    b.set_written_box(&box);
    write.make(b);
    b.set_written_box(nullptr);
    EXPECT_FALSE(box.empty()) << write.what;
    EXPECT_TRUE(changes_inside(before, b, box)) << write.what;
    EXPECT_TRUE(ground_outside_written_blocks(b)) << write.what;
    b.clear_to(ground);
    // The second clear must restore all 300 × 40 = 12000 pixels, including those the write touched
    // near the right edge.
    EXPECT_EQ(testing::count_color(b, from_pixel(ground)), kW * kH) << write.what;
  }
  // Another colour clears everything.
  Bitmap b(kW, kH);
  b.clear_to(ground);
  // Clearing to a different colour cannot rely on written blocks, so every pixel must be
  // rewritten.
  b.clear_to(to_pixel(kBlack));
  EXPECT_EQ(testing::count_color(b, kBlack), kW * kH);
}

// Until set, the transparent colour is read from pixel (0, height - 1), here (0, 1).
TEST(Bitmap, TransparentColourIsTheBottomLeftPixelUntilSet) {
  Bitmap b(2, 2);
  b.set_pixel(0, 1, 0x00AA00);
  EXPECT_EQ(b.transparent_color(), 0x00AA00);
  b.set_transparent_color(kWhite);
  EXPECT_EQ(b.transparent_color(), kWhite);
}

// rgb clamps each channel, so 300 becomes 255 and -5 becomes 0, giving 0x8000FF. to_pixel swaps
// red and blue into ARGB order with alpha 0xFF, and from_pixel drops the top byte. is_white_pixel
// ignores that byte.
TEST(Color, ChannelsAndPixelsRoundTrip) {
  EXPECT_EQ(rgb(255, 0, 0), 0x0000FF);
  EXPECT_EQ(rgb(300, -5, 128), 0x8000FF);
  EXPECT_EQ(to_pixel(0x336699), 0xFF996633u);
  EXPECT_EQ(from_pixel(0x00996633u), 0x336699);
  EXPECT_TRUE(is_white_pixel(0x00FFFFFFu));
  EXPECT_FALSE(is_white_pixel(0xFFFFFFFEu));
}

}  // namespace
}  // namespace platform
