#include "lab/engine/program_text.h"

#include <algorithm>

#include "platform/number_text.h"
#include "platform/text_codec.h"

namespace lab {

bool fits_buffer(std::string_view text, std::size_t buffer_bytes) {
  // A code page 936 text never takes more bytes than its UTF-8 form, so
  // short texts need no count.
  if (text.size() < buffer_bytes) return true;
  return platform::gbk_length(text) < buffer_bytes;
}

bool is_number(std::string_view text) { return platform::parse_real(text).has_value(); }

bool begins_with(std::string_view text, std::string_view word) { return text.starts_with(word); }

void remove_spaces(std::string& text) { std::erase(text, ' '); }

std::string_view trim_spaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string_view strip_enclosing_parens(std::string_view text) {
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') return text;
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') {
      ++depth;
    } else if (text[i] == ')' && --depth == 0) {
      return i + 1 == text.size() ? text.substr(1, text.size() - 2) : text;
    }
  }
  return text;
}

std::size_t next_char(std::string_view text, std::size_t pos) {
  return pos + std::max<std::size_t>(1, platform::utf8_char_length(text, pos));
}

}  // namespace lab
