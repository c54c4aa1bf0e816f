/*
 * Checks a courseware file's layout through lab::package::read_courseware, then either returns the
 * document bytes in memory or writes them atomically to a file, reducing the stored picture set to
 * 0 or 1 in both cases.
 */
#include "plugin/core/courseware_file.h"

#include "lab/package/courseware.h"
#include "platform/line_list.h"
#include "plugin/core/control_texts.h"

namespace plugin {

platform::Result<ExtractedCourseware> split_courseware(std::string_view bytes, std::string& document) {
  auto contents = lab::package::read_courseware(bytes);
  if (!contents) return platform::Error{std::string(text::kCoursewareDamaged)};
  document = std::move(contents->document);
  // Only a stored 0 gives 0; any other value, for example 7, gives 1.
  return ExtractedCourseware{contents->picture_set == 0 ? 0 : 1};
}

platform::Result<ExtractedCourseware> extract_courseware(const std::filesystem::path& courseware,
                                                         const std::filesystem::path& document) {
  // Every refusal names the file and says why, in one message.
  const auto bytes = platform::read_file_bytes(courseware, kMaxCoursewareBytes);
  if (!bytes) return platform::Error{std::string(text::kOpenFileFailed) + "\n" + bytes.error()};
  auto contents = lab::package::read_courseware(*bytes);
  if (!contents) return platform::Error{"课件文件已损坏：“" + courseware.string() + "”（" + contents.error() + "）"};
  // The folder is made only after the read and the layout check have passed, and its error code is
  // dropped, so only the write's result decides success.
  std::error_code ec;
  std::filesystem::create_directories(document.parent_path(), ec);
  const platform::Status written = platform::write_file_atomic(document, contents->document);
  if (!written) return platform::Error{std::string(text::kOpenFileFailed) + "\n" + written.error()};
  return ExtractedCourseware{contents->picture_set == 0 ? 0 : 1};
}

}  // namespace plugin
