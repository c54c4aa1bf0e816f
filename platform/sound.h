#pragma once
// Sound seam: asynchronous WAV playback, stop, and the system beep.

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class Sound {
 public:
  virtual ~Sound() = default;
  virtual void play_async(const std::filesystem::path& wav) = 0;
  virtual void stop_all() = 0;
  virtual void beep() = 0;
};

class SilentSound final : public Sound {
 public:
  void play_async(const std::filesystem::path&) override {}
  void stop_all() override {}
  void beep() override {}
};

// Records what was asked, as "play <file name>", "stop" and "beep".
class RecordingSound final : public Sound {
 public:
  void play_async(const std::filesystem::path& wav) override { calls.push_back("play " + wav.filename().string()); }
  void stop_all() override { calls.push_back("stop"); }
  void beep() override { calls.push_back("beep"); }

  std::vector<std::string> calls;
};

}  // namespace platform
