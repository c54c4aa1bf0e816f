/*
 * Draws the bench's vessels. draw_rq picks the listed, chosen objects and has draw_vessel paint
 * each one as a piece, then adds the control boxes on top of them all. draw_vessel paints the
 * stoppers straight onto the bench. It then builds the contents in the object's working bitmap, by
 * the column path or, for a tilted open vessel, the wedge path. The glass picture goes over the
 * contents, and the result reaches the bench through the zoom memo before the selection frame is
 * drawn. The kWedges table feeds both the wedge path and tilt_wedge.
 */
#include "lab/render/vessel_drawing.h"

#include <array>
#include <cmath>
#include <vector>

#include "lab/engine/liquid_colour.h"
#include "lab/engine/substances.h"
#include "lab/model/rongqi_slots.h"
#include "lab/render/gas_drawing.h"
#include "lab/render/liquid_drawing.h"
#include "lab/render/part_placement.h"
#include "lab/render/solid_drawing.h"
#include "lab/render/vessel_particles.h"
#include "platform/canvas/picture_helpers.h"

namespace lab {
namespace {

// The outline colour of every control box, and the fill of a box marked filled.
constexpr int kControlPen = 0xC83200;
constexpr int kOpenFill = 0xC8FFC8;

// One row of kWedges. tilt_wedge returns the first row whose kind matches and whose size either
// matches or is -1.
struct WedgeRow {
  int kind;
  int size;  // -1: any size
  TiltWedge wedge;
};

// Tilted open vessels: xL, xR, yB and F x k.
const std::array<WedgeRow, 17> kWedges{{
    {kTestTube, 0, {1, 87, 15, 26 * 0.01}},
    {kTestTube, 45, {1, 87, 15, 26 * 0.01}},
    {kBeaker, 100, {1, 45, 35, 70 * 0.01}},
    {kBeaker, 200, {1, 57, 46, 90 * 0.005}},
    {kBeaker, 500, {1, 81, 68, 136 * 0.002}},
    {kConicalFlask, 100, {12, 62, 41, 37 * 0.01}},
    {kConicalFlask, 250, {16, 81, 55, 51 * 0.004}},
    {kRoundFlask, 100, {9, 84, 46, 40 * 0.01}},
    {kFlatFlask, 100, {9, 84, 46, 39 * 0.01}},
    {kHardGlassTube, -1, {2, 16, 96, 93 * 0.01, true}},
    {kGasJar, -1, {5, 54, 35, 70 * 0.01}},
    {kEvaporatingDish, 50, {1, 15, 39, 78 * 0.01}},
    {kWideBottle, -1, {3, 48, 29, 60 * 0.01}},
    {kNarrowBottle, -1, {3, 51, 29, 60 * 0.01}},
    {kMeasuringCylinder, 50, {2, 115, 20, 30 * 0.02}},
    {kMeasuringCylinder, 100, {2, 163, 24, 34 * 0.01}},
    {kMeasuringCylinder, 250, {3, 216, 25, 42 * 0.004}},
}};

// Only kinds strictly between 100 and 280 count as vessels here, and only if the drag filter lets
// the object through.
bool listed(const Lab& lab, int i) {
  const int kind = lab.allrq[static_cast<std::size_t>(i)].kind;
  return kind > 100 && kind < 280 && passes_drag_filter(lab, i);
}

// Kinds whose tilted picture is cleared (with or without wedges): the
// kinds of the wedge table and the volumetric flask; a test tube only in
// the sizes that have a wedge.
bool tilted_clears(int kind, int size) {
  if (kind == kTestTube) return size == 0 || size == 45;
  if (kind == kVolumetricFlask) return true;
  // A kind found here is cleared even if no row has its size. A 1000 beaker is cleared, but
  // tilt_wedge finds no row for it, so it stays blank.
  for (const WedgeRow& row : kWedges)
    if (row.kind == kind) return true;
  return false;
}

// Pen and brush are both white, so the rectangle's outline leaves no border of another colour.
void clear_white(platform::Bitmap& bitmap) {
  bitmap.set_transparent(true);
  platform::Canvas& c = bitmap.canvas();
  c.brush().set_color(platform::kWhite);
  c.pen().color = platform::kWhite;
  c.rectangle(0, 0, bitmap.width(), bitmap.height());
}

// ---- Stoppers ---------------------------------------------------------------

platform::Rect offset_rect(const DrawContext& dc, const RONGQI& rq, int l, int t, int r, int b) {
  // Offsets are unzoomed and scaled about rq.x, rq.y. With zoom 1.5, rq.x 100 and l 4, the left
  // edge is round(106) = 106.
  return {round_to_int(rq.x + l * dc.zoom), round_to_int(rq.y + t * dc.zoom), round_to_int(rq.x + r * dc.zoom),
          round_to_int(rq.y + b * dc.zoom)};
}

void tube_stopper_polygon(DrawContext& dc, const RONGQI& rq, const std::array<std::array<int, 2>, 4>& corners) {
  std::array<platform::Point, 4> points;
  for (std::size_t n = 0; n < corners.size(); ++n) {
    points[n] = {real_to_int(rq.x + corners[n][0] * dc.zoom), round_to_int(rq.y + corners[n][1] * dc.zoom)};
  }
  dc.canvas().polygon(points);
}

void draw_stoppers(DrawContext& dc, const RONGQI& rq) {
  platform::Canvas& canvas = dc.canvas();
  using V = VesselSlots;
  const OptBox& first = V::stopper_box;
  const OptBox& second = V::second_stopper_box;
  // Stopper value 1 fills the stopper box. Value 2 also outlines it in the second stopper colour.
  // A test tube draws only for sizes 0, 45 and 97, and draws nothing for other sizes.
  if (rq[V::stopper] == 1 || rq[V::stopper] == 2) {
    canvas.pen().color = rq[V::stopper_colour];
    canvas.brush().set_color(rq[V::stopper_colour]);
    if (rq.kind == kTestTube) {
      if (rq.size == 0)
        canvas.rectangle(offset_rect(dc, rq, rq[first.left], rq[first.top], rq[first.right], rq[first.bottom]));
      if (rq.size == 45) tube_stopper_polygon(dc, rq, {{{21, -31}, {30, -22}, {38, -30}, {29, -39}}});
      if (rq.size == 97) tube_stopper_polygon(dc, rq, {{{37, -4}, {37, 7}, {48, 7}, {48, -4}}});
    } else {
      const platform::Rect r = offset_rect(dc, rq, rq[first.left], rq[first.top], rq[first.right], rq[first.bottom]);
      canvas.rectangle(r);
      if (rq[V::stopper] == 2) {
        canvas.pen().color = rq[V::second_stopper_colour];
        // A clear brush makes the second rectangle an outline only.
        canvas.brush().set_style(platform::BrushStyle::clear);
        canvas.rectangle(r);
      }
    }
  }
  // The second stopper is drawn on its own, whatever the first stopper slot holds.
  if (rq[V::second_stopper] != 0) {
    canvas.pen().color = rq[V::second_stopper_colour];
    canvas.brush().set_color(rq[V::second_stopper_colour]);
    canvas.rectangle(offset_rect(dc, rq, rq[second.left], rq[second.top], rq[second.right], rq[second.bottom]));
  }
}

// ---- Column path ----------------------------------------------------------------

void draw_contents(DrawContext& dc, platform::Bitmap& composed, int i) {
  RONGQI& rq = dc.lab.allrq[static_cast<std::size_t>(i)];
  clear_white(composed);
  // Reset so that no height from the last frame is left over. The check below reads the height
  // that the stages in between leave.
  rq.liquid_height = 0;
  liquid_indicator_color(dc, composed, i);
  // An inverted dropper and a condenser get no gas tint.
  const bool inverted_dropper = rq.kind == kDropper && rq.state == kInverted;
  if (!inverted_dropper && rq.kind != kCondenser) draw_gas_tint(dc, composed, i);
  draw_precipitate_stage(dc, composed, i);
  if (rq.liquid_height > 1) draw_liquid_outline(dc, composed, i);
  draw_solid_pile(dc, composed, i);
  draw_bubble_stage(dc, composed, i);
  if (rq.kind == kDryingTube) {
    // The drying tube's picture goes over its contents with a factor of 0.3.
    if (const platform::Bitmap* picture = picture_bitmap(dc.lab, i)) platform::compose_bitmap(0, 0, *picture, composed, 0.3);
  }
}

// ---- Tilted path ----------------------------------------------------------------

void wedge(platform::Canvas& canvas, const TiltWedge& w, int top, int fill, int surface) {
  canvas.brush().set_color(fill);
  const std::array<platform::Point, 3> corners{{{w.left, w.base}, {w.right, w.base}, {w.right, top}}};
  canvas.polygon(corners);
  canvas.pen().color = surface;
  canvas.move_to(w.left, w.base);
  canvas.line_to(w.right, top);
}

void level_layer(platform::Canvas& canvas, int width, int height, double share, int fill, int surface) {
  // The layer's height grows with the cube root of the share. Share 0.125 in a 100-pixel picture
  // gives h = 97 × 0.5 = 48.5, so top = 51.
  const double h = (height - 3) * cube_root_or_zero(share);
  const int top = real_to_int(height - h);
  canvas.brush().set_color(fill);
  canvas.rectangle(0, top, width, height);
  canvas.pen().color = surface;
  canvas.move_to(0, top);
  canvas.line_to(width, top);
}

// A few drops or a pinch in a tilted vessel fill less than a row of its
// wedge: they show at least as a thin wedge, as they do in an upright one.
constexpr double kVisibleLiquidMl = 0.05;
constexpr int kLeastWedgeRows = 4;

// Once the amount reaches visible_from, the top is raised to at least 4 rows above the base. For a
// 100 beaker (base 35, 0.7 per ml), 0.1 ml gives row 34, which is raised to 31.
int shown_wedge_top(const TiltWedge& w, double ml, double visible_from) {
  const int top = wedge_top(w, ml);
  return ml >= visible_from && ml > 0 ? std::min(top, w.base - kLeastWedgeRows) : top;
}

void draw_tilted_contents(DrawContext& dc, platform::Bitmap& composed, int i) {
  const RONGQI& rq = dc.lab.allrq[static_cast<std::size_t>(i)];
  if (!tilted_clears(rq.kind, rq.size)) return;
  clear_white(composed);
  platform::Canvas& canvas = composed.canvas();
  const EngineFlavour& flavour = dc.res.flavour;
  // Index 1 gives the fill colour and index 2 the surface colour, for both the liquid and the
  // solid.
  const int liquid = rq_solution_color(dc.lab, i, 1, flavour);
  const int liquid_edge = rq_solution_color(dc.lab, i, 2, flavour);
  const int solid = rq_solid_color(dc.lab, i, 1);
  const int solid_edge = rq_solid_color(dc.lab, i, 2);
  const int w = composed.width();
  const int h = composed.height();
  // A tilted volumetric flask shows level layers instead of wedges. The solid is drawn after the
  // liquid, so it covers the lower part of the liquid.
  if (rq.kind == kVolumetricFlask) {
    level_layer(canvas, w, h, ratio_or_zero(rq.liquid_ml, rq.capacity), liquid, liquid_edge);
    level_layer(canvas, w, h, ratio_or_zero(rq.solid_ml, rq.capacity), solid, solid_edge);
    return;
  }
  const std::optional<TiltWedge> shape = tilt_wedge(rq.kind, rq.size);
  if (!shape) return;  // cleared and left empty
  wedge(canvas, *shape, shown_wedge_top(*shape, rq.liquid_ml, kVisibleLiquidMl), liquid, liquid_edge);
  if (!shape->liquid_only) {
    // The solid has a threshold of 0, so any positive amount shows as at least a thin wedge over
    // the liquid.
    wedge(canvas, *shape, shown_wedge_top(*shape, rq.solid_ml, 0), solid, solid_edge);
    return;
  }
  // The hard glass tube: the solid lies as an ellipse at the closed end.
  const double s = h * ratio_or_zero(rq.solid_ml, rq.capacity);
  const int middle = h / 2;  // the tube's whole-pixel middle
  canvas.brush().set_color(solid);
  canvas.pen().color = solid_edge;
  canvas.ellipse(real_to_int(w - 4 - 0.5 * s), real_to_int(middle - s), real_to_int(w - 3 + 1.5 * s),
                 real_to_int(middle + s));
}

// ---- Common tail ----------------------------------------------------------------

// The vessel's picture laid over its contents: kept by the glass memo, or
// the contents themselves for a vessel without a picture. The whole mask
// goes over the whole picture (the memo reads it while it compares).
const platform::Bitmap& glass_over_contents(DrawContext& dc, platform::Bitmap& composed, int i) {
  const RONGQI& rq = dc.lab.allrq[static_cast<std::size_t>(i)];
  const platform::Bitmap* mask = mask_bitmap(dc.lab, i);
  const platform::Bitmap* picture = picture_bitmap(dc.lab, i);
  if (mask) {
    platform::Canvas& c = composed.canvas();
    if (!picture) {
      // Without a picture, the mask is ORed onto the contents. Copy mode goes back to SRCCOPY
      // whenever a mask exists, so that later copies are plain.
      c.set_copy_mode(platform::SRCPAINT);
      c.copy_rect({0, 0, composed.width(), composed.height()}, *mask, {0, 0, mask->width(), mask->height()});
    }
    c.set_copy_mode(platform::SRCCOPY);
  }
  if (!picture) return composed;
  // Wide and narrow bottles of size 1000 have their glass laid with a factor of 0.3 instead of
  // 1.0.
  const bool big_bottle = (rq.kind == kWideBottle || rq.kind == kNarrowBottle) && rq.size == 1000;
  return dc.res.vessel_glass.lay(i, *picture, composed, big_bottle ? 0.3 : 1.0, mask);
}

void vessel_frame(DrawContext& dc, int i) {
  const RONGQI& rq = dc.lab.allrq[static_cast<std::size_t>(i)];
  // A frame is drawn when this object is the current selection of a vessel-range type (101 to 299)
  // or carries its own selected flag.
  const bool chosen = dc.lab.sel_index == i && dc.lab.sel_type > 100 && dc.lab.sel_type < 300;
  if (chosen || rq.selected == 1) draw_clear_selection_frame(dc, i);
}

void draw_vessel(DrawContext& dc, int i) {
  RONGQI& rq = dc.lab.allrq[static_cast<std::size_t>(i)];
  const bool tilted_open = !drawn_as_column(rq);
  // Stoppers go onto the bench first, so the glass laid later covers them. A tilted open vessel
  // has stopper 0 in any case.
  if (!tilted_open) draw_stoppers(dc, rq);
  platform::Bitmap* composed = composed_bitmap(dc.lab, i);
  // Without a working bitmap the vessel shows only its stoppers, and no selection frame.
  if (!composed) return;
  if (tilted_open) {
    draw_tilted_contents(dc, *composed, i);
  } else {
    draw_contents(dc, *composed, i);
  }
  const platform::Bitmap& shown = glass_over_contents(dc, *composed, i);
  // Most vessels look the same from frame to frame: their zoomed picture is kept.
  lay_glass_on_bench(dc, dc.res.vessel_zooms, zoom_key(kComposedSlot + i), shown, rq.x, rq.y);
  vessel_frame(dc, i);
}

void draw_control_boxes(DrawContext& dc, const std::vector<int>& list) {
  // Boxes appear only while the run is on and a vessel-range object is selected. Only that
  // object's boxes are drawn, each inside the object's piece scope.
  if (dc.lab.run_state != kRunning) return;
  if (!(dc.lab.sel_type > 100 && dc.lab.sel_type < 300)) return;
  platform::Canvas& canvas = dc.canvas();
  for (int i : list) {
    if (dc.lab.sel_index != i) continue;
    PieceScope scope(dc.bench, dc.res.pieces, dc.res.flame().draws(), piece_of(PieceFamily::object, i));
    for (const ControlBox& box : control_boxes(dc.lab, i)) {
      canvas.pen().color = kControlPen;
      canvas.pen().width = 2;
      if (box.filled) {
        canvas.brush().set_color(kOpenFill);
      } else {
        canvas.brush().set_style(platform::BrushStyle::clear);
      }
      canvas.rectangle(box.box);
      // Pen width and brush go back to defaults before the caption is drawn, so the next box
      // starts from the same state.
      canvas.pen().width = 1;
      canvas.brush().set_style(platform::BrushStyle::clear);
      canvas.font() = dc.res.control_font;
      canvas.text_out(box.caption_at.x, box.caption_at.y, box.caption);
    }
  }
}

}  // namespace

// A vessel is drawn as a column unless it is tilted and has no stopper.
bool drawn_as_column(const RONGQI& rq) { return !(rq.state == kTilted && rq[VesselSlots::stopper] == 0); }

std::optional<TiltWedge> tilt_wedge(int kind, int size) {
  for (const WedgeRow& row : kWedges)
    if (row.kind == kind && (row.size < 0 || row.size == size)) return row.wedge;
  return std::nullopt;
}

// real_to_int truncates. A 200 beaker (base 46, 0.45 per ml) with 50 ml gives 46 − 22.5 = 23.5,
// which becomes row 23.
int wedge_top(const TiltWedge& wedge, double ml) { return real_to_int(wedge.base - ml * wedge.per_ml); }

std::vector<ControlBox> control_boxes(const Lab& lab, int i) {
  std::vector<ControlBox> out;
  if (!valid_rq(lab, i)) return out;
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  // Boxes are 35 × 20 and start 10 pixels right of rq.x plus half the width. They are stacked 23
  // apart, and each caption sits 4 right of and 3 below the box's corner.
  const int x = rq.x + lab.rq_width(i) / 2;
  const int half = lab.rq_height(i) / 2;
  const int top = rq.y - half;
  const int bottom = rq.y + half;
  auto box = [&](int t, const char* caption, bool filled) {
    out.push_back({{x + 10, t, x + 45, t + 20}, {x + 14, t + 3}, caption, filled});
  };
  // A tap_closed slot of 0 marks the tap as open. Only the first box of a burette or funnel is
  // filled then.
  const bool open = rq[VesselSlots::tap_closed] == 0;
  switch (rq.kind) {
    case kDropper:
      box(top, "吸取", false);
      box(top + 23, "点滴", false);
      break;
    case kAcidBurette: case kBaseBurette:
      // Burette boxes are stacked upward from the bottom. Dropper and funnel boxes are stacked
      // down from the top.
      box(bottom - 70, "打开", open);
      box(bottom - 47, "关闭", false);
      box(bottom - 24, "点滴", false);
      break;
    case kSeparatingFunnel:
      box(top, "打开", open);
      box(top + 23, "关闭", false);
      box(top + 46, "点滴", false);
      break;
    default:
      break;
  }
  return out;
}

void draw_rq(DrawContext& dc) {
  std::vector<int> list;
  // The loop stops at kMaxObjects even if more vessels exist.
  for (int i = 0; i < dc.lab.rq_count() && i < kMaxObjects; ++i)
    if (listed(dc.lab, i) && dc.res.pieces.chosen(piece_of(PieceFamily::object, i))) list.push_back(i);
  for (int i : list) draw_as_piece(dc, PieceFamily::object, i, [&] { draw_vessel(dc, i); });
  // Boxes are drawn after every vessel, so no later vessel covers them.
  draw_control_boxes(dc, list);
}

}  // namespace lab
