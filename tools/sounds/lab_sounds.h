#pragma once
// The three sounds of the lab, synthesised so that the build makes them:
// bubbling gas ("bubble.wav"), the hiss of an alkali metal on water
// ("cici.wav") and the pop of a burning potassium piece ("pop.wav").
// The same call always gives the same samples.

#include <vector>

namespace sounds {

inline constexpr int kSampleRate = 22050;

// Samples in -1..1 at kSampleRate.
std::vector<double> bubble_sound();
std::vector<double> sizzle_sound();
std::vector<double> pop_sound();

}  // namespace sounds
