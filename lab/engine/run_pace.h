#pragma once
// The pace of an animation that moves once per pass of run time: the run
// time of each step is added up in whole microseconds and the rest carried
// to the next step, so that steps of any length move it alike.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lab {

class RunPace {
 public:
  // One step at the tick's usual pace, in whole microseconds.
  static constexpr std::int64_t kPassMicroseconds = 6000;
  static constexpr double kPassSeconds = kPassMicroseconds / 1e6;
  static constexpr int kMaxPasses = 50;          // a longer pause of the clock is not caught up

  // The passes that `seconds` more of run time complete.
  int passes(double seconds) {
    if (seconds > 0 && std::isfinite(seconds)) carried_us_ += std::llround(std::min(seconds, 1e6) * 1e6);
    std::int64_t due = carried_us_ / kPassMicroseconds;
    carried_us_ -= due * kPassMicroseconds;
    if (due > kMaxPasses) {
      due = kMaxPasses;
      carried_us_ = 0;
    }
    return static_cast<int>(due);
  }
  void reset() { carried_us_ = 0; }

 private:
  std::int64_t carried_us_ = 0;
};

}  // namespace lab
