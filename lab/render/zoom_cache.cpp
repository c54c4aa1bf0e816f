#include "lab/render/zoom_cache.h"

#include <algorithm>
#include <cstring>

#include "platform/canvas/picture_helpers.h"

namespace lab {
namespace {

bool same_size(const platform::Bitmap& a, const platform::Bitmap& b) {
  return a.width() == b.width() && a.height() == b.height();
}

bool same_picture(const platform::Bitmap& a, const platform::Bitmap& b) {
  if (!same_size(a, b)) return false;
  const std::size_t row_bytes = static_cast<std::size_t>(a.width()) * 4;
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.row32(y), b.row32(y), row_bytes) != 0) return false;
  return true;
}

void copy_pixels(const platform::Bitmap& from, platform::Bitmap& to) {
  const std::size_t row_bytes = static_cast<std::size_t>(from.width()) * 4;
  for (int y = 0; y < from.height(); ++y) std::memcpy(to.row32(y), from.row32(y), row_bytes);
}

// The smallest box [left, right) x [top, bottom) holding every pixel where
// two pictures of the same size differ; empty when they are the same.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return left >= right || top >= bottom; }
};

// `row_of(y)` gives row y of the picture compared with `kept`.
template <class RowOf>
Box changed_box(const platform::Bitmap& kept, RowOf row_of) {
  Box box{kept.width(), kept.height(), 0, 0};
  const int w = kept.width();
  const std::size_t row_bytes = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < kept.height(); ++y) {
    const std::uint32_t* p = kept.row32(y);
    const std::uint32_t* q = row_of(y);
    if (std::memcmp(p, q, row_bytes) == 0) continue;  // most rows: compared many pixels at a time
    int left = 0;
    while (left < w && p[left] == q[left]) ++left;
    if (left == w) continue;
    int right = w;
    while (p[right - 1] == q[right - 1]) --right;
    box = {std::min(box.left, left), std::min(box.top, y), std::max(box.right, right), y + 1};
  }
  return box;
}

platform::Bitmap cut(const platform::Bitmap& from, const Box& box) {
  platform::Bitmap piece(box.right - box.left, box.bottom - box.top);
  const std::size_t row_bytes = static_cast<std::size_t>(piece.width()) * 4;
  for (int y = 0; y < piece.height(); ++y) std::memcpy(piece.row32(y), from.row32(box.top + y) + box.left, row_bytes);
  return piece;
}

void paste(const platform::Bitmap& piece, platform::Bitmap& into, const Box& box) {
  const std::size_t row_bytes = static_cast<std::size_t>(piece.width()) * 4;
  for (int y = 0; y < piece.height(); ++y) std::memcpy(into.row32(box.top + y) + box.left, piece.row32(y), row_bytes);
}

// Row y of the contents as the glass is laid over them: OR'd with the
// mask's row (spare byte set, as a SRCPAINT blit leaves it) into `row`, or
// the contents' own row without a mask.
const std::uint32_t* seen_row(const platform::Bitmap& contents, const platform::Bitmap* mask, int y,
                              std::vector<std::uint32_t>& row) {
  const std::uint32_t* c = contents.row32(y);
  if (!mask) return c;
  const std::uint32_t* m = mask->row32(y);
  row.resize(static_cast<std::size_t>(contents.width()));
  for (std::size_t x = 0; x < row.size(); ++x) row[x] = c[x] | m[x] | platform::kSpareByte;
  return row.data();
}

}  // namespace

// The shaded mix takes each pixel on its own, so under the same glass and
// factor the pixels outside the box where the contents changed come out as
// they did last time: only the box is mixed again.
template <class RowOf>
void GlassMemo::lay_again(Entry& e, const platform::Bitmap& glass, double factor, RowOf row_of) {
  const Box box = changed_box(e.contents, row_of);
  if (box.empty()) return;
  const std::size_t row_bytes = static_cast<std::size_t>(e.contents.width()) * 4;
  for (int y = box.top; y < box.bottom; ++y) std::memcpy(e.contents.row32(y), row_of(y), row_bytes);
  platform::Bitmap piece = cut(e.contents, box);
  platform::compose_bitmap_shaded(box.left, box.top, glass, piece, factor);
  paste(piece, e.result, box);
}

GlassMemo::Entry* GlassMemo::kept(int key, const platform::Bitmap& glass, const platform::Bitmap& contents,
                                  double factor) {
  auto found = entries_.find(key);
  if (found == entries_.end()) return nullptr;
  Entry& e = found->second;
  if (e.factor != factor || e.glass != glass.generation() || !same_size(e.contents, contents)) return nullptr;
  return &e;
}

GlassMemo::Entry& GlassMemo::make(int key, const platform::Bitmap& glass, const platform::Bitmap& seen,
                                  double factor) {
  if (entries_.size() >= kMaxEntries && !entries_.contains(key)) entries_.clear();
  Entry& e = entries_[key];
  e.contents = seen;
  e.result = seen;
  platform::compose_bitmap_shaded(0, 0, glass, e.result, factor);
  e.factor = factor;
  e.glass = glass.generation();
  return e;
}

const platform::Bitmap& GlassMemo::lay(int key, const platform::Bitmap& glass, platform::Bitmap& contents,
                                       double factor, const platform::Bitmap* mask) {
  const platform::Bitmap& drawn = contents;
  if (mask && !same_size(*mask, contents)) {
    // Stretched over the contents first, then laid as one without a mask.
    platform::Canvas& c = contents.canvas();
    const platform::RasterOp mode = c.copy_mode();
    c.set_copy_mode(platform::SRCPAINT);
    c.copy_rect({0, 0, contents.width(), contents.height()}, *mask, {0, 0, mask->width(), mask->height()});
    c.set_copy_mode(mode);
    mask = nullptr;
  }
  auto row_of = [&](int y) { return seen_row(drawn, mask, y, row_); };
  Entry* e = kept(key, glass, contents, factor);
  if (e) {
    lay_again(*e, glass, factor, row_of);
  } else {
    platform::Bitmap seen = contents;
    if (mask)
      for (int y = 0; y < seen.height(); ++y) std::copy_n(row_of(y), seen.width(), seen.row32(y));
    e = &make(key, glass, seen, factor);
  }
  copy_pixels(e->result, contents);
  return e->result;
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
  const bool kept = e.zoom == zoom && !e.scaled.empty();
  if (kept && e.source_generation == picture.generation()) return &e.scaled;
  if (kept && same_picture(e.source, picture)) {
    e.source_generation = picture.generation();
    return &e.scaled;
  }
  ++scalings_;
  // Under the same zoom only the part that reads changed pixels is scaled again.
  const int refused = kept ? platform::rescale_bitmap(e.source, picture, e.scaled, static_cast<float>(zoom))
                           : platform::scale_bitmap(picture, e.scaled, static_cast<float>(zoom));
  if (refused != 0) {
    e.zoom = 0;
    e.source_generation = {};
    return nullptr;
  }
  e.zoom = zoom;
  e.source = picture;
  e.source_generation = picture.generation();
  e.scaled.set_transparent(true);
  e.scaled.set_transparent_color(platform::kWhite);
  return &e.scaled;
}

}  // namespace lab
