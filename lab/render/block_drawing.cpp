/*
 * Draws wooden blocks and picture objects through for_each_drawn, each from its working picture in
 * the composed slot. limited_composed clips that picture to the kind's maximum and writes the
 * resulting width and height into PictureSlots, so the stored size never exceeds the limits. A
 * block's picture is refilled from the wood texture's top-left corner on each draw, and a picture
 * object's from its scaled picture. Both are placed with put_glass_on_bench; selected ones get
 * handles and unselected blocks an outline.
 */
#include "lab/render/block_drawing.h"

#include "lab/model/rongqi_slots.h"
#include "lab/render/part_placement.h"
#include "platform/canvas/picture_helpers.h"

namespace lab {
namespace {

constexpr platform::TColor kBlockOutline = 0x43587C;

bool selected(const Lab& lab, int i, int kind) {
  return (lab.sel_type == kind && lab.sel_index == i) || lab.allrq[static_cast<std::size_t>(i)].selected == 1;
}

// Cuts an oversize working picture down to the limits and records its size.
platform::Bitmap* limited_composed(Lab& lab, int i, int max_w, int max_h) {
  platform::Bitmap* composed = composed_bitmap(lab, i);
  if (!composed) return nullptr;
  // It only shrinks; a picture within the limits keeps its size.
  if (composed->width() > max_w) composed->set_width(max_w);
  if (composed->height() > max_h) composed->set_height(max_h);
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  rq[PictureSlots::width] = composed->width();
  rq[PictureSlots::height] = composed->height();
  return composed;
}

}  // namespace

void draw_muk(DrawContext& dc, BenchPictures& pictures) {
  for_each_drawn(dc, {kWoodBlock}, [&](int i) {
    platform::Bitmap* composed = limited_composed(dc.lab, i, kMaxBlockWidth, kMaxBlockHeight);
    if (!composed) return;
    composed->set_transparent(true);
    composed->canvas().bit_blt(0, 0, composed->width(), composed->height(), pictures.muwen_bitmap, 0, 0,
                               platform::SRCCOPY);
    const RONGQI& block = dc.lab.allrq[static_cast<std::size_t>(i)];
    put_glass_on_bench(dc, pictures.zoom_cache, zoom_key(kComposedSlot + i), *composed, block.x, block.y);
    if (selected(dc.lab, i, kWoodBlock))
      draw_block_handles(dc, i);
    else
      draw_outline(dc, kBlockOutline, block_outline(dc, i));
  });
}

void draw_picobj(DrawContext& dc, BenchPictures& pictures) {
  for_each_drawn(dc, {kPictureObject}, [&](int i) {
    platform::Bitmap* composed = limited_composed(dc.lab, i, kMaxPictureObjectSide, kMaxPictureObjectSide);
    if (!composed) return;
    platform::Bitmap* picture = picture_bitmap(dc.lab, i);
    const platform::Bitmap* loaded = slot_bitmap(dc.lab, kExtraSlot + i);
    // While a corner handle is dragged the picture follows the new size.
    if (dc.lab.adjust_key != 0 && picture && loaded && !loaded->empty() && !composed->empty()) {
      platform::scale_bitmap_xy(*loaded, *picture,
                                static_cast<float>(composed->width()) / static_cast<float>(loaded->width()),
                                static_cast<float>(composed->height()) / static_cast<float>(loaded->height()));
    }
    composed->set_transparent(true);
    // Without a picture, the composed picture keeps whatever it held before.
    if (picture)
      composed->canvas().bit_blt(0, 0, composed->width(), composed->height(), *picture, 0, 0, platform::SRCCOPY);
    const RONGQI& object = dc.lab.allrq[static_cast<std::size_t>(i)];
    put_glass_on_bench(dc, pictures.zoom_cache, zoom_key(kComposedSlot + i), *composed, object.x, object.y);
    if (selected(dc.lab, i, kPictureObject)) draw_block_handles(dc, i);
  });
}

}  // namespace lab
