/*
 * Gives each library test its own temporary data folder, holding copies of the shipped reagent and
 * equation files, and a Lab loaded from that folder with its water entry set. The lab and the
 * editors built on it share one TestServices, whose message boxes record each message shown and
 * return answers scripted in advance. Tests compare snapshots, which are the libraries' write()
 * lines joined, to show that a refused action changed nothing. The destructor deletes the whole
 * folder.
 */
#pragma once
// A lab whose data folder is a fresh copy of the shipped libraries, with
// scripted message boxes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "lab/model/lab.h"
#include "platform/services.h"

namespace editor::testing {

// Reads the whole file as raw bytes, with no newline translation, so saved output can be compared
// byte for byte; a file that cannot be opened gives an empty string.
inline std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LibraryFixture : public ::testing::Test {
 protected:
  LibraryFixture() {
    // The process id and a per-process counter keep folders apart both across test processes
    // running in parallel and across fixtures created in one process.
    folder_ = std::filesystem::temp_directory_path() /
              ("corvane-libedit-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::create_directories(folder_ / "res");
    const std::filesystem::path shipped = std::filesystem::path(CORVANE_DATA_DIR) / "res";
    std::filesystem::copy_file(shipped / "allyp.txt", folder_ / "res" / "allyp.txt");
    std::filesystem::copy_file(shipped / "allfcs.txt", folder_ / "res" / "allfcs.txt");
    lab_ = std::make_unique<lab::Lab>();
    lab_->services = services_.services();
    lab_->app_path = folder_;
    // EXPECT rather than ASSERT, because gtest's fatal assertions can only return from void
    // functions and cannot be used in a constructor.
    EXPECT_TRUE(lab_->load_libraries().ok());
    lab_->set_water_entry();
  }
  ~LibraryFixture() override {
    // The error_code overload keeps a failed cleanup from throwing out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  lab::Lab& lab() { return *lab_; }
  platform::RecordingMessageBoxes& messages() { return services_.messages; }
  std::filesystem::path reagent_file() const { return folder_ / "res" / "allyp.txt"; }
  std::filesystem::path equation_file() const { return folder_ / "res" / "allfcs.txt"; }
  std::string shown_texts() const {
    std::string all;
    for (const auto& m : services_.messages.shown) all += m.text + "\n";
    return all;
  }
  // The reagent library as file lines, to show that a refusal changed nothing.
  std::string reagent_snapshot() const { return join(lab_->allyp.write()); }
  std::string equation_snapshot() const { return join(lab_->allfcs.write()); }

  static std::string join(const platform::LineList& lines) {
    std::string s;
    for (const auto& line : lines) s += line + "\n";
    return s;
  }

  // Declared before lab_, so it is built first and destroyed last; lab_ holds services taken from
  // it.
  platform::TestServices services_;
  std::filesystem::path folder_;
  std::unique_ptr<lab::Lab> lab_;

 private:
  // A function-local static, so one counter is shared by every fixture in the process.
  static int& counter() {
    static int n = 0;
    return n;
  }
};

}  // namespace editor::testing
