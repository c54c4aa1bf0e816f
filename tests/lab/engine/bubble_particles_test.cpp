/*
 * Exercises the bubble particle system through injected seams (a seeded random source, a manual
 * clock and a recording sound sink) and a painter that turns each draw call into a string for
 * exact comparison. Each test builds a TBuble over a 60 by 80 box, adds particles either with
 * emit, which acts only on every third call, or with emit_at, then advances them with step or
 * step_silent and reads them back by index. The shared clock decides whether a step records a play
 * call, so tests advance it between steps.
 */
#include "lab/engine/bubble_particles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lab {
namespace {

// Records the painter calls as text.
class RecordingPainter : public ParticlePainter {
 public:
  // The pen is only remembered so that the next ellipse line can report the outline it was drawn
  // with; set_pixel carries its own colour.
  void set_pen_color(int colour) override { pen = colour; }
  void set_pixel(int x, int y, int colour) override {
    calls.push_back("pixel " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(colour));
  }
  void ellipse(int l, int t, int r, int b, int fill) override {
    calls.push_back("ellipse " + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," +
                    std::to_string(b) + " fill " + std::to_string(fill) + " pen " + std::to_string(pen));
  }
  int pen = -1;
  std::vector<std::string> calls;
};

class BubbleTest : public ::testing::Test {
 protected:
  // random, clock and sound are declared before bubbles, so they already exist when seams() takes
  // their addresses here.
  BubbleTest() : bubbles({0, 0, 60, 80}, 0xFFFFFF, 0, 0, seams()) {}
  ParticleSeams seams() {
    ParticleSeams s;
    s.random = &random;
    s.clock = &clock;
    s.sound = &sound;
    s.bubble_sound = "/data/sound/bubble.wav";
    return s;
  }
  // n bubbles at a point, past the every-third-call rule.
  void emit_now(int n, int px, int py, int no_sink) {
    while ((bubbles.emit_calls() + 1) % 3 != 0) bubbles.emit(10, 60, 5, 0, 1, 3, px, py, no_sink);
    // The loop above pads with zero-count emits until emit_calls()+1 is a multiple of three; from
    // a fresh system that is two padding calls, so this call is the third and really emits n
    // particles.
    bubbles.emit(10, 60, 5, n, 1, 3, px, py, no_sink);
  }
  platform::LcgRandom random{7};
  platform::ManualClock clock{1000};
  platform::RecordingSound sound;
  TBuble bubbles;
};

TEST_F(BubbleTest, OnlyEveryThirdCallEmits) {
  std::vector<int> counts;
  for (int call = 1; call <= 6; ++call) {
    bubbles.emit(10, 60, 5, 2, 1, 3, 0, 0, 0);
    counts.push_back(bubbles.count());
  }
  // Calls 3 and 6 each add two particles; the other four add none.
  EXPECT_EQ(counts, (std::vector<int>{0, 0, 2, 2, 2, 4}));
  for (int k = 0; k < bubbles.count(); ++k) {
    const BubbleParticle& p = bubbles.particle(k);
    EXPECT_EQ(p.y, 75);  // across the bottom, 5 px up
    EXPECT_GE(p.x, 10);
    EXPECT_LT(p.x, 50);
    EXPECT_TRUE(p.size == 1 || p.size == 2);
    EXPECT_EQ(p.kind, 0);
  }
}

TEST_F(BubbleTest, MoreThanFiveHundredLiveParticlesRefuseAndTheTableNeverOverflows) {
  struct Case {
    int live;
    int n;
    int expected;
  } cases[] = {{500, 10, 510}, {501, 10, 501}, {495, 200, 600}};
  for (auto c : cases) {
    TBuble b({0, 0, 60, 80}, 0xFFFFFF, 0, 0, seams());
    while (b.count() < c.live) b.emit_at(std::min(25, c.live - b.count()), 30, 40, 3);
    ASSERT_EQ(b.count(), c.live);
    // Two empty calls make the next one a third call, so only that one can add particles.
    b.emit(10, 60, 5, 0, 1, 3, 0, 0, 0);
    b.emit(10, 60, 5, 0, 1, 3, 0, 0, 0);
    b.emit(10, 60, 5, c.n, 1, 3, 0, 0, 0);
    EXPECT_EQ(b.count(), c.expected) << c.live;
    // The same limits are checked for emit_at, which bypasses the every-third-call counter.
    TBuble s({0, 0, 60, 80}, 0xFFFFFF, 0, 0, seams());
    while (s.count() < c.live) s.emit_at(std::min(25, c.live - s.count()), 30, 40, 3);
    s.emit_at(c.n, 30, 40, 2);
    EXPECT_EQ(s.count(), c.expected) << c.live;
  }
}

TEST_F(BubbleTest, BubblesAtAPointSinkFirstUnlessTold) {
  emit_now(1, 30, 40, 0);
  ASSERT_EQ(bubbles.count(), 1);
  float start = bubbles.particle(0).y;
  bubbles.step_silent();
  EXPECT_GT(bubbles.particle(0).y, start);  // down first
  for (int s = 0; s < 100 && bubbles.particle(0).sinking; ++s) bubbles.step_silent();
  EXPECT_EQ(bubbles.particle(0).sinking, 0);
  float low = bubbles.particle(0).y;
  EXPECT_GE(low, 51);
  bubbles.step_silent();
  EXPECT_LT(bubbles.particle(0).y, low);  // then up

  // The last argument 1 (no_sink) makes the bubble rise from its first step instead of sinking.
  TBuble rising({0, 0, 60, 80}, 0xFFFFFF, 0, 0, seams());
  for (int call = 0; call < 3; ++call) rising.emit(10, 60, 5, 1, 1, 3, 30, 40, 1);
  float y0 = rising.particle(0).y;
  rising.step_silent();
  EXPECT_LT(rising.particle(0).y, y0);
}

TEST_F(BubbleTest, BubblesDieAtTheSurfaceAndDropsInTheLiquid) {
  bubbles.set_level(60);
  emit_now(1, 0, 0, 0);  // at y 75, rising about 1 px per step
  int steps = 0;
  while (bubbles.count() > 0 && steps < 100) {
    bool alive_before = bubbles.particle(0).life > 0;
    float y_before = bubbles.particle(0).y;
    bubbles.step_silent();
    ++steps;
    // Checks the step where a particle's life first stops being positive while it is still listed:
    // its y must be 65 or less with the level set to 60.
    if (alive_before && bubbles.count() > 0 && !(bubbles.particle(0).life > 0)) EXPECT_LE(bubbles.particle(0).y, 65.0f) << y_before;
  }
  EXPECT_EQ(bubbles.count(), 0);

  TBuble drops({0, 0, 60, 80}, 0xFFFFFF, 0, 0, seams());
  drops.set_level(10);
  drops.emit_at(1, 30, 5, 1);  // a spray drop falls back into the liquid
  for (int s = 0; s < 200 && drops.count() > 0; ++s) {
    drops.step_silent();
    // Once a drop's life is no longer positive, its y must be at least 16 with the level set to
    // 10.
    if (drops.count() > 0 && !(drops.particle(0).life > 0)) EXPECT_GE(drops.particle(0).y, 16.0f);
  }
  EXPECT_EQ(drops.count(), 0);
}

TEST_F(BubbleTest, WallsMirrorTheDirection) {
  emit_now(1, 30, 40, 1);
  BubbleParticle& p = bubbles.particle(0);
  p.x = 0.5f;
  p.a = 3.0f;  // heading left
  p.d = 0;
  bubbles.step_silent();
  // A wall hit turns angle a into pi minus a, so 3.0 becomes about 0.1416, and the hit does not
  // end the particle's life.
  EXPECT_NEAR(p.a, 3.14159266 - 3.0, 1e-6);
  EXPECT_GT(p.life, 0);
}

TEST_F(BubbleTest, TheBubbleSoundPlaysAtMostEvery800Ms) {
  emit_now(3, 0, 0, 0);
  bubbles.step();
  bubbles.step();
  // Starting at 1000, the first step records a play and the second records nothing; at 1800,
  // exactly 800 ms later, the third still records nothing.
  clock.advance(800);
  bubbles.step();
  clock.advance(1);
  bubbles.step_silent();
  EXPECT_EQ(sound.calls.size(), 1u);
  // At 1801 this step records the second play; the step_silent just before it recorded nothing.
  bubbles.step();
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"play bubble.wav", "play bubble.wav"}));
}

TEST_F(BubbleTest, DrawingLightensSmallParticlesAndFillsBubblesWhite) {
  emit_now(1, 30, 40, 1);
  BubbleParticle& p = bubbles.particle(0);
  p.size = 2;
  p.x = 30.6f;
  p.y = 40.2f;
  bubbles.emit_at(1, 20, 20, 3);  // smoke of colour 0, size 2..4
  BubbleParticle& smoke = bubbles.particle(1);
  smoke.size = 1;
  smoke.x = 20;
  smoke.y = 21;
  bubbles.emit_at(1, 90, 90, 2);  // outside: not drawn
  bubbles.particle(2).x = 64;
  RecordingPainter painter;
  bubbles.draw(painter);
  // Grey 30,30,30 packed as r | g<<8 | b<<16; the smoke emitted with colour 0 is drawn in this
  // grey, and work_colour reports the same value after drawing.
  const int outline = 30 | (30 << 8) | (30 << 16);
  EXPECT_EQ(painter.calls, (std::vector<std::string>{
                               "ellipse 29,39,33,42 fill 16777215 pen " + std::to_string(outline),
                               "pixel 20,21 " + std::to_string(outline),
                           }));
  EXPECT_EQ(bubbles.work_colour(), outline);
}

}  // namespace
}  // namespace lab
