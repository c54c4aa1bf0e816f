#pragma once
// The menu commands that only hand something to the desktop: the help
// page, the calculator and the web links, all through the shell seam.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace editor {

inline constexpr std::string_view kHomePage = "http://www.tovasksoft.com";
inline constexpr std::string_view kMailToWorkGroup = "mailto:lab@tovasksoft.com";
inline constexpr std::string_view kHelpPage = "help/index.htm";
inline constexpr std::string_view kNoHelpPage = "找不到帮助文件：";
inline constexpr std::string_view kNoCalculator = "没有找到计算器程序，请安装一个桌面计算器。";

// The desktop calculators tried in order.
inline constexpr const char* kCalculators[] = {"gnome-calculator", "kcalc",  "galculator",
                                               "mate-calc",        "qalculate-gtk", "xcalc"};

// Whether a program of that name can be started (default: found on PATH).
using ProgramFinder = std::function<bool(const std::string& program)>;
bool program_on_path(const std::string& program);

// Opens the shipped help page under the data folder with the desktop's
// browser; a message names the page when it is missing.
void show_help(const std::filesystem::path& app_path, const platform::Services& services);

// Starts the first desktop calculator installed; a message when none is.
void start_calculator(const platform::Services& services, const ProgramFinder& finder = program_on_path);

// The web links.
void open_home_page(const platform::Services& services);
void mail_to_work_group(const platform::Services& services);

}  // namespace editor
