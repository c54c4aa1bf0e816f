/*
 * Repaints the bench either whole or only around changed pieces, running one table of drawers back
 * to front. redraw clears the whole bitmap. redraw_changed uses the piece boxes recorded by the
 * previous drawing to find every piece overlapping what changed, clears only their boxes, redraws
 * those pieces and then checks that nothing spilled outside the cleared region. Both go through
 * draw_steps, which brackets the drawers with start_drawing and end_drawing so the boxes are
 * recorded afresh each time.
 */
#include "lab/render/full_redraw.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "lab/physics/lamp_heating.h"
#include "lab/render/balance_drawing.h"
#include "lab/render/block_drawing.h"
#include "lab/render/curve_objects.h"
#include "lab/render/device_drawing.h"
#include "lab/render/label_drawing.h"
#include "lab/render/lamp_drawing.h"
#include "lab/render/simple_tools.h"
#include "lab/render/stand_drawing.h"
#include "lab/render/stream_drawing.h"
#include "lab/render/thermometer_drawing.h"
#include "lab/render/tube_drawing.h"
#include "lab/render/vessel_drawing.h"

namespace lab {
namespace {

constexpr platform::TColor kBandColor = 200;
constexpr platform::TColor kDragBandColor = 0x800000;  // the band while it is drawn

struct RedrawPass {
  DrawContext& dc;
  BenchPictures& pictures;
  PointerPosition pointer;
};

bool streams_shown(const Lab& lab) { return lab.run_state == kRunning && lab.dragging == 0; }

struct Step {
  std::string_view name;
  void (*draw)(RedrawPass&);
  bool (*shown)(const Lab&) = nullptr;  // null: always
};

// Back to front: what lies beneath (pictures, plots, blocks, lamps, stand
// bodies, tubes) first, then the small tools and devices, the streams, the
// vessels with their labels, the stands' clamps and rings, the balances,
// and the buttons and annotations on top.
constexpr std::array<Step, 24> kSteps{{
    {"draw_picobj", [](RedrawPass& p) { draw_picobj(p.dc, p.pictures); }},
    {"draw_fun_graph", [](RedrawPass& p) { draw_fun_graph(p.dc); }},
    {"draw_muk", [](RedrawPass& p) { draw_muk(p.dc, p.pictures); }},
    {"draw_jiujd", [](RedrawPass& p) { draw_jiujd(p.dc, p.pictures); }},
    {"draw_tiejt1", [](RedrawPass& p) { draw_tiejt1(p.dc, p.pictures); }},
    {"draw_dg", [](RedrawPass& p) { draw_dg(p.dc); }},
    {"draw_wendj", [](RedrawPass& p) { draw_wendj(p.dc, p.pictures); }},
    {"draw_bolb", [](RedrawPass& p) { draw_bolb(p.dc); }},
    {"draw_bos", [](RedrawPass& p) { draw_bos(p.dc); }},
    {"draw_ph", [](RedrawPass& p) { draw_ph(p.dc, p.pictures); }},
    {"draw_hcb", [](RedrawPass& p) { draw_hcb(p.dc); }},
    {"draw_blp", [](RedrawPass& p) { draw_blp(p.dc); }},
    {"draw_ysbt", [](RedrawPass& p) { draw_ysbt(p.dc, p.pictures); }},
    {"draw_rshch", [](RedrawPass& p) { draw_rshch(p.dc, p.pictures); }},
    {"draw_Alkali_Metal", [](RedrawPass& p) { draw_Alkali_Metal(p.dc); }},
    {"draw__Kipp_Generator", [](RedrawPass& p) { draw_kipp_generator(p.dc, p.pictures); }},
    {"draw_Filter_Paper", [](RedrawPass& p) { draw_Filter_Paper(p.dc); }},
    {"draw_pour_stream", [](RedrawPass& p) { draw_pour_stream(p.dc); }, streams_shown},
    {"draw_rq", [](RedrawPass& p) { draw_rq(p.dc); }},
    {"draw_rq_zhu_shi_s", [](RedrawPass& p) { draw_rq_zhu_shi_s(p.dc); }},
    {"draw_tiejt2", [](RedrawPass& p) { draw_tiejt2(p.dc, p.pictures); }},
    {"draw_Balance", [](RedrawPass& p) { draw_Balance(p.dc, p.pictures); }},
    {"draw_mybutton", [](RedrawPass& p) { draw_mybutton(p.dc, p.pointer); }},
    {"draw_zhu_shi_s", [](RedrawPass& p) { draw_zhu_shi_s(p.dc); }},
}};

// Built at compile time so redraw_order can hand out a span over static storage.
constexpr std::array<std::string_view, kSteps.size()> step_names() {
  std::array<std::string_view, kSteps.size()> names{};
  for (std::size_t k = 0; k < kSteps.size(); ++k) names[k] = kSteps[k].name;
  return names;
}
constexpr std::array<std::string_view, kSteps.size()> kStepNames = step_names();

// The drawers start from the ground colour as pen and brush. Most of the
// bench is bare ground, so only what the last redraw wrote is cleared.
void clear_bench(DrawContext& dc) {
  platform::Canvas& canvas = dc.canvas();
  canvas.pen().color = dc.lab.ground_color;
  canvas.brush().set_color(dc.lab.ground_color);
  dc.bench.clear_to(platform::to_pixel(dc.lab.ground_color));
}

// A band with a real extent is dark red; a flat one keeps whatever pen
// colour the last drawer left.
void draw_rubber_band(DrawContext& dc) {
  const std::array<int, 4>& band = dc.lab.select_band;
  platform::Canvas& canvas = dc.canvas();
  if (band[0] != band[2] && band[1] != band[3]) canvas.pen().color = kBandColor;
  canvas.pen().style = platform::PenStyle::dot;
  canvas.brush().set_style(platform::BrushStyle::clear);
  canvas.rectangle(band[0], band[1], band[2], band[3]);
  canvas.pen().style = platform::PenStyle::solid;
}

void draw_steps(DrawContext& dc, BenchPictures& pictures, PointerPosition pointer, const RedrawTrace& trace) {
  // The lamps' heat is assigned on every pass, full or partial, before any drawer runs.
  set_rq_heat(dc.lab);
  RedrawPass pass{dc, pictures, pointer};
  dc.res.pieces.start_drawing(dc.bench);
  for (const Step& step : kSteps) {
    if (step.shown && !step.shown(dc.lab)) continue;
    if (trace) trace(step.name);
    step.draw(pass);
  }
  // Drawn after the steps but before end_drawing and outside any piece scope, so whatever it
  // writes lands in the loose box and leaves the boxes unable to describe the bench.
  draw_rubber_band(dc);
  dc.res.pieces.end_drawing(dc.bench);
}

using Region = std::vector<platform::Rect>;

// Boxes are half-open, and an empty box overlaps nothing, which keeps pieces that painted nothing
// out of every region.
bool overlap(const platform::Rect& a, const platform::Rect& b) {
  return !a.empty() && !b.empty() && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool overlaps(const platform::Rect& box, const Region& region) {
  return std::any_of(region.begin(), region.end(), [&](const platform::Rect& r) { return overlap(box, r); });
}

// What is left of `a` outside `b`, as up to four boxes added to `out`.
void subtract(const platform::Rect& a, const platform::Rect& b, Region& out) {
  if (!overlap(a, b)) {
    if (!a.empty()) out.push_back(a);
    return;
  }
  const int top = std::max(a.top, b.top), bottom = std::min(a.bottom, b.bottom);
  // Bands above and below b span a's full width; the side parts lie left and right of b within
  // their shared rows. For a = (0,0,10,10) and b = (2,2,4,4): (0,0,10,2), (0,4,10,10), (0,2,2,4),
  // (4,2,10,4), covering 96 of the 100 pixels.
  const platform::Rect parts[] = {{a.left, a.top, a.right, top},
                                  {a.left, bottom, a.right, a.bottom},
                                  {a.left, top, b.left, bottom},
                                  {b.right, top, a.right, bottom}};
  for (const platform::Rect& p : parts)
    if (!p.empty()) out.push_back(p);
}

bool covered(const platform::Rect& box, const Region& region) {
  // Each region box in turn is cut out of what remains, so region boxes may overlap one another.
  Region rest{box}, next;
  for (const platform::Rect& r : region) {
    next.clear();
    for (const platform::Rect& a : rest) subtract(a, r, next);
    rest.swap(next);
    if (rest.empty()) return true;
  }
  // An empty box counts as covered, since it painted nothing.
  return rest.empty() || box.empty();
}

std::int64_t area(const Region& region) {
  std::int64_t sum = 0;
  // Overlapping boxes are each counted, so the sum can exceed their union; 64-bit products keep
  // large boxes from overflowing int.
  for (const platform::Rect& r : region) sum += std::int64_t{r.width()} * r.height();
  return sum;
}

// The changed pieces and every piece that overlaps what they or any piece
// added covers, with the region all of them cover.
Region close_over_overlaps(const DrawnPieces& pieces, std::vector<bool>& chosen) {
  // Seeds the region with the boxes of pieces already chosen; a chosen piece that painted nothing
  // adds no box.
  Region region;
  for (int p = 0; p < kPieceCount; ++p)
    if (chosen[static_cast<std::size_t>(p)] && !pieces.box(p).empty()) region.push_back(pieces.box(p));
  // Whole passes repeat until one adds nothing, since a piece added late in a pass may overlap one
  // skipped earlier. Every pass that continues has chosen a new piece, so the loop ends.
  for (bool grew = true; grew;) {
    grew = false;
    for (int p = 0; p < kPieceCount; ++p) {
      if (chosen[static_cast<std::size_t>(p)] || !overlaps(pieces.box(p), region)) continue;
      chosen[static_cast<std::size_t>(p)] = true;
      region.push_back(pieces.box(p));
      grew = true;
    }
  }
  return region;
}

void clear_region(DrawContext& dc, const Region& region) {
  platform::Canvas& canvas = dc.canvas();
  canvas.pen().color = dc.lab.ground_color;
  canvas.brush().set_color(dc.lab.ground_color);
  const std::uint32_t ground = platform::to_pixel(dc.lab.ground_color);
  for (const platform::Rect& r : region) {
    // Each box is clamped to the bitmap, so a box reaching past its edges clears only what lies on
    // it.
    const int left = std::clamp(r.left, 0, dc.bench.width()), right = std::clamp(r.right, left, dc.bench.width());
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, dc.bench.height()); ++y)
      std::fill_n(dc.bench.row32_span(y, left, right) + left, right - left, ground);
  }
}

}  // namespace

std::span<const std::string_view> redraw_order() { return kStepNames; }

void redraw(DrawContext& dc, BenchPictures& pictures, PointerPosition pointer, const RedrawTrace& trace) {
  dc.res.stream_draws.fill(0);
  clear_bench(dc);
  // Drops any choice left from a partial redraw so that every piece is drawn.
  dc.res.pieces.choose_all();
  draw_steps(dc, pictures, pointer, trace);
}

bool redraw_changed(DrawContext& dc, BenchPictures& pictures, PointerPosition pointer, const std::vector<bool>& changed) {
  DrawnPieces& pieces = dc.res.pieces;
  // The boxes must describe the bench as it is now, and changed must hold one flag per piece.
  if (!pieces.describe(dc.bench) || changed.size() != static_cast<std::size_t>(kPieceCount)) return false;
  std::vector<bool> chosen = changed;
  // The region grows with every overlapping piece. On an 800 x 600 bench, a summed area past
  // 240000 pixels sends the caller to the full redraw.
  const Region region = close_over_overlaps(pieces, chosen);
  // Past half the bench, clearing only written blocks and drawing
  // everything costs no more.
  if (area(region) * 2 > std::int64_t{dc.bench.width()} * dc.bench.height()) return false;
  // Objects drawn again have their stream_draws entry zeroed, as the full redraw does for all of
  // them; the other objects keep theirs.
  for (int i = 0; i < kMaxObjects; ++i)
    if (chosen[static_cast<std::size_t>(piece_of(PieceFamily::object, i))]) dc.res.stream_draws[static_cast<std::size_t>(i)] = 0;
  clear_region(dc, region);
  // The pointer to the local chosen vector is held only during draw_steps; choose_all drops it
  // before the vector goes away.
  pieces.choose_only(chosen);
  draw_steps(dc, pictures, pointer, {});
  pieces.choose_all();
  // A false return from here on comes after the bench was already partly repainted, so the caller
  // must then draw it whole.
  if (!pieces.loose_box().empty()) return false;
  // Every redrawn piece must stay inside what was cleared; otherwise it painted onto pixels that
  // were not cleared.
  for (int p = 0; p < kPieceCount; ++p)
    if (chosen[static_cast<std::size_t>(p)] && !covered(pieces.box(p), region)) return false;
  return true;
}

void draw_named(DrawContext& dc, BenchPictures& pictures, PointerPosition pointer,
                std::span<const std::string_view> drawers, const RedrawTrace& trace) {
  // Nothing is cleared, no heat is assigned and no drawing is started: the drawers paint over
  // whatever the bench holds.
  RedrawPass pass{dc, pictures, pointer};
  for (std::string_view name : drawers) {
    // A linear search in which only the first step with the name runs, once for each time the name
    // appears in drawers.
    for (const Step& step : kSteps) {
      if (step.name != name) continue;
      if (trace) trace(step.name);
      step.draw(pass);
      break;
    }
  }
}

void draw_select_band(DrawContext& dc) {
  const std::array<int, 4>& band = dc.lab.select_band;
  platform::Canvas& canvas = dc.canvas();
  // Unlike the redraw's rubber band, this always sets the pen colour.
  canvas.pen().color = kDragBandColor;
  canvas.pen().style = platform::PenStyle::dot;
  canvas.brush().set_style(platform::BrushStyle::clear);
  canvas.rectangle(band[0], band[1], band[2], band[3]);
  canvas.pen().style = platform::PenStyle::solid;
}

}  // namespace lab
