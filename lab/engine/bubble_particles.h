#pragma once
// TBuble: the small particles inside one vessel picture: gas bubbles rising
// through the liquid, drops a tube sprays up into an inverted vessel,
// sparks of a burning spoon and smoke. Coordinates are pixels of the
// vessel's unzoomed picture, y downwards.

#include <array>
#include <cstdint>
#include <filesystem>

#include "lab/engine/particle_painter.h"
#include "lab/engine/run_pace.h"
#include "platform/services.h"

namespace lab {

// The seams a particle set uses: the random generator for positions and
// sizes, and the clock and sound for the bubble sound (no sound when null).
struct ParticleSeams {
  platform::Random* random = nullptr;
  platform::Clock* clock = nullptr;
  platform::Sound* sound = nullptr;
  std::filesystem::path bubble_sound;  // "\sound\bubble.wav" under the data folder
};

struct BubbleParticle {
  float x = 0, y = 0;
  float a = 0;     // bubble: direction (radians); others: horizontal velocity
  float s = 0;     // bubble: speed; others: vertical velocity, upwards positive
  float d = 0;     // bubble: wobble step; others: vertical acceleration
  float life = 0;  // alive above 0
  int colour = 0;
  float kind = 0;  // 0 bubble, 1 spray drop, 2 spark or smoke
  int size = 1;    // 1..4 px
  unsigned char sinking = 0;  // 1 while a new bubble first sinks
};

class TBuble {
 public:
  static constexpr int kCapacity = 600;
  static constexpr int kRefuseAbove = 500;  // more live particles refuse an emission

  TBuble(ParticleArea area, int background_colour, int colour, int level, ParticleSeams seams);

  void set_level(int level) { level_ = level; }
  // Particles emitted from now on take `colour`; live ones keep theirs.
  void set_source(int background_colour, int colour);
  // Ordinary bubbles: across the bottom (point (0, 0)) or at a point. Only
  // every third call emits.
  void emit(int margin, int picture_width, int bottom_gap, int n, int base_speed, int size_class, int px, int py,
            int no_sink);
  // Spray drops (kind 1), sparks (2) or smoke (3) at a point.
  void emit_at(int n, int px, int py, int source_kind);
  // Moves every particle one step and removes the dead ones; rising bubbles
  // play the bubble sound at most once per 800 ms (when the seams have a
  // sound). step_silent never plays it.
  void step();
  void step_silent();
  // The steps that `seconds` more of run time make: one per
  // RunPace::kPassSeconds, so that the particles keep the run's pace
  // whatever the length of the simulation step.
  int steps_due(double seconds) { return pace_.passes(seconds); }
  void draw(ParticlePainter& painter);

  int count() const { return count_; }
  const BubbleParticle& particle(int k) const { return particles_[static_cast<std::size_t>(k)]; }
  BubbleParticle& particle(int k) { return particles_[static_cast<std::size_t>(k)]; }
  int level() const { return level_; }
  int colour() const { return colour_; }
  int background_colour() const { return background_; }
  int work_colour() const { return work_colour_; }
  int emit_calls() const { return emit_calls_; }
  int point_x() const { return point_x_; }
  int point_y() const { return point_y_; }
  const ParticleArea& area() const { return area_; }

 private:
  int rnd(int n);
  void move(bool with_sound);
  void move_bubble(BubbleParticle& p, bool with_sound);
  void play_bubble_sound();
  BubbleParticle& add_particle();
  void place_near(BubbleParticle& p, int px, int py);

  std::array<BubbleParticle, kCapacity> particles_{};
  RunPace pace_;
  int count_ = 0;
  int background_ = 0xFFFFFF;
  int colour_ = 0;
  ParticleArea area_;
  int work_colour_ = 0;
  int level_ = 0;
  int emit_calls_ = 0;
  int point_x_ = 0;
  int point_y_ = 0;
  std::int64_t last_sound_ = 0;
  ParticleSeams seams_;
  platform::LcgRandom own_random_;  // used when the seams have no generator
};

}  // namespace lab
