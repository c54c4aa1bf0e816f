// corvane_palette_icons: writes the apparatus box's icons into
// <data folder>/palette, from the pictures already in <data folder>/res.
//
//   corvane_palette_icons <data folder>

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "tools/palette_icons/palette_icons.h"

int main(int argc, char** argv) {
  // Chooses Qt's offscreen platform unless the caller has already set one, so the tool runs
  // without a display. This has to happen before QGuiApplication is constructed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: corvane_palette_icons <data folder>\n");
    return 2;
  }
  const QString data_dir = QString::fromLocal8Bit(argv[1]);
  const QString folder = data_dir + "/palette";
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "corvane_palette_icons: cannot make %s\n", qPrintable(folder));
    return 1;
  }
  const auto icons = palette_icons::make_icons(data_dir);
  for (const auto& icon : icons) {
    const QString path = folder + "/" + icon.name + ".bmp";
    // Each image is converted to RGB32 before it is saved as BMP. The first failed write ends the
    // run with status 1, and files written before it stay on disk.
    if (!icon.image.convertToFormat(QImage::Format_RGB32).save(path, "BMP")) {
      std::fprintf(stderr, "corvane_palette_icons: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  std::printf("corvane_palette_icons: %zu icons written to %s\n", icons.size(), qPrintable(folder));
  return 0;
}
