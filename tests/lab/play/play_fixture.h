#pragma once
// A run-only bench in the player's flavour on recording seams, with the
// Windows folder under the test output, and compiled experiments made from
// a stand-in player, the built picture archives and the shipped examples.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "lab/model/document.h"
#include "lab/package/compiled_experiment.h"
#include "lab/play/player_start.h"
#include "lab/play/run_only_bench.h"
#include "platform/line_list.h"
#include "platform/services.h"
#include "platform/timer.h"

namespace lab::play_test {

namespace fs = std::filesystem;

inline const fs::path kData = CORVANE_DATA_DIR;

inline std::string bytes_of(const fs::path& p) {
  auto b = platform::read_file_bytes(p);
  return b ? *b : std::string();
}

// player + A + archive + D + document + P.
inline std::string compiled(const std::string& archive, const std::string& document) {
  const std::string player(3000, 'P');
  using package::little_endian32;
  return player + little_endian32(static_cast<std::int32_t>(archive.size())) + archive +
         little_endian32(static_cast<std::int32_t>(document.size())) + document +
         little_endian32(static_cast<std::int32_t>(player.size()));
}

inline std::string example(const std::string& name) { return bytes_of(kData / "examples" / (name + ".cvn")); }
inline std::string shaded_archive() { return bytes_of(kData / "res" / "res001.obj"); }

// Every file under a folder with its bytes.
inline std::map<std::string, std::string> snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files[fs::relative(e.path(), folder).generic_string()] = bytes_of(e.path());
  return files;
}

struct PlayFixture {
  fs::path root;
  fs::path windows;
  platform::TestServices ts;
  platform::ManualTimer timer;
  std::unique_ptr<RunOnlyBench> bench;
  std::optional<platform::ProcessFolder> folder;

  explicit PlayFixture(const std::string& name)
      : root(fs::path(CORVANE_TEST_OUTPUT_DIR) / "play" / name), windows(root / "windows") {
    fs::remove_all(root);
    fs::create_directories(root);
    auto made = make_player_data_folder(windows);
    if (made) folder.emplace(std::move(*made));
    fresh_bench();
  }

  // A new program run on the same Windows folder.
  void fresh_bench() {
    bench.reset();
    bench = std::make_unique<RunOnlyBench>(SessionSeams::run_only(ts.services(), &timer));
    bench->set_view_size(700, 450);
  }

  fs::path exe(const std::string& name, const std::string& bytes) const {
    (void)platform::write_file_atomic(root / name, bytes);
    return root / name;
  }
  fs::path data() const { return folder ? folder->path() : fs::path(); }
  PlayerStart start(const fs::path& executable) { return start_player(*bench, executable, data()); }
  Lab& lab() { return bench->lab(); }
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const auto& m : ts.messages.shown) texts.push_back(m.text);
    return texts;
  }
  // Advances the clock and delivers timer ticks.
  void run_for(int ms) {
    for (int t = 0; t < ms; t += 10) {
      ts.clock.advance(10);
      timer.tick();
    }
  }
};

}  // namespace lab::play_test
