/*
 * Checks the courseware files: the .nem bytes, which frame a document with a leading length and a
 * trailing picture-set number; the .htm page named after the .nem file; and write_courseware,
 * which writes both. read_courseware must give back exactly what courseware_bytes framed, and
 * refuse byte strings whose length field and size disagree. When the page cannot be written, the
 * new .nem file is removed again.
 */
#include "lab/package/courseware.h"

#include <gtest/gtest.h>

#include "package_fixture.h"

namespace lab::package {
namespace {

using namespace testing;

TEST(Courseware, NemFileIsTheDocumentBetweenItsLengthAndThePictureSet) {
  const std::string document = "lab document\r\n第二行\r\n";
  for (std::int32_t set : {0, 1}) {
    const std::string bytes = courseware_bytes(document, set);
    // Eight bytes of framing: four for the length before the document and four for the picture set
    // after it.
    EXPECT_EQ(bytes.size(), document.size() + 8);
    auto back = read_courseware(bytes);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->document, document);
    EXPECT_EQ(back->picture_set, set);
  }
  const std::string good = courseware_bytes("doc", 1);
  // Refused inputs: nothing at all, seven bytes (less than the framing alone), a good image one
  // byte short, and two length fields that do not match the three document bytes that follow them.
  for (const std::string& bad : {std::string(), good.substr(0, 7), good.substr(0, good.size() - 1),
                                 std::string("\xff\xff\xff\xff", 4) + "doc" + std::string(4, '\1'),
                                 std::string("\x00\x00\x00\x7f", 4) + "doc" + std::string(4, '\1')})
    EXPECT_FALSE(read_courseware(bad)) << bad.size();
}

TEST(Courseware, PageNamesTheNemFileWithoutItsFolder) {
  EXPECT_EQ(courseware_page_path("/home/t/lab1.nem"), fs::path("/home/t/lab1.htm"));
  // An upper-case .NEM extension still gives a lower-case .htm.
  EXPECT_EQ(courseware_page_path("x.NEM"), fs::path("x.htm"));
  EXPECT_EQ(bare_file_name("/home/t/lab1.nem"), "lab1.nem");
  // Backslash separators are split too, although a POSIX std::filesystem path would not split
  // them.
  EXPECT_EQ(bare_file_name("C:\\web\\lab1.nem"), "lab1.nem");
  EXPECT_EQ(bare_file_name("lab1.nem"), "lab1.nem");

  CoursewareSettings s;
  s.introduction = "课件简介:锌和稀硫酸";
  s.width = "1024";
  // The page takes the width string as given, a height of 500 and only the bare file name; default
  // settings leave the author line as its label alone.
  const platform::LineList page = courseware_page(s, "lab1.nem");
  const platform::LineList expected = {
      "<HTML>",
      "<title>Quenvarolistex 网络课件</title>",
      "<H1 align=\"center\">Quenvarolistex 网络课件</H1>",
      "<p>课件简介:锌和稀硫酸",
      "<P>",
      "<p>制作:",
      "<P>",
      "<OBJECT",
      "  id=\"Qvrl1\"",
      "    classid=\"clsid:D00E1305-4581-11D7-9E38-000021EED117\"",
      "    width=1024",
      "    height=500",
      "    align=center",
      "    hspace=0",
      "    vspace=0",
      "></OBJECT>",
      "<script>",
      "    Qvrl1.caption=location.href",
      "    Qvrl1.filename=\"lab1.nem\"",
      "</script>",
      "</HTML>",
  };
  EXPECT_EQ(page, expected);
}

TEST(Courseware, WritesTheNemFileAndItsGbkPage) {
  ScratchFolder dir("courseware");
  const fs::path nem = dir / "lab1.nem";
  ASSERT_TRUE(write_courseware(nem, "doc bytes", 0, CoursewareSettings{}));
  EXPECT_EQ(slurp(nem), courseware_bytes("doc bytes", 0));
  auto page = platform::load_lines(dir / "lab1.htm");
  ASSERT_TRUE(page);
  // The file holds the same 21 lines as the page checked above, so index 18 is the filename line.
  ASSERT_EQ(page->size(), 21u);
  EXPECT_EQ((*page)[18], "    Qvrl1.filename=\"lab1.nem\"");
  const std::string raw = slurp(dir / "lab1.htm");
  EXPECT_NE(raw.find("\xcd\xf8\xc2\xe7\xbf\xce\xbc\xfe</title>\r\n"), std::string::npos) << "网络课件 in GBK, CR LF";

  // A page that cannot be written takes the new .nem file with it.
  fs::create_directories(dir / "taken.htm");
  // The folder already at taken.htm makes the page write fail after the .nem has been written.
  EXPECT_FALSE(write_courseware(dir / "taken.nem", "doc", 1, CoursewareSettings{}));
  EXPECT_FALSE(fs::exists(dir / "taken.nem"));
  EXPECT_FALSE(write_courseware(dir / "no/folder/x.nem", "doc", 1, CoursewareSettings{}));
}

}  // namespace
}  // namespace lab::package
