#pragma once
// The programs' window icons, drawn at build time: 64 x 64 pictures with a
// transparent ground.

#include <QImage>
#include <string>
#include <vector>

namespace platform::window_icons {

struct Icon {
  std::string name;  // the program's icon name: "corvane", "moldex", ...
  QImage image;
};

std::vector<Icon> draw_all();

}  // namespace platform::window_icons
