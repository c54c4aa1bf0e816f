/*
 * Runs a ControlBench through a CoursewareFetcher the way a form wires them, against a loopback
 * HTTP server and local files, and checks what the bench loads and what the user is told.
 * courseware_of builds each courseware file: a little-endian 32-bit document length, the document
 * bytes, then a 32-bit picture set. ControlFixture routes the fetcher's on_status callback into
 * its own status list and its on_load callback into the bench, so a finished download or an opened
 * file loads the bench. Both timers are ManualTimers, so a download only moves forward while
 * finish_download ticks http_timer. Messages are recorded by TestServices and read through
 * messages().
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>

#include "lab/model/lab.h"
#include "platform/line_list.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "plugin/core/control_bench.h"
#include "plugin/core/courseware_fetcher.h"
#include "tests/support/closed_port.h"
#include "tests/support/loopback_server.h"

using namespace plugin;

namespace {

// The data folder the build points at. Every bench load here, except the missing-folder test, uses
// it as the application folder.
const std::filesystem::path kDataDir = CORVANE_DATA_DIR;

// Returns an emptied folder under the test output directory, so no test sees files left over from
// an earlier run. remove_all does nothing when the folder does not exist yet.
std::filesystem::path fresh_folder(const std::string& name) {
  const auto dir = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "plugin-loading" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Writes the least significant byte first, whatever the host's byte order. For example, 5000
// (0x1388) becomes 0x88, 0x13, 0, 0. The value is cast to unsigned first so that the shifts are
// well defined for negative input.
std::string le32(std::int32_t v) {
  std::string s(4, '\0');
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
  return s;
}

// The dereference assumes the document can be read, which holds for the example files under
// kDataDir.
std::string courseware_of(const std::filesystem::path& document, int picture_set) {
  const std::string doc = *platform::read_file_bytes(document);
  return le32(static_cast<std::int32_t>(doc.size())) + doc + le32(picture_set);
}

// Binary mode keeps the embedded zero bytes of the length fields and stops any newline
// translation.
void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The number of objects a document holds, read by a lab of its own.
int objects_in(const std::filesystem::path& document) {
  // A separate Lab opens the same document directly, so the bench's object count is compared
  // against a count that does not depend on the fetcher.
  lab::Lab lab;
  lab.app_path = kDataDir;
  EXPECT_TRUE(lab.load_libraries());
  EXPECT_TRUE(lab.open_file(document.string(), 1));
  return lab.rq_count();
}

// A control's bench and courseware fetcher wired as the form wires them,
// with recording seams and timers ticked by hand.
struct ControlFixture {
  // Members are built in declaration order, so services and both timers already exist when bench
  // and fetcher receive pointers to them. Downloaded and opened files go under windows / temp,
  // which is where the tests read corvan.tmp and corvan.nem.
  explicit ControlFixture(const std::filesystem::path& windows)
      : bench({services.services(), &run_timer}),
        fetcher(http_timer, &services.messages, windows / "temp") {
    // Called first, as the form does when it is created; every load in these tests comes after it.
    bench.form_created();
    fetcher.on_status = [this](const std::string& text) { statuses.push_back(text); };
    // Every finished download or opened file reaches the bench here, with the 685 by 419 control
    // size. The tests expect fetcher.open to fail whenever this returns false.
    fetcher.on_load = [this](const std::filesystem::path& document, int picture_set) {
      return bench.load(document, picture_set, kDataDir, 685, 419);
    };
  }

  // Ticks the download timer until no download runs.
  void finish_download() {
    // The 20-second deadline makes a hung download fail the test instead of blocking it. The 1 ms
    // sleep gives the server time to send data between ticks.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (fetcher.http().busy() && std::chrono::steady_clock::now() < deadline) {
      http_timer.tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Returns only the texts, for direct comparison. The warning flag is read from services.messages
  // itself.
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const auto& m : services.messages.shown) texts.push_back(m.text);
    return texts;
  }

  // These are declared before bench and fetcher because those two are built from them.
  platform::TestServices services;
  platform::ManualTimer run_timer;
  platform::ManualTimer http_timer;
  ControlBench bench;
  CoursewareFetcher fetcher;
  std::vector<std::string> statuses;
};

}  // namespace

TEST(CoursewareLoading, DownloadsOverLoopbackAndLoadsTheBench) {
  const auto dir = fresh_folder("download");
  const auto site = dir / "site" / "course";
  std::filesystem::create_directories(site);
  const auto example = kDataDir / "examples" / "hydrogen.cvn";
  const std::string courseware = courseware_of(example, 1);
  write_file(site / "lab1.nem", courseware);
  test_support::LoopbackServer server(dir / "site");
  ASSERT_TRUE(server.running());

  ControlFixture control(dir / "windows");
  // The caption is the page's address and the name is taken relative to it, which is why the only
  // request is for /course/lab1.nem.
  control.fetcher.set_file_name(server.url("/course/page.htm"), "lab1.nem");
  EXPECT_FALSE(control.bench.loaded());  // the load waits for the download
  control.finish_download();

  EXPECT_EQ(server.requests(), std::vector<std::string>{"GET /course/lab1.nem"});
  EXPECT_EQ(*platform::read_file_bytes(dir / "windows" / "temp" / "corvan.tmp"), courseware);
  const std::string total = std::to_string(courseware.size());
  // The expected sequence is the connected text first, then a progress text whose received count
  // equals the total, then an empty status once the file is loaded.
  ASSERT_GE(control.statuses.size(), 3u);
  EXPECT_EQ(control.statuses.front(), "已经连接");
  EXPECT_EQ(control.statuses[control.statuses.size() - 2], "已经收到课件信息" + total + "字节,总共" + total + "字节");
  EXPECT_EQ(control.statuses.back(), "");
  EXPECT_TRUE(control.messages().empty());
  ASSERT_TRUE(control.bench.loaded());
  EXPECT_GT(control.bench.lab().rq_count(), 0);
  EXPECT_EQ(control.bench.lab().rq_count(), objects_in(example));
  // tietu_mode follows the picture set written at the end of the courseware, which is 1 here.
  EXPECT_EQ(control.bench.lab().tietu_mode, 1);
  EXPECT_EQ(control.bench.bench().width(), 685);
  EXPECT_EQ(control.bench.bench().height(), 419);
}

// Each failure gives one message (with the warning icon) that names the
// address or the file and the reason, and the bench keeps what it showed.
TEST(CoursewareLoading, FailuresShowOneMessageWithAddressAndReasonAndLeaveTheBench) {
  const auto dir = fresh_folder("failures");
  std::filesystem::create_directories(dir / "site");
  const auto example = kDataDir / "examples" / "hydrogen.cvn";
  write_file(dir / "site" / "lab1.nem", courseware_of(example, 1));
  // local.nem uses another example with picture set 0. If a failed download replaced the bench,
  // its object count or tietu_mode would therefore change.
  write_file(dir / "local.nem", courseware_of(kDataDir / "examples" / "copper_sulfate.cvn", 0));
  // The header claims a 5000-byte document, but only nine bytes follow, so the file must be
  // reported as incomplete.
  write_file(dir / "broken.nem", le32(5000) + "too short");
  test_support::LoopbackServer server(dir / "site");
  ASSERT_TRUE(server.running());
  // A loopback port with no listener, used to produce a refused connection.
  const std::string refused = "http://127.0.0.1:" + std::to_string(test_support::closed_loopback_port()) + "/x/";
  const std::string local_page = "file://" + dir.string() + "/page.htm";

  // Each case gives the page address, the name set on the control and the expected start of the
  // message. Messages are compared by prefix because some continue with byte counts or limits.
  struct Case {
    const char* what;
    std::string caption, name, message;
  } cases[] = {
      {"not found", server.url("/page.htm"), "missing.nem",
       "网络连接失败：\n" + server.url("/missing.nem") + "\n服务器回答 404（找不到文件）"},
      {"server error", server.url("/status/page.htm"), "500",
       "网络连接失败：\n" + server.url("/status/500") + "\n服务器回答 500（服务器内部错误）"},
      {"cut short", server.url("/cut/page.htm"), "lab1.nem",
       "网络连接失败：\n" + server.url("/cut/lab1.nem") + "\n连接中断，文件没有收完（收到"},
      {"redirect loop", server.url("/loop/page.htm"), "0",
       "网络连接失败：\n" + server.url("/loop/0") + "\n转向次数太多（可能是循环转向）"},
      {"redirect to another scheme", server.url("/redirect/page.htm"), "ftp://127.0.0.1/lab1.nem",
       "网络连接失败：\n" + server.url("/redirect/ftp://127.0.0.1/lab1.nem") +
           "\n服务器转向了 http 和 https 以外的地址，已拒绝"},
      {"too large", server.url("/page.htm"), "huge", "网络连接失败：\n" + server.url("/huge") + "\n文件太大（超过"},
      {"refused", refused + "page.htm", "lab1.nem", "网络连接失败：\n" + refused + "lab1.nem\n服务器拒绝连接"},
      {"missing local file", local_page, "missing.nem",
       "打开文件失败！\n不能打开文件“" + dir.string() + "/missing.nem”：文件或文件夹不存在"},
      {"broken local file", local_page, "broken.nem",
       "课件文件已损坏：“" + dir.string() + "/broken.nem”（课件文件不完整）"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh fixture, so messages and statuses cannot carry over from one case to
    // the next. All cases share one Windows folder.
    ControlFixture control(dir / "windows");
    // Something is loaded first, so the test can check that the failure leaves it in place.
    ASSERT_TRUE(control.fetcher.open(dir / "local.nem")) << c.what;
    const int objects = control.bench.lab().rq_count();
    ASSERT_GT(objects, 0);
    EXPECT_EQ(control.bench.lab().tietu_mode, 0);
    // The test treats temp/corvan.nem as the bench's current document, which must come through the
    // failure byte for byte.
    const std::string document_before = *platform::read_file_bytes(dir / "windows" / "temp" / "corvan.nem");

    control.fetcher.set_file_name(c.caption, c.name);
    control.finish_download();
    const std::vector<std::string> shown = control.messages();
    ASSERT_EQ(shown.size(), 1u) << c.what;
    EXPECT_EQ(shown[0].substr(0, c.message.size()), c.message) << c.what << ": " << shown[0];
    EXPECT_TRUE(control.services.messages.shown[0].warning) << c.what;
    EXPECT_EQ(control.bench.lab().rq_count(), objects) << c.what;
    EXPECT_EQ(*platform::read_file_bytes(dir / "windows" / "temp" / "corvan.nem"), document_before) << c.what;
    // For network failures the status line shows the same heading as the message.
    if (c.message.starts_with("网络连接失败")) EXPECT_EQ(control.fetcher.status(), "网络连接失败") << c.what;
  }
}

// A courseware file that arrives slowly shows its progress in the status
// text; one that stops arriving is given up with the address and the limit.
TEST(CoursewareLoading, SlowDownloadsShowProgressAndStalledOnesEnd) {
  const auto dir = fresh_folder("slow");
  std::filesystem::create_directories(dir / "site");
  const std::string courseware = courseware_of(kDataDir / "examples" / "hydrogen.cvn", 1);
  write_file(dir / "site" / "lab1.nem", courseware);
  test_support::LoopbackServer server(dir / "site");
  ASSERT_TRUE(server.running());

  ControlFixture slow(dir / "windows");
  // The /slow/ path makes the server send the file gradually, so at least five progress statuses
  // carrying the full total are expected before it completes.
  slow.fetcher.set_file_name(server.url("/slow/100/page.htm"), "lab1.nem");
  slow.finish_download();
  int progress = 0;
  for (const std::string& status : slow.statuses)
    if (status.starts_with("已经收到课件信息") && status.ends_with("字节,总共" + std::to_string(courseware.size()) + "字节"))
      ++progress;
  EXPECT_GE(progress, 5);
  EXPECT_TRUE(slow.messages().empty());
  EXPECT_TRUE(slow.bench.loaded());

  ControlFixture stalled(dir / "windows");
  // The idle limit is lowered to 500 ms so the stall ends well within the five-second bound
  // checked below. The message must name that limit.
  stalled.fetcher.http().limits.idle = std::chrono::milliseconds(500);
  stalled.fetcher.set_file_name(server.url("/stall/page.htm"), "lab1.nem");
  const auto started = std::chrono::steady_clock::now();
  stalled.finish_download();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_EQ(stalled.messages(), std::vector<std::string>{"网络连接失败：\n" + server.url("/stall/lab1.nem") +
                                                         "\n下载超时（超过500毫秒没有收到数据）"});
  EXPECT_FALSE(stalled.bench.loaded());
}

// Two controls of two programs that share the Windows folder load at the
// same time: both get their own experiment.
TEST(CoursewareLoading, TwoLoadsAtOnceEachGetTheirOwnExperiment) {
  const auto dir = fresh_folder("two");
  std::filesystem::create_directories(dir / "site");
  const auto first_example = kDataDir / "examples" / "hydrogen.cvn";
  const auto second_example = kDataDir / "examples" / "copper_sulfate.cvn";
  write_file(dir / "site" / "a.nem", courseware_of(first_example, 1));
  write_file(dir / "site" / "b.nem", courseware_of(second_example, 0));
  test_support::LoopbackServer server(dir / "site");
  ASSERT_TRUE(server.running());

  // Both fixtures share one Windows folder and therefore one temp folder, yet each must end up
  // with its own document.
  ControlFixture a(dir / "windows"), b(dir / "windows");
  a.fetcher.set_file_name(server.url("/slow/30/page.htm"), "a.nem");
  b.fetcher.set_file_name(server.url("/slow/30/page.htm"), "b.nem");
  // The two timers are ticked in turn, so the downloads interleave instead of one finishing first.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while ((a.fetcher.http().busy() || b.fetcher.http().busy()) && std::chrono::steady_clock::now() < deadline) {
    a.http_timer.tick();
    b.http_timer.tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The streamed at(0) is only evaluated when the expectation fails, that is, when there is at
  // least one message.
  EXPECT_TRUE(a.messages().empty()) << a.messages().at(0);
  EXPECT_TRUE(b.messages().empty()) << b.messages().at(0);
  ASSERT_TRUE(a.bench.loaded() && b.bench.loaded());
  EXPECT_EQ(a.bench.lab().rq_count(), objects_in(first_example));
  EXPECT_EQ(b.bench.lab().rq_count(), objects_in(second_example));
  EXPECT_EQ(a.bench.lab().tietu_mode, 1);
  EXPECT_EQ(b.bench.lab().tietu_mode, 0);
}

// Without the installed data folder one message names it and says to
// install again; nothing is loaded.
TEST(CoursewareLoading, AMissingDataFolderGivesOneMessageWithAHint) {
  const auto dir = fresh_folder("no-data");
  write_file(dir / "lab1.nem", courseware_of(kDataDir / "examples" / "hydrogen.cvn", 1));
  ControlFixture control(dir / "windows");
  // Points the load at an application folder that was never created, so its res folder is missing.
  control.fetcher.on_load = [&](const std::filesystem::path& document, int picture_set) {
    return control.bench.load(document, picture_set, dir / "windows" / "tovasksoft" / "corvane", 685, 419);
  };
  EXPECT_FALSE(control.fetcher.open(dir / "lab1.nem"));
  const std::string folder = (dir / "windows" / "tovasksoft" / "corvane" / "res").string();
  EXPECT_EQ(control.messages(), std::vector<std::string>{"找不到插件的数据文件夹“" + folder +
                                                         "”，课件无法打开。\n请重新运行插件安装程序 Plugset 安装插件。"});
  EXPECT_TRUE(control.services.messages.shown.at(0).warning);
  EXPECT_FALSE(control.bench.loaded());
  // Run stays disabled after the failed load.
  EXPECT_FALSE(control.bench.buttons().run.run_button);
}

TEST(CoursewareLoading, PictureSetPicksTheFolderAndZoomButtonsFollowTheZoom) {
  const auto dir = fresh_folder("pictures");
  const auto example = kDataDir / "examples" / "hydrogen.cvn";
  write_file(dir / "white.nem", courseware_of(example, 0));
  write_file(dir / "shaded.nem", courseware_of(example, 1));
  ControlFixture control(dir / "windows");

  // Before any load Run and the zoom buttons are disabled and do nothing.
  EXPECT_FALSE(control.bench.buttons().run.run_button);
  EXPECT_FALSE(control.bench.buttons().zoom_in);
  EXPECT_FALSE(control.bench.buttons().zoom_out);
  // Calling zoom_in and run before any load must leave zoom at 1.0 and the lab stopped.
  control.bench.zoom_in();
  control.bench.run();
  EXPECT_EQ(control.bench.lab().zoom, 1.0);
  EXPECT_EQ(control.bench.lab().run_state, lab::kStopped);

  ASSERT_TRUE(control.fetcher.open(dir / "white.nem"));
  // Picture set 0 reads pictures from res/white, and set 1 reads from res itself.
  EXPECT_EQ(control.bench.lab().bmp_path, kDataDir / "res" / "white");
  ASSERT_TRUE(control.fetcher.open(dir / "shaded.nem"));
  EXPECT_EQ(control.bench.lab().bmp_path, kDataDir / "res");
  // After a local open, the status shows the opened file's path.
  EXPECT_EQ(control.fetcher.status(), (dir / "shaded.nem").string());

  EXPECT_TRUE(control.bench.buttons().zoom_in);
  EXPECT_FALSE(control.bench.buttons().zoom_out);
  // Nine steps in still leave both buttons enabled; the tenth disables zoom_in. The test therefore
  // expects ten steps in from the zoom a load starts at.
  for (int i = 0; i < 9; ++i) control.bench.zoom_in();
  EXPECT_TRUE(control.bench.buttons().zoom_in);
  EXPECT_TRUE(control.bench.buttons().zoom_out);
  control.bench.zoom_in();
  EXPECT_FALSE(control.bench.buttons().zoom_in);
  // The bench keeps the control's size at every zoom.
  EXPECT_EQ(control.bench.bench().width(), 685);
  EXPECT_EQ(control.bench.bench().height(), 419);
}
