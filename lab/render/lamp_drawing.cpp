#include "lab/render/lamp_drawing.h"

#include "lab/model/rongqi_slots.h"
#include "lab/render/part_placement.h"
#include "platform/canvas/flame.h"

namespace lab {
namespace {

constexpr int kLit = 0;
constexpr int kLeastFlameRows = 6;
constexpr int kCapped = 1;

struct FlameColours {
  platform::TColor inner, middle, outer;
};
constexpr FlameColours kSpiritFlame{0x6464FF, 0x64FAFA, 0xFFC8C8};
constexpr FlameColours kBlastFlame{0xFFD1A3, 0xFFC88E, 0xF5BE7D};

bool is_lamp(int kind) { return kind == kAlcoholLamp || kind == kBlastLamp; }

// The cap sits 16 unzoomed pixels right of the lamp picture's left edge,
// level with its top.
void draw_cap(DrawContext& dc, ZoomCache& cache, int i) {
  platform::Bitmap* cap = slot_bitmap(dc.lab, kPictureSlot + i);
  if (!cap || cap->empty()) return;
  const RONGQI& lamp = dc.lab.allrq[static_cast<std::size_t>(i)];
  const int w = dc.lab.rq_width(i);
  const int h = dc.lab.rq_height(i);
  cap->set_transparent(true);
  cap->set_transparent_color(platform::kWhite);
  if (dc.unzoomed()) {
    dc.canvas().draw(lamp.x - w / 2 + 16, lamp.y - h / 2, *cap);
    return;
  }
  const platform::Bitmap* zoomed = cache.zoomed(zoom_key(kPictureSlot + i), *cap, dc.zoom);
  if (!zoomed) return;
  dc.canvas().draw(real_to_int(lamp.x - 0.5 * w * dc.zoom + 16 * dc.zoom + 0.5),
                   real_to_int(lamp.y - 0.5 * h * dc.zoom), *zoomed);
}

void draw_lamp_flame(DrawContext& dc, int i) {
  const RONGQI& lamp = dc.lab.allrq[static_cast<std::size_t>(i)];
  const std::optional<platform::Rect> box = lamp_flame_box(lamp, dc.zoom);
  if (!box) return;
  const FlameColours& c = lamp.kind == kAlcoholLamp ? kSpiritFlame : kBlastFlame;
  platform::draw_flame(box->left, box->top, box->right, box->bottom, c.inner, c.middle, c.outer, platform::kWhite,
                       dc.canvas(), 0.5, lamp[LampSlots::flame_form], dc.res.flame());
}

}  // namespace

std::optional<platform::Rect> lamp_flame_box(const RONGQI& lamp, double z) {
  if (!is_lamp(lamp.kind) || lamp[LampSlots::capped] != kLit) return std::nullopt;
  const double h = lamp[LampSlots::flame_height];
  const double x = lamp.x, y = lamp.y;
  // Offsets from the centre: the box's left and right, the flame's base
  // above the centre, and the box's bottom above the centre (the alcohol
  // lamp's bottom is 17 px up at zoom 1 but 16 zoomed pixels at any other).
  const bool spirit = lamp.kind == kAlcoholLamp;
  const double left = spirit ? -16 : -13;
  const double right = spirit ? 20 : 2;
  const double base = spirit ? 12 : 45;
  const double bottom_gap = spirit ? 17 : 45;
  const double zoomed_bottom = spirit ? 16 : 45;
  platform::Rect box = zoom_is_one(z) ? platform::Rect{real_to_int(x + left), real_to_int(y - base - h),
                                                        real_to_int(x + right), real_to_int(y - bottom_gap)}
                                      : platform::Rect{round_to_int(x + left * z), round_to_int(y - (h + base) * z),
                                                       round_to_int(x + right * z), round_to_int(y - zoomed_bottom * z)};
  // A vessel or gauze low over the wick squashes the flame to a few rows or
  // less; a lit lamp still heats, so its flame stays in sight.
  const int least = round_to_int(kLeastFlameRows * (zoom_is_one(z) ? 1.0 : z));
  if (box.bottom - box.top < least) box.top = box.bottom - least;
  return box;
}

namespace {

void draw_lamp(DrawContext& dc, BenchPictures& pictures, int i) {
  Lab& lab = dc.lab;
  const RONGQI& lamp = lab.allrq[static_cast<std::size_t>(i)];
  platform::Bitmap* composed = composed_bitmap(lab, i);
  if (!composed) return;
  // The lamp's working picture is refreshed from its mask slot, which
  // holds the same lamp picture.
  composed->set_transparent(true);
  if (const platform::Bitmap* lamp_picture = slot_bitmap(lab, kMaskSlot + i))
    composed->canvas().bit_blt(0, 0, composed->width(), composed->height(), *lamp_picture, 0, 0, platform::SRCCOPY);
  put_glass_on_bench(dc, pictures.zoom_cache, zoom_key(kComposedSlot + i), *composed, lamp.x, lamp.y);
  if (lamp.kind == kAlcoholLamp && lamp[LampSlots::capped] == kCapped) draw_cap(dc, pictures.zoom_cache, i);
  draw_lamp_flame(dc, i);
  if (((lab.sel_type == kAlcoholLamp || lab.sel_type == kBlastLamp) && lab.sel_index == i) || lamp.selected == 1)
    draw_clear_selection_frame(dc, i);
  dc.canvas().brush().set_style(platform::BrushStyle::clear);
}

}  // namespace

void draw_jiujd(DrawContext& dc, BenchPictures& pictures) {
  Lab& lab = dc.lab;
  for (int i = 0; i < lab.rq_count() && i < kMaxObjects; ++i) {
    if (!passes_drag_filter(lab, i) || !is_lamp(lab.allrq[static_cast<std::size_t>(i)].kind)) continue;
    draw_as_piece(dc, PieceFamily::object, i, [&] { draw_lamp(dc, pictures, i); });
  }
}

}  // namespace lab
