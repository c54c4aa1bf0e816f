// Masks: pure black and white, the size of their picture, black only inside
// the vessel's outline; the glass the contents are laid over; the anchors
// the lab counts on lie where the sheet says.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated_pictures.h"
#include "tools/pictures/picture_sheet.h"

namespace pictures_test {
namespace {

using pictures::MaskRule;
using pictures::SheetRow;

// Every picture the lab masks with a mask file: its own ("_" + name) or the
// one it borrows (the brown bottles, the funnel with paper, the stoppered
// volumetric flasks).
struct Masked {
  const SheetRow* row;
  std::string mask_file;
};
std::vector<Masked> masked_pictures() {
  std::vector<Masked> masked;
  for (const SheetRow& row : pictures::picture_sheet()) {
    if (row.mask == MaskRule::Own) masked.push_back({&row, row.mask_file_name()});
    if (row.mask == MaskRule::Borrowed) masked.push_back({&row, "_" + std::string(row.mask_of) + ".bmp"});
  }
  return masked;
}

// Drawn (not white) pixels of the picture on both sides of (x, y) along a
// row, a column or a diagonal: the point is enclosed by the outline. An
// open mouth leaves another direction enclosed.
bool enclosed(const QImage& picture, int x, int y) {
  auto drawn_toward = [&](int dx, int dy) {
    for (int px = x, py = y; px >= 0 && py >= 0 && px < picture.width() && py < picture.height();
         px += dx, py += dy)
      if (!is_white(picture.pixel(px, py))) return true;
    return false;
  };
  const int directions[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
  for (const auto& d : directions)
    if (drawn_toward(d[0], d[1]) && drawn_toward(-d[0], -d[1])) return true;
  return false;
}

TEST(Masks, ArePureBlackAndWhiteOfTheirPicturesSizeAndInsideTheOutline) {
  for (const bool shaded : {true, false}) {
    for (const auto& [row, mask_file] : masked_pictures()) {
      const std::string folder = set_folder(shaded);
      SCOPED_TRACE(folder + std::string(row->name));
      const QImage picture = read_picture(folder + row->file_name());
      const QImage mask = read_picture(folder + mask_file);
      ASSERT_FALSE(mask.isNull());
      ASSERT_EQ(mask.size(), picture.size());
      int black = 0, grey = 0;
      std::string outside;
      for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
          const QRgb m = mask.pixel(x, y);
          if (is_black(m)) {
            ++black;
            if (!enclosed(picture, x, y)) outside += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
          } else if (!is_white(m)) {
            ++grey;
          }
        }
      EXPECT_EQ(grey, 0);
      EXPECT_GT(black, 0);
      EXPECT_EQ(outside, "");
    }
  }
}

TEST(Masks, ContentsCoverTheGlassOutlinesTheyAreLaidOver) {
  // Under the mask the lab lays liquid, gas and solids over the picture with
  // full weight where the picture's red byte is 165 or less and lets lighter
  // glass show through. So every pixel there is either the glass's light
  // inside (white in the line drawings) or an outline dark enough to vanish
  // under the contents, never a grey in between that would show as a ghost
  // line through the liquid.
  for (const bool shaded : {true, false}) {
    for (const auto& [row, mask_file] : masked_pictures()) {
      const std::string folder = set_folder(shaded);
      SCOPED_TRACE(folder + std::string(row->name));
      const QImage picture = read_picture(folder + row->file_name());
      const QImage mask = read_picture(folder + mask_file);
      const int lightest_inside = shaded ? 190 : 255;
      int ghosts = 0;
      for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
          if (!is_black(mask.pixel(x, y))) continue;
          const int red = qRed(picture.pixel(x, y));
          if (red > 165 && red < lightest_inside) ++ghosts;
        }
      EXPECT_EQ(ghosts, 0);
    }
  }
}

TEST(Masks, TheGlassAroundTheInsideIsDarkInPictureSetOne) {
  // Around the inside space the picture draws the glass wall: the contents
  // end at a dark outline rather than fading into the bench.
  for (const auto& [row, mask_file] : masked_pictures()) {
    if (row->mask != MaskRule::Own) continue;  // brown glass is dark all over
    SCOPED_TRACE(std::string(row->name));
    const QImage picture = read_picture("res/" + row->file_name());
    const QImage mask = read_picture("res/" + mask_file);
    int border = 0, dark_wall = 0;
    for (int y = 1; y + 1 < mask.height(); ++y)
      for (int x = 1; x + 1 < mask.width(); ++x) {
        if (!is_white(mask.pixel(x, y))) continue;
        const bool next_to_inside = is_black(mask.pixel(x - 1, y)) || is_black(mask.pixel(x + 1, y)) ||
                                    is_black(mask.pixel(x, y - 1)) || is_black(mask.pixel(x, y + 1));
        if (!next_to_inside || is_white(picture.pixel(x, y))) continue;
        ++border;
        if (qRed(picture.pixel(x, y)) <= 165) ++dark_wall;
      }
    ASSERT_GT(border, 0);
    EXPECT_GE(dark_wall * 10, border * 7) << dark_wall << " of " << border;
  }
}

TEST(Anchors, InsideAnchorsLieInTheInnerSpaceAndOnAnchorsOnThePicture) {
  for (const bool shaded : {true, false}) {
    for (const SheetRow& row : pictures::picture_sheet()) {
      if (row.folder != pictures::Folder::Sets && !shaded) continue;
      const std::string folder = row.folder == pictures::Folder::Balance ? "res/balance/" : set_folder(shaded);
      const QImage picture = read_picture(folder + row.file_name());
      const std::string mask_name = row.mask == MaskRule::Own        ? row.mask_file_name()
                                    : row.mask == MaskRule::Borrowed ? "_" + std::string(row.mask_of) + ".bmp"
                                                                     : std::string();
      const QImage mask = mask_name.empty() ? QImage() : read_picture(folder + mask_name);
      for (const pictures::Anchor& a : row.anchors) {
        SCOPED_TRACE(folder + std::string(row.name) + " " + std::string(a.name));
        if (a.name.rfind("in_", 0) == 0) {
          ASSERT_FALSE(mask.isNull());
          EXPECT_TRUE(is_black(mask.pixel(a.x, a.y)));
        } else if (a.name.rfind("on_", 0) == 0) {
          // Solid parts are filled in the shaded drawings; the line drawings
          // only outline them.
          if (shaded) EXPECT_FALSE(is_white(picture.pixel(a.x, a.y)));
        } else {
          // Every other anchor is a place on or just beside the picture.
          EXPECT_TRUE(a.x >= 0 && a.x <= row.width && a.y >= 0 && a.y <= row.height);
        }
      }
    }
  }
}

}  // namespace
}  // namespace pictures_test
