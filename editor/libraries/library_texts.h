#pragma once
// The library editors' own message texts.

#include <string_view>

namespace editor::libtext {

inline constexpr std::string_view kReagentLibraryFull = "药品库已经有1000种药品，不能再添加。";
inline constexpr std::string_view kEquationLibraryFull = "方程式库已经有1000个方程式，不能再添加。";
inline constexpr std::string_view kNameTooLong = "药品名称太长（最多99个字节），请重新输入";
inline constexpr std::string_view kSolubilityNotReal = "溶解度必须是个实数。";
// Around the number of entries taken in: another editor saved the library
// file since this one opened it.
inline constexpr std::string_view kMergedReagents = "药品库文件在打开以后已被别的程序改动过，已把那边的";
inline constexpr std::string_view kMergedEquations = "方程式库文件在打开以后已被别的程序改动过，已把那边的";
inline constexpr std::string_view kMergedChangesEnd = "处改动合并进来。";

}  // namespace editor::libtext
