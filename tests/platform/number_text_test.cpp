/*
 * Tests the conversions between numbers and text. format_real writes up to 15 significant digits,
 * or fewer when asked, and switches to an E exponent form outside a plain range; NaN, infinity and
 * negative zero are written as 0. parse_real, parse_int and parse_int64 accept only plain decimal
 * text, with an optional sign and surrounding blanks. NumericLocale switches the C library's
 * numeric locale for one scope to show that both directions keep the decimal point. Formatting,
 * parsing and formatting again gives the same text.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>

namespace platform {
namespace {

// Plain notation runs from 0.0001 up to 15 integer digits, while 0.000012 and 1e15 take the
// exponent form with no plus sign or leading zero in the exponent. The 16-digit 1234567890123456
// rounds to 1.23456789012346E15, and 99.99999999999999 rounds to 100.
TEST(FormatReal, GeneralFormatFifteenDigits) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.5, "0.5"},
      {-2.25, "-2.25"},
      {1e-5, "1E-5"},
      {1.2e20, "1.2E20"},
      {100, "100"},
      {0, "0"},
      {-0.0, "0"},
      {0.0001, "0.0001"},
      {0.00012, "0.00012"},
      {0.000012, "1.2E-5"},
      {123456789012345, "123456789012345"},
      {1e15, "1E15"},
      {1234567890123456, "1.23456789012346E15"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {22400, "22400"},
      {-1e-10, "-1E-10"},
      {2.5e-6, "2.5E-6"},
      {99.99999999999999, "100"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_real(c.value), c.text) << c.value;
}

// The second argument counts significant digits: 25.66 at 3 digits is 25.7. 25000 needs five
// integer digits, more than 4, so it becomes 2.5E4, while 2500 stays plain.
TEST(FormatReal, FewerDigits) {
  EXPECT_EQ(format_real(25.66, 3), "25.7");
  EXPECT_EQ(format_real(8.3333, 3), "8.33");
  EXPECT_EQ(format_real(2500, 4), "2500");
  EXPECT_EQ(format_real(25000, 4), "2.5E4");
  EXPECT_EQ(format_real(1.23456, 4), "1.235");
}

TEST(FormatReal, NonFiniteNeverReachesText) {
  EXPECT_EQ(format_real(std::numeric_limits<double>::quiet_NaN()), "0");
  EXPECT_EQ(format_real(std::numeric_limits<double>::infinity()), "0");
}

// Switches the C library's number format for as long as it lives.
class NumericLocale {
 public:
  explicit NumericLocale(const char* name) {
    // setlocale with nullptr only queries the locale. The name is copied because the returned
    // pointer may be overwritten by the next setlocale call.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    saved_ = old ? old : "C";
    // active_ stays false when the locale is not installed, and the test then skips.
    active_ = std::setlocale(LC_NUMERIC, name) != nullptr;
  }
  ~NumericLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
  NumericLocale(const NumericLocale&) = delete;
  NumericLocale& operator=(const NumericLocale&) = delete;
  bool active() const { return active_; }

 private:
  std::string saved_;
  bool active_ = false;
};

TEST(FormatReal, IgnoresTheLocale) {
  NumericLocale german("de_DE.UTF-8");
  if (!german.active()) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (.ci/setup generates it)";
  char printed[16];
  std::snprintf(printed, sizeof printed, "%.1f", 0.5);
  // Confirms that the locale really changed the C library's output; otherwise the checks below
  // would prove nothing.
  ASSERT_STREQ(printed, "0,5") << "the locale should write a decimal comma";
  EXPECT_EQ(format_real(0.5), "0.5");
  EXPECT_EQ(format_real(-1.2e-5), "-1.2E-5");
  EXPECT_EQ(format_real(25.66, 3), "25.7");
  EXPECT_EQ(parse_real("0.5"), 0.5);
  EXPECT_EQ(parse_real("1.5E3"), 1500);
  // Under the comma locale "0,5" is still rejected, so parsing reads only a decimal point.
  EXPECT_FALSE(parse_real("0,5"));
}

TEST(ParseReal, AcceptsDecimalText) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"0.5", 0.5}, {"-2.25", -2.25}, {"1E-5", 1e-5}, {"1.2E20", 1.2e20}, {"1e3", 1000},
      {"+7", 7},    {" 3 ", 3},       {".5", 0.5},   {"5.", 5},         {"-0", 0},
  };
  // Blanks around the number, a leading plus, and a missing digit on one side of the point are all
  // accepted.
  for (const auto& c : cases) {
    auto v = parse_real(c.text);
    ASSERT_TRUE(v) << c.text;
    EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
  }
}

TEST(ParseReal, RejectsEverythingElse) {
  // Besides malformed text, "1e999" is rejected because it overflows a double, and inf, nan and
  // hexadecimal forms are refused.
  for (const char* text : {"", " ", "abc", "1.5x", "inf", "nan", "-inf", "0x10", "1e", "1e+", ".", "-", "1,5",
                           "1e999", "1 2", "--1", "1.2.3"}) {
    EXPECT_FALSE(parse_real(text)) << text;
  }
}

TEST(ParseReal, FormatThenParseIsStable) {
  // The check compares text, not doubles, since 15 digits need not give back the exact double.
  for (double v : {0.1, 1.0 / 3, 6.02e23, -1.5e-9, 58.44, 0.000123456}) {
    auto back = parse_real(format_real(v));
    ASSERT_TRUE(back);
    EXPECT_EQ(format_real(*back), format_real(v));
  }
}

TEST(ParseInt, StrictWholeNumbers) {
  EXPECT_EQ(parse_int("42"), 42);
  EXPECT_EQ(parse_int("-7"), -7);
  EXPECT_EQ(parse_int(" 2106 "), 2106);
  EXPECT_EQ(parse_int("+3"), 3);
  // Any sign after the first is refused, and 99999999999 is too large for parse_int, though
  // parse_int64 below accepts it.
  for (const char* text : {"", "1.0", "$FF", "0x1F", "12a", "-", "+", "+-5", "+-0", "-+5", "++5", "--5", "99999999999",
                           "1e3"}) {
    EXPECT_FALSE(parse_int(text)) << text;
  }
  EXPECT_EQ(parse_int64("99999999999"), 99999999999LL);
  EXPECT_EQ(format_int(-12), "-12");
}

}  // namespace
}  // namespace platform
