/*
 * Every read goes through take(), which throws an early-end ReadError when no line is left and
 * otherwise advances one line. This is why later failures name pos_ - 1.
 */
#include "lab/model/line_reader.h"

#include <algorithm>
#include <limits>

#include "platform/error_text.h"
#include "platform/number_text.h"

namespace lab {

std::string ReadError::message() const {
  return "第" + std::to_string(line + 1) + "行：" + what;
}

void LineReader::fail(std::size_t line, std::string what) const {
  throw ReadError{line, std::move(what), false};
}

const std::string& LineReader::take() {
  if (at_end()) throw ReadError{pos_, "文件提前结束", true};
  return lines_[pos_++];
}

const std::string& LineReader::text() { return take(); }

namespace {

// The length of UTF-8 text once stored as GBK: ASCII takes one byte, every
// other character two. Stops counting past `limit`.
std::size_t stored_length(const std::string& utf8, std::size_t limit) {
  // Continuation bytes add nothing. Example: "NaCl溶液" is 4 ASCII bytes plus two 3-byte characters,
  // 10 UTF-8 bytes, stored as 8.
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size() && n <= limit; ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      n += 1;
    } else if ((c & 0xC0) != 0x80) {
      n += 2;  // a lead byte starts one character
    }
  }
  return n;
}

}  // namespace

const std::string& LineReader::text(std::size_t max_bytes) {
  const std::string& line = take();
  // Counting is needed only when the UTF-8 size exceeds the limit, since a well-formed character
  // never stores longer than its UTF-8 bytes.
  if (line.size() > max_bytes && stored_length(line, max_bytes) > max_bytes) {
    fail(pos_ - 1, "这一行太长（" + std::to_string(line.size()) + "字节），这里最多只能有" +
                       std::to_string(max_bytes) + "字节");
  }
  return line;
}

int LineReader::integer(int min, int max) {
  const std::string& line = take();
  auto value = platform::parse_int(line);
  if (!value) fail(pos_ - 1, "“" + platform::printable(line) + "”不是整数");
  if (*value < min || *value > max)
    fail(pos_ - 1, "数值" + platform::printable(line) + "超出范围（" + std::to_string(min) + "～" + std::to_string(max) + "）");
  return *value;
}

int LineReader::integer() { return integer(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()); }

double LineReader::real() {
  const std::string& line = take();
  auto value = platform::parse_real(line);
  if (!value) fail(pos_ - 1, "“" + platform::printable(line) + "”不是实数");
  return *value;
}

double LineReader::real(double min, double max) {
  double value = real();
  // real() has already advanced, so the message quotes the previous line.
  if (value < min || value > max) fail(pos_ - 1, "数值" + platform::printable(lines_[pos_ - 1]) + "超出范围");
  return value;
}

// Only an exact "1" sets the flag; "0", " 1" or any other text reads as false without an error.
bool LineReader::flag() { return take() == "1"; }

int LineReader::count(int max, int lines_per_entry) {
  int value = integer(0, max);
  // A negative lines_per_entry counts as 0. Example: a count of 50 at 3 lines each needs 150
  // lines; with 100 left it throws early end, which makes read_library_records stop the file.
  std::size_t need = static_cast<std::size_t>(value) * static_cast<std::size_t>(std::max(lines_per_entry, 0));
  if (need > remaining()) throw ReadError{lines_.size(), "文件提前结束", true};
  return value;
}

}  // namespace lab
