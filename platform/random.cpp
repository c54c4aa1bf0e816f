#include "platform/random.h"

namespace platform {

int rnd(Random& random, int n) {
  if (n == 0) return 0;
  return random.next() % n;
}

int LcgRandom::next() {
  state_ = state_ * 22695477u + 1u;
  return static_cast<int>((state_ >> 16) & 0x7FFFu);
}

int ScriptedRandom::next() {
  if (!values_.empty()) {
    last_ = values_.front();
    values_.pop_front();
  }
  return last_;
}

}  // namespace platform
