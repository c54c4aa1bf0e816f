#include "platform/http/http_client.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>
#include <system_error>
#include <variant>
#include <vector>

#include "platform/timer.h"

namespace platform::http {

struct Connected {};
struct InvalidHost {};
struct Packet {
  std::int64_t received, total;
};
struct Succeeded {
  std::filesystem::path part, target;
};
struct Failed {
  std::string why;
};
struct HttpClient::Event : std::variant<Connected, InvalidHost, Packet, Succeeded, Failed> {
  using variant::variant;
};

namespace {

void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::filesystem::path partial_name(const std::filesystem::path& target) {
  auto part = target;
  part += ".part";
  return part;
}

}  // namespace

struct HttpClient::Transfer {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  std::FILE* body = nullptr;
  std::filesystem::path target;
  std::int64_t received = 0;
  std::int64_t max_body = 0;
  bool too_long = false;
  bool write_failed = false;
  std::vector<Event> events;

  ~Transfer() {
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    if (body) std::fclose(body);
  }

  std::int64_t announced_total() const {
    curl_off_t length = -1;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return length > 0 ? static_cast<std::int64_t>(length) : 0;
  }

  static int on_connected(void* self, char*, char*, int, int) {
    static_cast<Transfer*>(self)->events.push_back(Connected{});
    return CURL_PREREQFUNC_OK;
  }

  static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* self_pointer) {
    auto* self = static_cast<Transfer*>(self_pointer);
    const std::size_t bytes = size * count;
    if (self->received + static_cast<std::int64_t>(bytes) > self->max_body) {
      self->too_long = true;
      return 0;  // ends the transfer with a write error
    }
    if (bytes > 0 && std::fwrite(data, 1, bytes, self->body) != bytes) {
      self->write_failed = true;
      return 0;
    }
    self->received += static_cast<std::int64_t>(bytes);
    self->events.push_back(Packet{self->received, self->announced_total()});
    return bytes;
  }
};

HttpClient::HttpClient(Timer& timer) : timer_(timer), alive_(std::make_shared<bool>(true)) {
  global_init();
  timer_.on_tick([this] { poll(); });
}

HttpClient::~HttpClient() {
  *alive_ = false;
  cancel();
  timer_.on_tick(nullptr);
}

std::string HttpClient::escape_url(const std::string& url) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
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
  cancel();
  auto t = std::make_unique<Transfer>();
  t->target = body_file;
  t->max_body = max_body_bytes;
  std::error_code ec;
  std::filesystem::create_directories(body_file.parent_path(), ec);
  t->body = std::fopen(partial_name(body_file).c_str(), "wb");
  if (!t->body) return false;
  t->multi = curl_multi_init();
  t->easy = curl_easy_init();
  if (!t->multi || !t->easy) return false;
  const std::string wire = escape_url(url);
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, wire.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 15L);
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, 30L);
  curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &Transfer::on_connected);
  curl_easy_setopt(e, CURLOPT_PREREQDATA, t.get());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::on_body);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  if (curl_multi_add_handle(t->multi, e) != CURLM_OK) return false;
  transfer_ = std::move(t);
  status_code_ = 0;
  timer_.start(kPollIntervalMs);
  return true;
}

void HttpClient::cancel() {
  ++generation_;
  if (!transfer_) return;
  const auto part = partial_name(transfer_->target);
  transfer_.reset();
  std::error_code ec;
  std::filesystem::remove(part, ec);
  timer_.stop();
}

bool HttpClient::busy() const { return transfer_ != nullptr; }

void HttpClient::poll() {
  if (!transfer_) return;
  int running = 0;
  curl_multi_perform(transfer_->multi, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(transfer_->multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    const CURLcode code = message->data.result;
    Transfer& t = *transfer_;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status_code_);
    std::fclose(t.body);
    t.body = nullptr;
    const auto part = partial_name(t.target);
    std::error_code ec;
    if (code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_URL_MALFORMAT || code == CURLE_UNSUPPORTED_PROTOCOL) {
      t.events.push_back(InvalidHost{});
    } else if (code != CURLE_OK) {
      const std::string why = t.too_long       ? "body longer than allowed"
                              : t.write_failed ? "cannot write " + part.string()
                                               : curl_easy_strerror(code);
      t.events.push_back(Failed{why});
    } else if (status_code_ < 200 || status_code_ > 299) {
      t.events.push_back(Failed{"HTTP status " + std::to_string(status_code_)});
    } else {
      t.events.push_back(Succeeded{part, t.target});
    }
    if (!std::holds_alternative<Succeeded>(t.events.back())) std::filesystem::remove(part, ec);
    finish();
    return;
  }
  deliver();
}

void HttpClient::finish() {
  std::vector<Event> queue = std::move(transfer_->events);
  transfer_.reset();
  timer_.stop();
  dispatch(std::move(queue));
}

void HttpClient::deliver() {
  if (!transfer_ || transfer_->events.empty()) return;
  std::vector<Event> queue = std::move(transfer_->events);
  transfer_->events.clear();
  dispatch(std::move(queue));
}

void HttpClient::dispatch(std::vector<Event> queue) {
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
    } else if (std::holds_alternative<InvalidHost>(event)) {
      if (events.on_invalid_host) events.on_invalid_host();
    } else if (const auto* p = std::get_if<Packet>(&event)) {
      if (events.on_packet_received) events.on_packet_received(p->received, p->total);
    } else if (const auto* f = std::get_if<Failed>(&event)) {
      if (events.on_failure) events.on_failure(Command::get, f->why);
    } else if (const auto* done = std::get_if<Succeeded>(&event)) {
      std::error_code ec;
      std::filesystem::rename(done->part, done->target, ec);
      if (ec) {
        std::filesystem::remove(done->part, ec);
        if (events.on_failure) events.on_failure(Command::get, "cannot write " + done->target.string());
      } else if (events.on_success) {
        events.on_success(Command::get);
      }
    }
  }
}

void HttpClient::discard_bodies(const std::vector<Event>& queue) {
  std::error_code ec;
  for (const Event& event : queue)
    if (const auto* done = std::get_if<Succeeded>(&event)) std::filesystem::remove(done->part, ec);
}

}  // namespace platform::http
