/*
 * Builds and reads the .nem data file, and writes it together with the HTML page that embeds the
 * control. courseware_bytes frames the document with its length and appends the picture set;
 * read_courseware reverses that after checking the lengths against the bytes. write_courseware
 * writes the .nem file first, derives the page name from it with courseware_page_path and the
 * page's file reference with bare_file_name, and tries to remove the new .nem again when the page
 * cannot be saved.
 */
#include "lab/package/courseware.h"

#include <system_error>

#include "lab/package/compiled_experiment.h"

namespace lab::package {

namespace {

// Assembles the four bytes at `at` lowest first and reinterprets them as signed, so FF FF FF FF
// gives -1; the caller must make sure at + 4 <= size.
std::int32_t int32_at(std::string_view bytes, std::size_t at) {
  std::uint32_t u = 0;
  for (std::size_t k = 0; k < 4; ++k) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
  return static_cast<std::int32_t>(u);
}

}  // namespace

// Example: a 3-byte document with picture set 1 gives 03 00 00 00, the three bytes, then 01 00 00
// 00, 11 bytes in all.
std::string courseware_bytes(std::string_view document, std::int32_t picture_set) {
  std::string bytes = little_endian32(static_cast<std::int32_t>(document.size()));
  bytes.append(document);
  bytes += little_endian32(picture_set);
  return bytes;
}

platform::Result<CoursewareContents> read_courseware(std::string_view bytes) {
  // Eight bytes is the smallest valid file: a zero length followed by the picture set.
  if (bytes.size() < 8) return platform::Error{"课件文件不完整"};
  const std::int32_t d = int32_at(bytes, 0);
  // Widening d to 64 bits keeps d + 8 from overflowing; d = 5 needs at least 13 bytes, and any
  // bytes after the picture set are ignored.
  if (d < 0 || static_cast<std::uint64_t>(d) + 8 > bytes.size()) return platform::Error{"课件文件不完整"};
  CoursewareContents contents;
  contents.document.assign(bytes.substr(4, static_cast<std::size_t>(d)));
  contents.picture_set = int32_at(bytes, 4 + static_cast<std::size_t>(d));
  return contents;
}

std::filesystem::path courseware_page_path(const std::filesystem::path& nem) {
  std::string name = nem.string();
  // Drops the last three characters whatever they are, so "a.nem" becomes "a.htm"; a name shorter
  // than three characters is emptied and the result is just "htm".
  name.resize(name.size() >= 3 ? name.size() - 3 : 0);
  return name + "htm";
}

std::string bare_file_name(std::string_view path) {
  // Both separators count, so Windows and POSIX paths both work; with neither, the whole path is
  // the name.
  const std::size_t cut = path.find_last_of("/\\");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

platform::LineList courseware_page(const CoursewareSettings& s, std::string_view nem_bare_name) {
  return {
      "<HTML>",
      "<title>" + s.title + "</title>",
      "<H1 align=\"center\">" + s.title + "</H1>",
      "<p>" + s.introduction,
      "<P>",
      "<p>" + s.author,
      "<P>",
      "<OBJECT",
      "  id=\"Qvrl1\"",
      "    classid=\"clsid:" + std::string(kControlClassId) + "\"",
      "    width=" + s.width,
      "    height=" + s.height,
      "    align=center",
      "    hspace=0",
      "    vspace=0",
      "></OBJECT>",
      "<script>",
      "    Qvrl1.caption=location.href",
      "    Qvrl1.filename=\"" + std::string(nem_bare_name) + "\"",
      "</script>",
      "</HTML>",
  };
}

platform::Status write_courseware(const std::filesystem::path& nem, std::string_view document,
                                  std::int32_t picture_set, const CoursewareSettings& settings) {
  // The data file is written first; when it fails, no page is attempted.
  if (auto written = platform::write_file_atomic(nem, courseware_bytes(document, picture_set)); !written)
    return platform::Error{"不能写入 " + nem.string() + "：" + written.error()};
  const std::filesystem::path page = courseware_page_path(nem);
  if (auto saved = platform::save_lines(page, courseware_page(settings, bare_file_name(nem.string()))); !saved) {
    // A removal error is swallowed through ec so that the page's error is the one reported.
    std::error_code ec;
    std::filesystem::remove(nem, ec);
    return platform::Error{"不能写入 " + page.string() + "：" + saved.error()};
  }
  return platform::Status::success();
}

}  // namespace lab::package
