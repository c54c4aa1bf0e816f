#pragma once
// Mono 16-bit PCM WAV files: the sounds the lab plays.

#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

// Samples in -1..1 (clamped), written as 16-bit signed PCM with the
// canonical 44-byte RIFF header.
std::string wav_bytes(const std::vector<double>& samples, int sample_rate);

}  // namespace sounds
