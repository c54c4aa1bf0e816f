#include "platform/text_codec.h"

#include <cerrno>
#include <iconv.h>

namespace platform {
namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (valid()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // iconv_open reports a failure as (iconv_t)-1.
  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }  // NOLINT(performance-no-int-to-ptr)

  Result<std::string> convert(std::string_view in, const char* what) {
    if (!valid()) return Error{"系统缺少GBK编码转换，不能转换文字"};
    reset();
    std::string out;
    out.resize(in.size() * 2 + 16);
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    std::size_t done = 0;
    while (src_left > 0) {
      char* dst = out.data() + done;
      std::size_t dst_left = out.size() - done;
      std::size_t r = iconv(cd_, &src, &src_left, &dst, &dst_left);
      done = out.size() - dst_left;
      if (r != static_cast<std::size_t>(-1)) break;
      if (errno == E2BIG) {
        out.resize(out.size() * 2);
        continue;
      }
      std::size_t at = in.size() - src_left;
      return Error{std::string(what) + "（第" + std::to_string(at + 1) + "个字节）"};
    }
    out.resize(done);
    return out;
  }

 private:
  // A converter is reused from call to call: a failed conversion must not
  // leave state behind for the next one.
  void reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

  iconv_t cd_;
};

// Opening a converter costs far more than converting one line, and files are
// converted line by line: each thread keeps one converter per direction.
Converter& gbk_decoder() {
  thread_local Converter converter("UTF-8", "GBK");
  return converter;
}

Converter& gbk_encoder() {
  thread_local Converter converter("GBK", "UTF-8");
  return converter;
}

// ASCII reads the same in GBK and UTF-8: most lines of the files are numbers,
// and they need no converter.
bool is_ascii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace

Result<std::string> gbk_to_utf8(std::string_view gbk) {
  if (is_ascii(gbk)) return std::string(gbk);
  return gbk_decoder().convert(gbk, "无效的GBK编码");
}

Result<std::string> utf8_to_gbk(std::string_view utf8) {
  if (is_ascii(utf8)) return std::string(utf8);
  return gbk_encoder().convert(utf8, "无效的UTF-8编码或GBK中没有的文字");
}

std::size_t utf8_char_length(std::string_view utf8, std::size_t pos) {
  if (pos >= utf8.size()) return 0;
  unsigned char c = static_cast<unsigned char>(utf8[pos]);
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  if (pos + n > utf8.size()) return 1;
  for (std::size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(utf8[pos + i]) & 0xC0) != 0x80) return 1;
  return n;
}

std::size_t gbk_length(std::string_view utf8) {
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t n = utf8_char_length(utf8, i);
    bytes += n == 1 ? 1 : 2;
    i += n;
  }
  return bytes;
}

}  // namespace platform
