#pragma once
// Picture files: BMP (24 and 32 bit written; 8, 24 and 32 bit read) and
// JPEG. Readers choose the decoder by the leading bytes, never by the name,
// and answer a damaged or truncated file with an error and no picture.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/canvas/bitmap.h"
#include "platform/result.h"

namespace platform {

// Pictures whose sides or pixel count exceed these are refused by the readers.
constexpr int kMaxPictureSide = 16384;
constexpr std::int64_t kMaxPicturePixels = std::int64_t{40} << 20;
// A picture file larger than the biggest picture the readers take (32 bits
// a pixel and a colour table) is refused before it is read.
constexpr std::uintmax_t kMaxPictureFileBytes = static_cast<std::uintmax_t>(kMaxPicturePixels) * 4 + (1u << 20);

enum class PictureFormat { unknown, bmp, jpeg };

PictureFormat sniff_picture_format(std::string_view bytes);

Result<Bitmap> decode_bmp(std::string_view bytes);
Result<Bitmap> decode_jpeg(std::string_view bytes);
// By the leading bytes: "BM" a BMP, FF D8 FF a JPEG, else an error.
Result<Bitmap> decode_picture(std::string_view bytes);
// A regular file of at most kMaxPictureFileBytes, decoded.
Result<Bitmap> load_picture(const std::filesystem::path& path);

// bits_per_pixel 24 or 32; bottom-up rows, 96 dots per inch.
std::string encode_bmp(const Bitmap& picture, int bits_per_pixel = 24);
// quality 1..100 (clamped); baseline, 4:2:0.
Result<std::string> encode_jpeg(const Bitmap& picture, int quality = 90);

// Both write through a temporary file, so a failed save leaves an existing
// file as it was.
Status save_bmp(const Bitmap& picture, const std::filesystem::path& path, int bits_per_pixel = 24);
Status save_jpeg(const Bitmap& picture, const std::filesystem::path& path, int quality = 90);

}  // namespace platform
