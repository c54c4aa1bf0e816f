// Any bytes as a zip archive: opening never crashes; an archive that may be
// unpacked holds only safe names, no links and no more than the limits;
// an entry never reads back longer or shorter than it says; what reads
// back survives a round trip through the writer unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/zip/zip_archive.h"
#include "platform/zip/zip_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace platform::zip;
  auto archive = ZipArchive::open_bytes(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!archive) return 0;
  const bool may_unpack = archive->unpack_refusal().empty();
  if (archive->entries().size() > kMaxEntries) std::abort();
  std::uint64_t total = 0;
  for (const ZipEntry& e : archive->entries()) total += e.size;
  if (may_unpack && total > kMaxUnpackedBytes) std::abort();
  std::vector<ZipInput> readable;
  for (std::size_t i = 0; i < archive->entries().size(); ++i) {
    const ZipEntry& e = archive->entries()[i];
    if (may_unpack && (!safe_entry_name(e.name) || e.symlink)) std::abort();
    if (e.size > (1u << 20)) continue;
    auto bytes = archive->read(i);
    if (bytes && bytes->size() != e.size) std::abort();
    if (bytes && !e.directory) readable.push_back({e.name, *bytes});
  }
  auto written = zip_bytes(readable);
  if (!written) return 0;
  auto again = ZipArchive::open_bytes(*written);
  if (!again || again->entries().size() != readable.size()) std::abort();
  for (std::size_t i = 0; i < readable.size(); ++i) {
    auto bytes = again->read(i);
    if (!bytes || *bytes != readable[i].bytes) std::abort();
  }
  return 0;
}
