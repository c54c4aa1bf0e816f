/*
 * Builds a complete mono 16-bit PCM WAV file in memory as a byte string. Two helpers append
 * integers least significant byte first, to_pcm maps each sample to a signed 16-bit value, and
 * wav_bytes writes the 44-byte header, then the samples in order.
 */
#include "tools/sounds/wav_file.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

void put_u32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void put_u16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

std::int16_t to_pcm(double sample) {
  // NaN and infinities become silence instead of reaching the clamp and the cast.
  if (!std::isfinite(sample)) return 0;
  double clamped = std::clamp(sample, -1.0, 1.0);
  // Scaling by 32767 keeps the range symmetric: 1.0 gives 32767, -1.0 gives -32767, and 0.5 gives
  // lround(16383.5) = 16384.
  return static_cast<std::int16_t>(std::lround(clamped * 32767.0));
}

}  // namespace

std::string wav_bytes(const std::vector<double>& samples, int sample_rate) {
  constexpr std::uint16_t kChannels = 1;
  constexpr std::uint16_t kBitsPerSample = 16;
  constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
  auto data_size = static_cast<std::uint32_t>(samples.size() * kBlockAlign);

  std::string out;
  out.reserve(44 + data_size);
  out += "RIFF";
  // The RIFF size counts everything after its first 8 bytes, so 1000 samples give 36 + 2000 =
  // 2036.
  put_u32(out, 36 + data_size);
  out += "WAVE";
  out += "fmt ";
  put_u32(out, 16);
  put_u16(out, 1);  // PCM
  put_u16(out, kChannels);
  put_u32(out, static_cast<std::uint32_t>(sample_rate));
  // Byte rate is the sample rate times the block align, so 22050 × 2 = 44100.
  put_u32(out, static_cast<std::uint32_t>(sample_rate) * kBlockAlign);
  put_u16(out, kBlockAlign);
  put_u16(out, kBitsPerSample);
  out += "data";
  put_u32(out, data_size);
  // The cast keeps the two's-complement bits, so -1 is written as FF FF.
  for (double s : samples) put_u16(out, static_cast<std::uint16_t>(to_pcm(s)));
  return out;
}

}  // namespace sounds
