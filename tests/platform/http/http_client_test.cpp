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

using platform::http::Command;
using platform::http::HttpClient;

namespace {

std::filesystem::path fresh_folder(const std::string& name) {
  const auto dir = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "http" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Records the events in order, as text.
struct Recorder {
  std::vector<std::string> events;
  bool done = false;

  void attach(HttpClient& client) {
    client.events.on_connect = [this] { events.push_back("connect"); };
    client.events.on_invalid_host = [this] {
      events.push_back("invalid host");
      done = true;
    };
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
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!recorder.done && std::chrono::steady_clock::now() < deadline) {
    timer.tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string pattern_bytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

}  // namespace

TEST(HttpClient, DownloadsOnTimerTicksWithEventsInOrder) {
  const auto dir = fresh_folder("ok");
  const auto served = dir / "site";
  std::filesystem::create_directories(served / "course");
  const std::string body = pattern_bytes(300000);
  write_file(served / "course" / "my lab.nem", body);
  test_support::LoopbackServer server(served);
  ASSERT_TRUE(server.running());

  platform::ManualTimer timer;
  HttpClient client(timer);
  Recorder recorder;
  recorder.attach(client);
  const auto target = dir / "temp" / "corvan.tmp";
  ASSERT_TRUE(client.get(server.url("/course/my lab.nem"), target));
  EXPECT_TRUE(timer.active());
  EXPECT_TRUE(recorder.events.empty());  // nothing happens before a tick
  run_until_done(timer, recorder);

  ASSERT_GE(recorder.events.size(), 3u);
  EXPECT_EQ(recorder.events.front(), "connect");
  EXPECT_EQ(recorder.events.back(), "success");
  EXPECT_EQ(recorder.events[recorder.events.size() - 2], "packet 300000/300000");
  EXPECT_FALSE(timer.active());
  EXPECT_EQ(client.status_code(), 200);
  EXPECT_EQ(*platform::read_file_bytes(target), body);
  EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));
  EXPECT_EQ(server.requests(), std::vector<std::string>{"GET /course/my%20lab.nem"});
}

TEST(HttpClient, FailuresKeepTheEarlierFile) {
  const auto dir = fresh_folder("failures");
  const auto served = dir / "site";
  std::filesystem::create_directories(served);
  write_file(served / "lab1.nem", pattern_bytes(100000));
  test_support::LoopbackServer server(served);
  ASSERT_TRUE(server.running());
  const int closed = test_support::closed_loopback_port();

  struct Case {
    const char* what;
    std::string url;
    std::string last_event;
  } cases[] = {
      {"not found", server.url("/missing.nem"), "failure"},
      {"cut short", server.url("/cut/lab1.nem"), "failure"},
      {"refused", "http://127.0.0.1:" + std::to_string(closed) + "/lab1.nem", "failure"},
      {"no such host", "http://no-such-host.invalid/lab1.nem", "invalid host"},
      {"not http", "ftp://127.0.0.1/lab1.nem", "invalid host"},
  };
  for (const Case& c : cases) {
    const auto target = dir / "corvan.tmp";
    write_file(target, "earlier");
    platform::ManualTimer timer;
    HttpClient client(timer);
    Recorder recorder;
    recorder.attach(client);
    ASSERT_TRUE(client.get(c.url, target)) << c.what;
    run_until_done(timer, recorder);
    ASSERT_FALSE(recorder.events.empty()) << c.what;
    EXPECT_EQ(recorder.events.back(), c.last_event) << c.what;
    EXPECT_EQ(*platform::read_file_bytes(target), "earlier") << c.what;
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".part")) << c.what;
    EXPECT_FALSE(timer.active()) << c.what;
  }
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
  client.max_body_bytes = 1000;
  Recorder recorder;
  recorder.attach(client);
  ASSERT_TRUE(client.get(server.url("/big.nem"), dir / "a.tmp"));
  run_until_done(timer, recorder);
  EXPECT_EQ(recorder.events.back(), "failure");
  EXPECT_FALSE(std::filesystem::exists(dir / "a.tmp"));

  // Cancelling inside the first packet event ends the transfer silently.
  client.max_body_bytes = HttpClient::kDefaultMaxBody;
  Recorder second;
  second.attach(client);
  client.events.on_packet_received = [&](std::int64_t, std::int64_t) {
    second.events.push_back("packet");
    client.cancel();
    second.done = true;
  };
  ASSERT_TRUE(client.get(server.url("/big.nem"), dir / "b.tmp"));
  run_until_done(timer, second);
  EXPECT_EQ(second.events.back(), "packet");
  EXPECT_FALSE(client.busy());
  EXPECT_FALSE(std::filesystem::exists(dir / "b.tmp"));
  EXPECT_FALSE(std::filesystem::exists(dir / "b.tmp.part"));
}

TEST(HttpClient, EscapesBlanksAndBytesOutsideAscii) {
  EXPECT_EQ(HttpClient::escape_url("http://h/a b%2c/实验.nem"), "http://h/a%20b%2c/%E5%AE%9E%E9%AA%8C.nem");
}
