#pragma once
// A compiled experiment: the player program with a picture archive and a
// lab document appended, all lengths 32-bit signed little-endian:
//
//   [0, P)            the player program
//   P                 A, the archive length
//   P + 4             the archive (A bytes)
//   P + 4 + A         D, the document length
//   P + 8 + A         the document (D bytes)
//   size - 4          P, the player's length (the trailer)
//
// A reader finds everything from the last four bytes and checks that the
// lengths fit the file before it uses them.

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace lab::package {

struct PayloadLayout {
  std::int64_t player_length = 0;    // P
  std::int64_t archive_offset = 0;   // P + 4
  std::int64_t archive_length = 0;   // A
  std::int64_t document_offset = 0;  // P + 8 + A
  std::int64_t document_length = 0;  // D
};

// The layout read from a file of `size` bytes: an error unless the file
// holds a trailer and 0 <= P, A >= 0, D >= 0 and P + 8 + A + D <= size - 4.
platform::Result<PayloadLayout> read_payload_layout(std::istream& in, std::int64_t size);
platform::Result<PayloadLayout> read_payload_layout(std::string_view bytes);

// 32-bit little-endian, as every length of the format is written.
std::string little_endian32(std::int32_t value);

// Why writing a compiled experiment failed.
enum class CompileFailure {
  none,
  player_copy,  // the player cannot be read, or the target may not be replaced (read-only, a folder)
  write,        // reading an input or writing the target failed
};

struct CompileResult {
  CompileFailure failure = CompileFailure::none;
  std::string error;  // the file and the real reason
  std::string note;   // after success: what else the replacement changed (hard links parted)
  bool ok() const { return failure == CompileFailure::none; }
};

// Writes `target` from the player program, the picture archive and the
// document file, as platform::AtomicFile replaces files: after a failure
// nothing partial is left and an older file of that name is untouched; a
// link is written through and the target's permissions kept. A read-only
// target is refused as a failed player copy. The finished file is
// executable for everyone who may read it.
CompileResult write_compiled_experiment(const std::filesystem::path& player, const std::filesystem::path& archive,
                                        const std::filesystem::path& document, const std::filesystem::path& target);

}  // namespace lab::package
