// JPEG through libjpeg. Its errors, and its warnings (a damaged or cut-off
// stream only warns), jump back to the caller instead of ending the program.
// The functions that set the jump point hold no C++ objects of their own.

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <jpeglib.h>

#include "platform/canvas/picture_file.h"

namespace platform {

namespace {

// manager must stay the first member, because fail casts libjpeg's err pointer, which points at
// manager, back to the whole struct.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Formats libjpeg's message into the buffer, then jumps back to the setjmp in run_decode or
// run_encode and never returns to libjpeg.
[[noreturn]] void fail(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

void on_message(j_common_ptr info, int level) {
  // Trace messages (level 0 and up) are dropped. A warning fails the whole job, so a damaged
  // stream gives an error instead of a partly decoded picture.
  if (level < 0) fail(info);  // a warning: corrupt or truncated data
}

// Must run before jpeg_create_decompress or jpeg_create_compress, because those calls can already
// report errors through the manager.
void install(JpegErrors& errors) {
  jpeg_std_error(&errors.manager);
  errors.manager.error_exit = fail;
  errors.manager.emit_message = on_message;
  errors.message[0] = '\0';
}

// libjpeg's working-memory cap, 512 MiB.
constexpr long kMaxDecoderMemory = 512L << 20;

// Holds every object the decode needs, so that run_decode keeps no C++ objects of its own across
// the longjmp. refusal is set when the header is read but the picture is turned down.
struct DecodeJob {
  jpeg_decompress_struct info;
  JpegErrors errors;
  const unsigned char* data = nullptr;
  unsigned long size = 0;
  std::vector<JSAMPLE> row;
  Bitmap picture;
  const char* refusal = nullptr;
};

// Packs red into bits 16..23, green into 8..15 and blue into 0..7. RGB (0x12, 0x34, 0x56) becomes
// kSpareByte | 0x123456. Gray repeats the single sample in all three.
void convert_row(const JSAMPLE* in, int components, int width, std::uint32_t* out) {
  for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
    std::uint32_t r, g, b;
    if (components == 1) {
      r = g = b = in[x];
    } else {
      r = in[x * 3];
      g = in[x * 3 + 1];
      b = in[x * 3 + 2];
    }
    out[x] = kSpareByte | (r << 16) | (g << 8) | b;
  }
}

bool run_decode(DecodeJob& job) {
  job.info.err = &job.errors.manager;
  install(job.errors);
  // setjmp returns nonzero only after fail has jumped here. The destroy call frees whatever
  // libjpeg had allocated.
  if (setjmp(job.errors.jump)) {
    jpeg_destroy_decompress(&job.info);
    return false;
  }
  jpeg_create_decompress(&job.info);
  // Must come after create, because mem exists only once the struct is created.
  job.info.mem->max_memory_to_use = kMaxDecoderMemory;
  jpeg_mem_src(&job.info, job.data, job.size);
  jpeg_read_header(&job.info, TRUE);
  JDIMENSION w = job.info.image_width, h = job.info.image_height;
  bool gray = job.info.jpeg_color_space == JCS_GRAYSCALE;
  // convert_row reads one or three samples per pixel, which matches the gray or RGB output space
  // chosen below.
  if (!gray && job.info.jpeg_color_space != JCS_YCbCr && job.info.jpeg_color_space != JCS_RGB) {
    job.refusal = "不支持的颜色空间";
  } else if (w > kMaxPictureSide || h > kMaxPictureSide ||
             std::int64_t{w} * h > kMaxPicturePixels) {
    job.refusal = "图片太大";
  }
  if (job.refusal) {
    jpeg_destroy_decompress(&job.info);
    return false;
  }
  job.info.out_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&job.info);
  int width = static_cast<int>(job.info.output_width);
  int components = job.info.output_components;
  job.picture.set_size(width, static_cast<int>(job.info.output_height));
  job.row.resize(static_cast<std::size_t>(width) * components);
  while (job.info.output_scanline < job.info.output_height) {
    JSAMPROW rows[1] = {job.row.data()};
    int y = static_cast<int>(job.info.output_scanline);
    // Stops if libjpeg returns no line, so the loop cannot spin.
    if (jpeg_read_scanlines(&job.info, rows, 1) != 1) break;
    // A row that row32 cannot provide is skipped.
    if (std::uint32_t* out = job.picture.row32(y)) convert_row(job.row.data(), components, width, out);
  }
  jpeg_finish_decompress(&job.info);
  jpeg_destroy_decompress(&job.info);
  return true;
}

struct EncodeJob {
  jpeg_compress_struct info;
  JpegErrors errors;
  const Bitmap* picture = nullptr;
  int quality = 90;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<JSAMPLE> row;
};

bool run_encode(EncodeJob& job) {
  job.info.err = &job.errors.manager;
  install(job.errors);
  if (setjmp(job.errors.jump)) {
    jpeg_destroy_compress(&job.info);
    return false;
  }
  jpeg_create_compress(&job.info);
  // libjpeg allocates and grows the buffer itself. encode_jpeg releases it with free, whether or
  // not the encode succeeded.
  jpeg_mem_dest(&job.info, &job.buffer, &job.size);
  const Bitmap& picture = *job.picture;
  job.info.image_width = static_cast<JDIMENSION>(picture.width());
  job.info.image_height = static_cast<JDIMENSION>(picture.height());
  job.info.input_components = 3;
  job.info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&job.info);
  jpeg_set_quality(&job.info, job.quality, TRUE);
  jpeg_start_compress(&job.info, TRUE);
  job.row.resize(static_cast<std::size_t>(picture.width()) * 3);
  while (job.info.next_scanline < job.info.image_height) {
    const std::uint8_t* in = picture.row(static_cast<int>(job.info.next_scanline));
    for (std::size_t x = 0; x < static_cast<std::size_t>(picture.width()); ++x) {
      // Bitmap rows hold 4 bytes per pixel with blue at byte 0 and red at byte 2. This is how
      // convert_row's 32-bit values lie in memory on a little-endian machine, so the bytes are
      // reordered into R, G, B.
      job.row[x * 3] = in[x * 4 + 2];
      job.row[x * 3 + 1] = in[x * 4 + 1];
      job.row[x * 3 + 2] = in[x * 4];
    }
    JSAMPROW rows[1] = {job.row.data()};
    jpeg_write_scanlines(&job.info, rows, 1);
  }
  jpeg_finish_compress(&job.info);
  jpeg_destroy_compress(&job.info);
  return true;
}

}  // namespace

Result<Bitmap> decode_jpeg(std::string_view bytes) {
  if (sniff_picture_format(bytes) != PictureFormat::jpeg) {
    return Error{"不是有效的JPEG图片：没有JPEG标志"};
  }
  // Kept on the heap, so the large libjpeg structs have a fixed address for the whole job.
  auto job = std::make_unique<DecodeJob>();
  job->data = reinterpret_cast<const unsigned char*>(bytes.data());
  job->size = static_cast<unsigned long>(bytes.size());
  if (!run_decode(*job)) {
    // The decoder's own words are English: only our refusals are named.
    return Error{job->refusal ? std::string("不是有效的JPEG图片：") + job->refusal : std::string("不是有效的JPEG图片")};
  }
  return std::move(job->picture);
}

Result<std::string> encode_jpeg(const Bitmap& picture, int quality) {
  if (picture.empty()) return Error{"不能把空图片保存为JPEG图片"};
  auto job = std::make_unique<EncodeJob>();
  job->picture = &picture;
  // Clamped into libjpeg's range, so 0 becomes 1 and 150 becomes 100.
  job->quality = quality < 1 ? 1 : (quality > 100 ? 100 : quality);
  bool ok = run_encode(*job);
  std::string out;
  if (ok && job->buffer) out.assign(reinterpret_cast<const char*>(job->buffer), job->size);
  // free accepts the null buffer left when the encode failed before libjpeg allocated one.
  std::free(job->buffer);
  if (!ok) return Error{"不能保存JPEG图片"};
  return out;
}

}  // namespace platform
