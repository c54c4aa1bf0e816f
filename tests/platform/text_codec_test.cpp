#include "platform/text_codec.h"

#include <gtest/gtest.h>

#include <thread>

namespace platform {
namespace {

TEST(TextCodec, EveryGb2312CharacterRoundTrips) {
  int checked = 0;
  for (int hi = 0xA1; hi <= 0xF7; ++hi) {
    for (int lo = 0xA1; lo <= 0xFE; ++lo) {
      std::string gbk{static_cast<char>(hi), static_cast<char>(lo)};
      auto utf8 = gbk_to_utf8(gbk);
      if (!utf8) continue;  // unassigned cells in the GB2312 grid
      auto back = utf8_to_gbk(*utf8);
      ASSERT_TRUE(back) << std::hex << hi << lo;
      EXPECT_EQ(*back, gbk) << std::hex << hi << lo;
      ++checked;
    }
  }
  EXPECT_GT(checked, 7400);  // GB2312 holds 7445 characters
}

TEST(TextCodec, KnownTexts) {
  auto gbk = utf8_to_gbk("H2O(液体)");
  ASSERT_TRUE(gbk);
  EXPECT_EQ(*gbk, "H2O(\xD2\xBA\xCC\xE5)");
  EXPECT_EQ(gbk_length("H2O(液体)"), 9u);
  auto utf8 = gbk_to_utf8("\xCC\xE1\xCA\xBE");
  ASSERT_TRUE(utf8);
  EXPECT_EQ(*utf8, "提示");
  auto box = utf8_to_gbk("═");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->size(), 2u);
}

TEST(TextCodec, InvalidInputIsAnErrorNotDropped) {
  EXPECT_FALSE(gbk_to_utf8("ab\xD2"));         // truncated double byte
  EXPECT_FALSE(gbk_to_utf8("\xFF\xFF"));       // not a GBK sequence
  EXPECT_FALSE(utf8_to_gbk("a\xC3"));          // truncated UTF-8
  EXPECT_FALSE(utf8_to_gbk("\xF0\x9F\x98\x80"));  // emoji has no GBK form
  auto e = gbk_to_utf8("abc\xD2");
  EXPECT_NE(e.error().find("第4个字节"), std::string::npos) << e.error();  // counted from 1 for the reader
}

TEST(TextCodec, FailedConversionLeavesTheNextOneClean) {
  // Converters are kept from call to call; a bad text in between must not
  // change what a good one converts to, on this thread or another.
  const std::string gbk = "H2O(\xD2\xBA\xCC\xE5)";
  const std::string utf8 = "H2O(液体)";
  auto check = [&] {
    for (const char* bad : {"ab\xD2", "\xFF\xFF", "\xD2"}) {
      EXPECT_FALSE(gbk_to_utf8(bad));
      auto good = gbk_to_utf8(gbk);
      ASSERT_TRUE(good) << good.error();
      EXPECT_EQ(*good, utf8);
    }
    for (const char* bad : {"a\xC3", "\xF0\x9F\x98\x80", "\xE6\xB6"}) {
      EXPECT_FALSE(utf8_to_gbk(bad));
      auto good = utf8_to_gbk(utf8);
      ASSERT_TRUE(good) << good.error();
      EXPECT_EQ(*good, gbk);
    }
  };
  check();
  std::thread other(check);
  other.join();
}

TEST(TextCodec, Utf8CharLength) {
  struct Case {
    const char* text;
    std::size_t pos;
    std::size_t length;
  };
  const Case cases[] = {
      {"a和\xE2", 0, 1},          // ASCII
      {"a和\xE2", 1, 3},          // a three-byte character
      {"a和\xE2", 4, 1},          // a lone lead byte at the end counts as one
      {"a和\xE2", 5, 0},          // past the end
      {"\xC3\xA9x", 0, 2},       // a two-byte character
      {"\xC3x", 0, 1},            // a two-byte lead without its continuation
      {"\xF0\x9F\x98\x80", 0, 4},  // a four-byte character
      {"\xF0\x9F\x98", 0, 1},    // a four-byte lead cut short by the end
      {"\xF0\x9F\x98x", 0, 1},   // a four-byte lead with a broken continuation
      {"\x80", 0, 1},             // a stray continuation byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8_char_length(c.text, c.pos), c.length) << "case " << (&c - cases);
  }
}

}  // namespace
}  // namespace platform
