/*
 * Turns the numbered frames of a folder into one video file. write_frame_video counts the frames
 * from 0.bmp upward and writes to a ".part" file beside the target. Only a complete video is
 * renamed over the target. write_frames loads each frame, opens a VideoWriter at the first frame's
 * even-rounded size and feeds frames in order. The writer needs open, then add for each frame,
 * then finish. video_request turns command arguments into a VideoRequest, and make_video runs it
 * and removes the frames only after a successful video.
 */
#include "molecule/avi/frame_video.h"

#include <memory>
#include <string>
#include <system_error>

#include "platform/canvas/bitmap.h"
#include "platform/error_text.h"
#include "platform/canvas/picture_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace molecule {
namespace {

namespace fs = std::filesystem;

// Frame n lives at folder/n.bmp, so frame 12 is folder/12.bmp.
std::filesystem::path frame_file(const fs::path& folder, int frame) {
  return folder / (std::to_string(frame) + ".bmp");
}

// Owners of the encoder's objects.
struct OutputDeleter {
  // The file handle is closed before the context is freed. After finish() it is already null, so
  // it is not closed twice.
  void operator()(AVFormatContext* c) const {
    if (c->pb != nullptr) avio_closep(&c->pb);
    avformat_free_context(c);
  }
};
struct CodecDeleter {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScalerDeleter {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};

platform::Error failure(const std::string& why) { return {std::string(kMessageVideoFailed) + why}; }

// The encoder library's own texts are English: a system error is named by
// its reason, any other by its number.
std::string av_text(int code) {
  // Codes just below zero are negated system error numbers, so -2 is reported with the reason for
  // error 2.
  if (code < 0 && code > -4096) return platform::reason_of(-code);
  return "视频编码出错（错误号" + std::to_string(code) + "）";
}

// One open video file: header written, frames sent, trailer at finish().
class VideoWriter {
 public:
  // The rate serves as both the codec time base (1/rate) and the frame rate.
  explicit VideoWriter(int frames_per_second) : rate_(frames_per_second) {}

  platform::Status open(const fs::path& path, int width, int height) {
    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, "avi", path.c_str()) < 0 || raw == nullptr)
      return failure("no AVI writer");
    // From here on, any early return leaves every allocated object to the unique_ptr owners, so a
    // failed open frees everything.
    output_.reset(raw);
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (codec == nullptr) return failure("no MPEG-4 encoder");
    stream_ = avformat_new_stream(output_.get(), nullptr);
    codec_.reset(avcodec_alloc_context3(codec));
    frame_.reset(av_frame_alloc());
    packet_.reset(av_packet_alloc());
    if (stream_ == nullptr || !codec_ || !frame_ || !packet_) return failure("out of memory");
    codec_->width = width;
    codec_->height = height;
    codec_->time_base = {1, rate_};
    codec_->framerate = {rate_, 1};
    codec_->pix_fmt = AV_PIX_FMT_YUV420P;
    // The key frame interval and fixed quantizer are set before avcodec_open2, because the encoder
    // reads them when it opens.
    codec_->gop_size = 12;
    codec_->flags |= AV_CODEC_FLAG_QSCALE;
    codec_->global_quality = FF_QP2LAMBDA * 3;
    // A container that wants global headers must have the flag set before the codec is opened.
    if (output_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (int e = avcodec_open2(codec_.get(), codec, nullptr); e < 0) return failure(av_text(e));
    // The stream parameters can only be copied from an opened codec, since opening fills in the
    // extradata.
    if (int e = avcodec_parameters_from_context(stream_->codecpar, codec_.get()); e < 0) return failure(av_text(e));
    stream_->time_base = codec_->time_base;
    frame_->format = AV_PIX_FMT_YUV420P;
    frame_->width = width;
    frame_->height = height;
    if (int e = av_frame_get_buffer(frame_.get(), 0); e < 0) return failure(av_text(e));
    // The output file is opened only after the codec and frame are ready, and the header is
    // written last. The muxer may change stream_->time_base there, which is why send() rescales
    // each packet.
    if (int e = avio_open(&output_->pb, path.c_str(), AVIO_FLAG_WRITE); e < 0) return failure(av_text(e));
    if (int e = avformat_write_header(output_.get(), nullptr); e < 0) return failure(av_text(e));
    return platform::Status::success();
  }

  platform::Status add(const platform::Bitmap& picture) {
    // Ownership of the cached scaler is handed to sws_getCachedContext and the result is taken
    // back. Frames of one size therefore reuse the same scaler, and frames of another size get a
    // new one that scales to the codec's size.
    SwsContext* scaler = sws_getCachedContext(scaler_.release(), picture.width(), picture.height(), AV_PIX_FMT_BGR0,
                                              codec_->width, codec_->height, AV_PIX_FMT_YUV420P, SWS_BICUBIC,
                                              nullptr, nullptr, nullptr);
    scaler_.reset(scaler);
    if (scaler == nullptr) return failure("the frame cannot be converted");
    // The encoder may still hold a reference to the last frame's buffers, so the frame is made
    // writable before it is overwritten.
    if (int e = av_frame_make_writable(frame_.get()); e < 0) return failure(av_text(e));
    const std::uint8_t* source[] = {picture.row(0)};
    const int stride[] = {picture.bytes_per_line()};
    sws_scale(scaler, source, stride, 0, picture.height(), frame_->data, frame_->linesize);
    // Timestamps count frames in units of 1/rate: at 2 frames a second, frame 5 plays at 2.5 s.
    frame_->pts = next_pts_++;
    return send(frame_.get());
  }

  platform::Status finish() {
    // Sending a null frame drains the encoder, so packets it still holds reach the file before the
    // trailer.
    if (platform::Status flushed = send(nullptr); !flushed) return flushed;
    if (int e = av_write_trailer(output_.get()); e < 0) return failure(av_text(e));
    // The file is closed explicitly so that a failed close is reported. closep also nulls pb for
    // OutputDeleter.
    if (int e = avio_closep(&output_->pb); e < 0) return failure(av_text(e));
    return platform::Status::success();
  }

 private:
  // Sends one frame (or the end) and writes every packet the encoder has ready.
  platform::Status send(const AVFrame* frame) {
    if (int e = avcodec_send_frame(codec_.get(), frame); e < 0) return failure(av_text(e));
    for (;;) {
      const int e = avcodec_receive_packet(codec_.get(), packet_.get());
      // EAGAIN means the encoder needs more input, and EOF means it is fully drained; both end
      // this round without error.
      if (e == AVERROR(EAGAIN) || e == AVERROR_EOF) return platform::Status::success();
      if (e < 0) return failure(av_text(e));
      av_packet_rescale_ts(packet_.get(), codec_->time_base, stream_->time_base);
      packet_->stream_index = stream_->index;
      const int written = av_interleaved_write_frame(output_.get(), packet_.get());
      if (written < 0) return failure(av_text(written));
    }
  }

  std::unique_ptr<AVFormatContext, OutputDeleter> output_;
  std::unique_ptr<AVCodecContext, CodecDeleter> codec_;
  std::unique_ptr<AVFrame, FrameDeleter> frame_;
  std::unique_ptr<AVPacket, PacketDeleter> packet_;
  std::unique_ptr<SwsContext, ScalerDeleter> scaler_;
  AVStream* stream_ = nullptr;
  std::int64_t next_pts_ = 0;
  int rate_;
};

platform::Status write_frames(const fs::path& folder, int frames, const fs::path& path, int frames_per_second) {
  VideoWriter writer(frames_per_second);
  for (int i = 0; i < frames; ++i) {
    platform::Result<platform::Bitmap> picture = platform::load_picture(frame_file(folder, i));
    if (!picture) return failure(frame_file(folder, i).string() + ": " + picture.error());
    if (picture->empty()) return failure(frame_file(folder, i).string() + ": empty picture");
    if (i == 0) {
      // Sides are rounded down to even numbers with a floor of 2: 641x481 becomes 640x480, and 1x1
      // becomes 2x2. Every later frame is scaled to this size.
      const int width = std::max(2, picture->width() & ~1);
      const int height = std::max(2, picture->height() & ~1);
      if (platform::Status opened = writer.open(path, width, height); !opened) return opened;
    }
    // On any failure the writer is destroyed with its objects, and the caller removes the partial
    // file.
    if (platform::Status added = writer.add(*picture); !added) return added;
  }
  return writer.finish();
}

}  // namespace

// Errors from the file check count as a missing frame, so the count stops there instead of
// failing.
int count_frames(const fs::path& folder) {
  std::error_code ec;
  int frames = 0;
  while (fs::is_regular_file(frame_file(folder, frames), ec)) ++frames;
  return frames;
}

platform::Result<FrameVideo> write_frame_video(const fs::path& folder, const fs::path& output,
                                               int frames_per_second) {
  // The rate is checked before anything is read or written.
  if (frames_per_second < 1 || frames_per_second > kMaxFramesPerSecond) {
    return platform::Error{failure("帧率必须在 1 到 " + std::to_string(kMaxFramesPerSecond) + " 之间").message};
  }
  const int frames = count_frames(folder);
  if (frames == 0) return platform::Error{std::string(kMessageNoFrames)};
  // Written beside the target under a name of its own, then renamed over it.
  fs::path partial = output;
  partial += ".part";
  platform::Status written = write_frames(folder, frames, partial, frames_per_second);
  std::error_code ec;
  // A failed rename keeps the code in ec and falls into the cleanup below. The error then names
  // the target that could not be replaced.
  if (written) fs::rename(partial, output, ec);
  if (!written || ec) {
    fs::remove(partial, ec);
    return platform::Error{written ? failure(platform::cannot_replace(output, ec.value())).message : written.error()};
  }
  return FrameVideo{output, frames};
}

platform::Result<VideoRequest> video_request(std::span<const std::string> args, const fs::path& program_folder) {
  // Without arguments, the frames under program_folder/picture are used at the default rate and
  // kept.
  if (args.empty()) return VideoRequest{program_folder / "picture", kVideoFramesPerSecond, false};
  if (args.size() != 2 || args[0].empty()) return platform::Error{std::string(kMessageBadRequest)};
  int rate = 0;
  // The rate is parsed digit by digit, so signs, spaces and other characters are refused. "002"
  // reads as 2.
  for (char c : args[1]) {
    // Checking before each multiply bounds the value at 609: "999" is refused at its third digit
    // once 99 exceeds 60. An empty rate stays 0 and fails below.
    if (c < '0' || c > '9' || rate > kMaxFramesPerSecond) return platform::Error{std::string(kMessageBadRequest)};
    rate = rate * 10 + (c - '0');
  }
  if (rate < 1 || rate > kMaxFramesPerSecond) return platform::Error{std::string(kMessageBadRequest)};
  return VideoRequest{fs::path(args[0]), rate, true};
}

platform::Result<FrameVideo> make_video(const VideoRequest& request) {
  auto video = write_frame_video(request.folder, request.folder / std::string(kVideoFile), request.frames_per_second);
  // Frames are removed only when the video was written; whether the removal succeeded is not
  // reported.
  if (video && request.remove_frames) remove_frames(request.folder, video->frames);
  return video;
}

bool remove_frames(const fs::path& folder, int frames) {
  std::error_code ec;
  bool all = true;
  for (int i = 0; i < frames; ++i) {
    // Removing a file that does not exist sets no error, so already missing frames do not make the
    // result false.
    fs::remove(frame_file(folder, i), ec);
    if (ec) all = false;
  }
  return all;
}

}  // namespace molecule
