#pragma once
// Strict in-order reading of text lines, one value per line, for the lab
// document and the libraries. A missing line, a number that does not convert
// or a value out of its range throws ReadError naming the line; the readers
// catch it at their boundary.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/line_list.h"

namespace lab {

struct ReadError {
  std::size_t line;  // 0-based index of the offending line
  std::string what;
  bool early_end;    // the lines ran out
  // "第N行：" + what (N 1-based).
  std::string message() const;
};

class LineReader {
 public:
  explicit LineReader(const platform::LineList& lines, std::size_t start = 0)
      : lines_(lines), pos_(start) {}

  bool at_end() const { return pos_ >= lines_.size(); }
  std::size_t pos() const { return pos_; }
  void seek(std::size_t pos) { pos_ = pos; }
  std::size_t remaining() const { return at_end() ? 0 : lines_.size() - pos_; }

  const std::string& text();
  // A text of at most `max_bytes` bytes as stored (GBK: two bytes a Chinese
  // character); a longer one fails naming the line and both lengths.
  const std::string& text(std::size_t max_bytes);
  // A whole number within [min, max].
  int integer(int min, int max);
  int integer();
  // A finite real.
  double real();
  // A real within [min, max].
  double real(double min, double max);
  // A style flag: set when the line is exactly "1".
  bool flag();
  // A count that must also fit in the lines left, each entry taking at least
  // `lines_per_entry` lines.
  int count(int max, int lines_per_entry = 1);

  [[noreturn]] void fail(std::size_t line, std::string what) const;

 private:
  const std::string& take();

  const platform::LineList& lines_;
  std::size_t pos_;
};

}  // namespace lab
