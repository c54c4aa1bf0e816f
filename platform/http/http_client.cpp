/*
 * Runs one libcurl download at a time on the multi interface, stepping it from timer ticks. The
 * libcurl callbacks only record what happened as Events in the Transfer. poll() hands those Events
 * to the HttpEvents handlers through dispatch(), which stops once a handler destroys the client or
 * starts or cancels a transfer. The body goes to a uniquely named partial file that publish()
 * renames onto the target after a successful finish; every other ending removes it. A Transfer
 * owns the curl handles and the open body file, and destroying it releases them.
 */
#include "platform/http/http_client.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <variant>
#include <vector>

#include "platform/error_text.h"
#include "platform/file_lock.h"
#include "platform/timer.h"

namespace platform::http {

struct Connected {};
struct InvalidHost {
  std::string why;
};
struct Packet {
  std::int64_t received, total;
};
struct Succeeded {
  std::filesystem::path part, target;
};
struct Failed {
  std::string why;
};
// One thing that happened in a transfer, queued by the callbacks and handed out in order by
// dispatch().
struct HttpClient::Event : std::variant<Connected, InvalidHost, Packet, Succeeded, Failed> {
  using variant::variant;
};

namespace {

using Clock = std::chrono::steady_clock;

void global_init() {
  static std::once_flag once;
  // curl_global_init runs once per process, before the first handle is made.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string seconds_text(std::chrono::milliseconds limit) {
  const auto ms = limit.count();
  // 15000 ms gives "15秒"; 1500 ms gives "1500毫秒".
  if (ms % 1000 == 0) return std::to_string(ms / 1000) + "秒";
  return std::to_string(ms) + "毫秒";
}

std::string status_reason(long code) {
  struct Named {
    long code;
    const char* text;
  };
  static constexpr Named kNames[] = {
      {400, "请求有误"},       {401, "需要登录"},     {403, "禁止访问"},         {404, "找不到文件"},
      {410, "文件已被删除"},   {500, "服务器内部错误"}, {502, "网关错误"},       {503, "服务暂时不可用"},
      {504, "网关超时"},
  };
  // 404 gives "服务器回答 404（找不到文件）"; a code outside the table, such as 418, gives only "服务器回答 418".
  std::string text = "服务器回答 " + std::to_string(code);
  for (const Named& n : kNames)
    if (n.code == code) return text + "（" + n.text + "）";
  return text;
}

// A new, empty partial file beside the target with a name of its own.
std::FILE* open_partial(const std::filesystem::path& target, std::filesystem::path& part, int& error) {
  std::string name = target.string() + ".XXXXXX.part";
  // mkostemps fills the six X with characters that make a new name and creates that file
  // exclusively. 5 is the length of ".part", the suffix kept after them.
  const int fd = ::mkostemps(name.data(), 5, O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  part = name;
  // The FILE takes over fd; when fdopen fails, fd is closed here and the empty file removed.
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    error = errno;
    ::close(fd);
    std::error_code ec;
    std::filesystem::remove(part, ec);
  }
  return file;
}

}  // namespace

// The state of one running download, reached by the libcurl callbacks through their data pointers.
// It therefore stays at one address behind transfer_'s unique_ptr while the transfer runs.
struct HttpClient::Transfer {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  std::FILE* body = nullptr;
  std::filesystem::path target;
  std::filesystem::path part;
  TimeLimits limits;
  std::int64_t received = 0;
  std::int64_t max_body = 0;
  bool connected = false;
  bool too_long = false;
  bool write_failed = false;
  int write_error = 0;
  bool idle_expired = false;
  // Starts the idle clock, which is reset on connection and on each stored block of the body.
  Clock::time_point last_data = Clock::now();
  std::vector<Event> events;

  ~Transfer() {
    // The easy handle leaves the multi handle before either is cleaned up. The body file is closed
    // but not removed; removing the partial file is left to the owner.
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    if (body) std::fclose(body);
  }

  std::int64_t announced_total() const {
    curl_off_t length = -1;
    // libcurl gives -1 when the length is unknown; that and 0 both become 0.
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return length > 0 ? static_cast<std::int64_t>(length) : 0;
  }

  // Set as the prerequest function: libcurl calls it once a connection stands, before the request
  // is sent, and idle timing starts there.
  static int on_connected(void* self, char*, char*, int, int) {
    auto* t = static_cast<Transfer*>(self);
    t->connected = true;
    t->last_data = Clock::now();
    t->events.push_back(Connected{});
    return CURL_PREREQFUNC_OK;
  }

  static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* self_pointer) {
    auto* self = static_cast<Transfer*>(self_pointer);
    const std::size_t bytes = size * count;
    // A body announced too long is refused before it is received.
    if (self->received + static_cast<std::int64_t>(bytes) > self->max_body || self->announced_total() > self->max_body) {
      self->too_long = true;
      return 0;  // ends the transfer with a write error
    }
    // A short write keeps errno for the message built in failure_reason().
    if (bytes > 0 && std::fwrite(data, 1, bytes, self->body) != bytes) {
      self->write_failed = true;
      self->write_error = errno;
      return 0;
    }
    self->received += static_cast<std::int64_t>(bytes);
    self->last_data = Clock::now();
    self->events.push_back(Packet{self->received, self->announced_total()});
    return bytes;
  }

  // Called often while the transfer runs: ends one that stays silent.
  static int on_progress(void* self_pointer, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* self = static_cast<Transfer*>(self_pointer);
    // Before the connection stands, the connect limit applies, so idle time counts only
    // afterwards. A nonzero return makes libcurl abort with CURLE_ABORTED_BY_CALLBACK.
    if (self->connected && Clock::now() - self->last_data > self->limits.idle) {
      self->idle_expired = true;
      return 1;
    }
    return 0;
  }

  std::string failure_reason(CURLcode code) const {
    switch (code) {
      case CURLE_OPERATION_TIMEDOUT:
        // The connected flag tells which limit ran out, since both arrive as the same timeout
        // code.
        if (!connected) return "连接超时（" + seconds_text(limits.connect) + "内没有连上服务器）";
        return "下载超时（" + seconds_text(limits.total) + "内没有收完）";
      case CURLE_ABORTED_BY_CALLBACK:
        return "下载超时（超过" + seconds_text(limits.idle) + "没有收到数据）";
      case CURLE_WRITE_ERROR:
        // too_long tells the size refusal from a failed fwrite; on_body ends both by returning 0.
        if (too_long) return "文件太大（超过" + std::to_string(max_body) + "字节）";
        return cannot_write(part, write_error);
      case CURLE_TOO_MANY_REDIRECTS:
        return "转向次数太多（可能是循环转向）";
      case CURLE_UNSUPPORTED_PROTOCOL:
        return "服务器转向了 http 和 https 以外的地址，已拒绝";
      case CURLE_COULDNT_RESOLVE_HOST:
      case CURLE_COULDNT_RESOLVE_PROXY:
        return "找不到服务器";
      case CURLE_COULDNT_CONNECT:
        return "服务器拒绝连接";
      case CURLE_PARTIAL_FILE:
        return "连接中断，文件没有收完（收到" + std::to_string(received) + "字节，总共" +
               std::to_string(announced_total()) + "字节）";
      case CURLE_GOT_NOTHING:
      case CURLE_RECV_ERROR:
      case CURLE_SEND_ERROR:
        return "连接中断";
      case CURLE_URL_MALFORMAT:
        return "地址不正确";
      default:
        if (code >= CURLE_SSL_CONNECT_ERROR && code <= CURLE_SSL_CLIENTCERT) return "安全连接失败";
        return "网络错误（代码" + std::to_string(static_cast<int>(code)) + "）";
    }
  }
};

// Copies of alive_ taken by dispatch() outlive the client, so a handler that destroys the client
// can be noticed.
HttpClient::HttpClient(Timer& timer) : timer_(timer), alive_(std::make_shared<bool>(true)) {
  global_init();
  timer_.on_tick([this] { poll(); });
}

HttpClient::~HttpClient() {
  *alive_ = false;
  // alive_ is cleared first, so a dispatch still on the stack stops at its next event. The tick
  // handler is then removed, so the timer no longer calls into this object.
  cancel();
  timer_.on_tick(nullptr);
}

std::string HttpClient::escape_url(const std::string& url) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    // Control bytes, the blank and every byte from 0x7F up become %XX: a space gives %20, byte
    // 0xE4 gives %E4.
    if (byte <= 0x20 || byte >= 0x7F) {
      out += '%';
      out += hex[byte >> 4];
      out += hex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

bool HttpClient::get(const std::string& url, const std::filesystem::path& body_file) {
  // The cancel also moves generation_ on, so events of the old transfer still being dispatched are
  // dropped.
  cancel();
  failure_reason_.clear();
  auto t = std::make_unique<Transfer>();
  t->target = body_file;
  t->max_body = max_body_bytes;
  t->limits = limits;
  std::error_code ec;
  // An error here is not reported; open_partial fails below if the folder is still missing.
  std::filesystem::create_directories(body_file.parent_path(), ec);
  int error = 0;
  t->body = open_partial(body_file, t->part, error);
  if (!t->body) {
    // The real partial name is unknown after a failure, so the message shows the target with
    // ".part".
    failure_reason_ = cannot_write(body_file.string() + ".part", error);
    return false;
  }
  t->multi = curl_multi_init();
  t->easy = curl_easy_init();
  // Returning here lets t's destructor release whichever handle was made and close the body; the
  // partial file is removed explicitly.
  if (!t->multi || !t->easy) {
    failure_reason_ = "网络组件不能启动";
    std::filesystem::remove(t->part, ec);
    return false;
  }
  const std::string wire = escape_url(url);
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, wire.c_str());
  // Both the first address and every redirect are limited to http and https; a refused one ends as
  // CURLE_UNSUPPORTED_PROTOCOL.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  // Keeps libcurl from using signals for its timeouts.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect.count()));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.total.count()));
  // Turning progress reporting on is what lets on_progress enforce the idle limit.
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::on_progress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
  curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &Transfer::on_connected);
  curl_easy_setopt(e, CURLOPT_PREREQDATA, t.get());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::on_body);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  if (curl_multi_add_handle(t->multi, e) != CURLM_OK) {
    failure_reason_ = "网络组件不能启动";
    std::filesystem::remove(t->part, ec);
    return false;
  }
  // transfer_ is set only after every step succeeded, so a false return leaves busy() false and no
  // event to come.
  transfer_ = std::move(t);
  status_code_ = 0;
  timer_.start(kPollIntervalMs);
  return true;
}

void HttpClient::cancel() {
  // The generation changes even with nothing running, so a dispatch in progress drops the events
  // it still holds.
  ++generation_;
  if (!transfer_) return;
  // The path is copied before reset, which closes the body file; the partial file is removed only
  // after that.
  const auto part = transfer_->part;
  transfer_.reset();
  std::error_code ec;
  std::filesystem::remove(part, ec);
  timer_.stop();
}

bool HttpClient::busy() const { return transfer_ != nullptr; }

void HttpClient::poll() {
  if (!transfer_) return;
  int running = 0;
  // Does whatever network work is ready without waiting, then returns.
  curl_multi_perform(transfer_->multi, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(transfer_->multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    const CURLcode code = message->data.result;
    Transfer& t = *transfer_;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status_code_);
    long redirects = 0;
    curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_COUNT, &redirects);
    // Closing flushes the body before it is renamed or removed.
    std::fclose(t.body);
    t.body = nullptr;
    std::error_code ec;
    // An unsupported protocol with no redirect means the address itself is not http or https.
    // After a redirect it is a refused redirect and becomes a failure through failure_reason().
    const bool not_web = code == CURLE_URL_MALFORMAT || (code == CURLE_UNSUPPORTED_PROTOCOL && redirects == 0);
    if (code == CURLE_COULDNT_RESOLVE_HOST || not_web) {
      t.events.push_back(InvalidHost{not_web ? "地址不是 http 或 https 地址" : t.failure_reason(code)});
    } else if (code != CURLE_OK) {
      t.events.push_back(Failed{t.failure_reason(code)});
    } else if (status_code_ < 200 || status_code_ > 299) {
      t.events.push_back(Failed{status_reason(status_code_)});
    } else {
      t.events.push_back(Succeeded{t.part, t.target});
    }
    // Only a success keeps the partial file; publish() or discard_bodies() deals with it later.
    if (!std::holds_alternative<Succeeded>(t.events.back())) std::filesystem::remove(t.part, ec);
    // One transfer is in the multi handle, so its done message ends the poll. Events queued before
    // it go out with it in finish().
    finish();
    return;
  }
  deliver();
}

void HttpClient::finish() {
  std::vector<Event> queue = std::move(transfer_->events);
  // The transfer is dropped before any handler runs, so a handler may call get() again.
  transfer_.reset();
  timer_.stop();
  dispatch(queue);
}

void HttpClient::deliver() {
  if (!transfer_ || transfer_->events.empty()) return;
  std::vector<Event> queue = std::move(transfer_->events);
  // Leaves the moved-from vector in a known empty state for the next callbacks.
  transfer_->events.clear();
  dispatch(queue);
}

void HttpClient::dispatch(const std::vector<Event>& queue) {
  // The copy keeps the flag alive if a handler destroys the client. The short-circuit below then
  // never reads generation_ of a destroyed object.
  const std::shared_ptr<bool> alive = alive_;
  const std::uint64_t generation = generation_;
  for (const Event& event : queue) {
    // A handler may have destroyed the client, cancelled this transfer or
    // started another: what is left belongs to nobody, and a finished
    // body that nobody takes is thrown away.
    if (!*alive || generation_ != generation) {
      discard_bodies(queue);
      return;
    }
    if (std::holds_alternative<Connected>(event)) {
      if (events.on_connect) events.on_connect();
    } else if (const auto* invalid = std::get_if<InvalidHost>(&event)) {
      failure_reason_ = invalid->why;
      if (events.on_invalid_host) events.on_invalid_host();
    } else if (const auto* p = std::get_if<Packet>(&event)) {
      if (events.on_packet_received) events.on_packet_received(p->received, p->total);
    } else if (const auto* f = std::get_if<Failed>(&event)) {
      failure_reason_ = f->why;
      if (events.on_failure) events.on_failure(Command::get, f->why);
    } else if (const auto* done = std::get_if<Succeeded>(&event)) {
      publish(done->part, done->target);
    }
  }
}

void HttpClient::publish(const std::filesystem::path& part, const std::filesystem::path& target) {
  std::unique_ptr<FileLock> lock;
  // The lock lasts to the end of this method, covering both the rename and the success or failure
  // handler.
  if (!publish_lock.empty()) lock = std::make_unique<FileLock>(publish_lock);
  std::error_code ec;
  // rename puts the body in the target's place in one step. When it fails, the partial file is
  // removed and the reason goes out as a failure.
  std::filesystem::rename(part, target, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(part, ignored);
    failure_reason_ = cannot_replace(target, ec.value());
    if (events.on_failure) events.on_failure(Command::get, failure_reason_);
  } else if (events.on_success) {
    events.on_success(Command::get);
  }
}

// Only Succeeded events own a file left on disk; the other events have nothing to clean up.
void HttpClient::discard_bodies(const std::vector<Event>& queue) {
  std::error_code ec;
  for (const Event& event : queue)
    if (const auto* done = std::get_if<Succeeded>(&event)) std::filesystem::remove(done->part, ec);
}

}  // namespace platform::http
