#pragma once
// What the window shows of the bench: a copy of the bench as it was last
// handed to the window, so that a new frame is repainted only where its
// pixels differ. The difference is found in tiles of 32 x 32 pixels, and
// each band of tiles gives the runs of changed tiles as boxes.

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
  // The changed tile columns of the band of rows [top, bottom).
  std::vector<bool> changed_tiles(const platform::Bitmap& bench, int top, int bottom) const;
  void copy_box(const platform::Bitmap& bench, const platform::Rect& box);

  platform::Bitmap shown_;
  bool known_ = false;
};

}  // namespace lab
