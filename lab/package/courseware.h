#pragma once
// Web courseware: the data file (.nem) with the lab document and the
// picture set, and the page beside it that embeds the plug-in control and
// names that file.
//
// .nem layout, integers 32-bit signed little-endian: D, the D document
// bytes, the picture set (0 line drawings, 1 shaded pictures).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/line_list.h"
#include "platform/result.h"

namespace lab::package {

// The plug-in control's class identifier.
inline constexpr std::string_view kControlClassId = "D00E1305-4581-11D7-9E38-000021EED117";

// The texts of the courseware settings.
struct CoursewareSettings {
  std::string title = "Quenvarolistex 网络课件";
  std::string introduction;
  std::string author = "制作:";
  std::string width = "700";
  std::string height = "500";
};

// The .nem bytes of a document.
std::string courseware_bytes(std::string_view document, std::int32_t picture_set);

struct CoursewareContents {
  std::string document;
  std::int32_t picture_set = 0;
};
// Reads .nem bytes: an error unless D >= 0 and the document and the
// picture set lie inside the bytes.
platform::Result<CoursewareContents> read_courseware(std::string_view bytes);

// The page's name: the .nem name with its last three characters replaced
// by "htm".
std::filesystem::path courseware_page_path(const std::filesystem::path& nem);
// The part of a path after its last "/" or "\".
std::string bare_file_name(std::string_view path);

// The page's 21 rows, naming the .nem file by its bare name.
platform::LineList courseware_page(const CoursewareSettings& settings, std::string_view nem_bare_name);

// Writes the .nem file and its page (each atomically). When the page
// cannot be written the new .nem file is removed again; the error names
// what failed.
platform::Status write_courseware(const std::filesystem::path& nem, std::string_view document,
                                  std::int32_t picture_set, const CoursewareSettings& settings);

}  // namespace lab::package
