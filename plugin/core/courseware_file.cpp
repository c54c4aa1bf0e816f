#include "plugin/core/courseware_file.h"

#include <cstdint>
#include <cstring>

#include "platform/line_list.h"
#include "plugin/core/control_texts.h"

namespace plugin {

namespace {

std::int32_t read_int32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  std::int32_t s;
  std::memcpy(&s, &v, sizeof s);
  return s;
}

}  // namespace

platform::Result<ExtractedCourseware> split_courseware(std::string_view bytes, std::string& document) {
  if (bytes.size() < 8) return platform::Error{std::string(text::kCoursewareDamaged)};
  const std::int32_t n = read_int32(bytes, 0);
  if (n < 0 || static_cast<std::uint64_t>(n) > bytes.size() - 8)
    return platform::Error{std::string(text::kCoursewareDamaged)};
  const auto length = static_cast<std::size_t>(n);
  document.assign(bytes.substr(4, length));
  const std::int32_t stored_set = read_int32(bytes, 4 + length);
  return ExtractedCourseware{stored_set == 0 ? 0 : 1};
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
