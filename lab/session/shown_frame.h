#pragma once
// What the window shows of the bench: a copy of the bench as it was last
// handed to the window, so that a new frame is repainted only where its
// pixels differ. The difference is found in tiles of 32 x 32 pixels, and
// each band of tiles gives the runs of changed tiles as boxes.
//
// A running bench is cleared to its ground and redrawn for each frame, and
// the bitmap knows which column blocks were written since the clear. Two
// such frames can differ only in the blocks written for one or the other
// (both hold the ground everywhere else), so only those are compared: a
// zoomed bench is mostly bare ground, and comparing it whole cost more
// than drawing it.

#include <cstdint>
#include <vector>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/geometry.h"

namespace lab {

class ShownFrame {
 public:
  static constexpr int kTile = 32;

  // The boxes where `bench` differs from what is shown, which then takes
  // them; the whole bench after forget() or when the size changed.
  std::vector<platform::Rect> take(const platform::Bitmap& bench);
  // The window was given the whole bench by other means (an edit, a resize).
  void forget() { known_ = false; }

 private:
  std::vector<platform::Rect> take_whole(const platform::Bitmap& bench);
  // Per row, the column blocks where `bench` may differ from shown_; empty
  // when any column may.
  void find_blocks_to_compare(const platform::Bitmap& bench);
  // The changed tile columns of the band of rows [top, bottom).
  std::vector<bool> changed_tiles(const platform::Bitmap& bench, int top, int bottom) const;
  void copy_box(const platform::Bitmap& bench, const platform::Rect& box);
  void keep_written_blocks(const platform::Bitmap& bench);

  platform::Bitmap shown_;
  bool known_ = false;
  // The bench's written blocks when shown_ was taken (empty: not known),
  // their width as a power of two and the ground outside them.
  std::vector<std::uint64_t> written_;
  int written_shift_ = 0;
  std::uint32_t ground_ = 0;
  std::vector<std::uint64_t> to_compare_;
};

}  // namespace lab
