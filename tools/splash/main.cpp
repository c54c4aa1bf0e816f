// Draws the editor's splash picture: corvane_splash_gen <index.bmp>

#include <cstdio>
#include <filesystem>

#include "platform/canvas/picture_file.h"
#include "splash_picture.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: corvane_splash_gen <index.bmp>\n");
    return 2;
  }
  const std::filesystem::path target = argv[1];
  std::error_code ec;
  // The error from making the folder is not checked; only a failed save gives status 1, while a
  // wrong argument count gives 2.
  std::filesystem::create_directories(target.parent_path(), ec);
  auto saved = platform::save_bmp(splash::draw_splash(), target);
  if (!saved) {
    std::fprintf(stderr, "corvane_splash_gen: %s\n", saved.error().c_str());
    return 1;
  }
  return 0;
}
