#pragma once
// The picture sheet: every picture the lab programs load, with its size,
// the folders it goes to, its mask and the anchor points that the drawing,
// pouring and support rules of the lab count on.
//
// Anchors are picture pixels (x to the right, y down, 0 at the top-left).
// Naming: an anchor starting "in_" lies inside the vessel's inner space (a
// black pixel of its mask); "on_" lies on the drawn picture (not white);
// the others mark places the lab's rules refer to (spouts, pivots, shelves)
// and are documentation for the drawing code.

#include <string>
#include <string_view>
#include <vector>

namespace pictures {

enum class Folder {
  Sets,     // res and res/white: one picture per picture set
  Fixed,    // res only, whatever the picture set
  Balance,  // res/balance
};

enum class MaskRule {
  None,      // no mask file
  Own,       // "_" + name, drawn with the picture
  Borrowed,  // the lab masks it with another picture's mask (mask_of)
  Itself,    // the lab uses the picture itself as its mask
};

struct Anchor {
  std::string_view name;
  int x;
  int y;
};

struct SheetRow {
  std::string_view name;  // file name without ".bmp" (".jpg" for the wood)
  Folder folder;
  int width;
  int height;
  MaskRule mask;
  std::string_view mask_of;  // for Borrowed: the picture whose mask is used
  std::vector<Anchor> anchors;

  const Anchor* anchor(std::string_view anchor_name) const;
  // The anchor's point; the picture's centre when there is no such anchor.
  int ax(std::string_view anchor_name) const;
  int ay(std::string_view anchor_name) const;
  std::string file_name() const;       // name + ".bmp" or ".jpg"
  std::string mask_file_name() const;  // "_" + name + ".bmp" for Own masks
};

const std::vector<SheetRow>& picture_sheet();
const SheetRow& sheet_row(std::string_view name);  // throws std::out_of_range for unknown names
const SheetRow* find_sheet_row(std::string_view name);

}  // namespace pictures
