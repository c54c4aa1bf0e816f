// Writes the picture archives res/res001.obj and res/res002.obj of a data
// folder: corvane_archives <data folder>.
#include <cstdio>

#include "tools/archives/picture_archives.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
    return 2;
  }
  platform::Status written = tools::write_picture_archives(argv[1]);
  if (!written) {
    std::fprintf(stderr, "%s\n", written.error().c_str());
    return 1;
  }
  return 0;
}
