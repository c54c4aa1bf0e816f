/*
 * Builds and reads a compiled experiment file: the player, the archive length and archive, the
 * document length and document, and last the player length, each length a little-endian 32-bit
 * integer. Reading starts from that last field. The player length locates the archive length,
 * which locates the document length, and each value is checked against the file size before it is
 * used. Writing goes through an atomic file, and the size written is checked against the inputs'
 * lengths before the target is replaced.
 */
#include "lab/package/compiled_experiment.h"

#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "platform/atomic_file.h"

namespace lab::package {
namespace fs = std::filesystem;

namespace {

// Keeps the whole file within the signed 32-bit range, so every length and offset fits the stored
// fields.
constexpr std::int64_t kMaxLength = std::numeric_limits<std::int32_t>::max();

// Clears the stream's error flags first, so a failed earlier read doesn't block this seek. Bytes
// 01 00 00 00 give 1.
bool read32(std::istream& in, std::int64_t offset, std::int32_t& value) {
  unsigned char b[4];
  in.clear();
  in.seekg(offset);
  if (!in.read(reinterpret_cast<char*>(b), 4)) return false;
  const std::uint32_t u = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                          (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  value = static_cast<std::int32_t>(u);
  return true;
}

platform::Error damaged() { return platform::Error{"附带的实验数据不完整或已损坏"}; }

// Returns -1 both on a read error and on a file over the cap.
std::int64_t file_length(const fs::path& path) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > static_cast<std::uintmax_t>(kMaxLength)) return -1;
  return static_cast<std::int64_t>(size);
}

}  // namespace

// Lowest byte first: 258 becomes 02 01 00 00.
std::string little_endian32(std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  std::string bytes(4, '\0');
  for (int k = 0; k < 4; ++k) bytes[static_cast<std::size_t>(k)] = static_cast<char>((u >> (8 * k)) & 0xFF);
  return bytes;
}

platform::Result<PayloadLayout> read_payload_layout(std::istream& in, std::int64_t size) {
  // Twelve bytes hold the three length fields even when player, archive and document are empty.
  if (size < 12) return damaged();
  std::int32_t p = 0, a = 0, d = 0;
  if (!read32(in, size - 4, p)) return damaged();
  // The archive and document length fields, 8 bytes, must fit between the player and the trailer:
  // with size 100 the trailer sits at 96, so p may be at most 88.
  if (p < 0 || static_cast<std::int64_t>(p) + 8 > size - 4) return damaged();
  if (!read32(in, p, a) || a < 0) return damaged();
  PayloadLayout layout;
  layout.player_length = p;
  layout.archive_offset = static_cast<std::int64_t>(p) + 4;
  layout.archive_length = a;
  // The document length field follows the archive: at p + 4 + a.
  const std::int64_t d_at = layout.archive_offset + a;
  if (d_at + 4 > size - 4) return damaged();
  if (!read32(in, d_at, d) || d < 0) return damaged();
  layout.document_offset = d_at + 4;
  layout.document_length = d;
  // With p=10, a=20, d=30: player 0..9, archive length 10..13, archive 14..33, document length
  // 34..37, document 38..67, trailer 68..71. The sum, 68, equals size - 4 only for a 72-byte file.
  if (static_cast<std::int64_t>(p) + 8 + a + d > size - 4) return damaged();
  return layout;
}

platform::Result<PayloadLayout> read_payload_layout(std::string_view bytes) {
  // Copies the bytes into a string stream so the stream reader can seek them.
  std::istringstream in{std::string(bytes)};
  return read_payload_layout(in, static_cast<std::int64_t>(bytes.size()));
}

namespace {

CompileResult failed(CompileFailure failure, std::string error) { return {failure, std::move(error), {}}; }

}  // namespace

// Written through the same atomic writer as documents: the target is
// replaced only when complete (a failed compile leaves an older file of
// that name as it was, a program still playing from it keeps running), a
// link is written through, permissions are kept, and every failure says
// its real reason.
CompileResult write_compiled_experiment(const fs::path& player, const fs::path& archive, const fs::path& document,
                                        const fs::path& target) {
  const std::int64_t p = file_length(player);
  // An unreadable player is reported as player_copy; an unreadable archive or document as write.
  if (p < 0) return failed(CompileFailure::player_copy, "不能读取 " + player.string());
  const std::int64_t a = file_length(archive);
  const std::int64_t d = file_length(document);
  if (a < 0) return failed(CompileFailure::write, "不能读取 " + archive.string());
  if (d < 0) return failed(CompileFailure::write, "不能读取 " + document.string());
  // 12 counts the three length fields added to the three inputs.
  if (p + 12 + a + d > kMaxLength) return failed(CompileFailure::write, "编译结果超过 2GB");

  auto file = platform::AtomicFile::begin(target, {.executable = true});
  if (!file) return failed(CompileFailure::player_copy, file.error());
  platform::Status written = file->append_file(player);
  // Written in the order the layout reader expects. Each step runs only while the ones before
  // succeeded, so the first failure's error is the one reported.
  if (written) written = file->write(little_endian32(static_cast<std::int32_t>(a)));
  if (written) written = file->append_file(archive);
  if (written) written = file->write(little_endian32(static_cast<std::int32_t>(d)));
  if (written) written = file->append_file(document);
  if (written) written = file->write(little_endian32(static_cast<std::int32_t>(p)));
  if (!written) return failed(CompileFailure::write, written.error());
  // The inputs may have changed while they were copied.
  if (file->size() != static_cast<std::uint64_t>(p + 12 + a + d))
    return failed(CompileFailure::write, "编译时输入文件被改动了：" + player.string());
  // Only here is the target replaced; every earlier return leaves it as it was.
  platform::Status committed = file->commit();
  if (!committed) return failed(CompileFailure::write, committed.error());
  CompileResult result;
  // Passes the commit's note on to the caller.
  result.note = committed.note();
  return result;
}

}  // namespace lab::package
