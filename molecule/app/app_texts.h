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

// Why a command left the atoms where they were, for the status bar: no
// command puts an atom on another.
inline constexpr std::string_view kInvalidConnection = "这是一个无效的连接";
inline constexpr std::string_view kGroupCrowded = "这是一个无效的连接：接上的基团无论怎样转动都会与已有的原子重叠。";
inline constexpr std::string_view kNewMoleculeCrowded = "这里已经有原子了：新分子会与它们重叠，请在空白处单击。";
inline constexpr std::string_view kDragStopped = "分子停在这里：再移动就会与其他原子重叠。";
inline constexpr std::string_view kTurnStopped = "旋转停在这里：再转下去原子会相互重叠。";
inline constexpr std::string_view kDeleteCrowded = "不能删除该原子：删除后原子会相互重叠。";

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
