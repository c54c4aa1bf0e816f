/*
 * Builds user-facing error messages. A table maps errno values to fixed reasons, with a numbered
 * fallback for the rest. The cannot_* helpers join an action, the quoted path and that reason.
 * at_line prefixes a one-based line number, and printable escapes control bytes.
 */
#include "platform/error_text.h"

#include <cerrno>
#include <cstdio>

namespace platform {

namespace {

struct Reason {
  int error_number;
  const char* text;
};

// Scanned linearly, and the first match wins; several numbers share one text, such as EACCES and
// EPERM.
constexpr Reason kReasons[] = {
    {ENOENT, "文件或文件夹不存在"},
    {ENOTDIR, "路径中有一部分不是文件夹"},
    {EISDIR, "这是一个文件夹，不是文件"},
    {EACCES, "没有访问权限"},
    {EPERM, "没有访问权限"},
    {EROFS, "磁盘是只读的"},
    {ENOSPC, "磁盘空间不足"},
    {EDQUOT, "磁盘空间不足（超出配额）"},
    {EFBIG, "文件超过了允许的大小"},
    {ENAMETOOLONG, "文件名太长"},
    {EEXIST, "文件已经存在"},
    {EMFILE, "同时打开的文件太多"},
    {ENFILE, "同时打开的文件太多"},
    {EBUSY, "文件正在使用中"},
    {ETXTBSY, "文件正在使用中"},
    {EIO, "读写磁盘时出错"},
    {ELOOP, "符号链接太多或成环"},
    {EXDEV, "不能跨磁盘移动文件"},
    {EINVAL, "参数无效"},
    {ENOMEM, "内存不足"},
};

// The path is wrapped in full-width quotation marks, with its bytes unchanged.
std::string quoted(const std::filesystem::path& path) { return "“" + path.string() + "”"; }

}  // namespace

std::string reason_of(int error_number) {
  for (const Reason& r : kReasons)
    if (r.error_number == error_number) return r.text;
  // An unlisted number, such as 9999, yields the fallback text carrying that number.
  return "系统错误（错误号" + std::to_string(error_number) + "）";
}

std::string cannot_open(const std::filesystem::path& path, int error_number) {
  return "不能打开文件" + quoted(path) + "：" + reason_of(error_number);
}

std::string cannot_read(const std::filesystem::path& path, int error_number) {
  return "不能读取文件" + quoted(path) + "：" + reason_of(error_number);
}

std::string cannot_write(const std::filesystem::path& path, int error_number) {
  return "不能写入文件" + quoted(path) + "：" + reason_of(error_number);
}

std::string cannot_replace(const std::filesystem::path& path, int error_number) {
  return "不能替换文件" + quoted(path) + "：" + reason_of(error_number);
}

std::string cannot_create_folder(const std::filesystem::path& path, int error_number) {
  return "不能创建文件夹" + quoted(path) + "：" + reason_of(error_number);
}

std::string at_line(std::size_t line_index, std::string_view what) {
  return "第" + std::to_string(line_index + 1) + "行：" + std::string(what);
}

std::string printable(std::string_view text) {
  std::string out;
  // Each byte yields at least one output byte, so the input size is a lower bound.
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) {
      // NUL gets the short form \0 rather than \x00.
      out += "\\0";
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      // The escape is four characters plus the terminator, which fits in 8.
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace platform
