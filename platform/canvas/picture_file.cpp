/*
 * Routes picture bytes to the BMP or JPEG codec by their leading bytes, and wraps size-limited
 * file reading and temporary-file writing around the codecs, with the path prefixed to decode and
 * JPEG-encode errors.
 */
#include "platform/canvas/picture_file.h"

#include "platform/line_list.h"

namespace platform {

PictureFormat sniff_picture_format(std::string_view bytes) {
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return PictureFormat::bmp;
  // FF D8 is the JPEG start marker; the next marker's FF must follow it.
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF) {
    return PictureFormat::jpeg;
  }
  return PictureFormat::unknown;
}

Result<Bitmap> decode_picture(std::string_view bytes) {
  switch (sniff_picture_format(bytes)) {
    case PictureFormat::bmp:
      return decode_bmp(bytes);
    case PictureFormat::jpeg:
      return decode_jpeg(bytes);
    case PictureFormat::unknown:
      break;
  }
  return Error{"不是BMP或JPEG图片"};
}

Result<Bitmap> load_picture(const std::filesystem::path& path) {
  // The size cap makes an oversized file fail before it is read or decoded.
  auto bytes = read_file_bytes(path, kMaxPictureFileBytes);
  if (!bytes) return Error{bytes.error()};
  auto picture = decode_picture(*bytes);
  // Read errors pass through unchanged, while decode errors gain the path.
  if (!picture) return Error{path.string() + ": " + picture.error()};
  return picture;
}

Status save_bmp(const Bitmap& picture, const std::filesystem::path& path, int bits_per_pixel) {
  return write_file_atomic(path, encode_bmp(picture, bits_per_pixel));
}

Status save_jpeg(const Bitmap& picture, const std::filesystem::path& path, int quality) {
  auto bytes = encode_jpeg(picture, quality);
  if (!bytes) return Error{path.string() + ": " + bytes.error()};
  return write_file_atomic(path, *bytes);
}

}  // namespace platform
