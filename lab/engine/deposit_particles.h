#pragma once
// TDeposit: the liquid body of one vessel picture with its precipitate.
// New solid shows as swirling grains that drift down, fade into the
// liquid's colour and leave a blurred, lasting imprint on a settled layer;
// the settled layer is what the vessel drawer paints over the liquid.
// Coordinates are pixels of the area given to set_rect, y downwards.

#include <array>
#include <cstdint>
#include <span>

#include "lab/engine/particle_painter.h"
#include "lab/engine/pixel_layer.h"
#include "lab/engine/run_pace.h"
#include "platform/random.h"

namespace lab {

struct Grain {
  float x = 0, y = 0;
  float angle = 0;  // moves by (cos, -sin) x speed
  float speed = 0;
  float turn = 0;   // added to the angle per step
  float life = 0;
  float fade = 0;   // life lost per step
  int colour = 0;
  float size = 0;
};

class TDeposit {
 public:
  static constexpr int kCapacity = 4000;
  static constexpr int kAddLimit = 2000;  // no grains are added while this many live
  static constexpr int kMaxRows = 800;
  static constexpr int kMaxColumns = 4096;

  // Both layers sized to the area and filled with black. `random` is the
  // program's generator (an own one when null).
  TDeposit(ParticleArea area, platform::Random* random);

  // The liquid colour: fills the grain layer, and the settled layer too
  // while the run is stopped.
  void set_color(int colour, int run_state);
  // A new area: both layers resized keeping their top-left pixels (new
  // pixels take the colour); while stopped both are filled with the colour.
  void set_rect(ParticleArea area, int run_state);
  void clear() {}
  // Both layers filled with the colour.
  void erase();
  // Every grain removed; the layers stay.
  void reset() { count_ = 0; }
  // trunc(sum of amounts) grains at (x, y), their colours drawn from the
  // colours in proportion to the amounts. Nothing while 2000 or more live,
  // for a sum that is not above 0, and never beyond 4000 grains.
  void add_grains(std::span<const int> colours, std::span<const float> amounts, int x, int y);
  void step();
  // Drawing, first half: every live grain as an ellipse onto the grain
  // layer through `grain_layer_painter`.
  void draw_grains(ParticlePainter& grain_layer_painter);
  // After the grains are drawn: the grain marks, then the settled layer
  // takes the blurred grains, at once while stopped, otherwise 2 % for each
  // kSettleSeconds of run time in `seconds` (the rest is carried to the next
  // call), so that it settles alike whatever the step length.
  static constexpr double kSettleSeconds = RunPace::kPassSeconds;
  static constexpr int kMaxSettlePasses = RunPace::kMaxPasses;
  void settle(int run_state, double seconds);
  // The passes of the grains (move, draw, settle_once) that `seconds` more
  // of run time complete, on the same pace as settle.
  int passes_due(double seconds) { return pace_.passes(seconds); }
  // The grain marks, then one pass of the settled layer (while stopped the
  // layer takes the grains at once).
  void settle_once(int run_state);
  // Pulls the settled layer toward the colour: factor 1 keeps it (+1 per
  // channel), 0 gives the plain colour.
  void tint(double factor);
  // The floating precipitate (mol) the settled layer's haze stands for.
  // More raises it; once a tenth or more of it has sunk, the haze thins in
  // proportion (each pixel keeps that share of its difference from the
  // colour). With `thin` false it only takes the new amount, for a
  // precipitate that dissolved and was faded by tint.
  void follow_floating(double floating_mol, bool thin = true);
  double haze_mol() const { return haze_mol_; }
  // The per-pixel mix of the settled layer; the spare byte of p stays.
  static std::uint32_t blend_color(std::uint32_t p, std::uint32_t q, int run_state);

  int count() const { return count_; }
  const Grain& grain(int k) const { return grains_[static_cast<std::size_t>(k)]; }
  Grain& grain(int k) { return grains_[static_cast<std::size_t>(k)]; }
  int colour() const { return colour_; }
  int previous_colour() const { return previous_colour_; }
  const ParticleArea& area() const { return area_; }
  PixelLayer& grain_layer() { return grain_layer_; }
  const PixelLayer& grain_layer() const { return grain_layer_; }
  const PixelLayer& settled_layer() const { return settled_layer_; }
  PixelLayer& settled_layer() { return settled_layer_; }
  // Counts the changes of what is painted (the settled layer and its place),
  // so that a window can tell whether the picture moved: a call that moves
  // no pixel does not count.
  std::uint64_t generation() const { return generation_; }

 private:
  int rnd(int n);
  void size_layers(const ParticleArea& area);
  bool drawable(const Grain& g) const;
  // Row k of the settled layer takes the blur of the grain layer, columns
  // 1 to w - 2; true when a pixel changed.
  bool settle_row(int k, int w, int run_state);
  // One pass of settle_row over the layer.
  void settle_pass(int run_state);

  std::array<Grain, kCapacity> grains_{};
  int count_ = 0;
  int colour_ = 0;
  int previous_colour_ = 0;
  int last_pen_ = 0;  // colour of the last grain drawn: the marks take it
  double haze_mol_ = 0;
  RunPace pace_;  // run time not yet settled
  std::uint64_t generation_ = 0;
  ParticleArea area_;
  PixelLayer grain_layer_;
  PixelLayer settled_layer_;
  platform::Random* random_;
  platform::LcgRandom own_random_;
};

}  // namespace lab
