#pragma once
// The molecule program's pictures, drawn: tool-button icons, the two view
// cursors, the save prompt's button pictures, the environment preview
// "myres/chem.bmp", the about picture and the template bar's background.

#include <QImage>
#include <string>
#include <vector>

namespace molecule_content {

struct NamedPicture {
  std::string relative_path;  // under the data folder, e.g. "myres/icons/new.png"
  QImage image;
};

std::vector<NamedPicture> program_pictures();

// The names of the tool-button and prompt icons drawn.
std::vector<std::string> icon_names();

}  // namespace molecule_content
