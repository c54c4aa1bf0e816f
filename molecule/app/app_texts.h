#pragma once
// Fixed texts of the molecule program's main window: captions, messages,
// folder names and the addresses of the network commands.

#include <string_view>

namespace molecule {

inline constexpr std::string_view kApplicationTitle = "三维分子模型";
inline constexpr std::string_view kCaptionStart = "Quenvarolistex-三维分子模型";
inline constexpr std::string_view kCaptionNew = "Quenvarolistex--三维分子模型-新建文件";
// Followed by "[" + file + "]": after Open two hyphens, after a save or a
// read by name one.
inline constexpr std::string_view kCaptionOpened = "Quenvarolistex--三维分子模型-";
inline constexpr std::string_view kCaptionSaved = "Quenvarolistex-三维分子模型-";

inline constexpr std::string_view kProgressCreating = "正在创建对象，请稍侯....";
inline constexpr std::string_view kMessageCannotSave = "不能保存文件";
inline constexpr std::string_view kMessageCannotPrint = "不能打印";

// Folders beside the program.
inline constexpr std::string_view kExamplesFolder = "三维例子";
inline constexpr std::string_view kLibraryFolder = "模型";
inline constexpr std::string_view kHelpPage = "帮助/index.htm";
// The undo snapshots' folder in the user's temporary folder.
inline constexpr std::string_view kSnapshotFolder = "moldex-undo";
inline constexpr std::string_view kPictureFolder = "picture";
inline constexpr std::string_view kModelFileExtension = "cv3";

// The addresses the network commands open.
inline constexpr std::string_view kWebAddress = "http://www.tovasksoft.com/";
inline constexpr std::string_view kMailAddress = "quenvarolistex@tovasksoft.com";

// The name of the file in the open and save dialogs' filter.
inline constexpr std::string_view kModelFileFilter = "*.cv3";

}  // namespace molecule
