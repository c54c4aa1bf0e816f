#include "lab/render/full_redraw.h"

#include <array>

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

}  // namespace

std::span<const std::string_view> redraw_order() { return kStepNames; }

void redraw(DrawContext& dc, BenchPictures& pictures, PointerPosition pointer, const RedrawTrace& trace) {
  dc.res.stream_draws.fill(0);
  clear_bench(dc);
  set_rq_heat(dc.lab);
  RedrawPass pass{dc, pictures, pointer};
  for (const Step& step : kSteps) {
    if (step.shown && !step.shown(dc.lab)) continue;
    if (trace) trace(step.name);
    step.draw(pass);
  }
  draw_rubber_band(dc);
}

void draw_named(DrawContext& dc, BenchPictures& pictures, PointerPosition pointer,
                std::span<const std::string_view> drawers, const RedrawTrace& trace) {
  RedrawPass pass{dc, pictures, pointer};
  for (std::string_view name : drawers) {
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
  canvas.pen().color = kDragBandColor;
  canvas.pen().style = platform::PenStyle::dot;
  canvas.brush().set_style(platform::BrushStyle::clear);
  canvas.rectangle(band[0], band[1], band[2], band[3]);
  canvas.pen().style = platform::PenStyle::solid;
}

}  // namespace lab
