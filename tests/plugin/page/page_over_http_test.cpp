#include <gtest/gtest.h>

#include <QLabel>
#include <QToolButton>
#include <cstdint>
#include <fstream>
#include <utility>
#include <vector>

#include "control_fixture.h"
#include "platform/com/inproc_server.h"
#include "platform/line_list.h"
#include "plugin/core/page_document.h"
#include "plugin/page/page_host.h"
#include "plugin/page/page_window.h"
#include "tests/support/loopback_server.h"

using namespace plugin_test;

namespace {

std::string le32(std::int32_t v) {
  std::string s(4, '\0');
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
  return s;
}

// The page the editor writes for lab1.nem.
std::string course_page() {
  const platform::LineList rows = {
      "<HTML>", "<title>氢气的制取</title>", "<H1 align=\"center\">氢气的制取</H1>", "<p>锌与稀硫酸反应", "<P>",
      "<p>制作:", "<P>", "<OBJECT", "  id=\"Qvrl1\"",
      "    classid=\"clsid:D00E1305-4581-11D7-9E38-000021EED117\"", "    width=700", "    height=500",
      "    align=center", "    hspace=0", "    vspace=0", "></OBJECT>", "<script>",
      "    Qvrl1.caption=location.href", "    Qvrl1.filename=\"lab1.nem\"", "</script>", "</HTML>"};
  return *platform::encode_gbk_lines(rows);
}

// The machine with the control registered in it.
bool prepare_registered_control() {
  prepare_machine();
  auto server = platform::com::InprocServer::load(kControlLibrary);
  return server && (*server)->register_server() == platform::com::S_OK;
}

}  // namespace

TEST(PageOverHttp, OpensThePageEmbedsTheControlAndPlaysTheCourseware) {
  ASSERT_TRUE(prepare_registered_control());
  const auto site = windows_folder().parent_path() / ("site-" + std::to_string(::getpid()));
  std::filesystem::remove_all(site);
  std::filesystem::create_directories(site / "course");
  const std::string doc = *platform::read_file_bytes(kDataDir / "examples" / "hydrogen.cvn");
  const std::string courseware = le32(static_cast<std::int32_t>(doc.size())) + doc + le32(1);
  std::ofstream(site / "course" / "lab1.nem", std::ios::binary) << courseware;
  std::ofstream(site / "course" / "page.htm", std::ios::binary) << course_page();
  test_support::LoopbackServer server(site);
  ASSERT_TRUE(server.running());

  const std::string address = server.url("/course/page.htm");
  const auto bytes = plugin::read_page(address);
  ASSERT_TRUE(bytes) << bytes.error();
  const plugin::PageDocument page = plugin::parse_page(plugin::page_text_to_utf8(*bytes));
  MessageBoxCloser closer;
  {
    plugin::PageWindow window;
    const auto shown = window.show_page(page, plugin::page_location(address));
    ASSERT_TRUE(shown) << shown.error();
    auto* form = static_cast<QWidget*>(window.control()->embedding->Widget());
    ASSERT_EQ(form->parentWidget(), window.control_slot());
    EXPECT_EQ(form->size(), QSize(700, 500));
    QWidget* image = form->findChild<QWidget*>("Image1");
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(process_until([&] { return image->isEnabled(); }));

    EXPECT_EQ(server.requests(), (std::vector<std::string>{"GET /course/page.htm", "GET /course/lab1.nem"}));
    EXPECT_EQ(*platform::read_file_bytes(windows_folder() / "temp" / "corvan.tmp"), courseware);
    EXPECT_EQ(*platform::read_file_bytes(windows_folder() / "temp" / "corvan.nem"), doc);
    EXPECT_EQ(image->size(), QSize(700, 500));
    EXPECT_TRUE(closer.texts.empty());

    auto* run = form->findChild<QToolButton*>("SpeedButton19");
    auto* stop = form->findChild<QToolButton*>("SpeedButton20");
    ASSERT_TRUE(run && stop);
    EXPECT_FALSE(stop->isEnabled());
    run->click();
    EXPECT_TRUE(stop->isEnabled());
    EXPECT_FALSE(run->isEnabled());
    stop->click();
    EXPECT_TRUE(run->isEnabled());
  }
}

namespace {

std::string page_with_objects(const std::vector<std::pair<std::string, std::string>>& objects, const char* size) {
  std::string html = "<html><title>两个实验</title><H1>两个实验</H1>";
  for (const auto& [id, file] : objects)
    html += "<OBJECT id=\"" + id + "\" classid=\"clsid:D00E1305-4581-11D7-9E38-000021EED117\" " + size + "></OBJECT>";
  html += "<script>";
  for (const auto& [id, file] : objects) html += id + ".caption=location.href\n" + id + ".filename=\"" + file + "\"\n";
  return html + "</script></html>";
}

struct Site {
  Site() : folder(windows_folder().parent_path() / ("site2-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void put_courseware(const std::string& name, const std::string& example, int picture_set) {
    const std::string doc = *platform::read_file_bytes(kDataDir / "examples" / example);
    std::ofstream(folder / name, std::ios::binary) << le32(static_cast<std::int32_t>(doc.size())) + doc + le32(picture_set);
  }
  std::filesystem::path folder;
};

}  // namespace

// A page with two controls shows both, each playing its own experiment.
TEST(PageOverHttp, APageWithTwoControlsShowsBoth) {
  ASSERT_TRUE(prepare_registered_control());
  Site site;
  site.put_courseware("a.nem", "hydrogen.cvn", 1);
  site.put_courseware("b.nem", "copper_sulfate.cvn", 0);
  std::ofstream(site.folder / "two.htm") << page_with_objects({{"Qvrl1", "a.nem"}, {"Qvrl2", "b.nem"}}, "width=400 height=300");
  test_support::LoopbackServer server(site.folder);
  ASSERT_TRUE(server.running());
  const std::string address = server.url("/two.htm");
  const auto bytes = plugin::read_page(address);
  ASSERT_TRUE(bytes) << bytes.error();
  MessageBoxCloser closer;
  plugin::PageWindow window;
  ASSERT_TRUE(window.show_page(plugin::parse_page(*bytes), plugin::page_location(address)));
  ASSERT_EQ(window.controls().size(), 2u);
  std::vector<QWidget*> images;
  for (std::size_t i = 0; i < 2; ++i) {
    auto* form = static_cast<QWidget*>(window.controls()[i]->embedding->Widget());
    EXPECT_EQ(form->parentWidget(), window.control_slots()[i]);
    images.push_back(form->findChild<QWidget*>("Image1"));
  }
  ASSERT_TRUE(process_until([&] { return images[0]->isEnabled() && images[1]->isEnabled(); }));
  EXPECT_TRUE(closer.texts.empty());
  EXPECT_TRUE(window.findChildren<QLabel*>("page_note").isEmpty());
}

// A page asking for a control far beyond the allowed size gets the
// largest allowed one and a note on the page saying so.
TEST(PageOverHttp, AHugeControlIsKeptInRangeWithANote) {
  prepare_machine();
  plugin::PageWindow window;
  MessageBoxCloser closer;
  const plugin::PageDocument page = plugin::parse_page(page_with_objects({{"Qvrl1", "none.nem"}}, "width=100000 height=100000"));
  // The courseware is nowhere on purpose: only the control's size counts.
  (void)window.show_page(page, "file:///nowhere/page.htm");
  ASSERT_FALSE(window.control_slots().empty());
  EXPECT_EQ(window.control_slots()[0]->size(), QSize(1024, 768));
  const auto notes = window.findChildren<QLabel*>("page_note");
  ASSERT_FALSE(notes.isEmpty());
  EXPECT_EQ(notes[0]->text().toStdString(),
            "页面要求的控件大小 100000×100000 超出了允许的范围（宽度50～1024，高度50～768），控件按 1024×768 显示。");
}

// A download that fails is said by the control with the address and the
// reason, its own caption and the warning icon; the status text shows on
// the tool bar.
TEST(PageOverHttp, ADownloadFailureNamesTheAddressAndTheReason) {
  ASSERT_TRUE(prepare_registered_control());
  Site site;
  std::ofstream(site.folder / "page.htm") << page_with_objects({{"Qvrl1", "missing.nem"}}, "width=600 height=400");
  test_support::LoopbackServer server(site.folder);
  ASSERT_TRUE(server.running());
  const std::string address = server.url("/page.htm");
  MessageBoxCloser closer;
  plugin::PageWindow window;
  ASSERT_TRUE(window.show_page(plugin::parse_page(*plugin::read_page(address)), address));
  ASSERT_TRUE(process_until([&] { return !closer.texts.empty(); }));
  EXPECT_EQ(closer.texts, std::vector<std::string>{"网络连接失败：\n" + server.url("/missing.nem") +
                                                   "\n服务器回答 404（找不到文件）"});
  EXPECT_EQ(closer.captions, std::vector<std::string>{address});
  EXPECT_EQ(closer.warnings, std::vector<bool>{true});
  auto* form = static_cast<QWidget*>(window.control()->embedding->Widget());
  auto* status = form->findChild<QLabel*>("Labelshow");
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->text().toStdString(), "网络连接失败");
}
