#include "platform/process_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

fs::path fresh_root(const std::string& name) {
  const fs::path root = fs::path(CORVANE_TEST_OUTPUT_DIR) / "process_folder" / name;
  fs::remove_all(root);
  return root;
}

void age(const fs::path& folder) {
  fs::last_write_time(folder, fs::file_time_type::clock::now() - ProcessFolder::kLeftoverAge - std::chrono::seconds(1));
}

TEST(ProcessFolder, EachIsNewNamedAfterTheProcessAndGoesWithItsOwner) {
  const fs::path root = fresh_root("own");
  fs::path first_path;
  {
    auto first = ProcessFolder::make(root / "tovask_chem");
    auto second = ProcessFolder::make(root / "tovask_chem");
    ASSERT_TRUE(first) << first.error();
    ASSERT_TRUE(second) << second.error();
    EXPECT_NE(first->path(), second->path());
    EXPECT_TRUE(first->path().filename().string().starts_with(std::to_string(::getpid()) + "."));
    std::ofstream(first->path() / "chem_data.tmp") << "document";
    fs::create_directories(first->path() / "res/white");
    first_path = first->path();
    ProcessFolder moved = std::move(*first);
    EXPECT_TRUE(fs::exists(first_path / "res/white"));
  }
  EXPECT_FALSE(fs::exists(first_path));
  EXPECT_TRUE(fs::is_empty(root / "tovask_chem"));
}

TEST(ProcessFolder, LeftoversOfGoneProcessesAreRemovedButHeldAndNewOnesStay) {
  const fs::path parent = fresh_root("leftovers") / "tovask_chem";
  auto held = ProcessFolder::make(parent);
  ASSERT_TRUE(held) << held.error();
  age(held->path());
  const fs::path killed = parent / "99999999.abcdef";
  fs::create_directories(killed / "res");
  std::ofstream(killed / "res/allyp.txt") << "x";
  age(killed);
  const fs::path just_made = parent / "99999998.abcdef";
  fs::create_directories(just_made);

  ProcessFolder::remove_leftovers(parent);
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_TRUE(fs::exists(held->path()));
  EXPECT_TRUE(fs::exists(just_made));
}

TEST(ProcessFolder, AParentThatIsAFileIsRefusedWithItsName) {
  const fs::path root = fresh_root("refused");
  fs::create_directories(root);
  std::ofstream(root / "tovask_chem") << "a file";
  auto made = ProcessFolder::make(root / "tovask_chem");
  ASSERT_FALSE(made);
  EXPECT_NE(made.error().find("tovask_chem"), std::string::npos) << made.error();
}

}  // namespace
}  // namespace platform
