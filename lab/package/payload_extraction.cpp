/*
 * Copies the archive and document appended to the player executable into its data folder, then
 * unpacks the archive there. extract_payload opens the executable once, validates the trailer and
 * lengths with read_payload_layout, and only then creates the folder and hands the same stream to
 * copy_range for each part. Each copy is written to a ".part~" sibling and renamed over its
 * target. unpack_archive reads the archive copy that a successful extraction leaves.
 */
#include "lab/package/payload_extraction.h"

#include <fstream>
#include <system_error>

#include "lab/package/compiled_experiment.h"
#include "platform/zip/zip_archive.h"

namespace lab::package {
namespace fs = std::filesystem;

namespace {

// Copies `length` bytes at `offset` of `in` into `target`, written beside
// it first and renamed over it.
platform::Status copy_range(std::istream& in, std::int64_t offset, std::int64_t length, const fs::path& target) {
  fs::path part = target;
  part += ".part~";
  std::error_code ec;
  // A leftover part file is cleared first; a failure is ignored because the truncating open
  // overwrites it anyway.
  fs::remove(part, ec);
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) return platform::Error{"不能写入文件：" + target.string()};
    // Clears the eof or fail flags left by the layout read or the previous copy so that the seek
    // can succeed.
    in.clear();
    in.seekg(offset);
    // Copies in 64 KiB chunks; a short read stops the loop with left nonzero, which is reported as
    // an error instead of keeping a truncated copy.
    char buffer[1 << 16];
    std::int64_t left = length;
    while (left > 0 && in && out) {
      const auto chunk = static_cast<std::streamsize>(std::min<std::int64_t>(left, sizeof buffer));
      if (!in.read(buffer, chunk)) break;
      out.write(buffer, chunk);
      left -= chunk;
    }
    // Closing flushes, so a late write error shows in !out before the rename.
    out.close();
    if (left != 0 || !out) {
      fs::remove(part, ec);
      return platform::Error{"不能写入文件：" + target.string()};
    }
  }
  // Only a complete copy ever takes the target's name; the earlier file is replaced whole.
  fs::rename(part, target, ec);
  if (ec) {
    fs::remove(part, ec);
    return platform::Error{"不能写入文件：" + target.string()};
  }
  return platform::Status::success();
}

}  // namespace

ExtractResult extract_payload(const fs::path& executable, const fs::path& data_folder) {
  std::ifstream in(executable, std::ios::binary);
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(executable, ec);
  if (!in || ec) return {ExtractOutcome::unreadable, executable.string()};
  auto layout = read_payload_layout(in, static_cast<std::int64_t>(size));
  if (!layout) {
    // A layout failure with the stream in a bad state is a read error, not a missing payload.
    if (in.bad()) return {ExtractOutcome::unreadable, executable.string()};
    return {ExtractOutcome::no_payload, layout.error()};
  }
  // Errors here are judged by the directory check that follows, which also catches a non-folder
  // already holding that name.
  fs::create_directories(data_folder, ec);
  if (!fs::is_directory(data_folder, ec)) return {ExtractOutcome::folder_failed, "不能建立目录：" + data_folder.string()};
  if (auto copied = copy_range(in, layout->archive_offset, layout->archive_length, data_folder / kArchiveCopy); !copied)
    return {ExtractOutcome::folder_failed, copied.error()};
  if (auto copied = copy_range(in, layout->document_offset, layout->document_length, data_folder / kDocumentCopy);
      !copied)
    return {ExtractOutcome::folder_failed, copied.error()};
  // A default ExtractResult means extracted with no error.
  return {};
}

platform::Status unpack_archive(const fs::path& data_folder) {
  return platform::zip::unpack_file(data_folder / kArchiveCopy, data_folder);
}

}  // namespace lab::package
