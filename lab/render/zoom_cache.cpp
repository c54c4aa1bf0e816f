#include "lab/render/zoom_cache.h"

#include <algorithm>
#include <cstring>

#include "platform/canvas/picture_helpers.h"

namespace lab {
namespace {

bool same_picture(const platform::Bitmap& a, const platform::Bitmap& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  const std::size_t row_bytes = static_cast<std::size_t>(a.width()) * 4;
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.row32(y), b.row32(y), row_bytes) != 0) return false;
  return true;
}

void copy_pixels(const platform::Bitmap& from, platform::Bitmap& to) {
  const std::size_t row_bytes = static_cast<std::size_t>(from.width()) * 4;
  for (int y = 0; y < from.height(); ++y) std::memcpy(to.row32(y), from.row32(y), row_bytes);
}

}  // namespace

void GlassMemo::lay(int key, const platform::Bitmap& glass, platform::Bitmap& contents, double factor) {
  auto found = entries_.find(key);
  if (found != entries_.end() && found->second.factor == factor && same_picture(found->second.contents, contents) &&
      same_picture(found->second.glass, glass)) {
    copy_pixels(found->second.result, contents);
    return;
  }
  if (entries_.size() >= kMaxEntries && found == entries_.end()) entries_.clear();
  Entry& e = entries_[key];
  e.contents = contents;
  platform::compose_bitmap_shaded(0, 0, glass, contents, factor);
  e.factor = factor;
  e.glass = glass;
  e.result = contents;
}

ZoomCache::Entry& ZoomCache::entry_for(int key) {
  auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
  if (found != entries_.end()) return *found;
  if (entries_.size() >= kMaxEntries) {
    auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                   [](const Entry& a, const Entry& b) { return a.used < b.used; });
    entries_.erase(oldest);
  }
  entries_.emplace_back();
  entries_.back().key = key;
  return entries_.back();
}

platform::Bitmap* ZoomCache::zoomed(int key, const platform::Bitmap& picture, double zoom) {
  if (picture.empty()) return nullptr;
  Entry& e = entry_for(key);
  e.used = ++clock_;
  if (e.zoom == zoom && !e.scaled.empty() && same_picture(e.source, picture)) return &e.scaled;
  ++scalings_;
  if (platform::scale_bitmap(picture, e.scaled, static_cast<float>(zoom)) != 0) {
    e.zoom = 0;
    return nullptr;
  }
  e.zoom = zoom;
  e.source = picture;
  e.scaled.set_transparent(true);
  e.scaled.set_transparent_color(platform::kWhite);
  return &e.scaled;
}

}  // namespace lab
