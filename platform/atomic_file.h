#pragma once
// A file replaced whole or not at all. The new bytes go to a temporary file
// beside the target, are flushed to the disk and renamed over the target,
// then the folder is flushed, so a failed or cut-off save leaves the old
// file as it was and a finished one survives a crash.
//
// What the target was is kept: a symbolic link is written through (its
// final target gets the new bytes and the link stays), the permissions and,
// where allowed, the owner stay. A target the user has marked read-only (no
// write permission bit) is refused, not replaced. A file too big for the
// process's size limit fails with the reason instead of ending the program.
//
// The temporary file is visible and named after the target ("<name>~XXXXXX",
// the name cut short enough to fit any folder), so one left behind by a
// killed program can be found; the next save of the same target removes
// such leftovers once no writer holds them.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "platform/result.h"

namespace platform {

class AtomicFile {
 public:
  // A temporary file younger than this is never taken for a leftover.
  static constexpr std::chrono::seconds kLeftoverAge{5};

  struct Options {
    // The result is a program: a new file gets execute permission, an
    // existing one gets it for everyone who may read it.
    bool executable = false;
  };

  // Starts replacing `path`; the error names the file and the reason.
  static Result<AtomicFile> begin(const std::filesystem::path& path, Options options);
  static Result<AtomicFile> begin(const std::filesystem::path& path) { return begin(path, Options{}); }

  AtomicFile(AtomicFile&& other) noexcept;
  AtomicFile& operator=(AtomicFile&& other) noexcept;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // Without commit() the temporary file is removed and the target stays.
  ~AtomicFile();

  // Appends bytes; after a failure every later write and the commit fail
  // with the first reason.
  Status write(std::string_view bytes);
  // Appends the whole of another file, read a piece at a time.
  Status append_file(const std::filesystem::path& source);
  // Bytes written so far.
  std::uint64_t size() const { return size_; }

  // Flushes and renames over the target. Replacing a file that has other
  // hard links makes them part ways: the success carries a note saying so.
  Status commit();

  // The temporary file being written (for tests and messages).
  const std::filesystem::path& temporary() const { return temp_; }

 private:
  AtomicFile() = default;
  void discard();
  Status fail(const std::string& what, int error_number);

  std::filesystem::path shown_;   // the name the caller gave
  std::filesystem::path target_;  // the file actually replaced
  std::filesystem::path temp_;
  int fd_ = -1;
  bool existed_ = false;
  mode_t mode_ = 0;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  nlink_t links_ = 0;
  std::uint64_t size_ = 0;
  std::string error_;
};

}  // namespace platform
