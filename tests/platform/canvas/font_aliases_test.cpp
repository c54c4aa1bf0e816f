// The font aliases: the face names of documents and dialogs resolve to one
// chosen installed face, through the shipped configuration (as fc-match
// looks them up) and inside the process (as Qt and the canvas do).

#include "platform/canvas/font_aliases.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/canvas/qt_bridge.h"

namespace platform {
namespace {

// Each entry pairs a face name as documents and dialogs give it with the installed family that
// both the configuration lookup and the in-process lookup must report for it.
struct Alias {
  const char* name;
  const char* face;
};
constexpr Alias kAliases[] = {
    {"宋体", "Noto Serif CJK SC"},         {"新宋体", "Noto Serif CJK SC"},
    {"楷体", "AR PL UKai CN"},             {"楷体_GB2312", "AR PL UKai CN"},
    {"黑体", "WenQuanYi Zen Hei"},         {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},          {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
};

// Returns everything the shell command writes to standard output, or an empty string if the pipe
// cannot be opened; fgets appends one piece of at most 255 characters at a time until end of
// stream, and the unique_ptr closes the pipe with pclose on every return.
std::string run(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return {};
  std::array<char, 256> buffer{};
  std::string out;
  while (std::fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
  return out;
}

TEST(FontAliases, TheShippedConfigurationGivesTheChosenFaces) {
  const auto conf = std::filesystem::path(CORVANE_DATA_DIR) / "fonts" / "fonts.conf";
  ASSERT_TRUE(std::filesystem::exists(conf));
  for (const Alias& alias : kAliases) {
    for (const char* size : {"", ":pixelsize=12", ":pixelsize=28"}) {
      // FONTCONFIG_FILE makes fc-match read only the shipped configuration; the empty suffix and
      // the two pixel sizes check that the face does not change with size.
      const std::string family =
          run("FONTCONFIG_FILE='" + conf.string() + "' fc-match -f '%{family[0]}' '" + alias.name + size + "'");
      EXPECT_EQ(family, alias.face) << alias.name << size;
    }
  }
}

TEST(FontAliases, QtFontsOfTheFaceNamesUseTheChosenFaces) {
  // Qt font matching needs the GUI application, and the aliases must be installed before any QFont
  // below is resolved.
  ensure_gui_application();
  ASSERT_TRUE(install_font_aliases());
  for (const Alias& alias : kAliases) {
    for (int px : {12, 13, 15, 28}) {
      QFont font(QString::fromUtf8(alias.name));
      font.setPixelSize(px);
      EXPECT_EQ(QFontInfo(font).family().toStdString(), alias.face) << alias.name << " " << px << " px";
    }
  }
}

}  // namespace
}  // namespace platform
