#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "canvas_test_support.h"
#include "platform/canvas/flame.h"

namespace platform {
namespace {

using testing::count_color;

// Lamp colours of the bench (0x00BBGGRR): light red, yellow and pale blue
// for the alcohol lamp, three pale blues for the blast lamp.
constexpr TColor kLampInner = 0x6464FF, kLampMiddle = 0x64FAFA, kLampOuter = 0xFFC8C8;
constexpr TColor kBlastInner = 0xFFD1A3, kBlastMiddle = 0xFFC88E, kBlastOuter = 0xF5BE7D;

struct Seams {
  ManualClock clock;
  ScriptedRandom random;
  FlameState state{clock, random};
};

TEST(FlameDesign, OutlinesKeepTheirFixedPoints) {
  for (int form = 0; form < 4; ++form) {
    const FlameOutline& o = flame_design(form);
    for (Point p : o) {
      EXPECT_TRUE(p.x >= 0 && p.x <= 100 && p.y >= 0 && p.y <= 100) << form;
    }
    EXPECT_EQ(o.front().y, 99) << form;  // the base
    EXPECT_EQ(o.back(), o.front()) << form;
  }
  const FlameOutline& a = flame_design(1);
  EXPECT_EQ(a[45], (Point{45, 14}));
  EXPECT_EQ(a[46], (Point{45, 14}));
  EXPECT_EQ(a[0], (Point{42, 99}));

  const FlameOutline& b = flame_design(0);
  EXPECT_EQ(b[0], (Point{35, 99}));
  EXPECT_EQ(b[20], (Point{25, 67}));
  EXPECT_EQ(b[45], (Point{10, 49}));
  EXPECT_EQ(b[46], (Point{79, 49}));
  EXPECT_EQ(b[49], (Point{77, 51}));
  for (int i = 89; i <= 93; ++i) EXPECT_EQ(b[i], (Point{57, 99}));
  EXPECT_GT(b[46].x - b[45].x, b[93].x - b[0].x);  // wider at the top than at the base

  const FlameOutline& c = flame_design(2);
  const Point lowered[] = {{79, 52}, {78, 52}, {77, 52}, {77, 52}};
  for (int i = 0; i < 95; ++i) {
    EXPECT_EQ(c[i], (i >= 46 && i <= 49) ? lowered[i - 46] : b[i]) << i;
  }

  const FlameOutline& d = flame_design(3);
  for (int i = 0; i <= 20; ++i) EXPECT_EQ(d[i], b[i]) << i;
  for (int i = 52; i < 95; ++i) EXPECT_EQ(d[i], b[i]) << i;
  EXPECT_EQ(d[21], (Point{25, 54}));
  EXPECT_EQ(d[25], (Point{29, 43}));
  EXPECT_EQ(d[35], (Point{53, 58}));
  EXPECT_EQ(d[39], (Point{81, 30}));
  for (int i = 40; i <= 45; ++i) EXPECT_EQ(d[i], (Point{81, 37}));
  for (int i = 46; i <= 50; ++i) EXPECT_EQ(d[i], (Point{75, 52}));
  EXPECT_EQ(d[51], (Point{75, 53}));
}

TEST(FlameDesign, TubeEndFlameOutlineFitsItsSmallBox) {
  for (auto [left, top] : {std::pair{0, 0}, {10, 30}}) {
    FlameOutline a = scaled_flame_outline(1, left, top, left + 6, top + 20);
    for (Point p : a) {
      EXPECT_GE(p.x, left + 1);
      EXPECT_LE(p.x, left + 3);
      EXPECT_GE(p.y, top + 2);
      EXPECT_LE(p.y, top + 19);
    }
  }
}

TEST(DrawFlame, FullStrengthWithoutFlickerFillsInTheGivenColours) {
  Seams s;
  Bitmap b(100, 200);
  const TColor inner = rgb(250, 10, 10), middle = rgb(240, 240, 20), outer = rgb(30, 60, 230);
  draw_flame(0, 0, 100, 200, inner, middle, outer, kWhite, b.canvas(), 1.0, 1, s.state);
  EXPECT_EQ(b.pixel(48, 185), inner);
  EXPECT_EQ(b.pixel(47, 135), middle);
  EXPECT_EQ(b.pixel(45, 80), outer);
  EXPECT_EQ(b.pixel(5, 5), kWhite);
  EXPECT_EQ(b.pixel(95, 150), kWhite);
  // The base rows stay inside the box; the flame never paints below it.
  EXPECT_EQ(count_color(b, kWhite, 0, 0, 100, 20), 100 * 20);  // tip at 14% of the height
}

TEST(DrawFlame, HalfStrengthMixesEachLayerHalfWithTheOneOutside) {
  Seams s;
  Bitmap b(100, 200);
  draw_flame(0, 0, 100, 200, rgb(255, 0, 0), rgb(0, 0, 255), rgb(200, 100, 0), kWhite, b.canvas(),
             0.5, 1, s.state);
  EXPECT_EQ(b.pixel(45, 80), rgb(227, 177, 127));   // outer: halfway to white
  EXPECT_EQ(b.pixel(47, 135), rgb(113, 88, 191));   // middle: half outer fill, half blue
  EXPECT_EQ(b.pixel(48, 185), rgb(184, 44, 95));    // inner: half middle fill, half red
  EXPECT_EQ(b.canvas().brush().style(), BrushStyle::solid);
}

TEST(DrawFlame, StrongFlamesFlickerUpToPointTwo) {
  auto outer_red = [](double strength, int random_value) {
    Seams s;
    s.random.push(random_value);
    Bitmap b(100, 200);
    draw_flame(0, 0, 100, 200, kBlack, kBlack, kBlack, kWhite, b.canvas(), strength, 1, s.state);
    return red_of(b.pixel(45, 80));
  };
  // 0.8 draws rnd(2): a scripted 2 gives 0, no flicker.
  EXPECT_EQ(outer_red(0.8, 2), outer_red(0.8, 0));
  EXPECT_NEAR(outer_red(0.8, 1), outer_red(0.8, 0) + 25, 1);  // flicker 0.1
  // 0.81 draws rnd(3): 2 gives a flicker of 0.2, a fifth of the way to white.
  EXPECT_NEAR(outer_red(0.81, 2), outer_red(0.81, 0) + 51, 1);
}

int top_row(const Bitmap& b) {
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      if (b.pixel(x, y) != kWhite) return y;
    }
  }
  return -1;
}

TEST(DrawFlame, ShapeFlickerLowersTheTopEveryFiftyMillisecondsAndKeepsTheBase) {
  Seams s;
  Bitmap still(100, 100);
  draw_flame(0, 0, 100, 100, kLampInner, kLampMiddle, kLampOuter, kWhite, still.canvas(), 0.5, 1,
             s.state);
  EXPECT_EQ(s.state.offset(), (Point{0, 0}));  // the clock has not moved on yet

  s.clock.set(50);
  Bitmap same(100, 100);
  draw_flame(0, 0, 100, 100, kLampInner, kLampMiddle, kLampOuter, kWhite, same.canvas(), 0.5, 1,
             s.state);
  EXPECT_TRUE(same_pixels(same, still));  // exactly 50 ms is not more than 50

  s.clock.set(51);
  s.random.push(0);  // colour flicker
  s.random.push(3);  // vertical offset
  s.random.push(7);  // horizontal offset: rnd(1), always 0
  Bitmap moved(100, 100);
  draw_flame(0, 0, 100, 100, kLampInner, kLampMiddle, kLampOuter, kWhite, moved.canvas(), 0.5, 1,
             s.state);
  EXPECT_EQ(s.state.offset(), (Point{0, 3}));
  EXPECT_EQ(s.state.chosen_at(), 51);
  EXPECT_EQ(top_row(moved), top_row(still) + 3);
  for (int y = 96; y < 100; ++y) {  // below every point that moves
    for (int x = 0; x < 100; ++x) EXPECT_EQ(moved.pixel(x, y), still.pixel(x, y)) << x << "," << y;
  }

  s.random.push(0);
  s.random.push(1);  // would be a new offset, but only 49 ms have passed
  s.clock.set(100);
  draw_flame(0, 0, 100, 100, kLampInner, kLampMiddle, kLampOuter, kWhite, moved.canvas(), 0.5, 1,
             s.state);
  EXPECT_EQ(s.state.offset(), (Point{0, 3}));
}

TEST(DrawFlame, LeavesPenWidthAndStyleAsTheyWere) {
  Seams s;
  Bitmap b(40, 40);
  b.canvas().pen().width = 1;
  b.canvas().pen().style = PenStyle::solid;
  b.canvas().brush().set_style(BrushStyle::clear);
  draw_flame(5, 5, 35, 35, kLampInner, kLampMiddle, kLampOuter, kWhite, b.canvas(), 0.5, 0, s.state);
  EXPECT_EQ(b.canvas().pen().width, 1);
  EXPECT_EQ(b.canvas().pen().style, PenStyle::solid);
  EXPECT_NE(b.canvas().pen().color, kBlack);
  EXPECT_EQ(b.canvas().brush().style(), BrushStyle::solid);
  // Forms outside 0..3 and boxes given upside down do not fail.
  draw_flame(35, 35, 5, 5, kLampInner, kLampMiddle, kLampOuter, kWhite, b.canvas(), 0.5, 9, s.state);
  draw_flame(-2000000000, -2000000000, 2000000000, 2000000000, kLampInner, kLampMiddle, kLampOuter,
             kWhite, b.canvas(), std::numeric_limits<double>::quiet_NaN(), 3, s.state);
}

// Every form at the bench's sizes, for a person to look at.
TEST(DrawFlame, SavesAPictureOfTheFlames) {
  Seams s;
  Bitmap b(520, 300);
  b.fill(rgb(236, 236, 228));
  auto flame = [&](int l, int t, int r, int bottom, bool blast, double d, int form) {
    draw_flame(l, t, r, bottom, blast ? kBlastInner : kLampInner, blast ? kBlastMiddle : kLampMiddle,
               blast ? kBlastOuter : kLampOuter, kWhite, b.canvas(), d, form, s.state);
  };
  // Large, one of each form, alcohol-lamp colours then blast-lamp colours.
  for (int form = 0; form < 4; ++form) {
    flame(10 + form * 125, 10, 10 + form * 125 + 110, 130, false, 0.5, form);
    flame(10 + form * 125, 150, 10 + form * 125 + 60, 230, true, 0.9, form);
  }
  // Bench sizes at zoom 1: alcohol lamp (36 x 31), blast lamp (15 x 50),
  // match (20 x 18), tube end (6 x 20); then the alcohol lamp at zoom 2.
  flame(80, 240, 116, 271, false, 0.5, 1);
  flame(140, 240, 155, 290, true, 0.5, 1);
  flame(180, 250, 200, 268, false, 0.5, 1);
  flame(220, 250, 226, 270, true, 0.5, 1);
  flame(260, 228, 332, 290, false, 0.5, 1);
  flame(350, 240, 386, 271, false, 0.5, 0);
  flame(400, 240, 436, 271, false, 0.5, 3);
  EXPECT_TRUE(testing::save_png(b, "canvas_flames.png"));
}

}  // namespace
}  // namespace platform
