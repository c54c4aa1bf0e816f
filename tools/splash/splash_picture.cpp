/*
 * Paints the 420×260 splash bitmap in layers: a vertical gradient written pixel by pixel, a brown
 * bench from row 222 down, three pieces of glassware on it, and three centred lines of text. Each
 * helper sets the pen, brush or font on the bitmap's one shared canvas before drawing, so settings
 * carry from one call to the next. Later shapes paint over earlier ones, which is why the bench
 * comes before the glassware.
 */
#include "splash_picture.h"

#include <array>

#include "platform/canvas/canvas.h"
#include "platform/canvas/color.h"

namespace splash {
namespace {

using platform::Point;
using platform::rgb;

// Vertical blend from `top` to `bottom`.
void gradient(platform::Bitmap& b, platform::TColor top, platform::TColor bottom) {
  for (int y = 0; y < b.height(); ++y) {
    // Runs from 0 on the top row to 1 on the bottom row, so the height must be at least two. For a
    // height of 260, row 130 gives t = 130/259 ≈ 0.502.
    const double t = static_cast<double>(y) / (b.height() - 1);
    // The cast truncates: red from 28 to 120 at t ≈ 0.502 gives 28 + 46.2, stored as 74.
    auto mix = [t](int a, int c) { return static_cast<int>(a + (c - a) * t); };
    const platform::TColor c = rgb(mix(platform::red_of(top), platform::red_of(bottom)),
                                   mix(platform::green_of(top), platform::green_of(bottom)),
                                   mix(platform::blue_of(top), platform::blue_of(bottom)));
    for (int x = 0; x < b.width(); ++x) b.set_pixel(x, y, c);
  }
}

void flask(platform::Canvas& c, int x, int base, platform::TColor liquid) {
  c.pen() = {rgb(40, 60, 90), 2, platform::PenStyle::solid};
  c.brush().set_color(rgb(235, 245, 252));
  // The neck is 14 px wide and runs from 78 to 48 px above the base, then the body widens to 64 px
  // at the base.
  const std::array<Point, 6> glass{{{x - 7, base - 78}, {x + 7, base - 78}, {x + 7, base - 48},
                                    {x + 32, base}, {x - 32, base}, {x - 7, base - 48}}};
  c.polygon(glass);
  c.pen() = {rgb(40, 60, 90), 1, platform::PenStyle::solid};
  c.brush().set_color(liquid);
  // The liquid is a trapezoid from 24 to 2 px above the base, set a little inside the glass
  // outline.
  const std::array<Point, 4> fill{{{x - 19, base - 24}, {x + 19, base - 24}, {x + 30, base - 2}, {x - 30, base - 2}}};
  c.polygon(fill);
}

void beaker(platform::Canvas& c, int x, int base, platform::TColor liquid) {
  c.pen() = {rgb(40, 60, 90), 2, platform::PenStyle::solid};
  c.brush().set_color(rgb(235, 245, 252));
  c.rectangle(x - 26, base - 60, x + 26, base);
  c.pen() = {rgb(40, 60, 90), 1, platform::PenStyle::solid};
  c.brush().set_color(liquid);
  // The liquid fills the lower half of the 60 px beaker, inside its 2 px outline.
  c.rectangle(x - 24, base - 30, x + 25, base - 1);
}

void test_tube(platform::Canvas& c, int x, int base, platform::TColor liquid) {
  c.pen() = {rgb(40, 60, 90), 2, platform::PenStyle::solid};
  c.brush().set_color(rgb(235, 245, 252));
  c.rectangle(x - 8, base - 70, x + 8, base - 6);
  // The round bottom is a 16 px circle reaching 2 px below the base and overlapping the end of the
  // rectangle.
  c.ellipse(x - 8, base - 14, x + 8, base + 2);
  c.pen() = {liquid, 1, platform::PenStyle::solid};
  c.brush().set_color(liquid);
  // The pen has the liquid's own colour, so the liquid has no dark outline.
  c.rectangle(x - 6, base - 30, x + 7, base - 6);
  c.ellipse(x - 6, base - 12, x + 7, base);
}

void text(platform::Canvas& c, int y, const char* s, const char* face, int height, platform::TColor color, int style,
          int width) {
  c.font().set_name(face);
  c.font().set_charset(platform::kGb2312Charset);
  c.font().set_height(height);
  c.font().set_color(color);
  c.font().set_style(style);
  c.brush().set_style(platform::BrushStyle::clear);
  // The width is measured only after the font is set, because it depends on the font; halving the
  // leftover space centres the text.
  c.text_out((width - c.text_width(s)) / 2, y, s);
}

}  // namespace

platform::Bitmap draw_splash() {
  platform::Bitmap b(kWidth, kHeight);
  gradient(b, rgb(28, 64, 120), rgb(120, 170, 215));
  platform::Canvas& c = b.canvas();

  // The bench top.
  c.pen() = {rgb(90, 60, 30), 1, platform::PenStyle::solid};
  c.brush().set_color(rgb(160, 115, 70));
  c.rectangle(0, 222, kWidth, kHeight);

  flask(c, 80, 220, rgb(240, 120, 160));
  beaker(c, 340, 220, rgb(40, 130, 230));
  test_tube(c, 290, 218, rgb(120, 200, 120));

  text(c, 34, "Quenvarolistex", "Times New Roman", -44, rgb(255, 255, 255), platform::kBold | platform::kItalic,
       kWidth);
  text(c, 92, "虚拟化学实验室", "黑体", -26, rgb(255, 240, 170), 0, kWidth);
  text(c, 130, "V3.5", "Arial", -16, rgb(225, 235, 250), platform::kBold, kWidth);

  return b;
}

}  // namespace splash
