// Writes the installer's demonstration courseware: 1.nem with a shipped
// example experiment and its page 1.htm, into the install folder.
//   corvane_plugset_demo <example.cvn> <install folder>

#include <cstdio>
#include <filesystem>

#include "lab/package/courseware.h"
#include "platform/line_list.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: corvane_plugset_demo <example.cvn> <install folder>\n");
    return 2;
  }
  const auto document = platform::read_file_bytes(argv[1]);
  if (!document) {
    std::fprintf(stderr, "%s\n", document.error().c_str());
    return 1;
  }
  lab::package::CoursewareSettings settings;
  settings.title = "Quenvarolistex 网络课件演示";
  settings.introduction = "锌与稀硫酸反应制取氢气，用排水法收集。按运行按钮开始实验。";
  settings.author = "制作:tovasksoft";
  const auto written =
      lab::package::write_courseware(std::filesystem::path(argv[2]) / "1.nem", *document, 1, settings);
  if (!written) {
    std::fprintf(stderr, "%s\n", written.error().c_str());
    return 1;
  }
  return 0;
}
