/*
 * Checks the COM value helpers. Guid formatting and parsing are covered, as is Bstr's
 * length-prefixed UTF-16 storage and its conversion to and from UTF-8. VARIANT copy and clear must
 * keep a FakeSink's reference count balanced. The stored error info can be taken once only.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "fake_unknown.h"
#include "platform/com/bstr.h"
#include "platform/com/error_info.h"
#include "platform/com/guid.h"
#include "platform/com/variant.h"

using namespace platform::com;

TEST(Guid, TextRoundTripAndRefusals) {
  const Guid clsid{0xD00E1305, 0x4581, 0x11D7, {0x9E, 0x38, 0x00, 0x00, 0x21, 0xEE, 0xD1, 0x17}};
  EXPECT_EQ(to_string(clsid), "{D00E1305-4581-11D7-9E38-000021EED117}");
  // Formatting gives the braced upper-case form. Parsing also accepts the text without braces in
  // lower case, and refuses a missing brace, a missing hyphen, a non-hex digit and empty text.
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"{D00E1305-4581-11D7-9E38-000021EED117}", true},
      {"d00e1305-4581-11d7-9e38-000021eed117", true},
      {"{D00E1305-4581-11D7-9E38-000021EED117", false},
      {"D00E1305-4581-11D7-9E38000021EED117", false},
      {"{D00E1305-4581-11D7-9E38-000021EED11G}", false},
      {"", false},
  };
  for (const Case& c : cases) {
    const auto parsed = parse_guid(c.text);
    EXPECT_EQ(parsed.has_value(), c.valid) << c.text;
    if (c.valid) EXPECT_EQ(*parsed, clsid) << c.text;
  }
}

TEST(Bstr, KeepsItsLengthBeforeTheTextAndAZeroAfterIt) {
  Bstr text("已经连接 ok");
  ASSERT_NE(text.get(), nullptr);
  // Four CJK characters, a space and two letters make 7 UTF-16 units, so the prefix just before
  // the text holds 14, the byte count.
  EXPECT_EQ(text.length(), 7u);
  std::uint32_t prefix = 0;
  std::memcpy(&prefix, reinterpret_cast<const char*>(text.get()) - 4, 4);
  EXPECT_EQ(prefix, 14u);
  // A terminating zero follows the 7 units.
  EXPECT_EQ(text.get()[7], u'\0');
  EXPECT_EQ(text.utf8(), "已经连接 ok");
}

TEST(Bstr, ConvertsEveryPlaneAndHoldsEmbeddedZeros) {
  const std::string cases[] = {"", "a%20b", "溶液\xF0\x9F\x98\x80", std::string("a\0b", 3)};
  // Each string must survive the round trip, including the empty one and the one with an embedded
  // zero.
  for (const std::string& utf8 : cases) EXPECT_EQ(Bstr(utf8).utf8(), utf8);
  // A null BSTR counts as empty for both length and conversion.
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(utf8_from_bstr(nullptr), "");
  // Broken UTF-8 becomes replacement characters instead of being dropped.
  EXPECT_EQ(Bstr("a\xE4\xB8").utf8(), "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Variant, CopyAndClearBalanceStringsAndReferences) {
  test_com::FakeSink sink;
  VARIANT held;
  held.vt = VT_UNKNOWN;
  held.punkVal = &sink;
  sink.AddRef();
  VARIANT copy;
  ASSERT_EQ(VariantCopy(&copy, &held), S_OK);
  // Three references: the sink's own, the AddRef for held, and the one taken for the copy.
  // Clearing both must return the count to one and set held to VT_EMPTY.
  EXPECT_EQ(sink.references, 3u);
  VariantClear(&copy);
  VariantClear(&held);
  EXPECT_EQ(sink.references, 1u);
  EXPECT_EQ(held.vt, VT_EMPTY);

  Variant text(variant_string("课件"));
  VARIANT text_copy;
  ASSERT_EQ(VariantCopy(&text_copy, text.get()), S_OK);
  // Copying a string variant gives a new BSTR holding the same text.
  EXPECT_NE(text_copy.bstrVal, text->bstrVal);
  EXPECT_EQ(utf8_from_bstr(text_copy.bstrVal), "课件");
  VariantClear(&text_copy);
}

TEST(ErrorInfo, IsTakenOnceByTheCaller) {
  SetErrorInfo({IID_IDispatch, "ACorvaneProj1.ACorvane", "打开文件失败！"});
  const auto info = GetErrorInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->description, "打开文件失败！");
  EXPECT_EQ(info->iid, IID_IDispatch);
  // The first GetErrorInfo takes the stored info, and a second call finds none.
  EXPECT_FALSE(GetErrorInfo());
}
