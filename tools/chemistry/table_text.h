#pragma once
// Small text helpers shared by the source-table readers.

#include <string>
#include <string_view>
#include <vector>

namespace chemistry {

// The table's lines without their line ends, numbered from 1 by position.
std::vector<std::string_view> table_lines(std::string_view text);
// True for a blank line or a comment ("#" first).
bool is_comment(std::string_view line);
std::string_view trim(std::string_view s);
// Splits at every occurrence of `separator`, trimming each field.
std::vector<std::string_view> split_fields(std::string_view line, std::string_view separator);
std::string line_message(int line, const std::string& what);
// Joins problems into one error text.
std::string join_lines(const std::vector<std::string>& lines);

}  // namespace chemistry
