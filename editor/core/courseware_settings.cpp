/*
 * Validates the two size fields of the courseware settings, width first. When both are wrong, the
 * refusal names the width and marks it for focus. Each check parses a whole number first, then
 * tests it against an inclusive range.
 */
#include "editor/core/courseware_settings.h"

#include "platform/number_text.h"

namespace editor {
namespace {

constexpr std::string_view kNotAnInteger = "请输入一个整数.";
constexpr std::string_view kWidthRange = "课件的宽度必须大于50,而且小于1024.";
constexpr std::string_view kHeightRange = "课件的高度必须大于50,而且小于768.";

struct SizeRule {
  int low;
  int high;
  std::string_view range_message;
};

// Examples: "abc" gets the not-an-integer message. "1025" as a width gets the range message. "50"
// and "1024" pass, because both ends are allowed.
std::optional<std::string> refusal(std::string_view text, const SizeRule& rule) {
  const std::optional<int> value = platform::parse_int(text);
  if (!value) return std::string(kNotAnInteger);
  if (*value < rule.low || *value > rule.high) return std::string(rule.range_message);
  return std::nullopt;
}

}  // namespace

std::optional<CoursewareSizeRefusal> courseware_size_refusal(std::string_view width, std::string_view height) {
  if (auto message = refusal(width, {50, 1024, kWidthRange})) return CoursewareSizeRefusal{*message, true};
  if (auto message = refusal(height, {50, 768, kHeightRange})) return CoursewareSizeRefusal{*message, false};
  return std::nullopt;
}

}  // namespace editor
