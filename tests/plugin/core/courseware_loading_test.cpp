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

const std::filesystem::path kDataDir = CORVANE_DATA_DIR;

std::filesystem::path fresh_folder(const std::string& name) {
  const auto dir = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "plugin-loading" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string le32(std::int32_t v) {
  std::string s(4, '\0');
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
  return s;
}

std::string courseware_of(const std::filesystem::path& document, int picture_set) {
  const std::string doc = *platform::read_file_bytes(document);
  return le32(static_cast<std::int32_t>(doc.size())) + doc + le32(picture_set);
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The number of objects a document holds, read by a lab of its own.
int objects_in(const std::filesystem::path& document) {
  lab::Lab lab;
  lab.app_path = kDataDir;
  lab.load_libraries();
  EXPECT_TRUE(lab.open_file(document.string(), 1));
  return lab.rq_count();
}

// A control's bench and courseware fetcher wired as the form wires them,
// with recording seams and timers ticked by hand.
struct ControlFixture {
  explicit ControlFixture(const std::filesystem::path& windows)
      : bench({services.services(), &run_timer}),
        fetcher(http_timer, &services.messages, windows / "temp") {
    bench.form_created();
    fetcher.on_status = [this](const std::string& text) { statuses.push_back(text); };
    fetcher.on_load = [this](const std::filesystem::path& document, int picture_set) {
      return bench.load(document, picture_set, kDataDir, 685, 419);
    };
  }

  // Ticks the download timer until no download runs.
  void finish_download() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (fetcher.http().busy() && std::chrono::steady_clock::now() < deadline) {
      http_timer.tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const auto& m : services.messages.shown) texts.push_back(m.text);
    return texts;
  }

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
  ASSERT_TRUE(control.fetcher.set_file_name(server.url("/course/page.htm"), "lab1.nem"));
  EXPECT_FALSE(control.bench.loaded());  // the load waits for the download
  control.finish_download();

  EXPECT_EQ(server.requests(), std::vector<std::string>{"GET /course/lab1.nem"});
  EXPECT_EQ(*platform::read_file_bytes(dir / "windows" / "temp" / "corvan.tmp"), courseware);
  const std::string total = std::to_string(courseware.size());
  ASSERT_GE(control.statuses.size(), 3u);
  EXPECT_EQ(control.statuses.front(), "已经连接");
  EXPECT_EQ(control.statuses[control.statuses.size() - 2], "已经收到课件信息" + total + "字节,总共" + total + "字节");
  EXPECT_EQ(control.statuses.back(), "");
  EXPECT_TRUE(control.messages().empty());
  ASSERT_TRUE(control.bench.loaded());
  EXPECT_GT(control.bench.lab().rq_count(), 0);
  EXPECT_EQ(control.bench.lab().rq_count(), objects_in(example));
  EXPECT_EQ(control.bench.lab().tietu_mode, 1);
  EXPECT_EQ(control.bench.bench().width(), 685);
  EXPECT_EQ(control.bench.bench().height(), 419);
}

TEST(CoursewareLoading, FailuresShowTheirMessageAndLeaveTheBench) {
  const auto dir = fresh_folder("failures");
  std::filesystem::create_directories(dir / "site");
  const auto example = kDataDir / "examples" / "hydrogen.cvn";
  write_file(dir / "site" / "lab1.nem", courseware_of(example, 1));
  write_file(dir / "local.nem", courseware_of(kDataDir / "examples" / "copper_sulfate.cvn", 0));
  test_support::LoopbackServer server(dir / "site");
  ASSERT_TRUE(server.running());
  const std::string refused = "http://127.0.0.1:" + std::to_string(test_support::closed_loopback_port()) + "/x/";

  struct Case {
    const char* what;
    std::string caption, name, message;
  } cases[] = {
      {"not found", server.url("/page.htm"), "missing.nem", "网络连接失败"},
      {"cut short", server.url("/cut/page.htm"), "lab1.nem", "网络连接失败"},
      {"refused", refused + "page.htm", "lab1.nem", "网络连接失败"},
      {"missing local file", "file://" + dir.string() + "/page.htm", "missing.nem", "打开文件失败！"},
  };
  for (const Case& c : cases) {
    ControlFixture control(dir / "windows");
    ASSERT_TRUE(control.fetcher.open(dir / "local.nem")) << c.what;
    const int objects = control.bench.lab().rq_count();
    ASSERT_GT(objects, 0);
    EXPECT_EQ(control.bench.lab().tietu_mode, 0);
    const std::string document_before = *platform::read_file_bytes(dir / "windows" / "temp" / "corvan.nem");

    control.fetcher.set_file_name(c.caption, c.name);
    control.finish_download();
    EXPECT_EQ(control.messages(), std::vector<std::string>{c.message}) << c.what;
    EXPECT_EQ(control.bench.lab().rq_count(), objects) << c.what;
    EXPECT_EQ(*platform::read_file_bytes(dir / "windows" / "temp" / "corvan.nem"), document_before) << c.what;
    if (c.message == "网络连接失败") EXPECT_EQ(control.fetcher.status(), "网络连接失败") << c.what;
  }
}

TEST(CoursewareLoading, PictureSetPicksTheFolderAndZoomButtonsFollowTheZoom) {
  const auto dir = fresh_folder("pictures");
  const auto example = kDataDir / "examples" / "hydrogen.cvn";
  write_file(dir / "white.nem", courseware_of(example, 0));
  write_file(dir / "shaded.nem", courseware_of(example, 1));
  ControlFixture control(dir / "windows");

  // Before any load the controls do nothing.
  control.bench.zoom_in();
  control.bench.run();
  EXPECT_EQ(control.bench.lab().zoom, 1.0);
  EXPECT_EQ(control.bench.lab().run_state, lab::kStopped);

  ASSERT_TRUE(control.fetcher.open(dir / "white.nem"));
  EXPECT_EQ(control.bench.lab().bmp_path, kDataDir / "res" / "white");
  ASSERT_TRUE(control.fetcher.open(dir / "shaded.nem"));
  EXPECT_EQ(control.bench.lab().bmp_path, kDataDir / "res");
  EXPECT_EQ(control.fetcher.status(), (dir / "shaded.nem").string());

  EXPECT_TRUE(control.bench.buttons().zoom_in);
  EXPECT_FALSE(control.bench.buttons().zoom_out);
  for (int i = 0; i < 9; ++i) control.bench.zoom_in();
  EXPECT_TRUE(control.bench.buttons().zoom_in);
  EXPECT_TRUE(control.bench.buttons().zoom_out);
  control.bench.zoom_in();
  EXPECT_FALSE(control.bench.buttons().zoom_in);
  // The bench keeps the control's size at every zoom.
  EXPECT_EQ(control.bench.bench().width(), 685);
  EXPECT_EQ(control.bench.bench().height(), 419);
}
