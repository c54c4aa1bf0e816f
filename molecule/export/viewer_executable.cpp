/*
 * Builds and reads viewer executables. viewer_executable_bytes appends the length-prefixed model
 * text and a trailing stub length to the stub. viewer_model_text reads them back from the file's
 * end. compile_viewer reads the stub file, builds the bytes and writes them through
 * write_export_file, returning the first error it meets.
 */
#include "molecule/export/viewer_executable.h"

#include <limits>

#include "molecule/export/export_file.h"
#include "platform/line_list.h"

namespace molecule {
namespace {

constexpr std::size_t kLengthSize = 4;
// This is the largest signed 32-bit value, so each stored length also fits in a signed 32-bit
// field.
constexpr std::size_t kMaxLength = std::numeric_limits<std::int32_t>::max();

void append_length(std::string& bytes, std::size_t length) {
  // Little-endian, lowest byte first: a length of 300 is written as 2C 01 00 00.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((length >> (8 * i)) & 0xFF));
}

std::size_t length_at(std::string_view bytes, std::size_t offset) {
  std::size_t value = 0;
  for (std::size_t i = 0; i < kLengthSize; ++i)
    value |= static_cast<std::size_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
  return value;
}

}  // namespace

platform::Result<std::string> viewer_executable_bytes(std::string_view stub, std::string_view model_text) {
  // The second bound keeps the whole file, with its two 4-byte lengths, within kMaxLength.
  if (stub.size() > kMaxLength || model_text.size() > kMaxLength - stub.size() - 2 * kLengthSize)
    return platform::Error{"模型太大，不能编译成可执行文件"};
  std::string bytes;
  bytes.reserve(stub.size() + model_text.size() + 2 * kLengthSize);
  bytes.append(stub);
  append_length(bytes, model_text.size());
  bytes.append(model_text);
  append_length(bytes, stub.size());
  return bytes;
}

std::optional<std::string_view> viewer_model_text(std::string_view executable) {
  if (executable.size() < 2 * kLengthSize) return std::nullopt;
  const std::size_t stub = length_at(executable, executable.size() - kLengthSize);
  // This bound keeps the read of L at offset S inside the buffer.
  if (stub > executable.size() - 2 * kLengthSize) return std::nullopt;
  const std::size_t text = length_at(executable, stub);
  // L must account for every byte exactly. For S=1000 and L=50 the file has 1058 bytes and the
  // text lies at offsets 1004 to 1053; trailing or missing bytes are rejected.
  if (text != executable.size() - stub - 2 * kLengthSize) return std::nullopt;
  return executable.substr(stub + kLengthSize, text);
}

platform::Status compile_viewer(const std::filesystem::path& stub, std::string_view model_text,
                                const std::filesystem::path& target) {
  platform::Result<std::string> stub_bytes = platform::read_file_bytes(stub);
  if (!stub_bytes) return platform::Error{stub_bytes.error()};
  platform::Result<std::string> bytes = viewer_executable_bytes(*stub_bytes, model_text);
  if (!bytes) return platform::Error{bytes.error()};
  return write_export_file(target, *bytes, true);
}

}  // namespace molecule
