/*
 * Builds, plots and draws the curve objects. prepar_fun_graph creates or repaints each plot
 * bitmap, resets bindings to unknown variables and records each active curve's starting point.
 * plot_fun_graph then adds one segment per active curve per call, from last_x/last_y to the
 * current values, and moves last onto current. draw_fun_graph only copies each plot onto the bench
 * with its frame. Grid lines and labels are placed through for_each_step. delete_fun_graph shifts
 * the table and the bitmaps together, so graph g keeps matching bitmap slot kCurveBitmapSlot + g.
 */
#include "lab/render/curve_objects.h"

#include <cmath>
#include <string>

#include "platform/number_text.h"

namespace lab {
namespace {

constexpr int kPlottedCurveObjects = kUsableCurves;  // plotting walks slots 0 to 7
constexpr int kRed = 0x0000FF;

bool is_constant_zero(const std::string& name) { return name == kNoVariable; }

// A curve is off only when both of its bindings are the constant-zero name; one real variable is
// enough to plot it.
bool curve_is_on(const FUN_GRAPH& graph, int j) {
  return !(is_constant_zero(graph.x_bl[static_cast<std::size_t>(j)]) &&
           is_constant_zero(graph.y_bl[static_cast<std::size_t>(j)]));
}

// Three quarters background, one quarter axis colour, per channel.
platform::TColor grid_color(platform::TColor background, platform::TColor axis) {
  // Each channel is quartered before mixing: background 200 with axis 0 gives 150, while 255 with
  // 255 gives 3 x 63 + 63 = 252.
  auto mix = [](int b, int a) { return 3 * (b / 4) + a / 4; };
  return platform::rgb(mix(platform::red_of(background), platform::red_of(axis)),
                       mix(platform::green_of(background), platform::green_of(axis)),
                       mix(platform::blue_of(background), platform::blue_of(axis)));
}

// The grid steps k = 1, 2, ... whose position base + direction * 30k lies
// within [low, high], as a range of k (empty when first > last). The walk
// is computed, not counted, so a far-off origin costs nothing.
struct StepRange {
  long long first = 1;
  long long last = 0;
};

StepRange steps_within(double base, int direction, double low, double high) {
  StepRange range;
  if (!std::isfinite(base)) return range;
  // With base 100, direction +1, window 0..240: from = -3.33, to = 4.67, so k runs 1..4 with lines
  // at 130, 160, 190 and 220. Direction -1 gives from = -4.67, to = 3.33, so k runs 1..3 at 70, 40
  // and 10.
  const double from = direction > 0 ? (low - base) / kGridStep : (base - high) / kGridStep;
  const double to = direction > 0 ? (high - base) / kGridStep : (base - low) / kGridStep;
  // No step reaches the window when to < 1. A window more than a million steps away is skipped,
  // and the cap also bounds the loop, so the int cast below holds.
  if (to < 1 || from > 1e6) return range;
  range.first = static_cast<long long>(std::max(1.0, std::ceil(from)));
  range.last = static_cast<long long>(std::floor(std::min(to, 1e6)));
  return range;
}

template <typename Draw>
void for_each_step(double base, int direction, double low, double high, Draw draw) {
  const StepRange range = steps_within(base, direction, low, high);
  for (long long k = range.first; k <= range.last; ++k) draw(static_cast<int>(k), base + direction * (kGridStep * k));
}

void draw_grid(platform::Canvas& canvas, double ox, double y0) {
  auto horizontal = [&](int, double y) {
    canvas.move_to(0, real_to_int(y));
    canvas.line_to(kCurveSide, real_to_int(y));
  };
  auto vertical = [&](int, double x) {
    canvas.move_to(real_to_int(x), 0);
    canvas.line_to(real_to_int(x), kCurveSide);
  };
  // Each side is walked outward from the origin; the origin lines themselves (k = 0) are left to
  // draw_axes.
  for_each_step(y0, -1, 0, kCurveSide, horizontal);
  for_each_step(y0, +1, 0, kCurveSide, horizontal);
  for_each_step(ox, -1, 0, kCurveSide, vertical);
  for_each_step(ox, +1, 0, kCurveSide, vertical);
}

void draw_axes(platform::Canvas& canvas, double ox, double y0) {
  // An axis is drawn only when the origin lies within the plot, edges included.
  if (y0 >= 0 && y0 <= kCurveSide) {
    canvas.move_to(0, real_to_int(y0));
    canvas.line_to(kCurveSide, real_to_int(y0));
  }
  if (ox >= 0 && ox <= kCurveSide) {
    canvas.move_to(real_to_int(ox), 0);
    canvas.line_to(real_to_int(ox), kCurveSide);
  }
}

platform::Bitmap* curve_bitmap(Lab& lab, int g) { return slot_bitmap(lab, kCurveBitmapSlot + g); }

}  // namespace

std::vector<ScaleLabel> scale_labels(const FUN_GRAPH& graph) {
  std::vector<ScaleLabel> labels;
  const double ox = graph.origin_x;
  // origin_height counts up from the bottom edge, so y0 is the origin's row counted from the top.
  const double y0 = kCurveSide - graph.origin_height;
  if (!std::isfinite(ox) || !std::isfinite(y0)) return labels;
  auto label = [&](double value, double x, double y) {
    labels.push_back({platform::format_real(value), real_to_int(x), real_to_int(y)});
  };
  label(0, ox + 2, y0);
  // Texts start 2 px left of their grid line, so a line just beyond the
  // right edge can still show; the walks cover every visible label.
  for_each_step(ox, +1, 0, kCurveSide, [&](int k, double x) {
    // Rightward, only lines strictly inside the plot get a label.
    if (x > 0 && x < kCurveSide) label(k * graph.x_scale, x - 2, y0);
  });
  // Leftward, the window reaches 2 px past the right edge and includes x = 0, with no further
  // check.
  for_each_step(ox, -1, 0, kCurveSide + 2, [&](int k, double x) { label(-k * graph.x_scale, x - 2, y0); });
  for_each_step(y0, -1, 0, kCurveSide, [&](int k, double y) {
    // Vertical labels sit 3 px right of the y axis and 8 px above their line; steps upward on
    // screen carry positive values.
    if (y > 0 && y < kCurveSide) label(k * graph.y_scale, ox + 3, y - 8);
  });
  for_each_step(y0, +1, 0, kCurveSide, [&](int k, double y) {
    if (y > 0 && y < kCurveSide) label(-k * graph.y_scale, ox + 3, y - 8);
  });
  return labels;
}

platform::Font curve_label_font() {
  platform::Font font;
  font.set_name("Arial");
  font.set_height(-12);
  font.set_style(platform::kBold);
  font.set_color(0x800000);
  return font;
}

std::optional<platform::Point> fun_graph_pixel(const FUN_GRAPH& graph, double vx, double vy) {
  if (graph.x_scale == 0 || graph.y_scale == 0) return std::nullopt;
  // With x_scale 2, origin_x 30 and vx 4: 4 / 2 x 30 + 30 + 0.5 = 90.5. With origin_height 30,
  // y_scale 1 and vy 3: 240 - 30 - 90 + 0.5 = 120.5.
  const double px = vx / graph.x_scale * kGridStep + graph.origin_x + 0.5;
  const double py = kCurveSide - graph.origin_height - vy / graph.y_scale * kGridStep + 0.5;
  if (!std::isfinite(px) || !std::isfinite(py)) return std::nullopt;
  return platform::Point{real_to_int(px), real_to_int(py)};
}

double fun_graph_value(const Lab& lab, const std::string& name) {
  if (is_constant_zero(name)) return 0;
  const int k = lab.allbl.find_bl(name);
  if (k < 0) return 0;
  const std::optional<double> value = platform::parse_real(lab.allbl.bl[static_cast<std::size_t>(k)].value);
  // Unknown names and unparsable or non-finite values read as 0, so this never returns NaN or
  // infinity.
  return value && std::isfinite(*value) ? *value : 0;
}

void make_fun_graph_bitmap(platform::Bitmap& bitmap, const FUN_GRAPH& graph) {
  // Resizes only when needed; the fill below covers the whole square either way, so any earlier
  // plot is erased.
  if (bitmap.width() != kCurveSide || bitmap.height() != kCurveSide) bitmap.set_size(kCurveSide, kCurveSide);
  platform::Canvas& canvas = bitmap.canvas();
  canvas.pen().width = 1;
  canvas.pen().style = platform::PenStyle::solid;
  canvas.pen().color = graph.back_color;
  canvas.brush().set_color(graph.back_color);
  canvas.rectangle(0, 0, kCurveSide, kCurveSide);

  const double ox = graph.origin_x;
  const double y0 = kCurveSide - graph.origin_height;
  // The grid goes first, then the axes over it, then the labels over both.
  canvas.pen().color = grid_color(graph.back_color, graph.axis_color);
  draw_grid(canvas, ox, y0);
  canvas.pen().color = graph.axis_color;
  draw_axes(canvas, ox, y0);

  canvas.font() = curve_label_font();
  canvas.font().set_color(graph.axis_color);
  canvas.brush().set_style(platform::BrushStyle::clear);
  for (const ScaleLabel& label : scale_labels(graph)) canvas.text_out(label.x, label.y, label.text);
  canvas.pen().width = 1;
}

void draw_fun_graph(DrawContext& dc) {
  Lab& lab = dc.lab;
  platform::Canvas& canvas = dc.canvas();
  // All kCurveSlots graphs are drawn, though plotting and preparing walk only
  // kPlottedCurveObjects.
  for (int g = 0; g < kCurveSlots; ++g) {
    const FUN_GRAPH& graph = lab.allgraph[static_cast<std::size_t>(g)];
    if (!graph.in_use) break;
    if (!passes_layer_filter(lab, graph.drag_mark, kCurveDrawFilter)) continue;
    const int piece = piece_of(PieceFamily::curve, g);
    if (!dc.res.pieces.chosen(piece)) continue;
    // PieceScope lives for the rest of this iteration, around the drawing of this one chosen
    // curve.
    const PieceScope scope(dc.bench, dc.res.pieces, dc.res.flame().draws(), piece);
    constexpr int kHalfSide = kCurveSide / 2;
    const int left = real_to_int(static_cast<double>(graph.x) - kHalfSide);
    const int top = real_to_int(static_cast<double>(graph.y) - kHalfSide);
    if (platform::Bitmap* plot = curve_bitmap(lab, g)) {
      // With transparency on, pixels in the background colour are left out, so the bench shows
      // through the empty parts of the plot.
      plot->set_transparent(graph.transparent == 1);
      if (graph.transparent == 1) plot->set_transparent_color(graph.back_color);
      canvas.draw(left, top, *plot);
    }
    if (graph.band_mark == 1 || (lab.sel_type == kCurveKind && lab.sel_index == g)) {
      canvas.pen().color = kRed;
      canvas.brush().set_style(platform::BrushStyle::clear);
      canvas.rectangle(left, top, left + kCurveSide, top + kCurveSide);
    }
  }
}

void plot_fun_graph(Lab& lab) {
  for (int g = 0; g < kPlottedCurveObjects; ++g) {
    FUN_GRAPH& graph = lab.allgraph[static_cast<std::size_t>(g)];
    if (!graph.in_use) break;
    platform::Bitmap* plot = curve_bitmap(lab, g);
    // A graph without a bitmap is skipped, and its last points are not advanced either.
    if (!plot) continue;
    platform::Canvas& canvas = plot->canvas();
    canvas.pen().width = 2;
    for (int j = 0; j < kCurvesPerGraph; ++j) {
      if (!curve_is_on(graph, j)) continue;
      const auto u = static_cast<std::size_t>(j);
      graph.cur_x[u] = fun_graph_value(lab, graph.x_bl[u]);
      graph.cur_y[u] = fun_graph_value(lab, graph.y_bl[u]);
      canvas.pen().color = graph.color[u];
      const auto from = fun_graph_pixel(graph, graph.last_x[u], graph.last_y[u]);
      const auto to = fun_graph_pixel(graph, graph.cur_x[u], graph.cur_y[u]);
      // A segment is drawn only when both ends map to pixels. The last point still moves on, so a
      // skipped segment is never drawn later.
      if (from && to) {
        canvas.move_to(from->x, from->y);
        canvas.line_to(to->x, to->y);
      }
      graph.last_x[u] = graph.cur_x[u];
      graph.last_y[u] = graph.cur_y[u];
    }
    canvas.pen().width = 1;
  }
}

void prepar_fun_graph(Lab& lab) {
  for (int g = 0; g < kPlottedCurveObjects; ++g) {
    FUN_GRAPH& graph = lab.allgraph[static_cast<std::size_t>(g)];
    if (!graph.in_use) break;
    platform::Bitmap* plot = curve_bitmap(lab, g);
    // The bitmap is created on first use, so plotting later finds one for each graph in use.
    if (!plot) plot = create_slot_bitmap(lab, kCurveBitmapSlot + g);
    make_fun_graph_bitmap(*plot, graph);
    for (int j = 0; j < kCurvesPerGraph; ++j) {
      const auto u = static_cast<std::size_t>(j);
      for (std::string* name : {&graph.x_bl[u], &graph.y_bl[u]}) {
        // A binding to a name that is not found becomes the constant-zero name; when both bindings
        // of a curve fail, the curve is turned off.
        if (!is_constant_zero(*name) && lab.allbl.find_bl(*name) < 0) *name = kNoVariable;
      }
      if (!curve_is_on(graph, j)) continue;
      // The first segment starts at the values read here, not at the origin.
      graph.last_x[u] = fun_graph_value(lab, graph.x_bl[u]);
      graph.last_y[u] = fun_graph_value(lab, graph.y_bl[u]);
    }
  }
}

void delete_fun_graph(Lab& lab) {
  int free_slot = -1;
  // Only slots 0 to kCurveSlots - 2 are searched for the gap; with no gap found, nothing moves.
  for (int g = 0; g <= kCurveSlots - 2; ++g) {
    if (!lab.allgraph[static_cast<std::size_t>(g)].in_use) {
      free_slot = g;
      break;
    }
  }
  if (free_slot < 0) return;
  lab.free_picture(kCurveBitmapSlot + free_slot);
  // Each later graph moves down one together with its bitmap, so the pairing of graph and bitmap
  // slot holds after deletion.
  for (int k = free_slot; k <= kCurveSlots - 2; ++k) {
    const auto u = static_cast<std::size_t>(k);
    lab.allgraph[u] = lab.allgraph[u + 1];
    lab.allbitmap[kCurveBitmapSlot + u] = std::move(lab.allbitmap[kCurveBitmapSlot + u + 1]);
  }
}

}  // namespace lab
