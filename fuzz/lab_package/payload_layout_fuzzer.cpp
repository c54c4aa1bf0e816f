// Any bytes as a compiled experiment: an accepted layout lies inside the
// file, and the pieces it names, written again, give the same layout.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lab/package/compiled_experiment.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lab::package;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto layout = read_payload_layout(bytes);
  if (!layout) return 0;
  const auto s = static_cast<std::int64_t>(size);
  const PayloadLayout& l = *layout;
  if (l.player_length < 0 || l.archive_length < 0 || l.document_length < 0) std::abort();
  if (l.player_length + 8 + l.archive_length + l.document_length > s - 4) std::abort();
  const std::string player = bytes.substr(0, static_cast<std::size_t>(l.player_length));
  const std::string archive = bytes.substr(static_cast<std::size_t>(l.archive_offset), static_cast<std::size_t>(l.archive_length));
  const std::string document =
      bytes.substr(static_cast<std::size_t>(l.document_offset), static_cast<std::size_t>(l.document_length));
  const std::string again = player + little_endian32(static_cast<std::int32_t>(archive.size())) + archive +
                            little_endian32(static_cast<std::int32_t>(document.size())) + document +
                            little_endian32(static_cast<std::int32_t>(player.size()));
  auto back = read_payload_layout(again);
  if (!back || back->archive_offset != l.archive_offset || back->document_offset != l.document_offset ||
      back->document_length != l.document_length)
    std::abort();
  return 0;
}
