/*
 * Checks that parse_page reads a page's title, paragraphs, object tags and control property
 * assignments in its scripts, and that control_size keeps a control's size in range. editor_page
 * encodes its rows in GBK as the editor saves them, so page_text_to_utf8 has to turn the text back
 * into UTF-8 before parse_page sees it.
 */
#include <gtest/gtest.h>

#include "platform/line_list.h"
#include "plugin/core/control_ids.h"
#include "plugin/core/page_document.h"

using namespace plugin;

namespace {

// The page the editor writes for lab1.nem, as it is on disk.
std::string editor_page() {
  const platform::LineList rows = {
      "<HTML>",
      "<title>氢气的制取</title>",
      "<H1 align=\"center\">氢气的制取</H1>",
      "<p>锌与稀硫酸反应",
      "<P>",
      "<p>制作:王老师",
      "<P>",
      "<OBJECT",
      "  id=\"Qvrl1\"",
      "    classid=\"clsid:D00E1305-4581-11D7-9E38-000021EED117\"",
      "    width=700",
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
  // The dereference assumes every row can be encoded in GBK.
  return *platform::encode_gbk_lines(rows);
}

}  // namespace

TEST(PageDocument, ReadsTheEditorsPage) {
  const PageDocument page = parse_page(page_text_to_utf8(editor_page()));
  EXPECT_EQ(page.title, "氢气的制取");
  // The H1 heading counts as a paragraph, while the empty <P> rows add none.
  EXPECT_EQ(page.paragraphs, (std::vector<std::string>{"氢气的制取", "锌与稀硫酸反应", "制作:王老师"}));
  ASSERT_EQ(page.objects.size(), 1u);
  EXPECT_EQ(page.objects[0].id, "Qvrl1");
  EXPECT_EQ(page.objects[0].clsid, kClsidACorvane);
  EXPECT_EQ(page.objects[0].width, 700);
  EXPECT_EQ(page.objects[0].height, 500);
  ASSERT_EQ(page.assignments.size(), 2u);
  EXPECT_EQ(page.assignments[0].object_id, "Qvrl1");
  EXPECT_EQ(page.assignments[0].property, "caption");
  // caption=location.href is recorded as taken from the page's address rather than as literal
  // text.
  EXPECT_TRUE(page.assignments[0].from_location);
  EXPECT_EQ(page.assignments[1].property, "filename");
  EXPECT_FALSE(page.assignments[1].from_location);
  EXPECT_EQ(page.assignments[1].text, "lab1.nem");
}

TEST(PageDocument, ToleratesOtherSpellingsAndIgnoresOtherScript) {
  // Single quotes, a lower-case class id, an unquoted id, a px suffix and FileName in mixed case
  // are all accepted. Of the script statements, only the filename assignment is kept;
  // x.caption=document.title is not.
  const PageDocument page = parse_page(
      "<html><object classid='CLSID:d00e1305-4581-11d7-9e38-000021eed117' id=x width=\"320px\" height=200>"
      "</object><script>alert(1); x.FileName = 'a b.nem'; y=2; x.caption=document.title</script>");
  ASSERT_EQ(page.objects.size(), 1u);
  EXPECT_EQ(page.objects[0].clsid, kClsidACorvane);
  EXPECT_EQ(page.objects[0].width, 320);
  ASSERT_EQ(page.assignments.size(), 1u);
  EXPECT_EQ(page.assignments[0].text, "a b.nem");

  EXPECT_TRUE(parse_page("<html><p>no control</p></html>").objects.empty());
  // An unreadable class id leaves clsid empty, and a negative width reads as 0.
  const PageDocument bad_id = parse_page("<object classid=\"clsid:nonsense\" width=-5>");
  ASSERT_EQ(bad_id.objects.size(), 1u);
  EXPECT_FALSE(bad_id.objects[0].clsid);
  EXPECT_EQ(bad_id.objects[0].width, 0);
  // Text already in UTF-8 stays as it is.
  EXPECT_EQ(page_text_to_utf8("<p>中文"), "<p>中文");
}

TEST(PageDocument, ReadsEveryControlAndKeepsTheirSizesInRange) {
  const PageDocument page = parse_page(
      "<object id=a classid='clsid:D00E1305-4581-11D7-9E38-000021EED117' width=100000 height=100000></object>"
      "<object id=b classid='clsid:D00E1305-4581-11D7-9E38-000021EED117' width=20 height=500></object>"
      "<script>a.filename=\"1.nem\"\nb.filename=\"2.nem\"</script>");
  ASSERT_EQ(page.objects.size(), 2u);
  EXPECT_EQ(page.objects[0].id, "a");
  EXPECT_EQ(page.objects[1].id, "b");
  ASSERT_EQ(page.assignments.size(), 2u);

  // According to these cases, widths are held to 50..1024 and heights to at most 768. A size
  // exactly on a limit is not flagged, 1025x769 becomes 1024x768 with clamped set, and 0x0 falls
  // back to 300x150 without counting as clamped.
  struct Case {
    int width, height;
    int expected_width, expected_height;
    bool clamped;
  } const cases[] = {
      {100000, 100000, 1024, 768, true}, {20, 500, 50, 500, true},   {700, 500, 700, 500, false},
      {1024, 768, 1024, 768, false},     {50, 50, 50, 50, false},     {0, 0, 300, 150, false},
      {1025, 769, 1024, 768, true},
  };
  for (const Case& c : cases) {
    PageObject object;
    object.width = c.width;
    object.height = c.height;
    const ControlSize size = control_size(object);
    EXPECT_EQ(size.width, c.expected_width) << c.width << "x" << c.height;
    EXPECT_EQ(size.height, c.expected_height) << c.width << "x" << c.height;
    EXPECT_EQ(size.clamped, c.clamped) << c.width << "x" << c.height;
  }
}
