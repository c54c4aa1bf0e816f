#include "lab/engine/deposit_particles.h"

#include <gtest/gtest.h>

#include "platform/random.h"

#include <cstdint>
#include <vector>

namespace lab {
namespace {

constexpr int kLiquid = 0x20C0A0;  // r A0, g C0, b 20

// Paints filled rectangles instead of ellipses, straight into a layer.
class BoxPainter : public ParticlePainter {
 public:
  explicit BoxPainter(PixelLayer& layer) : layer_(layer) {}
  void set_pen_color(int) override {}
  void set_pixel(int x, int y, int colour) override { layer_.set_pixel(x, y, layer_pixel(colour)); }
  void ellipse(int l, int t, int r, int b, int fill) override {
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x) layer_.set_pixel(x, y, layer_pixel(fill));
  }

 private:
  PixelLayer& layer_;
};

// FNV-1a over every pixel of a layer, row by row.
std::uint64_t layer_hash(const PixelLayer& layer) {
  std::uint64_t h = 14695981039346656037ull;
  for (int y = 0; y < layer.height(); ++y)
    for (int x = 0; x < layer.width(); ++x) {
      std::uint32_t p = layer.pixel(x, y);
      for (int b = 0; b < 4; ++b) {
        h ^= (p >> (8 * b)) & 0xFFu;
        h *= 1099511628211ull;
      }
    }
  return h;
}

class DepositTest : public ::testing::Test {
 protected:
  void add(float amount, int colour = 0x0000FF) {
    const int colours[] = {colour};
    const float amounts[] = {amount};
    deposit.add_grains(colours, amounts, 20, 10);
  }
  platform::LcgRandom random{11};
  TDeposit deposit{{0, 0, 40, 30}, &random};
};

TEST_F(DepositTest, GrainCountsFollowTheTruncatedAmount) {
  struct Case {
    int live;
    float amount;
    int expected;
  } cases[] = {{0, 0.9f, 0}, {0, 3.7f, 3}, {1999, 200, 2199}, {2000, 200, 2000}, {1999, 5000, 4000}, {0, 0, 0}, {0, -4, 0}};
  for (auto c : cases) {
    deposit.reset();
    while (deposit.count() < c.live) add(static_cast<float>(std::min(1000, c.live - deposit.count())));
    ASSERT_EQ(deposit.count(), c.live);
    add(c.amount);
    EXPECT_EQ(deposit.count(), c.expected) << c.live << " + " << c.amount;
  }
}

TEST_F(DepositTest, ColoursAreDrawnInProportionToTheAmounts) {
  const int colours[] = {0x0000FF, 0x00FF00};
  const float amounts[] = {300, 100};
  deposit.add_grains(colours, amounts, 5, 5);
  int red = 0;
  for (int k = 0; k < deposit.count(); ++k) red += deposit.grain(k).colour == 0x0000FF;
  EXPECT_EQ(deposit.count(), 400);
  EXPECT_NEAR(red, 300, 45);
  const int one[] = {0x123456};
  const float zero[] = {0};
  deposit.add_grains(one, zero, 5, 5);  // a sum of 0 adds nothing
  EXPECT_EQ(deposit.count(), 400);
}

TEST_F(DepositTest, GrainsSwirlFadeAndDie) {
  deposit.set_color(kLiquid, 1);
  add(1, 0x0000FF);
  const Grain start = deposit.grain(0);
  EXPECT_FLOAT_EQ(start.life, 0.35f);
  EXPECT_FLOAT_EQ(start.size, 6.0f);
  EXPECT_GE(start.fade, 0.0084375f - 1e-7f);
  EXPECT_LE(start.fade, 0.0146875f + 1e-7f);
  deposit.step();
  const Grain& g = deposit.grain(0);
  EXPECT_FLOAT_EQ(g.size, 6.2f);
  EXPECT_FLOAT_EQ(g.angle, start.angle + start.turn);
  EXPECT_EQ(g.colour & 0xFF, 0xFE);  // red falls toward A0 by one
  int steps = 1;
  while (deposit.count() > 0 && steps < 100) {
    deposit.step();
    ++steps;
  }
  EXPECT_GE(steps, 25);
  EXPECT_LE(steps, 43);
}

TEST_F(DepositTest, StoppedLayersShowTheColourAndRunningImprintsStay) {
  deposit.set_color(kLiquid, 0);
  BoxPainter grains(deposit.grain_layer());
  add(1, 0x000000);
  deposit.draw_grains(grains);
  deposit.settle(0, 0);  // stopped: the average is taken at once
  const PixelLayer& settled = deposit.settled_layer();
  EXPECT_FALSE(pixel_shows(settled.pixel(20, 10), kLiquid));
  EXPECT_TRUE(pixel_shows(settled.pixel(1, 29), kLiquid));
  deposit.set_color(kLiquid, 0);  // the next frame while stopped repaints everything
  EXPECT_TRUE(pixel_shows(settled.pixel(20, 10), kLiquid));

  deposit.set_color(kLiquid, 1);
  deposit.draw_grains(grains);
  deposit.settle(1, TDeposit::kSettleSeconds);  // running: 2 % toward the grain per frame
  std::uint32_t p = settled.pixel(20, 10);
  EXPECT_EQ((p >> 16) & 0xFF, static_cast<std::uint32_t>(0.98f * 0xA0));
  deposit.reset();
  deposit.set_color(kLiquid, 1);
  deposit.draw_grains(grains);
  deposit.settle(1, TDeposit::kSettleSeconds);
  EXPECT_EQ(settled.pixel(20, 10), p);  // the imprint remains without grains
}

TEST_F(DepositTest, AChangedColourRepaintsOnlyUntouchedPixels) {
  deposit.set_color(kLiquid, 0);
  deposit.settle(0, 0);  // a frame while stopped
  deposit.set_color(0x0000FF, 1);
  deposit.settled_layer().set_pixel(6, 6, 0xFF000000u);  // an imprint
  deposit.settle(1, TDeposit::kSettleSeconds);
  EXPECT_TRUE(pixel_shows(deposit.settled_layer().pixel(5, 5), 0x0000FF));
  EXPECT_EQ(deposit.settled_layer().pixel(6, 6), 0xFF000000u);
  EXPECT_TRUE(pixel_shows(deposit.settled_layer().pixel(0, 0), kLiquid));  // the border is never touched
}

TEST_F(DepositTest, TintPullsTowardTheColourAndBlendKeepsTheSpareByte) {
  deposit.set_color(0x102030, 0);
  deposit.tint(0.0);
  EXPECT_TRUE(pixel_shows(deposit.settled_layer().pixel(5, 5), 0x112131));
  EXPECT_TRUE(pixel_shows(deposit.settled_layer().pixel(0, 5), 0x102030));
  deposit.set_color(0xFFFFFF, 0);
  deposit.tint(1.0);
  EXPECT_TRUE(pixel_shows(deposit.settled_layer().pixel(5, 5), 0xFFFFFF));
  EXPECT_EQ(TDeposit::blend_color(0x12646464u, 0xFF000000u, 1), 0x12626262u);
  EXPECT_EQ(TDeposit::blend_color(0x12646464u, 0xFF0A0B0Cu, 0), 0x120A0B0Cu);
}

// The haze of a precipitate clears as it sinks: once a tenth or more of
// the floating amount has gone, every pixel keeps that share of its
// difference from the liquid; a dissolved precipitate (already faded by
// tint) and more precipitate only move the amount followed.
TEST_F(DepositTest, TheHazeThinsAsTheFloatingPrecipitateSinks) {
  deposit.set_color(kLiquid, 1);
  const std::uint32_t haze = 0xFF2080E0u;  // r 20, g 80, b E0 against A0 C0 20
  deposit.settled_layer().set_pixel(6, 6, haze);
  auto red_at = [&] { return static_cast<int>((deposit.settled_layer().pixel(6, 6) >> 16) & 0xFF); };
  struct Step {
    double floating;
    bool thin;
    int red;  // of the hazy pixel afterwards
    double followed;
  } steps[] = {
      {0.04, true, 0x20, 0.04},   // precipitate forms
      {0.038, true, 0x20, 0.04},  // less than a tenth sank: wait
      {0.02, true, 0x60, 0.02},   // half sank: half the difference stays
      {0.01, false, 0x60, 0.01},  // dissolved, faded elsewhere
      {0.03, true, 0x60, 0.03},   // more forms
      {0, true, 0xA0, 0},         // all on the bottom: the liquid's colour
  };
  for (const Step& s : steps) {
    deposit.follow_floating(s.floating, s.thin);
    EXPECT_EQ(red_at(), s.red) << s.floating;
    EXPECT_EQ(deposit.haze_mol(), s.followed) << s.floating;
  }
  EXPECT_TRUE(pixel_shows(deposit.settled_layer().pixel(6, 6), kLiquid));
  EXPECT_EQ(deposit.settled_layer().pixel(6, 6) >> 24, 0xFFu);  // the spare byte stays
}

TEST_F(DepositTest, ResizingKeepsTheTopLeftAndIsBounded) {
  deposit.set_color(kLiquid, 1);
  deposit.settled_layer().set_pixel(3, 3, 0xFF000000u);
  deposit.set_rect({0, 0, 50, 2000}, 1);
  EXPECT_EQ(deposit.settled_layer().width(), 50);
  EXPECT_EQ(deposit.settled_layer().height(), TDeposit::kMaxRows);
  EXPECT_EQ(deposit.settled_layer().pixel(3, 3), 0xFF000000u);
  EXPECT_TRUE(pixel_shows(deposit.settled_layer().pixel(45, 700), kLiquid));
  deposit.set_rect({10, 10, 0, 0}, 0);
  EXPECT_EQ(deposit.grain_layer().width(), 10);
  EXPECT_TRUE(pixel_shows(deposit.settled_layer().pixel(3, 3), kLiquid));
}

// The settled layer settles by run time: the same seconds in steps of any
// length leave the same pixels, and a step shorter than one settling pass
// is carried over rather than lost.
TEST(DepositSettling, TheSameRunTimeSettlesAlikeInStepsOfAnyLength) {
  const auto settled_after = [](int step_ms) {
    platform::LcgRandom random(7);
    TDeposit deposit({0, 0, 20, 15}, &random);
    deposit.set_color(kLiquid, 0);
    deposit.settle(0, 0);
    deposit.set_color(kLiquid, 1);
    for (int y = 4; y < 9; ++y)
      for (int x = 5; x < 12; ++x) deposit.grain_layer().set_pixel(x, y, layer_pixel(0x3010F0));
    for (int ms = 0; ms < 420; ms += step_ms) deposit.settle(1, step_ms * 0.001);
    return layer_hash(deposit.settled_layer());
  };
  const std::uint64_t reference = settled_after(6);
  for (int step_ms : {1, 5, 7, 10, 20, 42}) EXPECT_EQ(settled_after(step_ms), reference) << step_ms << " ms";
  EXPECT_NE(reference, settled_after(420)) << "one long step settles at most 300 ms";
}

// The whole chain of a running vessel (swirl, grain layer, marks, blur and
// the 2 % imprint) against a layer recorded from a known-good run: any change
// in the random draws, the motion or the mixing shows here.
TEST_F(DepositTest, SettledLayerAfterNFramesMatchesTheStoredPixels) {
  deposit.set_color(kLiquid, 0);
  deposit.settle(0, 0);
  const int colours[] = {0x0000FF, 0x008000};
  const float amounts[] = {30, 10};
  deposit.add_grains(colours, amounts, 20, 10);
  BoxPainter grains(deposit.grain_layer());
  for (int frame = 0; frame < 20; ++frame) {
    deposit.set_color(kLiquid, 1);
    deposit.step();
    deposit.draw_grains(grains);
    deposit.settle(1, TDeposit::kSettleSeconds);
  }
  const PixelLayer& settled = deposit.settled_layer();
  struct Sample {
    int x, y;
    std::uint32_t pixel;
  } samples[] = {
      {13, 10, 0xFFB47A0Cu},  // the heart of the imprint, pulled toward the red grains
      {24, 11, 0xFFAA840Eu},  // its right edge
      {3, 3, 0xFFA3B71Du},    // a faint trace near the top left
      {20, 22, 0xFFA7A519u},  // where the grains sank to
      {35, 15, 0xFFA0C020u},  // never reached: plain liquid
  };
  for (const Sample& s : samples)
    EXPECT_EQ(settled.pixel(s.x, s.y), s.pixel) << "(" << s.x << ", " << s.y << ")";
  EXPECT_EQ(layer_hash(settled), 0x3C038AEBD34B4600ull);
}

// The generation tells a window whether the picture moved: every call that
// changes a pixel of the settled layer counts, a call that moves none (a
// haze thinning over a layer already at the liquid's colour, a tint or
// fill that gives the same pixels) does not, so a still bench stays still.
TEST(DepositGeneration, CountsTheCallsThatChangeAPixelAndNoOther) {
  using Step = void (*)(TDeposit& d);
  const Step mark = [](TDeposit& d) { d.settled_layer().set_pixel(5, 5, layer_pixel(0x0000FF)); };
  const Step white = [](TDeposit& d) { d.set_color(0xFFFFFF, 0); };
  struct Case {
    const char* what;
    Step before;  // null: the plain liquid
    Step make;
    bool moves;
  };
  const Case cases[] = {
      {"thinner haze over plain liquid", nullptr, [](TDeposit& d) { d.follow_floating(0.5); }, false},
      {"thinner haze over a mark", mark, [](TDeposit& d) { d.follow_floating(0.5); }, true},
      {"tint of white liquid", white, [](TDeposit& d) { d.tint(0.5); }, false},
      {"tint of a mark", mark, [](TDeposit& d) { d.tint(0.5); }, true},
      {"the same colour while stopped", nullptr, [](TDeposit& d) { d.set_color(kLiquid, 0); }, false},
      {"another colour while stopped", nullptr, [](TDeposit& d) { d.set_color(0x102030, 0); }, true},
      {"erased again", nullptr, [](TDeposit& d) { d.erase(); }, false},
      {"erased over a mark", mark, [](TDeposit& d) { d.erase(); }, true},
  };
  for (const Case& c : cases) {
    platform::LcgRandom random(3);
    TDeposit deposit({0, 0, 20, 15}, &random);
    deposit.set_color(kLiquid, 0);
    deposit.erase();
    deposit.follow_floating(1.0);
    if (c.before) c.before(deposit);
    const std::uint64_t before = deposit.generation();
    c.make(deposit);
    EXPECT_EQ(deposit.generation() != before, c.moves) << c.what;
  }
}

}  // namespace
}  // namespace lab
