#pragma once
// An HTTP client for one download at a time, driven by a timer of the
// calling thread: every tick moves the transfer on without blocking, and
// the events arrive on that thread between ticks, so nothing else needs a
// lock. The body goes to a partial file of its own beside the target (two
// programs downloading to one target never share it), which takes the
// target's place in one step only when the whole body arrived with a
// status from 200 to 299. Connecting, a silent connection and the whole
// download each have a time limit; redirects are followed to http and
// https addresses only.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Timer;
}

namespace platform::http {

// The command kind reported with success and failure.
enum class Command { get = 0 };

struct HttpEvents {
  // The connection to the server stands.
  std::function<void()> on_connect;
  // The address names no host that can be found (or is no web address).
  std::function<void()> on_invalid_host;
  // A block of the body arrived: bytes so far, and the length the server
  // announced (0 when it announced none).
  std::function<void(std::int64_t received, std::int64_t total)> on_packet_received;
  std::function<void(Command)> on_success;
  // `why` says in Chinese what went wrong (a status, a time limit, a size
  // limit, a refused redirect...), without the address.
  std::function<void(Command, const std::string& why)> on_failure;
};

struct TimeLimits {
  std::chrono::milliseconds connect{std::chrono::seconds(15)};
  std::chrono::milliseconds idle{std::chrono::seconds(30)};   // no byte received for this long
  std::chrono::milliseconds total{std::chrono::minutes(30)};  // the whole download
};

class HttpClient {
 public:
  static constexpr int kPollIntervalMs = 5;
  static constexpr std::int64_t kDefaultMaxBody = 256ll * 1024 * 1024;

  // `timer` is started while a transfer runs; its ticks call poll().
  explicit HttpClient(Timer& timer);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  HttpEvents events;
  // Bodies longer than this fail the download.
  std::int64_t max_body_bytes = kDefaultMaxBody;
  TimeLimits limits;
  // When set, the finished body replaces the target and the success event
  // runs while this lock file is held, so programs sharing one target read
  // their own body in it.
  std::filesystem::path publish_lock;

  // Starts a GET of `url` (http or https; blanks and bytes outside ASCII
  // are escaped) with the body going to `body_file`. A transfer still
  // running is cancelled first. False when the download cannot start
  // (failure_reason() says why); no event follows then.
  bool get(const std::string& url, const std::filesystem::path& body_file);
  void cancel();
  bool busy() const;
  // Moves the transfer on and delivers what happened. The timer calls it;
  // tests may call it themselves.
  void poll();
  // The status code of the last finished reply (0 before any).
  long status_code() const { return status_code_; }
  // Why the last download failed or could not start, in Chinese.
  const std::string& failure_reason() const { return failure_reason_; }

  // The address as it goes on the wire.
  static std::string escape_url(const std::string& url);

 private:
  struct Transfer;
  void finish();
  void deliver();
  struct Event;
  void dispatch(const std::vector<Event>& queue);
  void publish(const std::filesystem::path& part, const std::filesystem::path& target);
  static void discard_bodies(const std::vector<Event>& queue);

  Timer& timer_;
  std::unique_ptr<Transfer> transfer_;
  long status_code_ = 0;
  std::string failure_reason_;
  std::shared_ptr<bool> alive_;
  std::uint64_t generation_ = 0;  // changes with every start and cancel
};

}  // namespace platform::http
