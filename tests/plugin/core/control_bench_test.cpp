#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "lab/model/lab.h"
#include "platform/line_list.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "plugin/core/control_bench.h"

using namespace plugin;

namespace {

const std::filesystem::path kDataDir = CORVANE_DATA_DIR;

// Records every sound with its full path.
class PathRecordingSound final : public platform::Sound {
 public:
  void play_async(const std::filesystem::path& wav) override { played.push_back(wav); }
  void stop_all() override { ++stops; }
  void beep() override {}
  std::vector<std::filesystem::path> played;
  int stops = 0;
};

}  // namespace

TEST(ControlBench, PlaysTheBubbleSoundFromTheInstalledFolderWithThePlayersColours) {
  platform::TestServices ts;
  PathRecordingSound sound;
  platform::Services services = ts.services();
  services.sound = &sound;
  platform::ManualTimer run_timer;
  ControlBench bench({services, &run_timer});
  bench.form_created();
  EXPECT_EQ(bench.engine().flavour().colours, lab::ColourRules::player);
  EXPECT_TRUE(bench.engine().flavour().sounds);

  ASSERT_TRUE(bench.load(kDataDir / "examples" / "hydrogen.cvn", 1, kDataDir, 685, 419));
  bench.run();
  ASSERT_TRUE(run_timer.active());
  for (int i = 0; i < 3000 && sound.played.empty(); ++i) {
    ts.clock.advance(10);
    run_timer.tick();
  }
  ASSERT_FALSE(sound.played.empty());
  EXPECT_EQ(sound.played.front(), kDataDir / "sound" / "bubble.wav");
  bench.stop();
  EXPECT_GT(sound.stops, 0);
  EXPECT_EQ(bench.lab().run_state, lab::kStopped);
}

TEST(ControlBench, DestroyingTheFormEmptiesTheLab) {
  platform::TestServices ts;
  platform::ManualTimer run_timer;
  ControlBench bench({ts.services(), &run_timer});
  bench.form_created();
  ASSERT_TRUE(bench.load(kDataDir / "examples" / "hydrogen.cvn", 1, kDataDir, 685, 419));
  ASSERT_GT(bench.lab().rq_count(), 0);
  bench.run();
  bench.form_destroyed();
  EXPECT_EQ(bench.lab().rq_count(), 0);
  EXPECT_EQ(bench.lab().run_state, lab::kStopped);
  EXPECT_FALSE(run_timer.active());
  EXPECT_FALSE(bench.loaded());
}

// An installed folder without its libraries: the load stops there with the
// libraries' own messages (no list of missing pictures after them) and
// fails, and the run controls leave the empty bench alone.
TEST(ControlBench, AFolderWithoutLibrariesEndsTheLoadThere) {
  platform::TestServices ts;
  platform::ManualTimer run_timer;
  ControlBench bench({ts.services(), &run_timer});
  bench.form_created();
  const std::filesystem::path empty = std::filesystem::path(testing::TempDir()) / "control_bench_no_libraries";
  std::filesystem::remove_all(empty);
  std::filesystem::create_directories(empty);

  EXPECT_FALSE(bench.load(kDataDir / "examples" / "hydrogen.cvn", 1, empty, 685, 419));
  // No data folder at all: one message names the folder and says to reinstall.
  ASSERT_EQ(ts.messages.shown.size(), 1u);
  EXPECT_NE(ts.messages.shown[0].text.find((empty / "res").string()), std::string::npos);
  EXPECT_NE(ts.messages.shown[0].text.find("Plugset"), std::string::npos);
  EXPECT_FALSE(bench.loaded());
  EXPECT_EQ(bench.lab().rq_count(), 0);
  bench.run();
  EXPECT_EQ(bench.lab().run_state, lab::kStopped);
  EXPECT_FALSE(run_timer.active());

  // The next load from the full folder plays again.
  ASSERT_TRUE(bench.load(kDataDir / "examples" / "hydrogen.cvn", 1, kDataDir, 685, 419));
  EXPECT_TRUE(bench.loaded());
  EXPECT_GT(bench.lab().rq_count(), 0);
  std::filesystem::remove_all(empty);
}
