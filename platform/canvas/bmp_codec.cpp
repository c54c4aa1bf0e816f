// BMP files: BITMAPFILEHEADER, then a core (12-byte) or info (40 bytes and
// longer) header, an optional palette and the rows, bottom-up unless the
// height is negative, each padded to 4 bytes.

#include <array>
#include <cstring>
#include <optional>

#include "platform/canvas/picture_file.h"

namespace platform {

namespace {

// These are the compression codes the info header's field holds, and the only two that read_layout
// accepts.
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
// The info header starts right after the 14-byte file header, so its field offsets are shifted by
// 14 in the reads below.
constexpr std::size_t kFileHeaderSize = 14;

// Little-endian reads that fail outside the data.
class ByteReader {
 public:
  explicit ByteReader(std::string_view data) : data_(data) {}
  std::optional<std::uint32_t> u32(std::size_t at) const {
    // `at` is tested first so that `size - at` cannot wrap. Fewer than 4 remaining bytes give
    // nullopt.
    if (at > data_.size() || data_.size() - at < 4) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(data_.data() + at);
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
  }
  std::optional<std::uint16_t> u16(std::size_t at) const {
    if (at > data_.size() || data_.size() - at < 2) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(data_.data() + at);
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
  }
  // There is no bounds check here. The code calls it only at positions that read_layout has
  // already checked against the size.
  const unsigned char* bytes(std::size_t at) const {
    return reinterpret_cast<const unsigned char*>(data_.data() + at);
  }
  std::size_t size() const { return data_.size(); }

 private:
  std::string_view data_;
};

struct BmpLayout {
  std::int64_t width = 0;
  // The sign is kept in top_down instead.
  std::int64_t height = 0;  // rows, positive
  bool top_down = false;
  int bits = 0;
  std::uint32_t compression = kBiRgb;
  std::uint32_t pixel_offset = 0;
  std::size_t palette_offset = 0;
  // Info-header palettes use 4 bytes per entry, and core-header palettes use 3.
  std::size_t palette_entry = 4;
  std::size_t palette_count = 0;
  std::int64_t stride = 0;  // bytes per row, padded to 4
  // These defaults are used for uncompressed 32-bit rows: red 0x00FF0000, green 0x0000FF00, blue
  // 0x000000FF.
  std::array<std::uint32_t, 3> masks{0x00FF0000u, 0x0000FF00u, 0x000000FFu};  // R, G, B
};

Error bad(const std::string& what) { return Error{"不是有效的BMP图片：" + what}; }

std::optional<Error> read_info_header(const ByteReader& in, std::uint32_t header, BmpLayout& l) {
  // The offsets are 14 plus the info header's own offsets: width 4, height 8, bits 14, compression
  // 16, colours used 32. Any field that lies past the data makes the whole header an error.
  auto w = in.u32(18), h = in.u32(22), comp = in.u32(30), used = in.u32(46);
  auto bits = in.u16(28);
  if (!w || !h || !bits || !comp || !used) return bad("文件头不完整");
  // Width and height are signed 32-bit. A height of 0xFFFFFF9C reads as -100, which gives 100
  // rows, top-down.
  l.width = static_cast<std::int32_t>(*w);
  std::int64_t height = static_cast<std::int32_t>(*h);
  l.top_down = height < 0;
  l.height = height < 0 ? -height : height;
  l.bits = *bits;
  l.compression = *comp;
  l.palette_offset = kFileHeaderSize + header;
  if (l.compression == kBiBitfields) {
    // Masks follow a 40-byte header; longer headers hold them inside.
    std::size_t at = kFileHeaderSize + 40;
    auto r = in.u32(at), g = in.u32(at + 4), b = in.u32(at + 8);
    if (!r || !g || !b) return bad("颜色掩码不完整");
    l.masks = {*r, *g, *b};
    // With a 40-byte header the three masks sit between the header and the palette, so the palette
    // starts 12 bytes later. Longer headers hold the masks inside themselves and leave the offset
    // unchanged.
    if (header == 40) l.palette_offset += 12;
  }
  l.palette_count = *used;
  return std::nullopt;
}

std::optional<Error> read_layout(const ByteReader& in, BmpLayout& l) {
  // There must be room for the file header and a core header, and the data must start with "BM".
  if (in.size() < kFileHeaderSize + 12 || in.bytes(0)[0] != 'B' || in.bytes(0)[1] != 'M') {
    return bad("没有BMP标志");
  }
  auto offset = in.u32(10);
  auto header = in.u32(14);
  if (!offset || !header) return bad("文件头不完整");
  l.pixel_offset = *offset;
  // The core header has 16-bit unsigned sizes, so its rows are always bottom-up. palette_count
  // stays 0 and becomes 256 below for 8-bit pictures.
  if (*header == 12) {
    auto w = in.u16(18), h = in.u16(20), bits = in.u16(24);
    if (!w || !h || !bits) return bad("文件头不完整");
    l.width = *w;
    l.height = *h;
    l.bits = *bits;
    l.palette_offset = kFileHeaderSize + 12;
    l.palette_entry = 3;
  } else if (*header >= 40 && *header <= 1024) {
    if (auto e = read_info_header(in, *header, l)) return e;
  } else {
    return bad("未知的文件头长度" + std::to_string(*header));
  }
  // The sizes are int64, so width * height cannot overflow here.
  if (l.width <= 0 || l.height <= 0) return bad("图片是空的");
  if (l.width > kMaxPictureSide || l.height > kMaxPictureSide ||
      l.width * l.height > kMaxPicturePixels) {
    return bad("图片太大");
  }
  // Only uncompressed 8, 24 and 32-bit pictures, and 32-bit bit-field pictures, pass.
  bool rgb_ok = l.compression == kBiRgb && (l.bits == 8 || l.bits == 24 || l.bits == 32);
  bool fields_ok = l.compression == kBiBitfields && l.bits == 32;
  if (!rgb_ok && !fields_ok) {
    return bad("不支持的格式（" + std::to_string(l.bits) + "位，压缩方式" + std::to_string(l.compression) + "）");
  }
  if (l.bits == 8) {
    // A colours-used count of 0, or of more than 256, means a full 256-entry palette, and that
    // many entries must fit in the data.
    if (l.palette_count == 0 || l.palette_count > 256) l.palette_count = 256;
    std::size_t end = l.palette_offset + l.palette_count * l.palette_entry;
    if (end > in.size()) return bad("调色板不完整");
  }
  // Rows are padded to 32 bits, but the last row need not be. Width 3 at 24 bits uses 72 bits, so
  // the stride is (72 + 31) / 32 * 4 = 12 bytes and last_row is 9. The data must reach offset + 12
  // * (height - 1) + 9.
  l.stride = (l.width * l.bits + 31) / 32 * 4;
  std::int64_t last_row = (l.width * l.bits + 7) / 8;
  std::int64_t need = std::int64_t{l.pixel_offset} + l.stride * (l.height - 1) + last_row;
  if (need > static_cast<std::int64_t>(in.size())) return bad("像素数据不完整");
  return std::nullopt;
}

// Position and width of the bits a mask selects, as a byte.
std::uint32_t masked_channel(std::uint32_t value, std::uint32_t mask) {
  // The value is shifted down to the mask's lowest set bit, then scaled to 0..255. Mask 0x7C00
  // gives shift 10 and mask 0x1F: 31 maps to 255 and 16 to 16 * 255 / 31 = 131. A zero mask yields
  // 0.
  if (mask == 0) return 0;
  int shift = 0;
  while (!(mask & 1u)) {
    mask >>= 1;
    ++shift;
  }
  std::uint32_t v = (value >> shift) & mask;
  if (mask == 0xFF) return v;
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) * 255 / mask);
}

void decode_row(const ByteReader& in, const BmpLayout& l, const unsigned char* src,
                std::uint32_t* out) {
  for (std::int64_t x = 0; x < l.width; ++x) {
    std::uint32_t r = 0, g = 0, b = 0;
    if (l.bits == 8) {
      std::size_t index = src[x];
      // An index beyond the palette leaves the pixel black.
      if (index < l.palette_count) {
        const unsigned char* e = in.bytes(l.palette_offset + index * l.palette_entry);
        b = e[0];
        g = e[1];
        r = e[2];
      }
    } else if (l.bits == 24) {
      b = src[x * 3];
      g = src[x * 3 + 1];
      r = src[x * 3 + 2];
    } else {
      const unsigned char* p = src + x * 4;
      // The top byte is widened to 32 bits before the shift, since an int shifted left by 24
      // overflows for bytes of 128 and above. With the default masks the fourth byte is ignored.
      std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
      r = masked_channel(v, l.masks[0]);
      g = masked_channel(v, l.masks[1]);
      b = masked_channel(v, l.masks[2]);
    }
    // The result is 0x00RRGGBB with the spare byte set, the layout Bitmap stores.
    out[x] = kSpareByte | (r << 16) | (g << 8) | b;
  }
}

void put_u16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put_u32(std::string& out, std::uint32_t v) {
  put_u16(out, v & 0xFFFF);
  put_u16(out, v >> 16);
}

}  // namespace

Result<Bitmap> decode_bmp(std::string_view bytes) {
  ByteReader in(bytes);
  BmpLayout l;
  if (auto e = read_layout(in, l)) return *e;
  Bitmap picture;
  // Bitmap applies its own size limits here as well.
  if (!picture.set_size(static_cast<int>(l.width), static_cast<int>(l.height))) {
    return bad("图片太大");
  }
  for (std::int64_t r = 0; r < l.height; ++r) {
    // r counts file rows and y counts picture rows. For a bottom-up picture 3 rows high, file row
    // 0 lands in y = 2.
    std::int64_t y = l.top_down ? r : l.height - 1 - r;
    decode_row(in, l, in.bytes(static_cast<std::size_t>(l.pixel_offset + r * l.stride)),
               picture.row32(static_cast<int>(y)));
  }
  return picture;
}

std::string encode_bmp(const Bitmap& picture, int bits_per_pixel) {
  // Any depth other than 32 is written as 24. The output has a 40-byte info header, positive
  // height (bottom-up rows) and no palette.
  int bits = bits_per_pixel == 32 ? 32 : 24;
  std::uint32_t w = static_cast<std::uint32_t>(picture.width());
  std::uint32_t h = static_cast<std::uint32_t>(picture.height());
  std::uint32_t stride = (w * bits + 31) / 32 * 4;
  std::uint32_t image_size = stride * h;
  constexpr std::uint32_t kHeaders = kFileHeaderSize + 40;
  constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 dots per inch
  std::string out;
  out.reserve(kHeaders + image_size);
  out += "BM";
  // The fields follow in order: file size, reserved 0, pixel offset 54, header length 40, width,
  // height, 1 plane, bits, compression, image size, both resolutions, and zero colours used and
  // important.
  put_u32(out, kHeaders + image_size);
  put_u32(out, 0);
  put_u32(out, kHeaders);
  put_u32(out, 40);
  put_u32(out, w);
  put_u32(out, h);
  put_u16(out, 1);
  put_u16(out, static_cast<std::uint32_t>(bits));
  put_u32(out, kBiRgb);
  put_u32(out, image_size);
  put_u32(out, kPixelsPerMetre);
  put_u32(out, kPixelsPerMetre);
  put_u32(out, 0);
  put_u32(out, 0);
  // Only pixel bytes are overwritten in this one row buffer, so its padding stays zero for every
  // row. 32-bit output also copies the spare byte, and 24-bit output drops it.
  std::string row(stride, '\0');
  for (int y = picture.height() - 1; y >= 0; --y) {
    const std::uint8_t* in = picture.row(y);
    for (std::size_t x = 0; x < w; ++x) {
      if (bits == 32) {
        std::memcpy(&row[x * 4], in + x * 4, 4);
      } else {
        std::memcpy(&row[x * 3], in + x * 4, 3);
      }
    }
    out += row;
  }
  return out;
}

}  // namespace platform
