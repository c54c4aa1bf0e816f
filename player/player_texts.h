#pragma once
// The player's own fixed texts.

#include <string_view>

namespace player::text {

inline constexpr std::string_view kApplicationTitle = "Quenvarolistex";
inline constexpr std::string_view kMainCaption = "TovaskQuenvarolistex V3.0";
inline constexpr std::string_view kAboutCaption = "Quenvarolistex播放器";
inline constexpr std::string_view kAboutVersion = "Quenvarolistex  V3.5 编译";
// The maker's web address shown and opened by the about box.
inline constexpr std::string_view kMakerAddress = "http://www.tovasksoft.com";

}  // namespace player::text
