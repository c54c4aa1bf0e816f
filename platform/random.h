#pragma once
// The runtime's random generator: a linear congruential generator giving
// values 0..32767, seedable; and rnd(n) with the C remainder's sign rules.

#include <cstdint>
#include <deque>

namespace platform {

class Random {
 public:
  virtual ~Random() = default;
  virtual void seed(std::uint32_t value) = 0;
  virtual int next() = 0;  // 0 .. max_value()
  static constexpr int max_value() { return 0x7FFF; }
};

// rnd(n): next() % n, 0 when n is 0. For a negative n the C remainder keeps
// the dividend's sign, so the value lies in 0 .. -n-1.
int rnd(Random& random, int n);

class LcgRandom final : public Random {
 public:
  explicit LcgRandom(std::uint32_t seed_value = 1) : state_(seed_value) {}
  void seed(std::uint32_t value) override { state_ = value; }
  int next() override;

 private:
  std::uint32_t state_;
};

// Returns scripted values in order, then repeats the last (0 when none).
class ScriptedRandom final : public Random {
 public:
  void seed(std::uint32_t value) override { seeds.push_back(value); }
  int next() override;
  void push(int value) { values_.push_back(value); }

  std::deque<std::uint32_t> seeds;

 private:
  std::deque<int> values_;
  int last_ = 0;
};

}  // namespace platform
