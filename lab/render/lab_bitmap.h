#pragma once
// The renderer's pictures in the bench's bitmap slots (allbitmap): each slot
// holds a LabBitmap, a LabPicture that owns a platform bitmap. The model
// sees only the size; the drawers reach the pixels through slot_bitmap.

#include <memory>

#include "lab/model/lab.h"
#include "platform/canvas/bitmap.h"

namespace lab {

class LabBitmap final : public LabPicture {
 public:
  LabBitmap() = default;
  explicit LabBitmap(platform::Bitmap picture) : bitmap(std::move(picture)) {}
  int width() const override { return bitmap.width(); }
  int height() const override { return bitmap.height(); }
  std::unique_ptr<LabPicture> clone() const override { return std::make_unique<LabBitmap>(*this); }

  platform::Bitmap bitmap;
};

// The bitmap in a slot, or nullptr when the slot is out of range, empty or
// holds a picture that is not a LabBitmap (a SizedPicture of a test).
inline platform::Bitmap* slot_bitmap(Lab& lab, int slot) {
  if (slot < 0 || slot >= kBitmapSlots) return nullptr;
  auto* held = dynamic_cast<LabBitmap*>(lab.allbitmap[static_cast<std::size_t>(slot)].get());
  return held ? &held->bitmap : nullptr;
}
inline const platform::Bitmap* slot_bitmap(const Lab& lab, int slot) {
  if (slot < 0 || slot >= kBitmapSlots) return nullptr;
  auto* held = dynamic_cast<const LabBitmap*>(lab.allbitmap[static_cast<std::size_t>(slot)].get());
  return held ? &held->bitmap : nullptr;
}

// Puts a new empty (0 x 0) bitmap into the slot, replacing what it held,
// and returns it; nullptr for a slot out of range.
inline platform::Bitmap* create_slot_bitmap(Lab& lab, int slot) {
  if (slot < 0 || slot >= kBitmapSlots) return nullptr;
  auto held = std::make_unique<LabBitmap>();
  platform::Bitmap* bitmap = &held->bitmap;
  lab.allbitmap[static_cast<std::size_t>(slot)] = std::move(held);
  return bitmap;
}

}  // namespace lab
