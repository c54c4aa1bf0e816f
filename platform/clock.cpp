/*
 * Reports the monotonic steady clock's time since its epoch in whole milliseconds.
 */
#include "platform/clock.h"

#include <chrono>

namespace platform {

std::int64_t SteadyClock::now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace platform
