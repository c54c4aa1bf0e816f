// corvane_pictures: draws the apparatus pictures of both picture sets, the
// balance and the textures into a data folder.
//
//   corvane_pictures <data folder> [--contact <file stem>]
//
// With --contact it also writes contact sheets (<stem>.png, -white.png,
// -fixed.png, -filled.png) for looking the pictures over.

#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <string>

#include "tools/pictures/contact_sheet.h"
#include "tools/pictures/generator.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  std::string data_dir, contact;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--contact" && i + 1 < argc)
      contact = argv[++i];
    else if (data_dir.empty())
      data_dir = arg;
    else
      data_dir.clear(), i = argc;
  }
  if (data_dir.empty()) {
    std::fprintf(stderr, "usage: corvane_pictures <data folder> [--contact <file stem>]\n");
    return 2;
  }
  try {
    const auto files = pictures::draw_all_pictures();
    pictures::write_pictures(files, data_dir);
    if (!contact.empty()) pictures::write_contact_sheets(files, contact);
    std::printf("corvane_pictures: %zu files written below %s\n", files.size(), data_dir.c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "corvane_pictures: %s\n", error.what());
    return 1;
  }
  return 0;
}
