// The desktop is handed a text with a URL scheme as that URL and anything
// else as a local file: "mailto:" once became "file:mailto:..." because
// only texts with "://" counted as URLs.

#include <gtest/gtest.h>

#include <QUrl>

#include "platform/qt/qt_services.h"

namespace {

TEST(ShellUrl, SchemesAreUrlsAndEverythingElseAFile) {
  struct Case {
    const char* text;
    const char* url;  // what the desktop is asked to open
  };
  const Case cases[] = {
      {"mailto:lab@tovasksoft.com", "mailto:lab@tovasksoft.com"},
      {"http://www.tovasksoft.com/", "http://www.tovasksoft.com/"},
      {"https://a.b/c?d=1", "https://a.b/c?d=1"},
      {"news:comp.lang", "news:comp.lang"},
      {"x-help+1.0:page", "x-help+1.0:page"},
      {"/opt/corvane/help/index.html", "file:///opt/corvane/help/index.html"},
      {"C:/help/index.chm", "file:C:/help/index.chm"},  // a drive, not a scheme
      {"1x:not-a-scheme", "file:1x:not-a-scheme"},
      {"help/帮助.chm", "file:help/帮助.chm"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::shell_url(c.text).toString().toStdString(), c.url) << c.text;
  }
  EXPECT_TRUE(platform::has_url_scheme("mailto:x"));
  EXPECT_FALSE(platform::has_url_scheme("C:\\help"));
  EXPECT_FALSE(platform::has_url_scheme("mailto"));
  EXPECT_FALSE(platform::has_url_scheme("ma il:x"));
}

}  // namespace
