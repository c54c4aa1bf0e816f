/*
 * Splits table text into lines and fields and formats problem reports for both table readers.
 * table_lines cuts at '\n' and strips one trailing '\r', trim removes only spaces and tabs, and
 * split_fields trims every field and keeps empty ones. line_message and join_lines build the
 * numbered, newline-joined report.
 */
#include "tools/chemistry/table_text.h"

namespace chemistry {

std::vector<std::string_view> table_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // Text ending in '\n' gives no empty last line, and empty text gives no lines at all.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool is_comment(std::string_view line) {
  std::string_view t = trim(line);
  // A blank or whitespace-only line counts as a comment and is skipped.
  return t.empty() || t.front() == '#';
}

std::string_view trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> split_fields(std::string_view line, std::string_view separator) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  // Always yields at least one field, so an empty line gives a single empty field.
  while (true) {
    std::size_t at = line.find(separator, start);
    if (at == std::string_view::npos) {
      fields.push_back(trim(line.substr(start)));
      return fields;
    }
    fields.push_back(trim(line.substr(start, at - start)));
    start = at + separator.size();
  }
}

std::string line_message(int line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) {
    if (!out.empty()) out += '\n';
    out += l;
  }
  return out;
}

}  // namespace chemistry
