#pragma once
// Writing a zip archive from files in memory (deflated, with a fixed
// time stamp so the same files always give the same archive).

#include <filesystem>
#include <string>
#include <vector>

#include "platform/result.h"

namespace platform::zip {

struct ZipInput {
  std::string name;   // stored name, "/" separated
  std::string bytes;
};

// The archive as bytes.
Result<std::string> zip_bytes(const std::vector<ZipInput>& files);
// The archive written to `path` (atomically: the old file stays until the
// new one is complete).
Status write_zip(const std::filesystem::path& path, const std::vector<ZipInput>& files);

}  // namespace platform::zip
