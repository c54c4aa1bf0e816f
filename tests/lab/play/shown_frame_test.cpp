// What the window is told to repaint: after every frame, the boxes handed
// out are exactly the tiles where the bench changed, whatever happened to
// the bench in between, at block widths narrower and wider than a tile.

#include "lab/session/shown_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lab::play_test {
namespace {

using platform::Bitmap;
using platform::Rect;

constexpr int kH = 100;
const std::uint32_t kGround = platform::to_pixel(0x30A0C0);

void paint(Bitmap& b, Rect r, std::uint32_t pixel) {
  for (int y = std::max(r.top, 0); y < std::min(r.bottom, b.height()); ++y) {
    std::uint32_t* row = b.row32_span(y, r.left, r.right);
    std::fill(row + std::max(r.left, 0), row + std::min(r.right, b.width()), pixel);
  }
}

// A frame of a running bench: cleared to its ground, then the objects.
void redraw(Bitmap& b, const std::vector<Rect>& objects, std::uint32_t ground = kGround) {
  b.clear_to(ground);
  for (const Rect& r : objects) paint(b, r, platform::to_pixel(0x000080 + r.left));
}

// The tiles where two pictures of one size differ, one flag per tile.
std::vector<bool> differing_tiles(const Bitmap& a, const Bitmap& b) {
  const int t = ShownFrame::kTile;
  const int across = (a.width() + t - 1) / t;
  std::vector<bool> tiles(static_cast<std::size_t>(across * ((a.height() + t - 1) / t)), false);
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.row32(y)[x] != b.row32(y)[x]) tiles[static_cast<std::size_t>(y / t * across + x / t)] = true;
  return tiles;
}

std::vector<bool> boxed_tiles(const Bitmap& b, const std::vector<Rect>& boxes) {
  const int t = ShownFrame::kTile;
  const int across = (b.width() + t - 1) / t;
  std::vector<bool> tiles(static_cast<std::size_t>(across * ((b.height() + t - 1) / t)), false);
  for (const Rect& r : boxes)
    for (int y = r.top; y < r.bottom; y += t)
      for (int x = r.left; x < r.right; x += t) tiles[static_cast<std::size_t>(y / t * across + x / t)] = true;
  return tiles;
}

TEST(ShownFrame, HandsOutExactlyTheTilesThatChangedWhateverHappenedToTheBench) {
  struct Change {
    const char* what;
    void (*make)(Bitmap& b);
  };
  // Objects move, appear and vanish between frames; the bench is also
  // written outside a redraw, filled, resized and cleared to another ground.
  const Change changes[] = {
      {"a still frame", [](Bitmap& b) { redraw(b, {{40, 10, 90, 60}, {200, 20, 260, 90}}); }},
      {"an object moves by a pixel", [](Bitmap& b) { redraw(b, {{41, 10, 91, 60}, {200, 20, 260, 90}}); }},
      {"an object vanishes", [](Bitmap& b) { redraw(b, {{41, 10, 91, 60}}); }},
      {"an object appears at the right edge", [](Bitmap& b) { redraw(b, {{41, 10, 91, 60}, {b.width() - 5, 0, b.width(), 8}}); }},
      {"the same picture redrawn", [](Bitmap& b) { redraw(b, {{41, 10, 91, 60}, {b.width() - 5, 0, b.width(), 8}}); }},
      {"a pixel written after the frame", [](Bitmap& b) { b.row32(kH - 1)[b.width() / 2] = 0; }},
      {"then a frame without it", [](Bitmap& b) { redraw(b, {{41, 10, 91, 60}}); }},
      {"a far object, then a frame", [](Bitmap& b) { redraw(b, {{b.width() - 70, 70, b.width() - 60, 75}}); }},
      {"it moves far away", [](Bitmap& b) { redraw(b, {{3, 3, 5, 5}}); }},
      {"filled", [](Bitmap& b) { b.fill(0x000000); }},
      {"a frame after the fill", [](Bitmap& b) { redraw(b, {{3, 3, 5, 5}}); }},
      {"another ground", [](Bitmap& b) { redraw(b, {{3, 3, 5, 5}}, platform::to_pixel(0xFFFFFF)); }},
      {"back to the first ground", [](Bitmap& b) { redraw(b, {{100, 3, 150, 5}}); }},
      {"assigned", [](Bitmap& b) { b = Bitmap(b.width(), b.height()); }},
      {"a frame after the assignment", [](Bitmap& b) { redraw(b, {{10, 80, 20, 99}}); }},
      {"another frame", [](Bitmap& b) { redraw(b, {{12, 80, 20, 99}}); }},
  };
  for (const int width : {300, 2520}) {  // blocks of 8 and of 64 columns
    Bitmap bench(width, kH);
    redraw(bench, {{40, 10, 90, 60}, {200, 20, 260, 90}});
    ShownFrame shown;
    Bitmap window = bench;
    ASSERT_EQ(shown.take(bench).size(), 1u);
    for (const Change& change : changes) {
      const std::string what = std::to_string(width) + " wide: " + change.what;
      const Bitmap before = bench;
      change.make(bench);
      const std::vector<Rect> boxes = shown.take(bench);
      EXPECT_EQ(boxed_tiles(bench, boxes), differing_tiles(before, bench)) << what;
      for (const Rect& r : boxes)
        for (int y = r.top; y < r.bottom; ++y)
          std::copy(bench.row32(y) + r.left, bench.row32(y) + r.right, window.row32(y) + r.left);
      EXPECT_TRUE(platform::same_pixels(window, bench)) << what;
    }
    // The window was given the whole bench, or the bench changed size.
    shown.forget();
    EXPECT_EQ(boxed_tiles(bench, shown.take(bench)), std::vector<bool>(boxed_tiles(bench, {}).size(), true));
    redraw(bench, {{12, 80, 20, 99}});
    EXPECT_TRUE(shown.take(bench).empty()) << width << " wide: the same frame after the whole bench was shown";
    bench.set_size(width / 2, kH);
    redraw(bench, {{1, 1, 9, 9}});
    const std::vector<Rect> resized = shown.take(bench);
    ASSERT_EQ(resized.size(), 1u);
    EXPECT_EQ(resized[0].right, width / 2);
  }
}

}  // namespace
}  // namespace lab::play_test
