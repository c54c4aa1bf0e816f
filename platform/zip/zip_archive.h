#pragma once
// Zip archives over libzip: the entries of an archive, their bytes, and
// unpacking into a folder without ever writing outside it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace platform::zip {

struct ZipEntry {
  std::string name;        // as stored, "/" or "\" separated
  std::uint64_t size = 0;  // uncompressed bytes
  bool directory = false;  // the name ends in a separator
  bool symlink = false;    // stored with a Unix symbolic-link mode
};

// The most an archive may hold before it is refused: the largest picture
// set the programs ship holds 175 files and 2.8 MB, so these leave a wide
// margin while a crafted archive can neither fill the disk nor the memory.
inline constexpr std::uint64_t kMaxUnpackedBytes = 64ull << 20;
inline constexpr std::uint64_t kMaxEntries = 2000;

// True when a stored name stays inside the folder it is unpacked into:
// not empty, relative (no leading separator, no drive letter "C:"), and no
// part that is ".." (either separator counts).
bool safe_entry_name(std::string_view name);

class ZipArchive {
 public:
  // Opens an archive file or an archive held in memory (the bytes are
  // copied); a damaged or missing archive, or one of more than kMaxEntries
  // entries, is an error.
  static Result<ZipArchive> open_file(const std::filesystem::path& path);
  static Result<ZipArchive> open_bytes(std::string_view bytes);

  ZipArchive(ZipArchive&&) noexcept;
  ZipArchive& operator=(ZipArchive&&) noexcept;
  ~ZipArchive();

  const std::vector<ZipEntry>& entries() const { return entries_; }
  // The bytes of entry `index`; an error when they cannot be read or do
  // not match the stored size.
  Result<std::string> read(std::size_t index) const;
  // The first entry stored under `name`, its bytes.
  Result<std::string> read(std::string_view name) const;
  // The bytes of entry `index` handed to `sink` a piece at a time, never
  // more than its stored size; an error when they are damaged, do not
  // match the stored size, or `sink` returns false (its own error is then
  // `sink_error`).
  Status stream(std::size_t index, const std::function<bool(std::string_view)>& sink,
                std::string_view sink_error = {}) const;

  // The reason the archive may not be unpacked (an entry name leaving the
  // folder, a symbolic link, too many entries or bytes), empty when it may.
  std::string unpack_refusal() const;

 private:
  struct Handle;
  explicit ZipArchive(std::unique_ptr<Handle> handle);
  static Result<ZipArchive> adopt(std::unique_ptr<Handle> handle);
  std::unique_ptr<Handle> handle_;
  std::vector<ZipEntry> entries_;
};

// Unpacks every entry of the archive into `folder`, creating the stored
// folders and replacing existing files. The whole archive is checked
// first, every entry read through once: an archive with an unsafe entry,
// too much in it or a damaged entry writes nothing. Entries go to disk a
// piece at a time, never whole in memory. Each file is
// written beside its target and renamed over it, so a file is never left
// half-written and a symbolic link already in the folder is replaced, not
// followed; a folder on the way that is a symbolic link is refused.
Status unpack(const ZipArchive& archive, const std::filesystem::path& folder);
Status unpack_file(const std::filesystem::path& archive, const std::filesystem::path& folder);

}  // namespace platform::zip
