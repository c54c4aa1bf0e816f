// Picture files come from users (picture objects, textures): the BMP and
// JPEG readers must answer any bytes with a picture or an error.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/canvas/picture_file.h"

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
  return 0;
}
