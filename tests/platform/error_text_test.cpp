// Failure reasons are worded in Chinese once; the messages built from them
// carry no English system text, and control bytes from a file are named.

#include "platform/error_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <regex>

#include "platform/message_box.h"
#include "platform/text_codec.h"

namespace platform {
namespace {

// A run of four or more Latin letters: an English word.
bool has_english_word(const std::string& text) { return std::regex_search(text, std::regex("[A-Za-z]{4,}")); }

// The table pins each errno to its exact wording. EACCES and EPERM share one reason, and an
// unknown number such as 12345 falls back to a message that embeds the number.
TEST(ErrorText, EveryReasonIsChinese) {
  struct Case {
    int error_number;
    const char* reason;
  };
  const Case cases[] = {
      {ENOENT, "文件或文件夹不存在"}, {EISDIR, "这是一个文件夹，不是文件"}, {EACCES, "没有访问权限"},
      {EPERM, "没有访问权限"},        {EROFS, "磁盘是只读的"},             {ENOSPC, "磁盘空间不足"},
      {ENAMETOOLONG, "文件名太长"},   {EFBIG, "文件超过了允许的大小"},                 {ENOTDIR, "路径中有一部分不是文件夹"},
      {12345, "系统错误（错误号12345）"},
  };
  for (const Case& c : cases) EXPECT_EQ(reason_of(c.error_number), c.reason) << c.error_number;
  // Sweeps errno values 1 to 133, so a number missing from the table must still produce no run of
  // four Latin letters, which would mean English system text had leaked into the reason.
  for (int e = 1; e < 134; ++e) EXPECT_FALSE(has_english_word(reason_of(e))) << e;
}

TEST(ErrorText, MessagesNameThePathAndTheReason) {
  EXPECT_EQ(cannot_open("/x/a.cvn", ENOENT), "不能打开文件“/x/a.cvn”：文件或文件夹不存在");
  EXPECT_EQ(cannot_write("/x/a.cvn", ENOSPC), "不能写入文件“/x/a.cvn”：磁盘空间不足");
  EXPECT_EQ(cannot_read("/x/a.cvn", EACCES), "不能读取文件“/x/a.cvn”：没有访问权限");
  EXPECT_EQ(cannot_replace("/x/a.cvn", EROFS), "不能替换文件“/x/a.cvn”：磁盘是只读的");
  EXPECT_EQ(cannot_create_folder("/x/res", EACCES), "不能创建文件夹“/x/res”：没有访问权限");
  EXPECT_EQ(at_line(0, "“x”不是整数"), "第1行：“x”不是整数");
}

TEST(ErrorText, ControlBytesAreNamedNotDropped) {
  // The string is built with an explicit length of 4 so that the embedded NUL survives. printable
  // writes the NUL as a backslash and zero, writes tab and 0x1F as two-digit hex escapes, and
  // passes non-ASCII text through untouched.
  EXPECT_EQ(printable(std::string("12\0" "3", 4)), "12\\03");
  EXPECT_EQ(printable("a\tb\x1F"), "a\\x09b\\x1F");
  EXPECT_EQ(printable("溶液 1.5"), "溶液 1.5");
}

TEST(ErrorText, CodecFailuresAreChinese) {
  // The input is chosen so that gbk_to_utf8 fails. Only the wording of the error is checked, not
  // which byte caused it.
  auto bad = gbk_to_utf8("abc\xD2");
  ASSERT_FALSE(bad);
  EXPECT_FALSE(has_english_word(bad.error())) << bad.error();
  auto no_gbk = utf8_to_gbk("\xF0\x9F\x98\x80");
  ASSERT_FALSE(no_gbk);
  EXPECT_FALSE(has_english_word(no_gbk.error())) << no_gbk.error();
}

// notice and warn both record into shown. Only warn sets the warning flag, and a warn box offers
// only the OK button.
TEST(ErrorText, WarningsAreMarkedForTheWarningIcon) {
  RecordingMessageBoxes boxes;
  boxes.notice("保存完成。");
  boxes.warn("不能保存这个实验文件");
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_FALSE(boxes.shown[0].warning);
  EXPECT_TRUE(boxes.shown[1].warning);
  EXPECT_EQ(boxes.shown[1].buttons, Buttons::Ok);
}

}  // namespace
}  // namespace platform
