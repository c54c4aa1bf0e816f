#pragma once
// The icons of the apparatus box: each one either scaled from an apparatus
// picture of the shaded set (white stays the transparent colour) or drawn
// for the tools that have no picture of their own.

#include <QImage>
#include <QString>
#include <vector>

namespace palette_icons {

struct Icon {
  QString name;  // file name without ".bmp"
  QImage image;  // 25 x 25, or 25 x 50 for the Kipp generator
};

// Every icon; `data_dir` holds res/ with the apparatus pictures. A picture
// that cannot be read gives an empty frame so the set stays complete.
std::vector<Icon> make_icons(const QString& data_dir);

}  // namespace palette_icons
