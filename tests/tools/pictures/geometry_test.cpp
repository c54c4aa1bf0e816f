// The places the lab's drawing, pouring and support rules count on: the
// burette's liquid strip, the thermometer's scale, the funnel's apex, the
// Kipp generator's shelf and outlet, the spoon's bowl, the stands' foot
// plates and rods, the lamps' wicks and the balance.

#include <gtest/gtest.h>

#include <QRect>
#include <string>
#include <vector>

#include "generated_pictures.h"

namespace pictures_test {
namespace {

enum class Expect { Drawn, Dark, White, Inside, Outside };

struct Probe {
  const char* file;  // below res/ (picture set 1) and res/white/ unless it starts with "balance/"
  int x, y;
  Expect expect;
  const char* why;
};

const Probe kProbes[] = {
    // Thermometer: 0 degrees 15 px above the foot, 100 degrees 115 px, one
    // pixel per degree; the column starts 8 px above the foot, in the bulb.
    {"wendj", 11, 125, Expect::Dark, "tick of 0 degrees"},
    {"wendj", 11, 25, Expect::Dark, "tick of 100 degrees"},
    {"wendj", 11, 75, Expect::Dark, "tick of 50 degrees"},
    {"wendj", 12, 124, Expect::White, "no tick a degree away from 0"},
    {"wendj", 7, 134, Expect::Drawn, "bulb around the column's start"},
    // Funnel: the cone narrows to its apex at the centre, the stem below.
    {"_ld", 22, 28, Expect::Inside, "cone just above the apex"},
    {"_ld", 3, 28, Expect::Outside, "the cone is narrow at the apex"},
    {"_ld", 5, 5, Expect::Inside, "the cone is wide under the rim"},
    {"ld", 22, 45, Expect::Drawn, "stem below the apex"},
    // Kipp body: shelf 36 px above the bottom, inside above and below it;
    // outlet toward the valve 27 px above the centre.
    {"qpfsq_1", 46, 94, Expect::Dark, "shelf at the waist"},
    {"_qpfsq_1", 46, 91, Expect::Inside, "middle globe just above the shelf"},
    {"_qpfsq_1", 46, 98, Expect::Inside, "lower globe just below the shelf"},
    {"qpfsq_1", 73, 38, Expect::Drawn, "outlet reaching the valve's seat"},
    {"_qpfsq_2", 26, 150, Expect::Inside, "funnel stem open down to its end"},
    {"qpfsq_3", 17, 14, Expect::Drawn, "valve nozzle"},
    // Combustion spoon: the rim of its bowl at row 122 from column 2 to 12.
    {"rshch", 3, 122, Expect::Dark, "left end of the bowl's rim"},
    {"rshch", 11, 122, Expect::Dark, "right end of the bowl's rim"},
    {"rshch", 7, 118, Expect::Drawn, "handle down to the bowl"},
    // Stands: vessels stand on the foot plate 7 px above the bottom.
    {"tiejt0", 50, 254, Expect::Drawn, "top of the foot plate"},
    {"tiejt0", 50, 249, Expect::White, "nothing above the foot plate"},
    {"tiejt1", 26, 244, Expect::Drawn, "top of the foot plate"},
    {"tiejt1", 26, 239, Expect::White, "nothing above the foot plate"},
    {"tiej0", 57, 7, Expect::White, "the clamp's jaws leave room for the vessel"},
    {"tiej0", 46, 7, Expect::Drawn, "jaws around column 57"},
    {"tieq0", 57, 5, Expect::White, "the ring is open in the middle"},
    {"tieq0", 38, 5, Expect::Drawn, "ring around column 57"},
    {"tiej1", 11, 11, Expect::White, "the turning clamp grips around (11, 11)"},
    {"tiej1", 11, 2, Expect::Drawn, "upper jaw"},
    {"tiej1", 11, 20, Expect::Drawn, "lower jaw"},
    // Lamps: the wick at the centre, its tip 17 px above the middle.
    {"jjd", 28, 4, Expect::Drawn, "wick"},
    {"jjd", 28, 1, Expect::White, "nothing above the wick's tip"},
    {"jjpd", 19, 3, Expect::Drawn, "blast lamp nozzle 6 px left of the centre"},
    {"jjpd", 19, 1, Expect::White, "nothing above the nozzle"},
    // Balance: needle and beam turn about (141, 116) of the base; the beam's
    // pivot is 18 px left of its centre, its pans hang 92 px either side,
    // the rider's scale 13 px below; loads stand 8 px below the tray's top.
    {"balance/b_base", 141, 116, Expect::Drawn, "bearing at the pivot"},
    {"balance/b_base", 141, 4, Expect::Drawn, "scale the needle's tip points at"},
    {"balance/b_base", 151, 4, Expect::Drawn, "scale wide enough for 5 degrees"},
    {"balance/b_horizontal", 98, 18, Expect::Drawn, "beam at its pivot"},
    {"balance/b_horizontal", 6, 17, Expect::Drawn, "left pan's hook"},
    {"balance/b_horizontal", 190, 17, Expect::Drawn, "right pan's hook"},
    {"balance/b_horizontal", 47, 31, Expect::Drawn, "rider scale at 0 g"},
    {"balance/b_horizontal", 159, 31, Expect::Drawn, "rider scale at 5 g"},
    {"balance/b_tray", 40, 8, Expect::Drawn, "pan where loads stand"},
    {"balance/b_tray", 40, 2, Expect::White, "nothing above the pan"},
};

TEST(Geometry, PartsSitWhereTheLabsRulesPutThem) {
  for (const Probe& p : kProbes) {
    const std::string file = p.file;
    const bool balance = file.rfind("balance/", 0) == 0;
    for (const bool shaded : {true, false}) {
      if (balance && !shaded) continue;
      const std::string path = (balance ? "res/" : set_folder(shaded)) + file + ".bmp";
      SCOPED_TRACE(path + " (" + std::to_string(p.x) + "," + std::to_string(p.y) + "): " + p.why);
      const QImage image = read_picture(path);
      ASSERT_FALSE(image.isNull());
      const QRgb pixel = image.pixel(p.x, p.y);
      // The line drawings outline solid parts without filling them, so
      // points inside a part are checked in the shaded drawings.
      const bool filled = shaded || balance;
      switch (p.expect) {
        case Expect::Drawn:
          if (filled) EXPECT_FALSE(is_white(pixel));
          break;
        case Expect::Dark:
          if (filled) EXPECT_LE(qRed(pixel), 165);
          break;
        case Expect::White:
          EXPECT_TRUE(is_white(pixel));
          break;
        case Expect::Inside:
          EXPECT_TRUE(is_black(pixel));
          break;
        case Expect::Outside:
          EXPECT_TRUE(is_white(pixel));
          break;
      }
    }
  }
}

TEST(Geometry, BuretteLiquidStripIsColumnsZeroToFourteenEnding16PxAboveTheBottom) {
  // The lab paints a burette's liquid in columns 0 to 14 from 16 px above
  // the picture's bottom upward (221 px for its 55.5 ml): the inside must
  // fill that strip's width and hold nothing right of it.
  for (const bool shaded : {true, false})
    for (const char* name : {"ssddg", "jsddg"}) {
      const std::string path = std::string(set_folder(shaded)) + "_" + name + ".bmp";
      SCOPED_TRACE(path);
      const QImage mask = read_picture(path);
      const int bottom = mask.height() - 17;  // the lowest row of liquid
      const int top = mask.height() - 237;    // the surface at full capacity
      for (int y = 0; y < mask.height(); ++y)
        for (int x = 15; x < mask.width(); ++x) ASSERT_FALSE(is_black(mask.pixel(x, y))) << x << "," << y;
      for (const int y : {top, top + 50, bottom - 50, bottom}) {
        int across = 0;
        for (int x = 0; x < 15; ++x) across += is_black(mask.pixel(x, y));
        EXPECT_GE(across, 10) << "row " << y;
      }
      // The outlet is 13 px left of the centre, at the bottom.
      const QImage picture = read_picture(std::string(set_folder(shaded)) + name + ".bmp");
      const int outlet = picture.width() / 2 - 13;
      int drawn = 0;
      for (int x = outlet - 2; x <= outlet + 2; ++x) drawn += !is_white(picture.pixel(x, picture.height() - 1));
      EXPECT_GT(drawn, 0);
    }
}

TEST(Geometry, StandRodsReachEveryClampHeight) {
  // Clamp and ring move from 30 to 200 px above the foot; the clamp picture
  // hangs below that height (15 px for variant 0, 22 for variant 1), so the
  // rod reaches from the plate to above 200 px.
  const struct {
    const char* name;
    int rod_x;
  } stands[] = {{"tiejt0", 6}, {"tiejt1", 46}};
  for (const bool shaded : {true, false})
    for (const auto& s : stands) {
      const QImage stand = read_picture(std::string(set_folder(shaded)) + s.name + ".bmp");
      SCOPED_TRACE(s.name);
      for (int above = 8; above <= 215; ++above) {
        int drawn = 0;
        for (int x = s.rod_x - 3; x <= s.rod_x + 3; ++x) drawn += !is_white(stand.pixel(x, stand.height() - above));
        ASSERT_GT(drawn, 0) << above << " px above the foot";
      }
    }
}

TEST(Geometry, WeightsFitTheirHomesInTheBox) {
  // Each weight lies at the box centre plus its home offset; lying there, the
  // weights stay inside the box and clear of each other.
  const QImage box = read_picture("res/balance/b_weight_box.bmp");
  const struct {
    int grams, dx, dy;
  } homes[] = {{5, -10, -11}, {10, 25, -11}, {20, 50, -10}, {20, 48, -27}, {50, 7, -26}, {100, -39, -21}};
  std::vector<QRect> placed;
  for (const auto& h : homes) {
    const QImage weight = read_picture("res/balance/b_weight_box_" + std::to_string(h.grams) + ".bmp");
    const QRect at(box.width() / 2 + h.dx - weight.width() / 2, box.height() / 2 + h.dy - weight.height() / 2,
                   weight.width(), weight.height());
    SCOPED_TRACE(std::to_string(h.grams) + " g");
    EXPECT_TRUE(box.rect().contains(at));
    for (const QRect& other : placed) EXPECT_FALSE(at.intersects(other));
    placed.push_back(at);
  }
}

}  // namespace
}  // namespace pictures_test
