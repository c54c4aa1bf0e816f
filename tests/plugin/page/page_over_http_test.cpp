#include <gtest/gtest.h>

#include <QToolButton>
#include <cstdint>
#include <fstream>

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

}  // namespace

TEST(PageOverHttp, OpensThePageEmbedsTheControlAndPlaysTheCourseware) {
  prepare_machine();
  {
    auto server = platform::com::InprocServer::load(kControlLibrary);
    ASSERT_TRUE(server);
    ASSERT_EQ((*server)->register_server(), platform::com::S_OK);
  }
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
