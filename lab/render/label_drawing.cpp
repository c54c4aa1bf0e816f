/*
 * Draws each apparatus object's label with the shared note-line drawer, and draws the alkali-metal
 * pieces. A label sits at the object's position plus its own offset scaled by the zoom. The
 * label's measured width is written back into it, so the red frame of a chosen label fits the
 * text. A piece is painted into its working picture as a disc over white and then laid onto the
 * bench. While alkali_metal_burns holds, a flame is first drawn straight onto the bench canvas.
 */
#include "lab/render/label_drawing.h"

#include <algorithm>

#include <cmath>

#include "lab/model/rongqi_slots.h"
#include "lab/render/annotation_drawing.h"
#include "lab/render/simple_tools.h"

namespace lab {
namespace {

constexpr int kRed = 0x0000FF;
constexpr int kPotassiumFlame = 0xF57800;
constexpr std::string_view kPotassium = "K(固体)";
// A piece that still holds metal is drawn at least this big, whatever its
// mass: a 0.3 g piece has a radius below one pixel.
constexpr double kMinVisibleRadius = 2.0;

// A non-finite radius counts as 0. Worked: a radius of 0.5 with metal left gives 2, and the same
// radius with no metal gives 0.5, so a spent piece can shrink out of sight.
double drawn_radius(const RONGQI& rq) {
  const double r = std::isfinite(rq[AlkaliMetalSlots::radius]) ? rq[AlkaliMetalSlots::radius] : 0;
  const bool holds_metal = rq.yp_count > 0 && rq.yp[0] && rq.yp_mol[0] > 1e-20;
  return holds_metal ? std::max(r, kMinVisibleRadius) : r;
}

void draw_label(DrawContext& dc, int i) {
  RONGQI& rq = dc.lab.allrq[static_cast<std::size_t>(i)];
  ZHU_SHI_S& label = rq.label;
  label.width = draw_note_lines(dc, label, label.x * dc.zoom + rq.x, dc.zoom * label.y + rq.y);
  // Only the selected object's label is framed, and only while adjust_key is 1. The frame's width
  // is label.width as stored, already in canvas pixels, while its height is label.height times the
  // zoom.
  const bool label_chosen = dc.lab.sel_type == rq.kind && dc.lab.sel_index == i && dc.lab.adjust_key == 1;
  if (!label_chosen) return;
  platform::Canvas& canvas = dc.canvas();
  canvas.brush().set_style(platform::BrushStyle::clear);
  canvas.pen().color = kRed;
  canvas.rectangle(real_to_int(rq.x + label.x * dc.zoom), real_to_int(rq.y + label.y * dc.zoom),
                   real_to_int(rq.x + label.x * dc.zoom + label.width),
                   real_to_int(rq.y + label.y * dc.zoom + dc.zoom * label.height));
}

void draw_piece(DrawContext& dc, int i) {
  const RONGQI& rq = dc.lab.allrq[static_cast<std::size_t>(i)];
  platform::Bitmap* composed = composed_bitmap(dc.lab, i);
  if (!composed) return;
  composed->set_transparent(true);
  platform::Canvas& slot = composed->canvas();
  slot.pen().color = platform::kWhite;
  slot.brush().set_color(platform::kWhite);
  slot.rectangle(0, 0, composed->width(), composed->height());
  const YAOPIN* metal = rq.yp_count > 0 && rq.yp[0] ? rq.yp[0].get() : nullptr;
  const int colour = metal ? metal->color : 0x808080;  // a piece without metal shows grey
  slot.pen().color = colour;
  slot.brush().set_color(colour);
  if (alkali_metal_burns(rq)) {
    // The flame goes onto the bench canvas, not into the working picture, and it is drawn before
    // the piece is laid down.
    const platform::Rect box = zoomed_flame_box(dc, rq.x, rq.y, -10, -15, 10, 1);
    platform::draw_flame(box.left, box.top, box.right, box.bottom, kPotassiumFlame, kPotassiumFlame,
                         kPotassiumFlame, platform::kWhite, dc.canvas(), 0.5, 1, dc.res.flame());
  }
  const double r = drawn_radius(rq);
  const double cx = composed->width() * 0.5;
  const double cy = composed->height() * 0.5;
  slot.ellipse(real_to_int(cx - r), real_to_int(cy - r), real_to_int(cx + r), real_to_int(cy + r));
  put_on_bench(dc, *composed, rq.x, rq.y);
  draw_selection_frame(dc, i, kAlkaliMetal);
}

}  // namespace

void draw_rq_zhu_shi_s(DrawContext& dc) {
  // The clear brush is set once for the whole loop, and objects at or past kMaxObjects are never
  // labelled.
  dc.canvas().brush().set_style(platform::BrushStyle::clear);
  for (int i = 0; i < dc.lab.rq_count() && i < kMaxObjects; ++i) {
    if (!passes_drag_filter(dc.lab, i)) continue;
    draw_as_piece(dc, PieceFamily::object, i, [&] { draw_label(dc, i); });
  }
}

bool alkali_metal_burns(const RONGQI& piece) {
  if (piece.yp_count <= 0 || !piece.yp[0]) return false;
  return piece.yp[0]->full_name == kPotassium && piece.yp_mol[0] > 1e-20 && piece[AlkaliMetalSlots::burning] > 1 &&
         piece[AlkaliMetalSlots::burning] < 23;
}

void draw_Alkali_Metal(DrawContext& dc) {
  for_each_drawn(dc, {kAlkaliMetal}, [&](int i) { draw_piece(dc, i); });
}

}  // namespace lab
