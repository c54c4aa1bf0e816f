#include "tools/sounds/lab_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sounds {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A small fixed-seed generator, so that every build writes the same files.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  // Uniform in [0, 1).
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
  }
  double between(double lo, double hi) { return lo + (hi - lo) * next(); }

 private:
  std::uint32_t state_;
};

std::vector<double> silence(double seconds) {
  return std::vector<double>(static_cast<std::size_t>(seconds * kSampleRate), 0.0);
}

// Scales the samples so that the largest magnitude is `peak`.
void normalise(std::vector<double>& samples, double peak) {
  double largest = 0;
  for (double s : samples) largest = std::max(largest, std::abs(s));
  if (largest <= 0) return;
  for (double& s : samples) s *= peak / largest;
}

// Short linear fades at both ends, so that playback starts and stops
// without a click.
void fade_ends(std::vector<double>& samples, double fade_in_s, double fade_out_s) {
  auto n = samples.size();
  auto in = std::min(n, static_cast<std::size_t>(fade_in_s * kSampleRate));
  auto out = std::min(n, static_cast<std::size_t>(fade_out_s * kSampleRate));
  for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<double>(i) / static_cast<double>(in);
  for (std::size_t i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
}

// One bubble: a decaying tone whose pitch rises as the bubble shrinks at
// the surface.
void add_bubble(std::vector<double>& out, double start_s, double pitch_hz, double gain) {
  const double life_s = 0.09;
  auto first = static_cast<std::size_t>(start_s * kSampleRate);
  auto count = static_cast<std::size_t>(life_s * kSampleRate);
  double phase = 0;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double pitch = pitch_hz * (1.0 + 1.8 * t / life_s);
    phase += 2 * kPi * pitch / kSampleRate;
    double attack = std::min(1.0, t / 0.003);
    out[first + i] += gain * attack * std::exp(-t / 0.022) * std::sin(phase);
  }
}

}  // namespace

std::vector<double> bubble_sound() {
  auto samples = silence(0.6);
  Noise noise(20240601u);
  double start = 0.01;
  while (start < 0.48) {
    add_bubble(samples, start, noise.between(280, 650), noise.between(0.5, 1.0));
    start += noise.between(0.04, 0.11);
  }
  normalise(samples, 0.7);
  fade_ends(samples, 0.002, 0.02);
  return samples;
}

std::vector<double> sizzle_sound() {
  auto samples = silence(0.5);
  Noise noise(4711u);
  double previous = 0;
  double crackle = 0;
  for (double& s : samples) {
    double white = noise.between(-1, 1);
    double hiss = white - previous;  // first difference: a bright, high hiss
    previous = white;
    if (noise.next() < 300.0 / kSampleRate) crackle = noise.between(0.6, 1.0);  // about 300 crackles a second
    crackle *= 0.985;
    s = hiss * (0.25 + crackle);
  }
  normalise(samples, 0.6);
  fade_ends(samples, 0.01, 0.12);
  return samples;
}

std::vector<double> pop_sound() {
  auto samples = silence(0.2);
  Noise noise(99u);
  double phase = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double pitch = 90 + 160 * std::exp(-t / 0.01);  // a thump that drops in pitch
    phase += 2 * kPi * pitch / kSampleRate;
    double thump = std::exp(-t / 0.03) * std::sin(phase);
    double crack = std::exp(-t / 0.004) * noise.between(-1, 1);
    samples[i] = 0.8 * thump + 0.6 * crack;
  }
  normalise(samples, 0.9);
  fade_ends(samples, 0.0005, 0.03);
  return samples;
}

}  // namespace sounds
