#pragma once
// Writing an exported file: the whole content at once, replacing an
// existing file only when everything was written, and never over a file
// marked read-only (one without any write permission bit), even for a user
// whom the system would let write it.

#include <filesystem>
#include <string_view>

#include "platform/result.h"

namespace molecule {

// True when `path` names an existing file that must not be replaced.
bool is_read_only_file(const std::filesystem::path& path);

// Writes `bytes` to `path` through a temporary file beside it. An
// executable file gets the execute bits wherever it has the read bits.
platform::Status write_export_file(const std::filesystem::path& path, std::string_view bytes,
                                   bool executable = false);

}  // namespace molecule
