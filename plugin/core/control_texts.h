/*
 * User-facing texts of the control, in Chinese, as constants plus three builders that place an
 * address, a folder or byte counts into fixed sentences.
 */
#pragma once
// The control's own texts.

#include <string>
#include <string_view>

namespace plugin::text {

inline constexpr std::string_view kConnected = "已经连接";
inline constexpr std::string_view kNetworkFailed = "网络连接失败";
inline constexpr std::string_view kOpenFileFailed = "打开文件失败！";
inline constexpr std::string_view kCoursewareDamaged = "课件文件已损坏。";
inline constexpr std::string_view kAboutVersion = "Quenvarolistex  V3.5 插件";
inline constexpr std::string_view kAboutMenu = "关于Drunelvast";
inline constexpr std::string_view kRunHint = "运行";
inline constexpr std::string_view kStopHint = "停止";
inline constexpr std::string_view kPauseHint = "暂停";
inline constexpr std::string_view kZoomInHint = "放大";
inline constexpr std::string_view kZoomOutHint = "缩小";

// "网络连接失败：" with the address on its own line and the reason below.
inline std::string network_failed_text(const std::string& address, const std::string& why) {
  // The reason line is added only when why is non-empty; address a with reason r gives
  // kNetworkFailed, a full-width colon, a newline, a, a newline and r, while an empty reason
  // leaves the text ending at a.
  return std::string(kNetworkFailed) + "：\n" + address + (why.empty() ? std::string() : "\n" + why);
}

// The installed data folder is missing.
inline std::string data_folder_missing_text(const std::string& folder) {
  return "找不到插件的数据文件夹“" + folder + "”，课件无法打开。\n请重新运行插件安装程序 Plugset 安装插件。";
}

// "已经收到课件信息N字节,总共M字节".
inline std::string received_text(long long received, long long total) {
  return "已经收到课件信息" + std::to_string(received) + "字节,总共" + std::to_string(total) + "字节";
}

}  // namespace plugin::text
