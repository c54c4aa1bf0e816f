#pragma once
// The player's start: the experiment appended to its own executable is
// copied into a data folder of this process's own under
// "temp/tovask_chem" in the Windows folder, its archive unpacked there, the libraries and fixed pictures loaded from
// there and the document opened, ready to run.

#include <filesystem>
#include <string_view>

#include "lab/play/run_only_bench.h"
#include "platform/process_folder.h"
#include "platform/result.h"

namespace lab {

// Where the running players keep their data folders under a Windows folder.
std::filesystem::path player_data_root(const std::filesystem::path& windows_folder);

// A data folder for this process alone under player_data_root: two
// compiled experiments started together never read each other's files.
// It is removed when the returned folder is destroyed; a killed player's
// folder is removed by the next player that starts.
platform::Result<platform::ProcessFolder> make_player_data_folder(const std::filesystem::path& windows_folder);

enum class PlayerStart {
  ready,        // the experiment is on the bench
  empty_bench,  // the window stays with an empty bench (its document did not open)
  quit,         // nothing to play: the program ends after the message shown
};

// Messages of the start.
inline constexpr std::string_view kUnreadableProgram = "错误的消息";
inline constexpr std::string_view kUnreadableProgramCaption = "错误";
inline constexpr std::string_view kNoExperiment = "这个程序没有附带实验，或者附带的实验已经损坏，无法播放。";
// Followed on a second line by the reason the archive was refused.
inline constexpr std::string_view kCannotUnpack = "打开失败！";
inline constexpr std::string_view kCannotPrepareFolder = "不能准备实验的数据目录：";

// The start sequence on `bench` (a fresh one) for the program file
// `executable`, unpacking into `data_folder`. An executable that cannot be read or carries no
// payload, and a data folder that cannot be written, end the start after
// their message with the data folder as it was; an archive that does not
// unpack is reported and the start goes on with what the folder holds.
PlayerStart start_player(RunOnlyBench& bench, const std::filesystem::path& executable,
                         const std::filesystem::path& data_folder);

}  // namespace lab
