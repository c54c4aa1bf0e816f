#pragma once
// Timer seam: a repeating callback at an interval. The programs use Qt
// timers; tests fire ticks by hand.

#include <functional>

namespace platform {

class Timer {
 public:
  virtual ~Timer() = default;
  virtual void start(int interval_ms) = 0;
  virtual void stop() = 0;
  virtual bool active() const = 0;
  void on_tick(std::function<void()> callback) { callback_ = std::move(callback); }

 protected:
  void fire() {
    if (callback_) callback_();
  }

 private:
  std::function<void()> callback_;
};

class ManualTimer final : public Timer {
 public:
  void start(int interval_ms) override {
    interval = interval_ms;
    running_ = true;
  }
  void stop() override { running_ = false; }
  bool active() const override { return running_; }
  // Delivers one tick when running, as the event loop would.
  void tick() {
    if (running_) fire();
  }

  int interval = 0;

 private:
  bool running_ = false;
};

}  // namespace platform
