/*
 * Reads zip archives through libzip and unpacks them into a folder. Opening, from a file or from a
 * copied byte buffer, hands the libzip handle to adopt, which lists each entry's name, size,
 * directory flag and Unix link mode once into entries_. Later reads all go through stream, which
 * pulls an entry's bytes in 64 KiB pieces into a caller's sink. unpack keeps a fixed order:
 * unpack_refusal checks names, links and totals, check_entries reads every file entry through, and
 * only then are folders made and each file written to a side file and renamed over its target.
 */
#include "platform/zip/zip_archive.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <system_error>

namespace platform::zip {
namespace fs = std::filesystem;

namespace {

// Both separators count everywhere, so a name written with backslashes is split and checked the
// same as one written with slashes.
bool is_separator(char c) { return c == '/' || c == '\\'; }

// The parts of a stored name, without empty and "." parts.
std::vector<std::string> name_parts(std::string_view name) {
  std::vector<std::string> parts;
  std::string part;
  auto flush = [&] {
    if (!part.empty() && part != ".") parts.push_back(part);
    part.clear();
  };
  // For "a//./b\c" the parts are a, b and c; a ".." part is kept, which is why safe_entry_name
  // looks for it separately.
  for (char c : name) {
    if (is_separator(c)) {
      flush();
    } else {
      part += c;
    }
  }
  flush();
  return parts;
}

// What an archive error means, in Chinese (libzip's own texts are English).
std::string libzip_error(int code) {
  struct Meaning {
    int code;
    const char* text;
  };
  static constexpr Meaning kMeanings[] = {
      {ZIP_ER_NOENT, "文件不存在"},       {ZIP_ER_OPEN, "不能打开文件"},     {ZIP_ER_READ, "读取文件时出错"},
      {ZIP_ER_WRITE, "写入文件时出错"},   {ZIP_ER_NOZIP, "这不是一个压缩包"}, {ZIP_ER_INCONS, "压缩包已损坏"},
      {ZIP_ER_CRC, "压缩包的校验和不符"}, {ZIP_ER_MEMORY, "内存不足"},       {ZIP_ER_COMPNOTSUPP, "不支持的压缩方式"},
      {ZIP_ER_EOF, "压缩包意外结束"},     {ZIP_ER_ZLIB, "压缩数据已损坏"},   {ZIP_ER_SEEK, "读取文件时出错"},
  };
  for (const Meaning& m : kMeanings)
    if (m.code == code) return m.text;
  // A code missing from the table still gives a message, carrying the number.
  return "压缩包出错（错误号" + std::to_string(code) + "）";
}

// Writes entry `index` beside `target` a piece at a time and renames it
// over the target once it is whole.
Status write_entry_file(const ZipArchive& archive, std::size_t index, const fs::path& target) {
  std::error_code ec;
  fs::path part = target;
  part += ".part~";
  // fs::remove deletes a symbolic link itself, not its target, so a leftover side file or a link
  // at that name is gone before the stream opens a fresh file.
  fs::remove(part, ec);
  const std::string cannot_write = "不能写入文件：" + target.string();
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) return Error{cannot_write};
    // The target's error text is passed as the sink error, so a failing disk write names the
    // target rather than the archive.
    Status streamed = archive.stream(
        index,
        [&out](std::string_view piece) {
          out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
          return static_cast<bool>(out);
        },
        cannot_write);
    // Closing before the check catches a write error that only shows when the last bytes are
    // flushed.
    out.close();
    if (!streamed || !out) {
      fs::remove(part, ec);
      // A failed stream keeps its own error; a stream that succeeded but could not be written
      // gives the write error. The side file is removed either way, so only a whole file ever
      // reaches the target name.
      return streamed ? Status(Error{cannot_write}) : streamed;
    }
  }
  // rename puts the new file in place in one step, replacing an existing file or a symbolic link
  // at that name.
  fs::rename(part, target, ec);
  if (ec) {
    fs::remove(part, ec);
    return Error{cannot_write};
  }
  return Status::success();
}

// Reads every file entry through without keeping it: a damaged entry or
// one longer than it says is found before anything is written.
Status check_entries(const ZipArchive& archive) {
  const auto& entries = archive.entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Directories hold no bytes; the sink below throws the bytes away, so this costs one full
    // decompression of each file entry.
    if (entries[i].directory) continue;
    if (Status read = archive.stream(i, [](std::string_view) { return true; }); !read) return read;
  }
  return Status::success();
}

// Creates `folder/parts[0]/.../parts[n-1]` one level at a time; a level
// that is a symbolic link or a file is refused.
Result<fs::path> make_folders(const fs::path& folder, const std::vector<std::string>& parts, std::size_t n) {
  fs::path at = folder;
  for (std::size_t k = 0; k < n; ++k) {
    at /= parts[k];
    std::error_code ec;
    // symlink_status looks at the name itself rather than where a link points, so a link at any
    // level is caught instead of walked through.
    const fs::file_status status = fs::symlink_status(at, ec);
    if (fs::is_symlink(status)) return Error{"压缩包中的目录是符号链接：" + at.string()};
    if (fs::exists(status)) {
      if (!fs::is_directory(status)) return Error{"不能建立目录：" + at.string()};
      // An existing folder is reused, so many entries under one folder, or a folder listed twice,
      // go through.
      continue;
    }
    // A false return with no error means the folder appeared meanwhile; it is treated as failing
    // all the same.
    if (!fs::create_directory(at, ec) || ec) return Error{"不能建立目录：" + at.string()};
  }
  // The last level made is the entry's parent folder, or `folder` itself when n is 0.
  return at;
}

std::string too_many_entries(std::uint64_t count) {
  return "压缩包中的文件太多（" + std::to_string(count) + "个，最多" + std::to_string(kMaxEntries) + "个）";
}

std::string too_many_bytes() {
  // Shifting by 20 turns bytes into megabytes: 64 << 20 gives back 64.
  return "压缩包解开后太大（最多" + std::to_string(kMaxUnpackedBytes >> 20) + "MB）";
}

}  // namespace

bool safe_entry_name(std::string_view name) {
  if (name.empty() || is_separator(name.front())) return false;
  // A ':' second, as in "C:x", marks a drive letter, refused even with no separator after it.
  if (name.size() >= 2 && name[1] == ':') return false;
  // A NUL would cut the name short once it reaches a C call.
  if (name.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  // Every part between separators is visited, empty ones too; start may equal the size, so the
  // last part is looked at. "a/../b" is refused at its middle part, while "a/..b" passes since
  // "..b" is another part.
  while (start <= name.size()) {
    std::size_t end = start;
    while (end < name.size() && !is_separator(name[end])) ++end;
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  // A name of only "." parts and separators, such as "./", has no parts and would name the folder
  // itself, so it is refused.
  return !name_parts(name).empty();
}

// Handle sits behind a unique_ptr, so moving a ZipArchive leaves the buffer at the address libzip
// reads from.
struct ZipArchive::Handle {
  std::string bytes;  // the archive in memory (open_bytes)
  zip_t* archive = nullptr;
  ~Handle() {
    // The destructor body runs before bytes is destroyed, so zip_discard never reads freed buffer
    // memory.
    if (archive) zip_discard(archive);
  }
};

ZipArchive::ZipArchive(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
// Defaulted here, where Handle is complete, since unique_ptr needs the full type to delete it.
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

Result<ZipArchive> ZipArchive::adopt(std::unique_ptr<Handle> handle) {
  // The archive owns the handle from here, so each early error return below still frees libzip's
  // handle.
  ZipArchive archive(std::move(handle));
  zip_t* za = archive.handle_->archive;
  const zip_int64_t count = zip_get_num_entries(za, 0);
  if (count < 0) return Error{"压缩包已损坏"};
  // The count is checked before any entry is listed, so a huge directory is refused without
  // building entries_.
  if (static_cast<std::uint64_t>(count) > kMaxEntries) return Error{too_many_entries(static_cast<std::uint64_t>(count))};
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    // An entry whose name libzip cannot give cannot be checked for unpacking, so it counts as
    // damage to the whole archive.
    if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
      return Error{"压缩包已损坏"};
    ZipEntry entry;
    entry.name = st.name;
    entry.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    // A trailing separator of either kind marks a directory entry.
    entry.directory = !entry.name.empty() && is_separator(entry.name.back());
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, static_cast<zip_uint64_t>(i), 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX) {
      // For entries made on Unix the high 16 bits of the external attributes hold the file mode;
      // S_IFMT keeps its type bits. Entries made on other systems stay marked as not a link.
      entry.symlink = ((attributes >> 16) & S_IFMT) == S_IFLNK;
    }
    archive.entries_.push_back(std::move(entry));
  }
  return archive;
}

Result<ZipArchive> ZipArchive::open_file(const fs::path& path) {
  // libzip takes an empty file for an empty archive; an archive always
  // has at least its end record.
  std::error_code ec;
  // The size test only runs for a regular file; any other path is left to zip_open to report.
  if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0) return Error{"压缩包是空文件：" + path.string()};
  int code = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!za) return Error{"不能打开压缩包 " + path.string() + "：" + libzip_error(code)};
  // The handle is made only after zip_open succeeds, so a failed open has nothing to free.
  auto handle = std::make_unique<Handle>();
  handle->archive = za;
  return adopt(std::move(handle));
}

Result<ZipArchive> ZipArchive::open_bytes(std::string_view bytes) {
  if (bytes.empty()) return Error{"压缩包是空的"};
  auto handle = std::make_unique<Handle>();
  // The buffer source is created with freep 0 and does not own these bytes; the Handle keeps them
  // for as long as the archive lives.
  handle->bytes.assign(bytes);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(handle->bytes.data(), handle->bytes.size(), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    return Error{"压缩包已损坏"};
  }
  handle->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!handle->archive) {
    std::string text = libzip_error(zip_error_code_zip(&error));
    // A source that failed to open still belongs to the caller and is freed here; once opened, the
    // archive owns it and zip_discard frees it.
    zip_source_free(source);
    zip_error_fini(&error);
    return Error{"压缩包已损坏：" + text};
  }
  zip_error_fini(&error);
  return adopt(std::move(handle));
}

Status ZipArchive::stream(std::size_t index, const std::function<bool(std::string_view)>& sink,
                         std::string_view sink_error) const {
  if (index >= entries_.size()) return Error{"压缩包中没有这个文件"};
  const ZipEntry& entry = entries_[index];
  // The stored size is checked before any byte is read, so a single oversized entry is refused at
  // once.
  if (entry.size > kMaxUnpackedBytes) return Error{"压缩包中的文件太大：" + entry.name};
  zip_file_t* file = zip_fopen_index(handle_->archive, index, 0);
  if (!file) return Error{"不能读出压缩包中的文件：" + entry.name};
  struct Closer {
    zip_file_t* file;
    ~Closer() { zip_fclose(file); }
  } closer{file};
  char buffer[1 << 16];
  std::uint64_t left = entry.size;
  while (left > 0) {
    // Asking for at most `left` bytes means the sink never gets more than the stored size, even
    // when the data runs on.
    const zip_int64_t got = zip_fread(file, buffer, std::min<std::uint64_t>(left, sizeof buffer));
    // A stream that ends early (0 before `left` reaches 0) and a read error both count as damage.
    if (got <= 0) return Error{"压缩包中的文件已损坏：" + entry.name};
    left -= static_cast<std::uint64_t>(got);
    // A false from the sink stops the read; sink_error becomes the error, empty when the caller
    // gave none.
    if (!sink(std::string_view(buffer, static_cast<std::size_t>(got)))) return Error{std::string(sink_error)};
  }
  // One more byte read shows an entry longer than it says, and lets the
  // reader check the entry's checksum at its end.
  if (zip_fread(file, buffer, 1) != 0) return Error{"压缩包中的文件已损坏：" + entry.name};
  return Status::success();
}

Result<std::string> ZipArchive::read(std::size_t index) const {
  std::string bytes;
  // The reserve is capped at kMaxUnpackedBytes; a bad index skips it and stream reports the error.
  if (index < entries_.size()) bytes.reserve(static_cast<std::size_t>(std::min(entries_[index].size, kMaxUnpackedBytes)));
  Status read = stream(index, [&bytes](std::string_view piece) {
    bytes.append(piece);
    return true;
  });
  if (!read) return Error{read.error()};
  return bytes;
}

Result<std::string> ZipArchive::read(std::string_view name) const {
  // Names compare byte for byte, so "a\b" and "a/b" are different entries.
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return read(i);
  return Error{"压缩包中没有这个文件：" + std::string(name)};
}

std::string ZipArchive::unpack_refusal() const {
  if (entries_.size() > kMaxEntries) return too_many_entries(entries_.size());
  std::uint64_t total = 0;
  for (const ZipEntry& entry : entries_) {
    if (!safe_entry_name(entry.name)) return "压缩包中的文件名不安全：" + entry.name;
    if (entry.symlink) return "压缩包中有符号链接：" + entry.name;
    // The test is size > max - total, so no sum is formed and nothing can overflow. With 60 MB
    // counted, an entry of 5 MB exceeds the 4 MB left and the archive is refused.
    if (entry.size > kMaxUnpackedBytes - total) return too_many_bytes();
    total += entry.size;
  }
  return {};
}

Status unpack(const ZipArchive& archive, const fs::path& folder) {
  if (std::string refusal = archive.unpack_refusal(); !refusal.empty()) return Error{refusal};
  if (Status checked = check_entries(archive); !checked) return checked;
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The result of create_directories is not looked at; this test decides.
  if (!fs::is_directory(folder, ec)) return Error{"不能建立目录：" + folder.string()};
  const auto& entries = archive.entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::vector<std::string> parts = name_parts(entries[i].name);
    // A file entry's last part is its own name, so only the parts before it become folders:
    // "img/a/b.bmp" makes two levels and writes b.bmp in folder/img/a.
    const std::size_t folders = entries[i].directory ? parts.size() : parts.size() - 1;
    Result<fs::path> parent = make_folders(folder, parts, folders);
    if (!parent) return Error{parent.error()};
    if (entries[i].directory) continue;
    const fs::path target = *parent / parts.back();
    // A directory at the target name is refused, since rename cannot put a file over it; a link to
    // a directory is not a directory here and is replaced by the rename.
    if (fs::is_directory(fs::symlink_status(target, ec))) return Error{"不能写入文件：" + target.string()};
    // The first failing entry stops the unpack; files already written stay.
    if (Status written = write_entry_file(archive, i, target); !written) return written;
  }
  return Status::success();
}

Status unpack_file(const fs::path& archive, const fs::path& folder) {
  // The opened archive stays alive through the whole unpack, since entries are read from it as
  // they are written.
  Result<ZipArchive> opened = ZipArchive::open_file(archive);
  if (!opened) return Error{opened.error()};
  return unpack(*opened, folder);
}

}  // namespace platform::zip
