// The generated libraries load into the lab's own library tables without a
// complaint and are written back byte for byte.

#include <gtest/gtest.h>

#include <filesystem>

#include "generated_libraries.h"
#include "lab/model/equation_library.h"
#include "lab/model/reagent_library.h"

namespace chemistry::testing {
namespace {

// CORVANE_DATA_DIR comes from the build and points at the generated data.
std::filesystem::path data_path(const char* relative) { return std::filesystem::path(CORVANE_DATA_DIR) / relative; }

// On an encoding failure the failure is recorded and an empty string is returned, so the byte
// comparison that follows fails as well.
std::string encoded(const platform::LineList& lines) {
  auto bytes = platform::encode_gbk_lines(lines);
  EXPECT_TRUE(bytes.ok()) << bytes.error();
  return bytes.ok() ? *bytes : std::string();
}

TEST(LibraryRoundTrip, ReagentLibraryLoadsAndWritesBackIdentically) {
  lab::ReagentLibrary library;
  auto report = library.load(data_path("res/allyp.txt"));
  ASSERT_TRUE(report.ok()) << report.error();
  // gtest builds the message only when the expectation fails, so front() is reached only with at
  // least one problem.
  EXPECT_TRUE(report->problems.empty()) << report->problems.front();
  EXPECT_EQ(library.count(), static_cast<int>(generated_reagents().size()));
  // A negative index from find_yp is taken as "not found".
  ASSERT_GE(library.find_yp("H2O(液体)"), 0);
  const auto& water = library[library.find_yp("H2O(液体)")];
  EXPECT_EQ(water.state, 2);
  EXPECT_DOUBLE_EQ(water.molar_mass, 18.015);
  // Loading and then writing must give back the file's exact bytes, CR LF endings included.
  EXPECT_EQ(encoded(library.write()), data_file_bytes("res/allyp.txt"));
}

TEST(LibraryRoundTrip, EquationLibraryLoadsAndWritesBackIdentically) {
  lab::EquationLibrary library;
  auto report = library.load(data_path("res/allfcs.txt"));
  ASSERT_TRUE(report.ok()) << report.error();
  EXPECT_TRUE(report->problems.empty()) << report->problems.front();
  EXPECT_EQ(library.count(), static_cast<int>(generated_equations().size()));
  EXPECT_EQ(library[0].id, "方程式0");
  EXPECT_EQ(encoded(library.write()), data_file_bytes("res/allfcs.txt"));
}

}  // namespace
}  // namespace chemistry::testing
