/*
 * Runs the precipitate of one vessel picture, with calls in the order step, draw_grains, settle.
 * add_grains spawns grains at a point with colours in proportion to the amounts. step moves,
 * bounces, fades and grows them, and draw_grains paints the live ones as ellipses on the grain
 * layer. settle marks their positions and blurs every non-liquid pixel of the grain layer into the
 * settled layer. tint and follow_floating pull the settled layer back toward the liquid colour,
 * and generation_ counts the calls that change a settled pixel or the area.
 */
#include "lab/engine/deposit_particles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "lab/engine/substances.h"

namespace lab {
namespace {

constexpr double kPi = 3.14159266;
constexpr double kQuarterTurn = 1.57079633;
constexpr int kColourSlots = 100;
constexpr double kFloatingFloor = 1e-10;

// Shift 16 gives red, 8 green and 0 blue, as with_channels packs them; the top byte is spare.
int channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// Fills the layer; true when a pixel changed (the generation counts only
// what shows).
bool refill(PixelLayer& layer, std::uint32_t pixel) {
  // The scan stops at the first differing pixel; the fill runs either way.
  bool changed = false;
  for (int k = 0; k < layer.height() && !changed; ++k) {
    const std::uint32_t* row = layer.row(k);
    changed = std::any_of(row, row + layer.width(), [pixel](std::uint32_t p) { return p != pixel; });
  }
  layer.fill(pixel);
  return changed;
}

std::uint32_t with_channels(std::uint32_t spare_from, int r, int g, int b) {
  return (spare_from & 0xFF000000u) | (static_cast<std::uint32_t>(r & 0xFF) << 16) |
         (static_cast<std::uint32_t>(g & 0xFF) << 8) | static_cast<std::uint32_t>(b & 0xFF);
}

// Moves a channel 1/255 of the way to the target and truncates: 200 toward 0 gives 199.2, so 199.
int fade_channel(int v, int target) { return trunc_int(v + (target - v) * (1.0 / 255)); }

}  // namespace

TDeposit::TDeposit(ParticleArea area, platform::Random* random) : area_(area), random_(random) {
  // With equal colours the first settle pass sees no recolour.
  previous_colour_ = colour_;
  size_layers(area);
  grain_layer_.fill(layer_pixel(colour_));
  settled_layer_.fill(layer_pixel(colour_));
}

int TDeposit::rnd(int n) { return platform::rnd(random_ ? *random_ : own_random_, n); }

void TDeposit::size_layers(const ParticleArea& area) {
  // abs accepts an area given with swapped corners; the sizes are capped at 4096 columns and 800
  // rows.
  int w = std::min(std::abs(area.width()), kMaxColumns);
  int h = std::min(std::abs(area.height()), kMaxRows);
  grain_layer_.resize(w, h, layer_pixel(colour_));
  settled_layer_.resize(w, h, layer_pixel(colour_));
}

void TDeposit::set_color(int colour, int run_state) {
  colour_ = colour;
  grain_layer_.fill(layer_pixel(colour));
  if (run_state != 0) return;
  if (refill(settled_layer_, layer_pixel(colour))) ++generation_;
}

void TDeposit::set_rect(ParticleArea area, int run_state) {
  // A new place counts as a change even when no pixel moves.
  if (area != area_) ++generation_;
  area_ = area;
  size_layers(area);
  if (run_state == 0) erase();
}

void TDeposit::erase() {
  grain_layer_.fill(layer_pixel(colour_));
  if (refill(settled_layer_, layer_pixel(colour_))) ++generation_;
  // The haze is forgotten, since the settled layer now shows no precipitate.
  haze_mol_ = 0;
}

void TDeposit::follow_floating(double floating_mol, bool thin) {
  if (!std::isfinite(floating_mol)) return;
  floating_mol = std::max(0.0, floating_mol);
  if (!thin || floating_mol >= haze_mol_) {
    haze_mol_ = floating_mol;
    return;
  }
  // A drop of less than a tenth is ignored and the old amount kept, so small drops add up until a
  // tenth has sunk.
  if (floating_mol > 0.9 * haze_mol_) return;
  const double keep = floating_mol > kFloatingFloor ? floating_mol / haze_mol_ : 0.0;
  const int t[3] = {red_channel(colour_), green_channel(colour_), blue_channel(colour_)};
  // Example: haze 1.0, floating 0.5, channel 200 and target 100 give 100 + round(100 × 0.5) = 150.
  auto toward = [&](int v, int target) { return target + static_cast<int>(std::lround((v - target) * keep)); };
  bool changed = false;
  for (int k = 0; k < settled_layer_.height(); ++k) {
    std::uint32_t* row = settled_layer_.row(k);
    for (int l = 0; l < settled_layer_.width(); ++l) {
      const std::uint32_t p = row[l];
      row[l] = with_channels(p, toward(channel(p, 16), t[0]), toward(channel(p, 8), t[1]), toward(channel(p, 0), t[2]));
      changed = changed || row[l] != p;
    }
  }
  haze_mol_ = floating_mol;
  if (changed) ++generation_;
}

void TDeposit::add_grains(std::span<const int> colours, std::span<const float> amounts, int x, int y) {
  if (count_ >= kAddLimit) return;
  const std::size_t n = std::min(colours.size(), amounts.size());
  if (n == 0) return;
  int wanted = 0;
  float sum = 0;
  for (std::size_t k = 0; k < n; ++k) {
    // Truncated after each addition: amounts 2.5 and 1.7 give trunc(2.5) = 2, then trunc(3.7) = 3
    // grains.
    wanted = trunc_int(wanted + static_cast<double>(amounts[k]));
    sum += amounts[k];
  }
  if (!(sum > 0) || !std::isfinite(sum)) return;
  std::array<int, kColourSlots> table{};
  int filled = 0;
  for (std::size_t k = 0; k < n && filled < kColourSlots; ++k) {
    // Each colour fills trunc(100 × amount / sum) of the 100 slots. Amounts 1 and 2 fill 33 and
    // 66, the last slot repeats the second colour, and a random slot then picks each grain's
    // colour.
    int share = trunc_int(100.0f * amounts[k] / sum);
    for (int s = 0; s < share && filled < kColourSlots; ++s) table[static_cast<std::size_t>(filled++)] = colours[k];
  }
  // Slots the truncated shares leave uncovered repeat the last colour.
  int last = filled > 0 ? table[static_cast<std::size_t>(filled - 1)] : colours[0];
  for (int s = filled; s < kColourSlots; ++s) table[static_cast<std::size_t>(s)] = last;
  // The total never passes kCapacity, even after kAddLimit let the call in.
  wanted = std::min(wanted, kCapacity - count_);
  for (int j = 0; j < wanted; ++j) {
    Grain& g = grains_[static_cast<std::size_t>(count_)];
    g.x = static_cast<float>(x);
    g.y = static_cast<float>(y);
    g.speed = static_cast<float>((rnd(2) * 0.25 + 1.1) * (1.0 / 3));
    g.angle = static_cast<float>(-1.2217305 - rnd(5) * (1.0 / 6) * kPi);
    g.turn = static_cast<float>(-0.025 - rnd(3) * 0.025);
    // With the base fade of 0.01 a grain lives 35 steps.
    g.life = 0.35f;
    int r1 = rnd(2);
    int r2 = rnd(2);
    int r3 = rnd(2);
    int r4 = rnd(2);
    g.fade = static_cast<float>(0.01 + 0.0015625 * (r1 + r2 - r3 + r4));
    g.colour = table[static_cast<std::size_t>(rnd(kColourSlots))];
    g.size = 6.0f;
    ++count_;
  }
}

void TDeposit::step() {
  // Grains that died last step are removed here; draw_grains skips those that die in this one.
  count_ = remove_dead_particles(grains_.data(), count_);
  const int w = grain_layer_.width();
  const int h = grain_layer_.height();
  const int tr = red_channel(colour_), tg = green_channel(colour_), tb = blue_channel(colour_);
  for (int j = 0; j < count_; ++j) {
    Grain& g = grains_[static_cast<std::size_t>(j)];
    g.x = static_cast<float>(g.x + std::cos(g.angle) * g.speed);
    // y grows downwards, so a positive sine lifts the grain; the random term adds a downward
    // drift.
    g.y = static_cast<float>(g.y - std::sin(g.angle) * g.speed);
    g.angle = g.angle + g.turn;
    g.life = g.life - g.fade;
    g.y = static_cast<float>(g.y + rnd(5) * (1.0 / 13));
    // Side walls mirror the angle (pi minus it); the top and bottom turn it by a quarter turn.
    if (g.x - 1 < 0) g.angle = static_cast<float>(kPi - g.angle);
    if (g.y > h - 1) g.angle = static_cast<float>(g.angle + kQuarterTurn);
    if (g.x + 1 > w) g.angle = static_cast<float>(kPi - g.angle);
    if (g.y < 1) g.angle = static_cast<float>(g.angle + kQuarterTurn);
    g.colour = make_colour(fade_channel(red_channel(g.colour), tr), fade_channel(green_channel(g.colour), tg),
                           fade_channel(blue_channel(g.colour), tb));
    // From 6 px a grain grows to 13 over 35 steps.
    g.size = static_cast<float>(g.size + 0.2);
  }
}

bool TDeposit::drawable(const Grain& g) const {
  const int w = grain_layer_.width();
  const int h = grain_layer_.height();
  // Keeps grains near the layer; y - 4 <= 0 also drops those at the top edge.
  return !(g.x - 7 >= w || g.y - 4 >= h || g.x + 7 <= 0 || g.y - 4 <= 0);
}

void TDeposit::draw_grains(ParticlePainter& painter) {
  for (int j = 0; j < count_; ++j) {
    const Grain& g = grains_[static_cast<std::size_t>(j)];
    if (!(g.life > 0)) continue;
    painter.set_pen_color(g.colour);
    // The pen is set before the visibility test, so last_pen_ is the colour of the last live
    // grain, whether shown or not.
    last_pen_ = g.colour;
    if (!drawable(g)) continue;
    painter.ellipse(trunc_int(g.x - g.size), trunc_int(g.y - g.size * 0.5), trunc_int(g.x + g.size),
                    trunc_int(g.y + g.size * 0.5), g.colour);
  }
}

std::uint32_t TDeposit::blend_color(std::uint32_t p, std::uint32_t q, int run_state) {
  // While stopped the pixel takes q's colour outright; while running it moves 2 % toward q, so 200
  // and 100 give trunc(196 + 2) = 198.
  if (run_state == 0) return with_channels(p, channel(q, 16), channel(q, 8), channel(q, 0));
  auto mix = [&](int shift) { return static_cast<int>(0.98f * channel(p, shift) + 0.02f * channel(q, shift)); };
  return with_channels(p, mix(16), mix(8), mix(0));
}

namespace {

// The eight neighbours of here[l] summed per channel. Red and blue add up
// side by side in one word (eight bytes stay far below the 16 bits each
// has), green on its own.
std::array<int, 3> neighbour_sums(const std::uint32_t* above, const std::uint32_t* here, const std::uint32_t* below,
                                  int l) {
  const std::uint32_t around[8] = {above[l - 1], above[l], above[l + 1], here[l - 1],
                                   here[l + 1],  below[l - 1], below[l], below[l + 1]};
  std::uint32_t red_blue = 0, green = 0;
  for (std::uint32_t p : around) {
    red_blue += p & 0x00FF00FFu;
    green += (p >> 8) & 0xFFu;
  }
  return {static_cast<int>(red_blue >> 16), static_cast<int>(green), static_cast<int>(red_blue & 0xFFFFu)};
}

}  // namespace

bool TDeposit::settle_row(int k, int w, int run_state) {
  const std::uint32_t* above = grain_layer_.row(k - 1);
  const std::uint32_t* here = grain_layer_.row(k);
  // On the last row, the row itself stands in for the neighbour below; rows start at 1 so that row
  // k - 1 exists.
  const std::uint32_t* below = k + 1 < grain_layer_.height() ? grain_layer_.row(k + 1) : here;
  std::uint32_t* settled = settled_layer_.row(k);
  const bool recoloured = previous_colour_ != colour_;
  bool changed = false;
  for (int l = 1; l < w - 1; ++l) {
    std::uint32_t& out = settled[l];
    const std::uint32_t before = out;
    // Where the grain layer does not show the liquid colour, the settled pixel mixes toward the
    // truncated mean of its eight neighbours, leaving out the centre pixel.
    if (!pixel_shows(here[l], colour_)) {
      const auto [r, g, b] = neighbour_sums(above, here, below, l);
      out = blend_color(out, with_channels(0xFF000000u, r / 8, g / 8, b / 8), run_state);
    } else if (recoloured && pixel_shows(out, previous_colour_)) {
      out = with_channels(out, red_channel(colour_), green_channel(colour_), blue_channel(colour_));
    }
    changed = changed || out != before;
  }
  return changed;
}

void TDeposit::settle_pass(int run_state) {
  // Taking the smaller size keeps the row lookups inside both layers.
  const int w = std::min(grain_layer_.width(), settled_layer_.width());
  const int h = std::min(grain_layer_.height(), settled_layer_.height());
  bool changed = false;
  for (int k = 1; k < h; ++k) changed = settle_row(k, w, run_state) || changed;
  if (changed) ++generation_;
  previous_colour_ = colour_;
}

void TDeposit::settle_once(int run_state) {
  // Every mark takes the last pen colour, not the grain's own colour.
  const std::uint32_t mark = layer_pixel(last_pen_);
  for (int j = 0; j < count_; ++j) {
    const Grain& g = grains_[static_cast<std::size_t>(j)];
    if (!(g.life > 0) || !drawable(g)) continue;
    int x = trunc_int(g.x);
    int y = trunc_int(g.y);
    grain_layer_.set_pixel(x, y, mark);
    grain_layer_.set_pixel(x, y + 1, mark);
  }
  // Stopping drops any run time carried toward the next pass.
  if (run_state == 0) pace_.reset();
  settle_pass(run_state);
}

// The marks stand still between the passes of one call, so marking before
// each pass marks what marking once would.
void TDeposit::settle(int run_state, double seconds) {
  if (run_state == 0) {
    settle_once(run_state);
    return;
  }
  // Run time short of a pass stays in the pace for the next call.
  for (int n = passes_due(seconds); n > 0; --n) settle_once(run_state);
}

void TDeposit::tint(double factor) {
  const int t[3] = {red_channel(colour_), green_channel(colour_), blue_channel(colour_)};
  const int w = settled_layer_.width();
  const int h = settled_layer_.height();
  auto pull = [&](int v, int target) {
    // Each term adds 0.5, so factor 1 gives v + 1; factor 0.5, v 200 and target 100 give
    // trunc(100.5 + 50.5) = 151.
    return std::clamp(trunc_int(factor * v + 0.5 + (1 - factor) * target + 0.5), 0, 255);
  };
  bool changed = false;
  // The outer ring of pixels is left as it is.
  for (int k = 1; k < h - 1; ++k) {
    std::uint32_t* row = settled_layer_.row(k);
    for (int l = 1; l < w - 1; ++l) {
      const std::uint32_t p = row[l];
      row[l] = with_channels(p, pull(channel(p, 16), t[0]), pull(channel(p, 8), t[1]), pull(channel(p, 0), t[2]));
      changed = changed || row[l] != p;
    }
  }
  if (changed) ++generation_;
}

}  // namespace lab
