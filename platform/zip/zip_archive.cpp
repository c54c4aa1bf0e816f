#include "platform/zip/zip_archive.h"

#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <system_error>

namespace platform::zip {
namespace fs = std::filesystem;

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

// The parts of a stored name, without empty and "." parts.
std::vector<std::string> name_parts(std::string_view name) {
  std::vector<std::string> parts;
  std::string part;
  auto flush = [&] {
    if (!part.empty() && part != ".") parts.push_back(part);
    part.clear();
  };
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
  return "压缩包出错（错误号" + std::to_string(code) + "）";
}

Status write_entry_file(const fs::path& target, const std::string& bytes) {
  std::error_code ec;
  fs::path part = target;
  part += ".part~";
  fs::remove(part, ec);
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) return Error{"不能写入文件：" + target.string()};
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      fs::remove(part, ec);
      return Error{"不能写入文件：" + target.string()};
    }
  }
  fs::rename(part, target, ec);
  if (ec) {
    fs::remove(part, ec);
    return Error{"不能写入文件：" + target.string()};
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
    const fs::file_status status = fs::symlink_status(at, ec);
    if (fs::is_symlink(status)) return Error{"压缩包中的目录是符号链接：" + at.string()};
    if (fs::exists(status)) {
      if (!fs::is_directory(status)) return Error{"不能建立目录：" + at.string()};
      continue;
    }
    if (!fs::create_directory(at, ec) || ec) return Error{"不能建立目录：" + at.string()};
  }
  return at;
}

}  // namespace

bool safe_entry_name(std::string_view name) {
  if (name.empty() || is_separator(name.front())) return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  if (name.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = start;
    while (end < name.size() && !is_separator(name[end])) ++end;
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return !name_parts(name).empty();
}

struct ZipArchive::Handle {
  std::string bytes;  // the archive in memory (open_bytes)
  zip_t* archive = nullptr;
  ~Handle() {
    if (archive) zip_discard(archive);
  }
};

ZipArchive::ZipArchive(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

Result<ZipArchive> ZipArchive::adopt(std::unique_ptr<Handle> handle) {
  ZipArchive archive(std::move(handle));
  zip_t* za = archive.handle_->archive;
  const zip_int64_t count = zip_get_num_entries(za, 0);
  if (count < 0) return Error{"压缩包已损坏"};
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
      return Error{"压缩包已损坏"};
    ZipEntry entry;
    entry.name = st.name;
    entry.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    entry.directory = !entry.name.empty() && is_separator(entry.name.back());
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, static_cast<zip_uint64_t>(i), 0, &system, &attributes) == 0 &&
        system == ZIP_OPSYS_UNIX) {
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
  if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0) return Error{"压缩包是空文件：" + path.string()};
  int code = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!za) return Error{"不能打开压缩包 " + path.string() + "：" + libzip_error(code)};
  auto handle = std::make_unique<Handle>();
  handle->archive = za;
  return adopt(std::move(handle));
}

Result<ZipArchive> ZipArchive::open_bytes(std::string_view bytes) {
  if (bytes.empty()) return Error{"压缩包是空的"};
  auto handle = std::make_unique<Handle>();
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
    zip_source_free(source);
    zip_error_fini(&error);
    return Error{"压缩包已损坏：" + text};
  }
  zip_error_fini(&error);
  return adopt(std::move(handle));
}

Result<std::string> ZipArchive::read(std::size_t index) const {
  if (index >= entries_.size()) return Error{"压缩包中没有这个文件"};
  const ZipEntry& entry = entries_[index];
  if (entry.size > kMaxUnpackedBytes) return Error{"压缩包中的文件太大：" + entry.name};
  zip_file_t* file = zip_fopen_index(handle_->archive, index, 0);
  if (!file) return Error{"不能读出压缩包中的文件：" + entry.name};
  std::string bytes(static_cast<std::size_t>(entry.size), '\0');
  zip_int64_t got = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
  char extra = 0;
  const zip_int64_t more = got < 0 ? -1 : zip_fread(file, &extra, 1);
  zip_fclose(file);
  if (got != static_cast<zip_int64_t>(bytes.size()) || more != 0)
    return Error{"压缩包中的文件已损坏：" + entry.name};
  return bytes;
}

Result<std::string> ZipArchive::read(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return read(i);
  return Error{"压缩包中没有这个文件：" + std::string(name)};
}

std::string ZipArchive::unpack_refusal() const {
  std::uint64_t total = 0;
  for (const ZipEntry& entry : entries_) {
    if (!safe_entry_name(entry.name)) return "压缩包中的文件名不安全：" + entry.name;
    if (entry.symlink) return "压缩包中有符号链接：" + entry.name;
    if (entry.size > kMaxUnpackedBytes - total) return "压缩包解开后太大";
    total += entry.size;
  }
  return {};
}

Status unpack(const ZipArchive& archive, const fs::path& folder) {
  if (std::string refusal = archive.unpack_refusal(); !refusal.empty()) return Error{refusal};
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) return Error{"不能建立目录：" + folder.string()};
  const auto& entries = archive.entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::vector<std::string> parts = name_parts(entries[i].name);
    const std::size_t folders = entries[i].directory ? parts.size() : parts.size() - 1;
    Result<fs::path> parent = make_folders(folder, parts, folders);
    if (!parent) return Error{parent.error()};
    if (entries[i].directory) continue;
    const fs::path target = *parent / parts.back();
    if (fs::is_directory(fs::symlink_status(target, ec))) return Error{"不能写入文件：" + target.string()};
    Result<std::string> bytes = archive.read(i);
    if (!bytes) return Error{bytes.error()};
    if (Status written = write_entry_file(target, *bytes); !written) return written;
  }
  return Status::success();
}

Status unpack_file(const fs::path& archive, const fs::path& folder) {
  Result<ZipArchive> opened = ZipArchive::open_file(archive);
  if (!opened) return Error{opened.error()};
  return unpack(*opened, folder);
}

}  // namespace platform::zip
