/*
 * Drives HttpClient against a LoopbackServer on the local machine, with a ManualTimer standing in
 * for the event loop. get only arms the timer; each tick moves the transfer forward and fires the
 * events, which Recorder logs as text. The tests check event order, status code and the downloaded
 * bytes. They also check that a failure leaves the earlier target file intact with no .part file
 * behind and gives a Chinese reason. Further tests cover the three time limits, the body size
 * limit, two clients writing one target, cancelling from inside an event, and URL escaping.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/http_client.h"
#include "platform/line_list.h"
#include "platform/timer.h"
#include "tests/support/closed_port.h"
#include "tests/support/loopback_server.h"
#include "tests/support/silent_port.h"

using namespace std::chrono_literals;
using platform::http::Command;
using platform::http::HttpClient;

namespace {

// Clears leftovers from an earlier run, so the partial-file and existence checks see only this
// run's files.
std::filesystem::path fresh_folder(const std::string& name) {
  const auto dir = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "http" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Records the events in order, as text.
struct Recorder {
  std::vector<std::string> events;
  // done is set by the three events that end a download: success, failure and invalid host.
  bool done = false;

  void attach(HttpClient& client) {
    client.events.on_connect = [this] { events.push_back("connect"); };
    client.events.on_invalid_host = [this] {
      events.push_back("invalid host");
      done = true;
    };
    // Logged as received/total so a test can match the last packet exactly, for example packet
    // 300000/300000.
    client.events.on_packet_received = [this](std::int64_t received, std::int64_t total) {
      events.push_back("packet " + std::to_string(received) + "/" + std::to_string(total));
    };
    client.events.on_success = [this](Command) {
      events.push_back("success");
      done = true;
    };
    client.events.on_failure = [this](Command, const std::string&) {
      events.push_back("failure");
      done = true;
    };
  }
};

// Ticks the timer as the event loop would until the download ends.
void run_until_done(platform::ManualTimer& timer, const Recorder& recorder) {
  // The 20 s deadline stops a hung client from hanging the test. The loop then simply ends, and
  // the event checks fail instead.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!recorder.done && std::chrono::steady_clock::now() < deadline) {
    timer.tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Partial files left in a folder.
int partial_files(const std::filesystem::path& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".part") ++count;
  return count;
}

std::string pattern_bytes(std::size_t size) {
  std::string bytes(size, '\0');
  // Byte i is (7i + i/251) & 0xFF, so the body is not a short repeat and a shifted or dropped
  // chunk changes the compared bytes. For example, i = 251 gives 1757 + 1 = 1758, and 1758 & 0xFF
  // = 222.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

// A test's folder with a served site that holds lab1.nem.
struct ServedSite {
  // Members initialise in declaration order (dir, served, server), so with_lab has written
  // lab1.nem before the server is built over the site folder.
  ServedSite(const std::string& name, std::size_t size)
      : dir(fresh_folder(name)), served(with_lab(dir / "site", size)), server(served) {}
  static std::filesystem::path with_lab(const std::filesystem::path& site, std::size_t size) {
    std::filesystem::create_directories(site);
    write_file(site / "lab1.nem", pattern_bytes(size));
    return site;
  }
  std::filesystem::path dir, served;
  test_support::LoopbackServer server;
};

}  // namespace

TEST(HttpClient, DownloadsOnTimerTicksWithEventsInOrder) {
  const auto dir = fresh_folder("ok");
  const auto served = dir / "site";
  std::filesystem::create_directories(served / "course");
  const std::string body = pattern_bytes(300000);
  // The blank in the file name checks that the client escapes it; the server log must show
  // my%20lab.nem.
  write_file(served / "course" / "my lab.nem", body);
  test_support::LoopbackServer server(served);
  ASSERT_TRUE(server.running());

  platform::ManualTimer timer;
  HttpClient client(timer);
  Recorder recorder;
  recorder.attach(client);
  const auto target = dir / "temp" / "corvan.tmp";
  // get returns at once and nothing happens until the timer ticks, which is why the event list is
  // still empty.
  ASSERT_TRUE(client.get(server.url("/course/my lab.nem"), target));
  EXPECT_TRUE(timer.active());
  EXPECT_TRUE(recorder.events.empty());  // nothing happens before a tick
  run_until_done(timer, recorder);

  ASSERT_GE(recorder.events.size(), 3u);
  EXPECT_EQ(recorder.events.front(), "connect");
  EXPECT_EQ(recorder.events.back(), "success");
  // The last packet event comes just before success and reports the full body size as both
  // received and total.
  EXPECT_EQ(recorder.events[recorder.events.size() - 2], "packet 300000/300000");
  // Once the download succeeds, the client's timer is no longer active.
  EXPECT_FALSE(timer.active());
  EXPECT_EQ(client.status_code(), 200);
  EXPECT_EQ(*platform::read_file_bytes(target), body);
  EXPECT_EQ(partial_files(target.parent_path()), 0);
  EXPECT_EQ(server.requests(), std::vector<std::string>{"GET /course/my%20lab.nem"});
}

TEST(HttpClient, FailuresKeepTheEarlierFileAndSayWhy) {
  ServedSite site("failures", 100000);
  const auto& dir = site.dir;
  const auto& server = site.server;
  ASSERT_TRUE(server.running());
  // A loopback port with nothing listening, used for the refused case.
  const int closed = test_support::closed_loopback_port();

  struct Case {
    const char* what;
    std::string url;
    std::string last_event;
    std::string why;
  } cases[] = {
      {"not found", server.url("/missing.nem"), "failure", "服务器回答 404（找不到文件）"},
      {"server error", server.url("/status/500"), "failure", "服务器回答 500（服务器内部错误）"},
      {"other status", server.url("/status/418"), "failure", "服务器回答 418"},
      {"cut short", server.url("/cut/lab1.nem"), "failure", "连接中断，文件没有收完（收到50000字节，总共100000字节）"},
      {"redirect loop", server.url("/loop/0"), "failure", "转向次数太多（可能是循环转向）"},
      {"redirect to another scheme", server.url("/redirect/ftp://127.0.0.1/lab1.nem"), "failure",
       "服务器转向了 http 和 https 以外的地址，已拒绝"},
      {"redirect to a file", server.url("/redirect/file:///etc/passwd"), "failure",
       "服务器转向了 http 和 https 以外的地址，已拒绝"},
      {"announced too long", server.url("/huge"), "failure", "文件太大（超过268435456字节）"},
      {"refused", "http://127.0.0.1:" + std::to_string(closed) + "/lab1.nem", "failure", "服务器拒绝连接"},
      {"no such host", "http://no-such-host.invalid/lab1.nem", "invalid host", "找不到服务器"},
      {"not http", "ftp://127.0.0.1/lab1.nem", "invalid host", "地址不是 http 或 https 地址"},
  };
  // Each case starts from a target holding "earlier", which a failed download must leave unchanged
  // with its partial file removed. Unknown hosts and non-http schemes end with the invalid host
  // event instead of failure.
  for (const Case& c : cases) {
    const auto target = dir / "corvan.tmp";
    write_file(target, "earlier");
    platform::ManualTimer timer;
    HttpClient client(timer);
    Recorder recorder;
    recorder.attach(client);
    // get returns true even for a URL that will fail; the failure arrives later through the
    // events.
    ASSERT_TRUE(client.get(c.url, target)) << c.what;
    run_until_done(timer, recorder);
    ASSERT_FALSE(recorder.events.empty()) << c.what;
    EXPECT_EQ(recorder.events.back(), c.last_event) << c.what;
    // The reason quotes the numbers involved: the default body limit of 268435456 for the huge
    // case, and 50000 of 100000 bytes received for the cut-short body.
    EXPECT_EQ(client.failure_reason(), c.why) << c.what;
    EXPECT_EQ(*platform::read_file_bytes(target), "earlier") << c.what;
    EXPECT_EQ(partial_files(dir), 0) << c.what;
    EXPECT_FALSE(timer.active()) << c.what;
  }
}

// A server that never answers the connection, one that stops sending and
// one that sends too slowly are all given up within their limits, with the
// limit named.
TEST(HttpClient, TimeLimitsEndStalledAndSlowDownloads) {
  ServedSite site("time-limits", 10000);
  const auto& dir = site.dir;
  const auto& server = site.server;
  ASSERT_TRUE(server.running());
  // A port on which a connection gets no answer, used for the connect timeout case.
  const test_support::SilentLoopbackPort silent;
  ASSERT_NE(silent.port(), 0);

  struct Case {
    const char* what;
    std::string url;
    platform::http::TimeLimits limits;
    std::string why;
  } const cases[] = {
      {"no answer to connect", "http://127.0.0.1:" + std::to_string(silent.port()) + "/lab1.nem",
       {500ms, 2000ms, 20000ms}, "连接超时（500毫秒内没有连上服务器）"},
      {"stalled", server.url("/stall/lab1.nem"), {5000ms, 500ms, 20000ms}, "下载超时（超过500毫秒没有收到数据）"},
      {"slow drip", server.url("/slow/300/lab1.nem"), {5000ms, 2000ms, 1000ms}, "下载超时（1秒内没有收完）"},
  };
  for (const Case& c : cases) {
    platform::ManualTimer timer;
    HttpClient client(timer);
    // The three limits are, in order, connect, silence between data, and the whole download, as
    // the expected reasons show: 500 ms to connect, 500 ms without data, 1 s overall.
    client.limits = c.limits;
    Recorder recorder;
    recorder.attach(client);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(client.get(c.url, dir / "corvan.tmp")) << c.what;
    run_until_done(timer, recorder);
    // Each case must end well under 5 s, so the limits take effect during the ticks rather than by
    // waiting out the 20 s loop.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s) << c.what;
    ASSERT_FALSE(recorder.events.empty()) << c.what;
    EXPECT_EQ(recorder.events.back(), "failure") << c.what;
    EXPECT_EQ(client.failure_reason(), c.why) << c.what;
    // No earlier file exists in these cases, so a timeout must leave no target at all.
    EXPECT_FALSE(std::filesystem::exists(dir / "corvan.tmp")) << c.what;
    EXPECT_EQ(partial_files(dir), 0) << c.what;
  }
}

// Two downloads into one target at the same time (two pages loading at
// once) each write a partial file of their own; both succeed and the
// target holds one whole body.
TEST(HttpClient, TwoDownloadsIntoOneTargetBothSucceed) {
  const auto dir = fresh_folder("concurrent");
  const auto served = dir / "site";
  std::filesystem::create_directories(served);
  const std::string a = pattern_bytes(50000), b = pattern_bytes(60000);
  write_file(served / "a.nem", a);
  write_file(served / "b.nem", b);
  test_support::LoopbackServer server(served);
  ASSERT_TRUE(server.running());

  const auto target = dir / "temp" / "corvan.tmp";
  // Each client has its own timer, and the loop ticks both, so the two transfers interleave.
  platform::ManualTimer timer_a, timer_b;
  HttpClient first(timer_a), second(timer_b);
  Recorder record_a, record_b;
  record_a.attach(first);
  record_b.attach(second);
  // The /slow/50 paths keep both downloads open at the same time.
  ASSERT_TRUE(first.get(server.url("/slow/50/a.nem"), target));
  ASSERT_TRUE(second.get(server.url("/slow/50/b.nem"), target));
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!(record_a.done && record_b.done) && std::chrono::steady_clock::now() < deadline) {
    timer_a.tick();
    timer_b.tick();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(record_a.events.back(), "success") << first.failure_reason();
  EXPECT_EQ(record_b.events.back(), "success") << second.failure_reason();
  const std::string held = *platform::read_file_bytes(target);
  // Either body may win, but the target must hold one of them whole, never a mix of the two.
  EXPECT_TRUE(held == a || held == b);
  EXPECT_EQ(partial_files(dir / "temp"), 0);
}

TEST(HttpClient, RefusesABodyBeyondTheLimitAndCanBeCancelledFromAnEvent) {
  const auto dir = fresh_folder("limits");
  const auto served = dir / "site";
  std::filesystem::create_directories(served);
  write_file(served / "big.nem", pattern_bytes(200000));
  test_support::LoopbackServer server(served);
  ASSERT_TRUE(server.running());

  platform::ManualTimer timer;
  HttpClient client(timer);
  // max_body_bytes caps the received body: 200000 bytes against a cap of 1000 fails, and the
  // reason names the cap.
  client.max_body_bytes = 1000;
  Recorder recorder;
  recorder.attach(client);
  ASSERT_TRUE(client.get(server.url("/big.nem"), dir / "a.tmp"));
  run_until_done(timer, recorder);
  EXPECT_EQ(recorder.events.back(), "failure");
  EXPECT_EQ(client.failure_reason(), "文件太大（超过1000字节）");
  EXPECT_FALSE(std::filesystem::exists(dir / "a.tmp"));

  // Cancelling inside the first packet event ends the transfer silently.
  client.max_body_bytes = HttpClient::kDefaultMaxBody;
  Recorder second;
  second.attach(client);
  // This handler replaces the Recorder's packet event and calls cancel from inside it. done is set
  // here because a cancelled transfer is expected to end with no success or failure event.
  client.events.on_packet_received = [&](std::int64_t, std::int64_t) {
    second.events.push_back("packet");
    client.cancel();
    second.done = true;
  };
  ASSERT_TRUE(client.get(server.url("/big.nem"), dir / "b.tmp"));
  run_until_done(timer, second);
  EXPECT_EQ(second.events.back(), "packet");
  // After cancel the client is idle, and neither the target nor a partial file exists.
  EXPECT_FALSE(client.busy());
  EXPECT_FALSE(std::filesystem::exists(dir / "b.tmp"));
  EXPECT_EQ(partial_files(dir), 0);
}

TEST(HttpClient, EscapesBlanksAndBytesOutsideAscii) {
  // Blanks and each UTF-8 byte of the non-ASCII name become %XX escapes, while the existing %2c is
  // kept as it stands rather than escaped again.
  EXPECT_EQ(HttpClient::escape_url("http://h/a b%2c/实验.nem"), "http://h/a%20b%2c/%E5%AE%9E%E9%AA%8C.nem");
}
