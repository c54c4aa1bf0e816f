#pragma once
// The model file (*.cv3) and the undo snapshots: the whole model as text,
// one value per line (GBK, CR LF on disk).
//
// 61 header lines (magic 2107, version 1, a header text, the library element
// count, view angles, scales, saved view angles, three reserved reals, the
// colours, ambient, light, line width, molecule count), one block per
// molecule (centre count, then 46 lines per centre with the slots in the
// order 0, 2, 3, 1), the structure count and the structures.
//
// Reals are written with 15 significant digits of the single-precision value
// widened exactly and "." as decimal point; the reader accepts "." or ",".
// A read goes into a scratch model; the model is replaced only when the
// whole file was read, so a failed read leaves it as it was.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "molecule/model/model.h"
#include "platform/line_list.h"
#include "platform/result.h"
#include "platform/text_file.h"

namespace molecule {

inline constexpr int kModelFileMagic = 2107;
inline constexpr std::string_view kModelFileHeader = "TovaskSoftQuenvarolistex-三维结构";
inline constexpr std::string_view kMessageCannotOpen = "不能打开文件";
inline constexpr std::string_view kMessageWrongVersion = "版本不对，请用高版本打开";
// Why kMessageCannotOpen: follows it.
inline constexpr std::string_view kReasonEmptyFile = "（文件是空的）";
inline constexpr std::string_view kReasonNotAModelFile = "（第1行：不是三维分子模型文件）";

// What a model file (or a model-library file) may hold before it is
// refused unread: the lines a model at the store's capacity writes (10
// molecules of 100 centres and 4 library structures of 2000 atoms and 2000
// bonds: about 1.8 million short lines), so that whatever the program saves
// it opens again, and the bytes such lines can take. A first line that is
// not the magic number refuses the file from its first bytes.
constexpr std::size_t kMaxModelFileLines =
    62 + kMaxMolecules * (1 + 46 * std::size_t{kMaxCentres}) +
    kMaxStructures * (3 + 109 * std::size_t{kMaxStructureAtoms} + 111 * std::size_t{kMaxStructureBonds});
constexpr std::uintmax_t kMaxModelFileBytes = 64ull << 20;
platform::TextLimits model_text_limits();

// A real as the model files write it.
std::string model_real_text(float value);
// A real line as the readers take it: "." or "," as decimal point, fixed or
// scientific notation, a finite value that fits in single precision.
std::optional<float> parse_model_real(std::string_view text);

// The lines of the model's file.
platform::LineList model_file_lines(const Model& model);

// What a successful read gives: the new model and whether the version line
// was not 1 (the caller shows kMessageWrongVersion; the file was read all
// the same).
struct ModelFileRead {
  std::unique_ptr<Model> model;
  bool wrong_version = false;
};

// Reads the lines into a copy of `current` emptied by clear_model; the copy
// keeps what the file does not carry (precision, selection, file name,
// counter). Afterwards the environment's ambient and light are those of the
// view read. Fails with kMessageCannotOpen followed by the reason in
// brackets: kReasonEmptyFile for an empty file, kReasonNotAModelFile for a
// wrong magic number, else the line number and what is wrong with it (a
// missing or malformed line, a count beyond the store's capacity, a label
// longer than its field).
platform::Result<ModelFileRead> read_model_lines(const platform::LineList& lines, const Model& current);

// Writes the model's file, replacing any file of that name only once the
// whole text has been written.
platform::Status write_model_file(const std::filesystem::path& path, const Model& model);

// Reads the file into a scratch model and, on success, replaces `model` with
// it and sets the modification counter to 0. The current file name stays.
// `wrong_version` (may be null) tells whether kMessageWrongVersion is due.
platform::Status open_model_file(Model& model, const std::filesystem::path& path,
                                 bool* wrong_version = nullptr);

// The file a viewer executable is staged in: "tovaskc3d.tmp" in the Windows
// temp folder. Saving there leaves the counter alone.
std::filesystem::path staging_file_path();

// Writes the model's file and, unless it is the staging file, sets the
// modification counter to 0. On failure nothing changes.
platform::Status save_model_file(Model& model, const std::filesystem::path& path);

}  // namespace molecule
