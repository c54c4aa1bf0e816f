#pragma once
// Fixed texts of the lab model's messages.

#include <string_view>

namespace lab::msg {

inline constexpr std::string_view kBadVersion = "不能打开这个版本的文件。";
// Under the file's name: objects or tubes that repeat an earlier name were
// renamed ("导管3→导管8").
inline constexpr std::string_view kRenamedDuplicates = "有重名的器材或导管，后面的已改名：";
inline constexpr std::string_view kSaveFirst = "请先保存当前的实验。";
inline constexpr std::string_view kAnnotationsFull = "您已经使用完了100个注释。";
inline constexpr std::string_view kButtonsFull = "您已经使用完了100个按钮对象。";
inline constexpr std::string_view kCurvesFull = "您已经用完了实验室中的函数对象。";
inline constexpr std::string_view kObjectsFull = "您已经使用完了100个实验器材。";
inline constexpr std::string_view kTubesFull = "您已经使用完了100段导管。";
inline constexpr std::string_view kProgramsFull = "您已经使用完了110个程序。";
inline constexpr std::string_view kNoWater = "药品库中没有“H2O(液体)”，与水有关的计算将被跳过。";
// Prefixes of the document and library readers' messages; the reader adds
// the file, the line and what is wrong.
inline constexpr std::string_view kCannotOpenDocument = "不能打开这个实验文件：";
inline constexpr std::string_view kCannotSaveDocument = "不能保存这个实验文件：";
inline constexpr std::string_view kLibraryProblems = "药品库或方程式库中有记录不能读取，已跳过：";
inline constexpr std::string_view kCannotReadLibrary = "不能读取库文件：";
// "第N行：" + kind + this: an object of an unknown kind in a document.
inline constexpr std::string_view kUnknownKind = "不是已知的器材种类，这个器材不能显示，也不参与实验。";

}  // namespace lab::msg
