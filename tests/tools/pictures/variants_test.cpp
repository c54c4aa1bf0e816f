// Inverted (dz) and tilted (d) pictures: an inverted picture is its upright
// picture turned over; a tilted one has its mouth where pouring starts and
// its inside where the lab lays the wedge of a tilted vessel's contents.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "generated_pictures.h"
#include "tools/pictures/picture_sheet.h"

namespace pictures_test {
namespace {

bool black_near(const QImage& mask, int cx, int cy, int reach) {
  for (int y = cy - reach; y <= cy + reach; ++y)
    for (int x = cx - reach; x <= cx + reach; ++x)
      if (x >= 0 && y >= 0 && x < mask.width() && y < mask.height() && is_black(mask.pixel(x, y))) return true;
  return false;
}

TEST(Variants, InvertedPicturesAreTheUprightOnesTurnedOver) {
  const std::pair<const char*, const char*> pairs[] = {
      {"sg0", "sg180"},         {"sb100", "dzsb100"},    {"sb200", "dzsb200"},   {"sb500", "dzsb500"},
      {"ydsp100", "dzydsp100"}, {"jqp", "dzjqp"},        {"jtdg_2", "dzjtdg_2"}, {"rlp_50", "dzrlp_50"},
      {"rlp_100", "dzrlp_100"}, {"rlp_250", "dzrlp_250"}};
  for (const bool shaded : {true, false}) {
    for (const auto& [upright, inverted] : pairs) {
      const std::string folder = set_folder(shaded);
      SCOPED_TRACE(folder + inverted);
      const QImage up = read_picture(folder + "_" + upright + ".bmp");
      const QImage down = read_picture(folder + "_" + inverted + ".bmp");
      ASSERT_EQ(up.size(), down.size());
      const QImage turned = up.mirrored(true, true);
      int differ = 0;
      for (int y = 0; y < up.height(); ++y)
        for (int x = 0; x < up.width(); ++x) differ += turned.pixel(x, y) != down.pixel(x, y);
      EXPECT_EQ(differ, 0);
    }
  }
}

// The tilted pictures and the wedge rule of the lab: the contents lie on the
// base line from (left, base) to (right, base) and rise at the right to
// ml * rise_per_ml; pouring starts at (spout_dx, height - spout_up).
// `shown` is the part of a half-capacity wedge that at least falls inside
// the vessel: less for the round flasks and the dish, whose bellies curve
// away from the straight wedge.
struct Wedge {
  const char* name;
  int left, right, base;
  int spout_dx, spout_up;
  double rise_per_ml, capacity, shown;
};
const Wedge kWedges[] = {
    {"dsg", 1, 87, 15, 0, 0, 0.26, 100, 0.5},        {"dsb100", 1, 45, 35, 1, 1, 0.70, 100, 0.5},
    {"dsb200", 1, 57, 46, 1, 1, 0.45, 200, 0.5},     {"dsb500", 1, 81, 68, 1, 1, 0.272, 500, 0.5},
    {"dzxp100", 12, 62, 41, 12, 14, 0.37, 100, 0.5}, {"dzxp250", 16, 81, 55, 16, 20, 0.204, 250, 0.5},
    {"dydsp100", 9, 84, 46, 9, 15, 0.40, 100, 0.4},  {"dpdsp100", 9, 84, 46, 9, 14, 0.39, 100, 0.4},
    {"dblg", 2, 16, 96, 1, 1, 0.93, 100, 0.5},       {"djqp", 5, 54, 35, 1, 8, 0.70, 100, 0.5},
    {"dzfm_50", 1, 15, 39, 0, 0, 0.78, 50, 0.25},    {"dgkp", 3, 48, 29, 2, 7, 0.60, 100, 0.5},
    {"dxkp", 3, 51, 29, 2, 7, 0.60, 100, 0.5},       {"dlt50", 2, 115, 20, 2, 1, 0.60, 56.5, 0.5},
    {"dlt100", 2, 163, 24, 2, 1, 0.34, 108.6, 0.5},  {"dlt250", 3, 216, 25, 2, 1, 0.168, 265.5, 0.5},
};

TEST(Variants, TiltedPicturesHaveTheirSpoutAndWedgeWhereTheLabPutsThem) {
  for (const bool shaded : {true, false}) {
    for (const Wedge& w : kWedges) {
      const std::string folder = set_folder(shaded);
      SCOPED_TRACE(folder + w.name);
      const QImage mask = read_picture(folder + "_" + w.name + ".bmp");
      ASSERT_FALSE(mask.isNull());
      // The far wall stands just beyond the wedge's right side; the spout
      // lies on the wedge's base line at its left end.
      EXPECT_EQ(mask.width(), w.right + 2);
      EXPECT_LE(std::abs(mask.height() - w.spout_up - w.base), 2);
      // The inside reaches the spout, so what pours leaves from the mouth.
      EXPECT_TRUE(black_near(mask, w.spout_dx, mask.height() - w.spout_up, 4));
      // Half the capacity as the lab draws it: most of its wedge shows
      // inside the vessel, and it reaches the far wall.
      const double rise = w.capacity / 2 * w.rise_per_ml;
      int in_wedge = 0, shown = 0, at_far_wall = 0;
      for (int y = 0; y < w.base; ++y)
        for (int x = w.left; x <= w.right; ++x) {
          const double top = w.base - rise * (x - w.left) / (w.right - w.left);
          if (y < top) continue;
          ++in_wedge;
          if (is_black(mask.pixel(x, y))) {
            ++shown;
            if (x >= w.right - 3) ++at_far_wall;
          }
        }
      ASSERT_GT(in_wedge, 0);
      EXPECT_GE(shown, w.shown * in_wedge) << shown << " of " << in_wedge;
      EXPECT_GT(at_far_wall, 0);
    }
  }
}

TEST(Variants, TiltedVolumetricFlasksLieWithTheirMouthWherePouringStarts) {
  // Turned about their centre, the mouth lies at these offsets from it; the
  // lab lays their contents as a level layer from the bottom up.
  const struct {
    const char* name;
    int dx, dy;
  } flasks[] = {{"drlp_50", -24, 29}, {"drlp_100", -39, 43}, {"drlp_250", -55, 63}};
  for (const bool shaded : {true, false}) {
    for (const auto& f : flasks) {
      const std::string folder = set_folder(shaded);
      SCOPED_TRACE(folder + f.name);
      const QImage mask = read_picture(folder + "_" + f.name + ".bmp");
      const int mouth_x = mask.width() / 2 + f.dx, mouth_y = mask.height() / 2 + f.dy;
      EXPECT_TRUE(black_near(mask, mouth_x, mouth_y, 4));
      // Nothing of the flask lies below or left of its mouth by more than
      // its neck's width: the mouth is the lowest, leftmost part.
      const QImage picture = read_picture(folder + f.name + ".bmp");
      for (int y = mouth_y + 8; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) EXPECT_TRUE(is_white(picture.pixel(x, y))) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace pictures_test
