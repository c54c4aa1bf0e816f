// Thermometer readings and columns; balance geometry and what its drawing
// writes into the balance.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "lab/model/rongqi_slots.h"
#include "lab/render/balance_drawing.h"
#include "lab/render/thermometer_drawing.h"
#include "render_fixture.h"

namespace lab::test {
namespace {

// The rows of a w x h box at (x, y) as text: '#' where the pixel has the ink colour.
std::string ink_in_box(const platform::Bitmap& b, int x, int y, int w, int h, platform::TColor ink) {
  // Each row ends with a newline, so comparing two results compares the ink pattern row by row and
  // a shifted glyph shows as a mismatch.
  std::string rows;
  for (int r = y; r < y + h; ++r) {
    for (int c = x; c < x + w; ++c) rows += b.pixel(c, r) == ink ? '#' : '.';
    rows += '\n';
  }
  return rows;
}

// The ink of the reading's text as the thermometer prints it at zoom 1.
std::string printed_ink(const char* text, int w, int h) {
  // The brush is cleared so that text_out paints no background box. Only the glyph pixels in the
  // font colour then count as ink, as on the bench.
  platform::Bitmap b(w, h);
  b.canvas().font() = thermometer_font();
  b.canvas().brush().set_style(platform::BrushStyle::clear);
  b.canvas().text_out(0, 0, text);
  return ink_in_box(b, 0, 0, w, h, thermometer_font().color());
}

// sized bypasses add: no creation settings are applied and no pictures are loaded. It only puts a
// SizedPicture in the object's composed slot, so code that asks for the object's size sees w x h.
class Thermometers : public RenderFixture {
 protected:
  // An object with a picture of w x h pixels only (no drawing needed).
  int sized(int kind, int size, int x, int y, int w, int h) {
    const int i = lab->create_rq(kind, size, x, y);
    lab->allbitmap[static_cast<std::size_t>(kComposedSlot + i)] = std::make_unique<SizedPicture>(w, h);
    return i;
  }
};

// Thermometer 14 x 140 at (200, 200): foot 270, bulb points 266 and 262.
TEST_F(Thermometers, ReadingFollowsTheVesselHoldingTheBulb) {
  struct Vessel {
    int kind, size, x, y, w, h;
    double liquid, temperature;
  };
  struct Case {
    const char* what;
    std::vector<Vessel> vessels;
    double reading;
  };
  const Case cases[] = {
      {"alone", {}, 20},
      {"in the liquid of a beaker", {{kBeaker, 100, 200, 250, 60, 80, 40, 80}}, 80},
      {"40 px above a surface at 100", {{kBeaker, 100, 200, 300, 60, 80, 36, 100}}, 60},
      {"80 px or more above it", {{kBeaker, 100, 200, 330, 60, 200, 10, 100}}, 20},
      {"in an empty beaker", {{kBeaker, 100, 200, 300, 60, 80, 0, 100}}, 20},
      {"in an upright test tube", {{kTestTube, 0, 203, 240, 18, 96, 40, 80}}, 80},
      {"beside the test tube's window", {{kTestTube, 0, 205, 240, 18, 96, 40, 80}}, 20},
      {"in a 45 degree test tube", {{kTestTube, 45, 200, 240, 80, 80, 40, 80}}, 20},
      {"left edge of a beaker's window", {{kBeaker, 100, 221, 250, 60, 80, 40, 80}}, 20},
      {"in a 250 ml conical flask", {{kConicalFlask, 250, 220, 250, 60, 80, 40, 70}}, 70},
      {"in a 100 ml conical flask off its centre line", {{kConicalFlask, 100, 205, 250, 60, 80, 40, 70}}, 20},
      {"the later vessel decides",
       {{kBeaker, 100, 200, 250, 60, 80, 40, 80}, {kBeaker, 200, 200, 250, 60, 80, 40, 30}},
       30},
      {"at 150 degrees", {{kBeaker, 100, 200, 250, 60, 80, 40, 150}}, 150},
  };
  // new_all_data empties the bench for every case, so vessels from an earlier case cannot hold the
  // bulb. The thermometer is created first, which makes every vessel a later object.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lab->new_all_data();
    const int t = sized(kThermometer, 0, 200, 200, 14, 140);
    for (const Vessel& v : c.vessels) {
      const int i = sized(v.kind, v.size, v.x, v.y, v.w, v.h);
      rq(i).liquid_height = v.liquid;
      rq(i).temperature = v.temperature;
    }
    EXPECT_DOUBLE_EQ(thermometer_reading(*lab, t, 1.0), c.reading);
  }
}

// This is the "40 px above a surface at 100" case moved 100 px down and right. At zoom 1.5 it must
// still read 60.
TEST_F(Thermometers, GasSpaceReadingDoesNotDependOnTheZoom) {
  const int t = sized(kThermometer, 0, 300, 300, 14, 140);
  const int beaker = sized(kBeaker, 100, 300, 450, 60, 80);
  rq(beaker).liquid_height = 36;
  rq(beaker).temperature = 100;
  EXPECT_DOUBLE_EQ(thermometer_reading(*lab, t, 1.5), 60);
}

// At 20 degrees the column is blue at foot-34 but not at foot-36. At 100 degrees it is blue at
// foot-114 but not at foot-116. That is 80 px more for 80 degrees.
TEST_F(Thermometers, ColumnRisesOnePixelPerDegreeAndTheReadingIsStored) {
  lab->zoom = 1.0;
  const int t = add(kThermometer, 0, 100, 150);
  const int h = lab->rq_height(t);
  ASSERT_GT(h, 120);
  const int foot = 150 + h / 2;
  DrawContext dc = context();
  draw_wendj(dc, pictures);
  EXPECT_DOUBLE_EQ(rq(t).temperature, 20);
  EXPECT_EQ(bench.pixel(100, foot - 8), 0x0000FF);
  EXPECT_EQ(bench.pixel(100, foot - 34), 0x0000FF);
  EXPECT_NE(bench.pixel(100, foot - 36), 0x0000FF);

  // A vessel at 150 degrees: the field holds 150, the column stops at 100.
  const int beaker = lab->create_rq(kBeaker, 100, 100, foot - 20);
  // The vessel is sized directly rather than added, and its centre at foot-20 puts the bulb in its
  // liquid.
  lab->allbitmap[static_cast<std::size_t>(kComposedSlot + beaker)] = std::make_unique<SizedPicture>(60, 80);
  rq(beaker).liquid_height = 70;
  rq(beaker).temperature = 150;
  // The bench is whitened again so that the pixel and text checks below see only the second
  // drawing.
  bench.fill(platform::kWhite);
  draw_wendj(dc, pictures);
  EXPECT_DOUBLE_EQ(rq(t).temperature, 150);
  EXPECT_EQ(bench.pixel(100, foot - 114), 0x0000FF);
  EXPECT_NE(bench.pixel(100, foot - 116), 0x0000FF);
  // The printed reading stops at 100 too: its box, right of the glass at
  // the thermometer's top, holds the ink of "100", not of "150".
  platform::Bitmap probe(1, 1);
  // The 1 x 1 probe only measures the width and height of "100" in the thermometer font.
  probe.canvas().font() = thermometer_font();
  const int w = probe.canvas().text_width("100");
  const int text_h = probe.canvas().text_height("100");
  // The box starts at x 110, right of the glass, and one pixel below the thermometer's top edge at
  // 150 - h/2.
  const std::string printed = ink_in_box(bench, 110, real_to_int(150 - h / 2.0 + 1), w, text_h, thermometer_font().color());
  EXPECT_EQ(printed, printed_ink("100", w, text_h));
  EXPECT_NE(printed, printed_ink("150", w, text_h));
}

// Every expected string here equals C's "%.3g" output for the value. The NaN case differs: it
// gives "0".
TEST(ThermometerText, ThreeSignificantDigitsInTheShortestForm) {
  const std::pair<double, const char*> cases[] = {{20, "20"},           {25.67, "25.7"}, {100, "100"},
                                                  {8.333, "8.33"},      {-7.5, "-7.5"},  {0.000123456, "0.000123"},
                                                  {25000, "2.5e+04"},   {1234.5, "1.23e+03"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(three_digit_text(value), text) << value;
  EXPECT_EQ(three_digit_text(std::nan("")), "0");
}

// The balance centre is (300, 500). At zoom 1 and angle 0, the pans sit level at y 522. At +5
// degrees the left pan rises to 513 and the right falls to 530. A NaN angle gives the same
// geometry as 0.
TEST(BalanceGeometry, PansBeamAndRiderFollowTheBeamAngle) {
  struct Case {
    double angle;
    double zoom;
    int rider;
    BalanceGeometry expected;
  };
  const Case cases[] = {
      {0, 1.0, 0, {311, 522, 201, 522, 385, 522, 242, 535}},
      {5, 1.0, 0, {310, 523, 201, 513, 385, 530, 241, 530}},
      {-5, 1.0, 0, {310, 520, 201, 530, 385, 513, 243, 539}},
      {0, 2.0, 112, {322, 544, 102, 544, 470, 544, 408, 570}},
      {std::nan(""), 1.0, 0, {311, 522, 201, 522, 385, 522, 242, 535}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    const BalanceGeometry g = balance_geometry(300, 500, c.angle, c.rider, c.zoom);
    const BalanceGeometry& e = c.expected;
    EXPECT_EQ(std::make_pair(g.beam_x, g.beam_y), std::make_pair(e.beam_x, e.beam_y));
    EXPECT_EQ(std::make_pair(g.left_x, g.left_y), std::make_pair(e.left_x, e.left_y));
    EXPECT_EQ(std::make_pair(g.right_x, g.right_y), std::make_pair(e.right_x, e.right_y));
    EXPECT_EQ(std::make_pair(g.rider_x, g.rider_y), std::make_pair(e.rider_x, e.rider_y));
  }
  // The needle tip moves 9 px right at +5 degrees and 10 px left at -5 degrees, from x 141.
  EXPECT_EQ(needle_tip(0).x, 141);
  EXPECT_EQ(needle_tip(0).y, 6);
  EXPECT_EQ(needle_tip(5).x, 150);
  EXPECT_EQ(needle_tip(-5).x, 131);
}

// The stored values are balance_geometry's at angle 5, shifted to the centre (200, 200). Left pan
// y is 513 - 500 + 200 = 213, right pan y is 530 - 500 + 200 = 230, and rider x is 241 - 300 + 200
// = 141.
TEST_F(Thermometers, DrawingABalanceStoresItsGeometryAndSeatsTheWeights) {
  load_fixed_pictures(*lab, resources, pictures);
  const int box = add(kWeightBox, 0, 400, 400);
  const int balance = add(kBalance, 0, 200, 200);
  RONGQI& b = rq(box);
  // Every weight is first marked as lying in its box. Then only weight 0 is put on the left pan.
  for (const ExtSlot place : WeightBoxSlots::place) b[place] = kWeightBox;
  // The weight's centre is preset to (390, 389) so that the check below can see it move.
  b[WeightBoxSlots::centre[0].x] = 390, b[WeightBoxSlots::centre[0].y] = 389;
  b[WeightBoxSlots::place[0]] = kSupportLeftPan;  // the 5 g weight lies on the left pan
  rq(balance)[BalanceSlots::beam_angle] = 5;
  DrawContext dc = context();
  draw_Balance(dc, pictures);
  EXPECT_EQ(rq(balance)[BalanceSlots::left_pan.y], 213);
  EXPECT_EQ(rq(balance)[BalanceSlots::right_pan.y], 230);
  EXPECT_EQ(rq(balance)[BalanceSlots::rider.x], 141);
  EXPECT_NE(b[WeightBoxSlots::centre[0].y], 389) << "the weight on the pan was moved to the pan";
  // The beam and base were drawn around the centre.
  EXPECT_GT(count_colour(bench, platform::kWhite, 100, 100, 300, 300), 0);
  EXPECT_LT(count_colour(bench, platform::kWhite, 100, 100, 300, 300), 200 * 200);
}

}  // namespace
}  // namespace lab::test
