#include "plugin/core/courseware_file.h"

#include "lab/package/courseware.h"
#include "platform/line_list.h"
#include "plugin/core/control_texts.h"

namespace plugin {

platform::Result<ExtractedCourseware> split_courseware(std::string_view bytes, std::string& document) {
  auto contents = lab::package::read_courseware(bytes);
  if (!contents) return platform::Error{std::string(text::kCoursewareDamaged)};
  document = std::move(contents->document);
  return ExtractedCourseware{contents->picture_set == 0 ? 0 : 1};
}

platform::Result<ExtractedCourseware> extract_courseware(const std::filesystem::path& courseware,
                                                         const std::filesystem::path& document) {
  const auto bytes = platform::read_file_bytes(courseware);
  if (!bytes) return platform::Error{std::string(text::kOpenFileFailed)};
  std::string document_bytes;
  auto extracted = split_courseware(*bytes, document_bytes);
  if (!extracted) return extracted;
  std::error_code ec;
  std::filesystem::create_directories(document.parent_path(), ec);
  const platform::Status written = platform::write_file_atomic(document, document_bytes);
  if (!written) return platform::Error{std::string(text::kOpenFileFailed)};
  return extracted;
}

}  // namespace plugin
