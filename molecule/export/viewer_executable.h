#pragma once
// Viewer executables: the viewer stub (a small program shipped as
// myres/data.obj) followed by the model text and two lengths, all
// lengths 32-bit little-endian:
//
//   offset 0      S bytes  the stub, byte for byte
//   offset S      4 bytes  L, the length of the model text
//   offset S + 4  L bytes  the model text (a model file's bytes)
//   offset S+4+L  4 bytes  S
//
// The viewer finds its model from its own end: S from the last four
// bytes, L at offset S, the text after it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace molecule {

inline constexpr std::string_view kViewerStub = "myres/data.obj";
inline constexpr std::string_view kCompileDialogTitle = "编译成可执行文件";
inline constexpr std::string_view kCompileFilterCaption = "(可执行文件 *.exe)";
inline constexpr std::string_view kMessageCompileFailed =
    "不能正常编译,请检查您的文件系统,目标文件可能是只读属性。";
inline constexpr std::string_view kMessageCompiled = "编译已经完成。";

// The stub, the model text and the trailer as one file's bytes. Fails when
// a part does not fit the 32-bit lengths.
platform::Result<std::string> viewer_executable_bytes(std::string_view stub, std::string_view model_text);

// The model text inside a viewer executable's bytes; nothing when the
// lengths do not describe the file exactly.
std::optional<std::string_view> viewer_model_text(std::string_view executable);

// Writes a viewer executable of the stub file and the model text to
// `target` and makes it executable. Every step is checked: a missing stub,
// a read-only target or a failed write leave no partial file and an
// existing target as it was.
platform::Status compile_viewer(const std::filesystem::path& stub, std::string_view model_text,
                                const std::filesystem::path& target);

}  // namespace molecule
