#pragma once
// Zoomed pictures kept from one redraw to the next. Most pictures of a bench
// do not change between frames (stand parts, the balance, lamps,
// thermometers, tools), so at a zoom other than 1 a redraw scales a picture
// again only when it is not the one scaled last time under the same key
// (known by its generation, or failing that by its pixels) or the zoom
// changed; for changed pixels under the same zoom, only the part of the
// scaled picture that reads them. Vessels keep the glass laid over their
// contents the same way.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/canvas/bitmap.h"

namespace lab {

class ZoomCache {
 public:
  // The picture scaled by the zoom (as scale_bitmap does, marked
  // transparent with white), or nullptr when the zoom is refused or the
  // picture is empty. Valid until the next call.
  platform::Bitmap* zoomed(int key, const platform::Bitmap& picture, double zoom);

  void clear() { entries_.clear(); }
  // How many times a picture was actually scaled (for tests).
  std::uint64_t scalings() const { return scalings_; }

 private:
  struct Entry {
    int key = 0;
    double zoom = 0;
    platform::Bitmap source;
    platform::BitmapGeneration source_generation;  // of the picture last scaled
    platform::Bitmap scaled;
    std::uint64_t used = 0;
  };
  static constexpr std::size_t kMaxEntries = 512;

  Entry& entry_for(int key);

  std::vector<Entry> entries_;
  std::uint64_t clock_ = 0;
  std::uint64_t scalings_ = 0;
};

// The glass laid over a vessel's contents, kept from one redraw to the next:
// most vessels show the same contents under the same glass on every frame.
class GlassMemo {
 public:
  // compose_bitmap_shaded(0, 0, glass, contents, factor), the result kept
  // under `key` and made again only where the contents differ from those it
  // was made from, wholly when the glass (by its generation), the factor or
  // the size changed. The result is written into the contents (the working
  // picture holds what is shown) and returned as kept: valid until the next
  // call with the key, its generation the same while nothing changed.
  // A mask (null: none) is laid into the contents first, as a SRCPAINT
  // blit of it would (each pixel OR'd with the mask's, a mask of another
  // size stretched). One of the contents' size is read while comparing, so
  // that an unchanged vessel costs one pass over its contents and a copy,
  // not a blit, a compare and a copy.
  const platform::Bitmap& lay(int key, const platform::Bitmap& glass, platform::Bitmap& contents, double factor,
                              const platform::Bitmap* mask = nullptr);

 private:
  struct Entry {
    double factor = 0;
    platform::BitmapGeneration glass;
    platform::Bitmap contents;
    platform::Bitmap result;
  };
  static constexpr std::size_t kMaxEntries = 512;
  // Lays the glass again from an entry made under the same glass and factor
  // from contents of the same size, `row_of(y)` giving row y of the
  // contents now.
  template <class RowOf>
  static void lay_again(Entry& e, const platform::Bitmap& glass, double factor, RowOf row_of);
  // The entry under `key` when it was made under the same glass and factor
  // from contents of the given size; null otherwise.
  Entry* kept(int key, const platform::Bitmap& glass, const platform::Bitmap& contents, double factor);
  // A new entry for `key` holding `seen` and the glass laid over it.
  Entry& make(int key, const platform::Bitmap& glass, const platform::Bitmap& seen, double factor);
  std::unordered_map<int, Entry> entries_;
  std::vector<std::uint32_t> row_;  // a row seen through the mask
};

// Keys of the pictures: the bitmap slot and the form it is drawn in.
enum class ZoomForm { plain = 0, with_needle = 1, turned = 2 };
constexpr int zoom_key(int slot, ZoomForm form = ZoomForm::plain) { return slot * 4 + static_cast<int>(form); }

}  // namespace lab
