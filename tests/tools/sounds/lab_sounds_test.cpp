// The lab's sound files as the build writes them, and the WAV layout.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>

#include "platform/line_list.h"
#include "tools/sounds/lab_sounds.h"
#include "tools/sounds/wav_file.h"

namespace sounds {
namespace {

// Reads four bytes at `at` as a little-endian unsigned value, the byte order of every WAV header
// field; each char goes through unsigned char first so bytes above 0x7F do not sign-extend. The
// caller must keep at + 3 inside the string.
std::uint32_t u32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
// The 16-bit counterpart of u32, with the same little-endian order and the same unsigned-char
// cast.
std::uint16_t u16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// A PCM file's samples in -1..1 after checking its header; empty on a fault.
std::vector<double> read_pcm(const std::string& bytes) {
  // 44 bytes is the canonical header: 12 for "RIFF" and "WAVE", 24 for the fmt chunk and 8 for the
  // data chunk header.
  if (bytes.size() < 44) {
    ADD_FAILURE() << "shorter than a header";
    return {};
  }
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  // The RIFF size counts everything after its own first eight bytes, so a 54-byte file must say
  // 46.
  EXPECT_EQ(u32(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(u32(bytes, 16), 16u);
  EXPECT_EQ(u16(bytes, 20), 1) << "PCM";
  EXPECT_EQ(u16(bytes, 22), 1) << "mono";
  EXPECT_EQ(u32(bytes, 24), static_cast<std::uint32_t>(kSampleRate));
  // Byte rate is the sample rate times 2, because each mono 16-bit frame is two bytes; the next
  // two checks are that block size and bit depth.
  EXPECT_EQ(u32(bytes, 28), static_cast<std::uint32_t>(kSampleRate) * 2);
  EXPECT_EQ(u16(bytes, 32), 2);
  EXPECT_EQ(u16(bytes, 34), 16);
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(u32(bytes, 40), bytes.size() - 44);
  std::vector<double> samples;
  // `at + 1 < size` drops a trailing odd byte. Dividing by 32767 maps 32767 to 1.0 and -32767 to
  // -1.0.
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2)
    samples.push_back(static_cast<std::int16_t>(u16(bytes, at)) / 32767.0);
  return samples;
}

// A missing or unreadable file is reported as a test failure and gives an empty sample list, so
// the later measures still run.
std::vector<double> generated(const char* file) {
  auto bytes = platform::read_file_bytes(std::filesystem::path(CORVANE_DATA_DIR) / "sound" / file);
  if (!bytes) {
    ADD_FAILURE() << bytes.error();
    return {};
  }
  return read_pcm(*bytes);
}

struct Measures {
  double seconds = 0, peak = 0, crossings_per_second = 0, first_tenth_energy = 0, end_level = 0;
};

// Zero counts as positive in the sign test, so a crossing is a step from below zero to zero or
// above, or back. first_tenth_energy is the share of the total squared signal in the first tenth
// of the samples.
Measures measure(const std::vector<double>& s) {
  Measures m;
  m.seconds = static_cast<double>(s.size()) / kSampleRate;
  double energy = 0, early = 0;
  int crossings = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    m.peak = std::max(m.peak, std::abs(s[i]));
    energy += s[i] * s[i];
    // The tenth is taken by integer division, so with 9 samples no sample counts as early.
    if (i < s.size() / 10) early += s[i] * s[i];
    if (i > 0 && (s[i - 1] < 0) != (s[i] < 0)) ++crossings;
  }
  m.crossings_per_second = crossings / m.seconds;
  m.first_tenth_energy = energy > 0 ? early / energy : 0;
  // An empty list reports an end level of 1, so the end-click check fails for it.
  m.end_level = s.empty() ? 1 : std::abs(s.back());
  return m;
}

TEST(LabSounds, WavLayoutIsCanonicalPcm) {
  // Five samples give 10 data bytes. 2.0 is out of range, and 0.5 × 32767 = 16383.5 must come out
  // as 16384, so the writer rounds rather than truncates.
  std::string bytes = wav_bytes({0.0, 1.0, -1.0, 2.0, 0.5}, kSampleRate);
  ASSERT_EQ(bytes.size(), 44u + 10u);
  auto samples = read_pcm(bytes);
  ASSERT_EQ(samples.size(), 5u);
  EXPECT_EQ(u16(bytes, 44), 0);
  EXPECT_EQ(static_cast<std::int16_t>(u16(bytes, 46)), 32767);
  EXPECT_EQ(static_cast<std::int16_t>(u16(bytes, 48)), -32767);
  EXPECT_EQ(static_cast<std::int16_t>(u16(bytes, 50)), 32767) << "out-of-range samples are clamped";
  EXPECT_EQ(static_cast<std::int16_t>(u16(bytes, 52)), 16384);
  // A NaN sample must be written as two zero bytes.
  EXPECT_EQ(wav_bytes({NAN}, kSampleRate).substr(44), std::string(2, '\0')) << "a non-number is silence";
}

TEST(LabSounds, GeneratedFilesAreShortAudibleAndDistinct) {
  auto bubble = measure(generated("bubble.wav"));
  auto sizzle = measure(generated("cici.wav"));
  auto pop = measure(generated("pop.wav"));
  // Every generated sound must pass the same length, loudness and quiet-ending limits.
  for (const auto* m : {&bubble, &sizzle, &pop}) {
    EXPECT_GT(m->seconds, 0.05);
    EXPECT_LT(m->seconds, 0.8) << "the bubble sound restarts at most every 800 ms";
    EXPECT_GT(m->peak, 0.3);
    EXPECT_LT(m->peak, 0.95) << "no clipping";
    EXPECT_LT(m->end_level, 0.01) << "ends without a click";
  }
  // The pop is told apart by length and by having most of its energy at the start. The sizzle and
  // the bubble are told apart by their sign-crossing rate.
  EXPECT_LT(pop.seconds, bubble.seconds);
  EXPECT_LT(pop.seconds, sizzle.seconds);
  EXPECT_GT(pop.first_tenth_energy, 0.5) << "a pop is over at once";
  EXPECT_GT(sizzle.crossings_per_second, 5000) << "a hiss is bright noise";
  EXPECT_LT(bubble.crossings_per_second, 2500) << "bubbles are low tones";
}

TEST(LabSounds, SynthesisIsRepeatable) {
  EXPECT_EQ(bubble_sound(), bubble_sound());
  EXPECT_EQ(sizzle_sound(), sizzle_sound());
  EXPECT_EQ(pop_sound(), pop_sound());
  // Compares the number of samples read back from the built file with the size of a fresh
  // synthesis.
  EXPECT_EQ(generated("cici.wav").size(), sizzle_sound().size());
}

}  // namespace
}  // namespace sounds
