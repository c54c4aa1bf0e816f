/*
 * TBuble keeps a fixed-capacity array of particles for one vessel area. emit and emit_at add
 * particles, step and step_silent drop dead particles and then move the rest, and draw paints the
 * live ones. Kind 0 particles are bubbles that may first sink near their emission point, rise and
 * bounce off the side walls. Kinds 1 and 2 move by fixed increments whose vertical speed changes
 * by d each move, and kind 2 also fades. Particles die against the level_ line.
 */
#include "lab/engine/bubble_particles.h"

#include <cmath>

#include "lab/engine/substances.h"

namespace lab {
namespace {

constexpr double kPi = 3.14159266;  // the mirror and angle constant of the particle rules
constexpr double kDegree = 3.141592653589793 / 180;
// At most one bubble sound plays per 800 ms of clock time.
constexpr std::int64_t kSoundInterval = 800;

// Large bubbles move at the base speed divided by their size in whole
// steps; the fraction is dropped on purpose.
int whole_speed(int base_speed, int size) { return base_speed / size; }

int lighten(int colour) {
  return make_colour(red_channel(colour) + 30, green_channel(colour) + 30, blue_channel(colour) + 30);
}

}  // namespace

TBuble::TBuble(ParticleArea area, int background_colour, int colour, int level, ParticleSeams seams)
    : background_(background_colour), colour_(colour), area_(area), level_(level), seams_(std::move(seams)) {}

// The seam's random is used when it is given, else the object's own.
int TBuble::rnd(int n) { return platform::rnd(seams_.random ? *seams_.random : own_random_, n); }

void TBuble::set_source(int background_colour, int colour) {
  background_ = background_colour;
  colour_ = colour;
}

// Callers must keep count_ below kCapacity; both emit loops check this.
BubbleParticle& TBuble::add_particle() {
  BubbleParticle& p = particles_[static_cast<std::size_t>(count_)];
  p = BubbleParticle{};
  p.colour = colour_;
  p.life = 1.0f;
  ++count_;
  return p;
}

// Within a pixel of (px, py) each way.
void TBuble::place_near(BubbleParticle& p, int px, int py) {
  int x = px + rnd(2);
  x -= rnd(2);
  int y = py + rnd(2);
  y -= rnd(2);
  p.x = static_cast<float>(x);
  p.y = static_cast<float>(y);
}

// Calls are counted before the refusal test, and only every third call emits. A point of (0, 0)
// means bubbles start along the bottom, offset by margin and bottom_gap, and rise at once. Any
// other point starts them near the point, sinking first unless no_sink is 1. A negative n gives
// one particle, and 0 gives none. Size 2 moves at half speed, and size 3 or more at the
// whole-number quotient, so base 7 and size 3 give 2. A speed of 0 becomes 1.
void TBuble::emit(int margin, int /*picture_width*/, int bottom_gap, int n, int base_speed, int size_class, int px,
                  int py, int no_sink) {
  point_x_ = px;
  point_y_ = py;
  if (size_class > 4) size_class = 4;
  if (n < 0) n = 1;
  ++emit_calls_;
  if (count_ > kRefuseAbove) return;
  if (emit_calls_ % 3 != 0) return;
  for (int j = 0; j < n && count_ < kCapacity; ++j) {
    BubbleParticle& p = add_particle();
    if (point_x_ == 0 && point_y_ == 0) {
      p.x = static_cast<float>(rnd(area_.width() - margin - 10) + margin);
      p.y = static_cast<float>(area_.height() - bottom_gap);
      p.sinking = 0;
    } else {
      place_near(p, px, py);
      p.sinking = 1;
    }
    if (no_sink == 1) p.sinking = 0;
    p.a = static_cast<float>(rnd(3) * 0.05555555555555555 * kPi + 1.3962634044444444);
    p.d = static_cast<float>(rnd(3) * 0.011111111111111112 * kPi + 6.248278734888889);
    p.kind = 0;
    if (size_class <= 0) {
      p.size = 1;
      p.s = static_cast<float>(rnd(base_speed - 5) + 1);
    } else {
      int k = size_class == 4 ? 4 : 2;
      p.size = rnd(k) + 1;
      if (p.size == 2)
        p.s = static_cast<float>(base_speed * 0.5);
      else if (p.size >= 3)
        p.s = static_cast<float>(whole_speed(base_speed, p.size));
      else
        p.s = static_cast<float>(base_speed);
      if (p.s == 0) p.s = 1.0f;
    }
  }
}

// A source_kind outside 1..3 does nothing. For kind 1 the speed comes from n / 10; for example, n
// = 25 gives q = 2, and size 3 then gives 2 / 3 = 0, raised to 1. Because d is negative, the
// upward speed shrinks each move until the particle falls. m is drawn once per call and bounds
// every particle's size.
void TBuble::emit_at(int n, int px, int py, int source_kind) {
  point_x_ = px;
  point_y_ = py;
  if (source_kind < 1 || source_kind > 3) return;
  int m = 0;
  if (source_kind == 1) m = rnd(4);
  if (source_kind == 2) m = rnd(2);
  if (n < 0) n = 1;
  if (count_ > kRefuseAbove) return;
  for (int j = 0; j < n && count_ < kCapacity; ++j) {
    BubbleParticle& p = add_particle();
    place_near(p, px, py);
    if (source_kind == 1) {
      p.kind = 1;
      p.size = rnd(m) + 1;
      int q = n / 10;
      double s = p.size == 2 ? q * 0.5 : (p.size >= 3 ? q / p.size : q);
      if (s == 0) s = 1.0;
      p.s = static_cast<float>(s);
      int whole = trunc_int(s);
      int a = rnd(whole);
      a -= rnd(whole);
      a += rnd(2);
      a -= rnd(2);
      p.a = static_cast<float>(a);
      p.d = static_cast<float>(rnd(3) * -0.2 - 0.2);
    } else if (source_kind == 2) {
      p.kind = 2;
      p.size = rnd(m) + 1;
      double g = rnd(360) * kDegree;
      p.s = static_cast<float>(std::sin(g) * 2.0);
      p.a = static_cast<float>(std::cos(g) * 2.0);
      p.d = 0;
    } else {
      p.kind = 2;
      p.life = 3.0f;
      p.size = rnd(3) + 2;
      double g = rnd(360) * kDegree;
      p.s = static_cast<float>(rnd(100) * 0.01 + 0.5);
      p.a = static_cast<float>(std::cos(g) * 0.5);
      p.d = 0;
    }
  }
}

// Both the sound and the clock seams are needed.
void TBuble::play_bubble_sound() {
  if (!seams_.sound || !seams_.clock) return;
  std::int64_t now = seams_.clock->now_ms();
  if (now - last_sound_ <= kSoundInterval) return;
  seams_.sound->play_async(seams_.bubble_sound);
  last_sound_ = now;
}

// A sinking bubble keeps sinking while y stays between point_y_ − 1 and point_y_ + 12. Once it
// leaves that band it rises and stays rising. It dies once y ≤ level_ + 5. At either side wall its
// angle is mirrored to kPi − a.
void TBuble::move_bubble(BubbleParticle& p, bool with_sound) {
  p.x = static_cast<float>(p.x + std::cos(p.a) * p.s);
  if (p.sinking == 0) {
    p.y = p.y - p.s;
  } else if (point_y_ - 1 < p.y && p.y < point_y_ + 12) {
    p.y = p.y + p.s;
  } else {
    p.y = p.y - p.s;
    p.sinking = 0;
  }
  p.a = static_cast<float>(p.a + rnd(2) * static_cast<double>(p.d));
  if (level_ >= p.y - 5) p.life = -1;
  int half = p.size / 2;
  if (p.x - half < 0) p.a = static_cast<float>(kPi - p.a);
  if (p.x + p.size > area_.width()) p.a = static_cast<float>(kPi - p.a);
  if (with_sound && p.life > 0) play_bubble_sound();
}

void TBuble::move(bool with_sound) {
  for (int j = 0; j < count_; ++j) {
    BubbleParticle& p = particles_[static_cast<std::size_t>(j)];
    if (p.kind == 1 || p.kind == 2) {
      p.x = p.x + p.a;
      p.y = p.y - p.s;
      p.s = p.s + p.d;
      if (p.kind == 2) p.life = static_cast<float>(p.life - 0.1);
      if (!(level_ + 6 > p.y)) p.life = -1;
    } else if (p.kind == 0) {
      move_bubble(p, with_sound);
    }
  }
}

// Particles killed during this move are removed only at the next step; draw skips them meanwhile.
void TBuble::step() {
  count_ = remove_dead_particles(particles_.data(), count_);
  move(true);
}

void TBuble::step_silent() {
  count_ = remove_dead_particles(particles_.data(), count_);
  move(false);
}

// Particles more than 3 px outside the area are skipped. work_colour_ is updated only for sizes up
// to 3, so a larger particle's shade uses the last small particle's colour, even from an earlier
// call. Size 1 is drawn as one pixel. Larger kind 0 particles are drawn as ellipses filled white,
// and kinds 1 and 2 filled with the shade.
void TBuble::draw(ParticlePainter& painter) {
  const int width = area_.width();
  const int height = area_.height();
  for (int j = 0; j < count_; ++j) {
    const BubbleParticle& p = particles_[static_cast<std::size_t>(j)];
    if (!(p.life > 0)) continue;
    painter.set_pen_color(p.colour);
    if (p.x - 3 >= width || p.y - 3 >= height || p.x + 3 <= 0 || p.y + 3 <= 0) continue;
    if (p.size <= 3) work_colour_ = lighten(p.colour);
    // Pale particles (drops of water, white smoke) would vanish on the
    // white inside of the glass.
    const int pen = shaded_if_pale(p.size <= 3 ? work_colour_ : p.colour);
    const int shade = shaded_if_pale(work_colour_);
    painter.set_pen_color(pen);
    if (p.size == 1) {
      painter.set_pixel(trunc_int(p.x), trunc_int(p.y), shade);
      continue;
    }
    int fill = (p.kind == 1 || p.kind == 2) ? shade : 0xFFFFFF;
    painter.ellipse(trunc_int(p.x - p.size * 0.5), trunc_int(p.y - p.size * 0.5), trunc_int(p.x + p.size + 1),
                    trunc_int(p.y + p.size), fill);
  }
}

}  // namespace lab
