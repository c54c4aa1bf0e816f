/*
 * Builds a zip archive in memory with libzip and returns its bytes or writes them to a file.
 * zip_bytes opens an archive over an empty, growing buffer source; add_files adds each input
 * deflated at level 9 with one fixed mtime. Closing the archive writes it into that buffer, which
 * is then read back whole.
 */
#include "platform/zip/zip_writer.h"

#include <zip.h>

#include "platform/line_list.h"

namespace platform::zip {
namespace {

// A fixed time stamp (2003-01-01), so equal files give equal archives.
constexpr time_t kStamp = 1041379200;

// Frees the buffer source on each return path that still holds a reference.
struct SourceGuard {
  zip_source_t* source;
  ~SourceGuard() {
    if (source) zip_source_free(source);
  }
};

Status add_files(zip_t* za, const std::vector<ZipInput>& files) {
  for (const ZipInput& file : files) {
    // The source points at file.bytes without copying (freep 0), so the inputs must live until
    // zip_close, which runs inside zip_bytes.
    zip_source_t* source = zip_source_buffer(za, file.bytes.data(), file.bytes.size(), 0);
    if (!source) return Error{"不能压缩文件：" + file.name};
    // With ZIP_FL_OVERWRITE a repeated name replaces the earlier entry instead of failing.
    const zip_int64_t index = zip_file_add(za, file.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(source);
      return Error{"不能压缩文件：" + file.name};
    }
    const auto i = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(za, i, ZIP_CM_DEFLATE, 9) != 0 || zip_file_set_mtime(za, i, kStamp, 0) != 0)
      return Error{"不能压缩文件：" + file.name};
  }
  return Status::success();
}

}  // namespace

Result<std::string> zip_bytes(const std::vector<ZipInput>& files) {
  zip_error_t error;
  zip_error_init(&error);
  SourceGuard buffer{zip_source_buffer_create(nullptr, 0, 0, &error)};
  zip_error_fini(&error);
  if (!buffer.source) return Error{"不能建立压缩包"};
  // keep adds a reference so the buffer outlives zip_close, which drops the archive's reference;
  // the guard drops the last one.
  zip_source_keep(buffer.source);
  zip_error_init(&error);
  zip_t* za = zip_open_from_source(buffer.source, ZIP_TRUNCATE, &error);
  zip_error_fini(&error);
  if (!za) {
    zip_source_free(buffer.source);  // the keep above
    return Error{"不能建立压缩包"};
  }
  if (Status added = add_files(za, files); !added) {
    zip_discard(za);
    return Error{added.error()};
  }
  if (zip_close(za) != 0) {
    zip_discard(za);
    return Error{"不能建立压缩包"};
  }
  zip_stat_t st;
  zip_stat_init(&st);
  // The buffer must be opened before it can be read; st.size is the finished archive's length.
  if (zip_source_stat(buffer.source, &st) != 0 || zip_source_open(buffer.source) != 0)
    return Error{"不能建立压缩包"};
  std::string bytes(static_cast<std::size_t>(st.size), '\0');
  // An empty result skips the read and compares 0 with 0.
  const zip_int64_t got = bytes.empty() ? 0 : zip_source_read(buffer.source, bytes.data(), bytes.size());
  zip_source_close(buffer.source);
  if (got != static_cast<zip_int64_t>(bytes.size())) return Error{"不能建立压缩包"};
  return bytes;
}

Status write_zip(const std::filesystem::path& path, const std::vector<ZipInput>& files) {
  Result<std::string> bytes = zip_bytes(files);
  if (!bytes) return Error{bytes.error()};
  return write_file_atomic(path, *bytes);
}

}  // namespace platform::zip
