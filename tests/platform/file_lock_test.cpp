#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

// Another thread waits for the lock; the thread holding it may take it
// again without waiting for itself.
TEST(FileLock, OtherThreadsWaitTheHolderMayTakeItAgain) {
  const auto dir = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "file-lock";
  std::filesystem::create_directories(dir);
  const auto path = dir / "a.lock";
  auto first = std::make_unique<platform::FileLock>(path);
  ASSERT_TRUE(first->held());
  {
    platform::FileLock again(path);
    EXPECT_TRUE(again.held());
  }
  std::atomic<bool> taken{false};
  std::thread other([&] {
    platform::FileLock lock(path);
    taken = lock.held();
  });
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(taken);  // the nested release above did not let it go
  first.reset();
  other.join();
  EXPECT_TRUE(taken);

  const platform::FileLock refused(dir / "no-such-folder" / "a.lock");
  EXPECT_FALSE(refused.held());
  EXPECT_NE(refused.failure().find("文件或文件夹不存在"), std::string::npos) << refused.failure();
}
