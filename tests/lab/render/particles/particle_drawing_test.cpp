/*
 * Checks the particle drawing helpers against fixed pixels. Bubble particles are drawn as outlined
 * white ellipses and as single lightened pixels. The painter's stamped ellipses are compared with
 * the canvas's own ellipse over many sizes, pens and clipped positions. The deposit's settled
 * layer is checked at its area corner, and after twenty seeded frames against a stored text
 * picture. Seeded LcgRandom generators keep every run drawing the same particles.
 */
#include "lab/render/particle_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "platform/canvas/color.h"

namespace lab {
namespace {

// In the settled layer text this colour shows as E0A030, which the check at the end of the file
// searches for.
constexpr int kLiquid = 0x30A0E0;  // r E0, g A0, b 30

TEST(ParticleDrawing, BubblesAreWhiteEllipsesAndSmallParticlesLightenedPixels) {
  platform::LcgRandom random(3);
  ParticleSeams seams;
  seams.random = &random;
  TBuble bubbles({0, 0, 30, 30}, 0xFFFFFF, 0x202020, 0, seams);
  // Three emit calls fill the bubble pool; only particle 0 is then pinned to a known size and
  // place.
  for (int call = 0; call < 3; ++call) bubbles.emit(0, 30, 0, 1, 1, 3, 10, 10, 1);
  BubbleParticle& bubble = bubbles.particle(0);
  bubble.size = 3;
  bubble.x = 10;
  bubble.y = 10;
  bubbles.set_source(0xFFFFFF, 255);
  bubbles.emit_at(1, 20, 20, 2);
  BubbleParticle& spark = bubbles.particle(1);
  // The expected pixel at (20, 20) shows that a position of (20.7, 20.2) is truncated to its
  // pixel, not rounded.
  spark.x = 20.7f;
  spark.y = 20.2f;
  bubbles.emit_at(1, 0, 0, 2);  // half outside: its pixel is clipped
  bubbles.particle(2).x = -1;
  bubbles.particle(2).y = 1;

  platform::Bitmap picture(30, 30);
  picture.fill(0x808080);
  draw_buble(bubbles, picture);
  const int outline = platform::rgb(0x3E, 0x3E, 0x3E);
  EXPECT_EQ(picture.pixel(11, 11), platform::kWhite);       // inside the ellipse (8,8)-(14,13)
  EXPECT_EQ(picture.pixel(11, 8), outline);                 // its top edge
  EXPECT_EQ(picture.pixel(20, 20), platform::rgb(255, 30, 30));  // a red spark, lightened
  // Particle 2 lies at x -1, off the picture, so (0, 1) keeps the 0x808080 background.
  EXPECT_EQ(picture.pixel(0, 1), 0x808080);
}

// The painter stamps small ellipses from a shape worked out once per box
// size; wherever the box lies, even partly off the picture, the pixels
// must be the canvas's own.
TEST(ParticleDrawing, PainterEllipsesArePixelForPixelTheCanvasEllipses) {
  struct PenCase {
    int colour;
    int width;
  };
  const int fill = 0x30A0E0;
  // The pens cover a dark outline, one matching the fill, width 0 and width 3. The four origins
  // put the box inside, off the left edge, off the top and right, and with its bottom at row 41.
  for (const PenCase pen : {PenCase{0x202020, 1}, PenCase{fill, 1}, PenCase{0x202020, 0}, PenCase{0x202020, 3}}) {
    for (int w = 1; w <= 40; ++w) {
      for (int h = 1; h <= 24; ++h) {
        for (const auto& [left, top] : {std::pair{3, 4}, std::pair{-w / 2, 30 - h / 3}, std::pair{48 - w / 2, -2},
                                       std::pair{17, 41 - h}}) {
          SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(left) + "," +
                       std::to_string(top) + " pen width " + std::to_string(pen.width));
          platform::Bitmap expected(50, 42), stamped(50, 42);
          for (platform::Bitmap* b : {&expected, &stamped}) {
            b->fill(0x808080);
            b->canvas().pen().color = pen.colour;
            b->canvas().pen().width = pen.width;
          }
          expected.canvas().brush().set_color(fill);
          expected.canvas().ellipse(left, top, left + w, top + h);
          // The painter gets the fill as an argument; the check below shows it leaves that colour
          // as the stamped canvas's brush, just as the expected canvas was given.
          CanvasParticlePainter(stamped).ellipse(left, top, left + w, top + h, fill);
          for (int y = 0; y < 42; ++y)
            ASSERT_TRUE(std::equal(expected.row32(y), expected.row32(y) + 50, stamped.row32(y))) << "row " << y;
          EXPECT_EQ(stamped.canvas().brush().color(), fill);
        }
      }
    }
  }
}

TEST(ParticleDrawing, TheSettledLayerIsPaintedAtTheAreaCorner) {
  platform::LcgRandom random(5);
  // The area spans x 5..24 and y 10..29 with right and bottom exclusive, so each probe one pixel
  // outside an edge must stay white.
  TDeposit deposit({5, 10, 25, 30}, &random);
  deposit.set_color(kLiquid, 0);
  platform::Bitmap canvas(40, 40);
  draw_deposit(deposit, canvas.canvas(), 0, 0);
  EXPECT_EQ(canvas.pixel(5, 10), kLiquid);
  EXPECT_EQ(canvas.pixel(24, 29), kLiquid);
  EXPECT_EQ(canvas.pixel(4, 10), platform::kWhite);
  EXPECT_EQ(canvas.pixel(25, 29), platform::kWhite);
  EXPECT_EQ(canvas.pixel(24, 30), platform::kWhite);
}

// The settled layer as text: one line per row, six hex digits per pixel.
std::string layer_text(const PixelLayer& layer) {
  std::ostringstream out;
  for (int y = 0; y < layer.height(); ++y) {
    for (int x = 0; x < layer.width(); ++x) {
      char cell[8];
      std::snprintf(cell, sizeof cell, "%06X", layer.pixel(x, y) & 0xFFFFFFu);
      out << (x ? " " : "") << cell;
    }
    out << "\n";
  }
  return out.str();
}

TEST(ParticleDrawing, SettledLayerAfterTwentyRunningFramesMatchesTheStoredPicture) {
  platform::LcgRandom random(1234);
  // Seed 1234 and fixed inputs make the twenty frames repeatable, which the comparison with the
  // stored text file depends on.
  TDeposit deposit({0, 0, 16, 12}, &random);
  deposit.set_color(kLiquid, 0);
  platform::Bitmap vessel(16, 12);
  const int colours[] = {0x1010A0};
  const float amounts[] = {12};
  deposit.add_grains(colours, amounts, 8, 3);
  for (int frame = 0; frame < 20; ++frame) {
    deposit.set_color(kLiquid, 1);
    draw_deposit(deposit, vessel.canvas(), 1, TDeposit::kSettleSeconds);
    deposit.step();
  }
  const std::string actual = layer_text(deposit.settled_layer());
  const std::filesystem::path expected_file =
      std::filesystem::path(CORVANE_SOURCE_DIR) / "tests/lab/render/particles/settled_layer_16x12.txt";
  std::ifstream in(expected_file);
  std::stringstream expected;
  expected << in.rdbuf();
  // On a mismatch the actual layer is written to the test output directory, so it can be compared
  // with the stored file.
  if (expected.str() != actual) {
    std::filesystem::create_directories(CORVANE_TEST_OUTPUT_DIR);
    std::ofstream(std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "settled_layer_16x12.txt") << actual;
  }
  EXPECT_EQ(expected.str(), actual) << "actual layer written to " << CORVANE_TEST_OUTPUT_DIR;
  // Imprints build up where grains passed; the untouched border keeps the liquid.
  EXPECT_NE(actual.find("E0A030"), std::string::npos);
  EXPECT_NE(std::count(actual.begin(), actual.end(), '\n'), 0);
}

}  // namespace
}  // namespace lab
