#pragma once
// Fixed texts of creating objects and of the clipboard commands.

#include <string_view>

namespace lab::msg {

inline constexpr std::string_view kMassNotNumber = "质量大小应该是个实数！";
inline constexpr std::string_view kMassRange = "质量的范围是0~5克！";
inline constexpr std::string_view kMetalMissing = "药品库中没有";
inline constexpr std::string_view kCannotReadPicture = "不能读取图片文件：";
inline constexpr std::string_view kAnnotationsUsedUp = "您已经使用完了所有的注释。";
inline constexpr std::string_view kDeleteQuestion = "确定要删除此对象吗？";
inline constexpr std::string_view kBadClipboardAnnotation = "剪贴板中的注释不能读取：";

}  // namespace lab::msg
