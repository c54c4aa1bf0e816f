#pragma once
// The checks of the courseware settings' 确定: both sizes whole numbers,
// the width 50..1024 and the height 50..768 pixels (ends included).

#include <optional>
#include <string>
#include <string_view>

namespace editor {

struct CoursewareSizeRefusal {
  std::string message;
  bool width = true;  // the field that takes the focus: width (Edit3) or height (Edit4)
};

std::optional<CoursewareSizeRefusal> courseware_size_refusal(std::string_view width, std::string_view height);

}  // namespace editor
