#pragma once
// Model library files (the folder "模型" beside the program): one view-only
// structure per file, one value per line (GBK, CR LF on disk).
//
//   2107, name, atom count (<= 2000), bond count (<= 2000), bond colour R G B,
//   per atom 9 lines: label, radius r1, radius r2, colour R G B, x y z,
//   per bond 7 lines: label, first end x y z, second end x y z.
//
// Library units are a quarter of scene units: radii, positions and bond
// ends are multiplied by 4 when a file is loaded; every bond gets the radius
// 0.22 and the structure's bond colour.

#include <filesystem>
#include <string_view>

#include "molecule/model/show_struct.h"
#include "platform/line_list.h"
#include "platform/result.h"

namespace molecule {

inline constexpr int kLibraryFileMagic = 2107;
inline constexpr float kLibraryScale = 4.0f;
inline constexpr float kLibraryBondRadius = 0.22f;
inline constexpr std::string_view kMessageBadLibraryFile = "文件的格式不正确，无法打开";

inline constexpr std::string_view kReasonEmptyLibrary = "（文件是空的）";
inline constexpr std::string_view kReasonNotALibraryFile = "（第1行：不是分子模型库文件）";

// The structure of the lines, scaled to scene units. Fails with
// kMessageBadLibraryFile followed by the reason in brackets: the file is
// empty, its first line is not 2107, or the line number and what is wrong
// there (a count beyond 2000, a missing line, a line that is not the
// number its place needs).
platform::Result<ShowStruct> read_library_lines(const platform::LineList& lines);
platform::Result<ShowStruct> read_library_file(const std::filesystem::path& path);

// The lines of a structure given in library units; every bond is written
// with `bond_colour` (the file holds one colour for all bonds).
platform::LineList library_file_lines(const ShowStruct& structure, const Rgb& bond_colour);

}  // namespace molecule
