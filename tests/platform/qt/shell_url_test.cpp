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
    bool url;  // handed on as that URL, else as a local file
  };
  const Case cases[] = {
      {"mailto:lab@tovasksoft.com", true},
      {"http://www.tovasksoft.com/", true},
      {"https://a.b/c?d=1", true},
      {"news:comp.lang", true},
      {"x-help+1.0:page", true},
      {"/opt/corvane/help/index.html", false},
      {"C:/help/index.chm", false},  // a drive, not a scheme
      {"1x:not-a-scheme", false},
      {"help/帮助.chm", false},
  };
  for (const Case& c : cases) {
    const QUrl url = platform::shell_url(c.text);
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(url.isLocalFile(), !c.url) << c.text;
    EXPECT_EQ(url, c.url ? QUrl(text) : QUrl::fromLocalFile(text)) << c.text;
  }
  EXPECT_EQ(platform::shell_url("mailto:lab@tovasksoft.com").scheme(), "mailto");
  EXPECT_TRUE(platform::has_url_scheme("mailto:x"));
  EXPECT_FALSE(platform::has_url_scheme("C:\\help"));
  EXPECT_FALSE(platform::has_url_scheme("mailto"));
  EXPECT_FALSE(platform::has_url_scheme("ma il:x"));
}

}  // namespace
