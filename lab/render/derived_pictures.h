#pragma once
// Pictures made from a source picture and a few numbers, kept from one
// redraw to the next: a solid's mound (from the solid texture, its outline
// and colours), a balance beam turned by its angle, a dial with its needle,
// a stand's turned clamp. Most of them look the same on every frame, so
// each is made again only when its source (known by its generation) or one
// of its numbers changed.

#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/geometry.h"

namespace lab {

class DerivedPictures {
 public:
  // A made picture, and where its top-left corner lies on the picture it
  // was made for (0, 0 unless it was cut down to what it shows).
  struct Made {
    platform::Bitmap picture;
    platform::Point origin;
  };
  using Make = std::function<void(Made& made)>;

  // The picture kept under `key` when it was made from this very source
  // picture, unchanged since, and from the same numbers; else the one `make`
  // draws into a fresh, empty bitmap, kept in its place. Valid until the
  // next call with the key. Callers may change its transparency but must
  // not write its pixels.
  Made& picture(int key, const platform::Bitmap& source, std::span<const double> numbers, const Make& make);

  void clear() { entries_.clear(); }
  // How many pictures were made (for tests).
  std::uint64_t makings() const { return makings_; }

 private:
  struct Entry {
    platform::BitmapGeneration source;
    std::vector<double> numbers;
    Made made;
  };
  static constexpr std::size_t kMaxEntries = 512;

  std::unordered_map<int, Entry> entries_;
  std::uint64_t makings_ = 0;
};

}  // namespace lab
