// Picture files come from users (picture objects, textures): the BMP and
// JPEG readers must answer any bytes with a picture or an error. The bytes
// also go through the file-reading path a picture object takes, which must
// give the same answer, and a picture read is scaled as a picture object of
// another size is, to the size asked for.

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/canvas/picture_file.h"
#include "platform/canvas/picture_helpers.h"

namespace {

const std::filesystem::path& scratch_file() {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("corvane-picture-fuzz-" + std::to_string(::getpid()) + ".bmp");
  return path;
}

// A factor from one byte: 0.05 to 3.2 in steps of 0.05.
float factor_of(unsigned char byte) { return static_cast<float>(byte % 64 + 1) * 0.05f; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto picture = platform::decode_picture(bytes);
  if (picture.ok()) {
    // A decoded picture is whole: every row can be read.
    volatile std::uint32_t sum = 0;
    for (int y = 0; y < picture->height(); ++y) sum = sum + picture->row32(y)[picture->width() - 1];
  }
  // Each reader on its own as well, whatever the leading bytes say.
  (void)platform::decode_bmp(bytes);
  (void)platform::decode_jpeg(bytes);

  {
    std::ofstream out(scratch_file(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  auto loaded = platform::load_picture(scratch_file());
  if (loaded.ok() != picture.ok()) std::abort();
  if (!loaded.ok()) return 0;
  if (!platform::same_pixels(*loaded, *picture)) std::abort();

  // Scaled to a picture object's size; small pictures only, to stay quick.
  if (loaded->width() > 512 || loaded->height() > 512 || size < 2) return 0;
  const float fx = factor_of(data[size - 1]);
  const float fy = factor_of(data[size - 2]);
  platform::Bitmap scaled;
  platform::scale_bitmap_xy(*loaded, scaled, fx, fy);
  const int want_w = static_cast<int>(std::trunc(static_cast<double>(fx) * loaded->width()));
  const int want_h = static_cast<int>(std::trunc(static_cast<double>(fy) * loaded->height()));
  if (want_w > 0 && want_h > 0 && (scaled.width() != want_w || scaled.height() != want_h)) std::abort();
  return 0;
}
