#pragma once
// The courseware file a page names: a 32-bit little-endian length n, the n
// bytes of the lab document, and the 32-bit picture set (1 shaded pictures
// from res, 0 line drawings from res\white). Extraction checks the layout
// before it writes anything.

#include <filesystem>
#include <string>

#include "platform/result.h"

namespace plugin {

struct ExtractedCourseware {
  int picture_set = 1;  // 0 or 1; any other stored value counts as 1
};

// The largest courseware file read: as large as a download may be.
inline constexpr std::uintmax_t kMaxCoursewareBytes = 256ull * 1024 * 1024;

// Writes the document of `courseware` to `document` (atomically) and
// returns the picture set. Refuses, writing nothing, a file that cannot be
// read ("打开文件失败！" and the reason) and one whose layout does not hold
// ("课件文件已损坏。" and what is wrong), naming the file.
platform::Result<ExtractedCourseware> extract_courseware(const std::filesystem::path& courseware,
                                                         const std::filesystem::path& document);

// The same checks on bytes in memory; the document bytes go to `document`.
platform::Result<ExtractedCourseware> split_courseware(std::string_view bytes, std::string& document);

}  // namespace plugin
