/*
 * Lays out the shared reference bench on a lab from fixed unzoomed coordinates. reagent fills the
 * substance library, and put places moles of a named substance into a vessel; the name must
 * already be in the library. Builder scales every position by the zoom and sets per-kind slot
 * defaults on each object it creates. build then adds objects, tubes, notes, a button and two
 * graphs. Only after all of them exist does it load pictures, set up particles, totals, support
 * and tube links, and plot six graph steps.
 */
#pragma once
// The reference bench of the drawing tests and the redraw benchmark: 30
// objects of mixed kinds with contents (two stands holding glassware over
// lamps, a thermometer in a heated beaker, a Kipp generator, a balance with
// its weight box, devices and tools), 20 tube segments, 5 annotations, a
// button and 2 curve objects with a few plotted steps. Built at any zoom:
// positions are laid out at zoom 1 and multiplied.

#include <memory>
#include <string>

#include "lab/engine/amounts.h"
#include "lab/engine/engine_flavour.h"
#include "lab/engine/particle_setup.h"
#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "lab/physics/support_solver.h"
#include "lab/physics/tube_links.h"
#include "lab/render/curve_objects.h"
#include "lab/render/draw_pattern.h"
#include "lab/render/picture_tables.h"
#include "lab/model/note_lines.h"

namespace lab::reference {

// Both sides are in unzoomed units; multiply by the zoom to get pixel sizes.
constexpr int kBenchWidth = 1180;  // unzoomed
constexpr int kBenchHeight = 640;

// Dissolved substances and gases are given density 0; only liquids and solids get a real density.
inline void reagent(Lab& lab, const char* name, int state, double molar_mass, double density, int colour) {
  YAOPIN y;
  y.full_name = name;
  y.state = state;
  y.molar_mass = molar_mass;
  y.density = density;
  y.color = colour;
  lab.allyp.append(y);
}

// The vessel's mass follows from moles times molar mass: 40.0/18 mol of water at 18 g/mol gives 40
// g.
inline void put(Lab& lab, int i, const char* name, double mol) {
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  const int k = rq.add_yp(lab.allyp.ref(lab.find_yp(name)));
  rq.yp_mol[static_cast<std::size_t>(k)] = mol;
  rq.yp_mass[static_cast<std::size_t>(k)] = mol * rq.yp[static_cast<std::size_t>(k)]->molar_mass;
}

class Builder {
 public:
  Builder(Lab& lab, double zoom) : lab_(lab), zoom_(zoom) {}

  // Truncates toward zero, so at zoom 1.5, z(117) = 175.5 gives 175.
  int z(int v) const { return static_cast<int>(v * zoom_); }

  // Only the position is zoomed. Capacity and the per-kind slot values below are set as given,
  // whatever the zoom.
  int add(int kind, int size, int x, int y, double capacity = 100) {
    const int i = lab_.create_rq(kind, size, z(x), z(y));
    RONGQI& rq = lab_.allrq[static_cast<std::size_t>(i)];
    rq.capacity = capacity;
    switch (kind) {
      case kIronStand:
        rq[StandSlots::clamp] = 1;
        // A size-0 stand gets its clamp at 140 and ring value 2; any other size gets 100 and no
        // ring.
        rq[StandSlots::clamp_height] = size == 0 ? 140 : 100;
        rq[StandSlots::ring] = size == 0 ? 2 : 0;
        rq[StandSlots::ring_height] = 72;
        break;
      case kAlcoholLamp:
      case kBlastLamp:
        rq[LampSlots::capped] = 0;  // lit
        rq[LampSlots::flame_form] = 1;
        break;
      case kClothStrip:
        rq.burn_effect = 219, rq.heat_kind = 48, rq.auto_fcs = 48;
        break;
      case kWoodBlock:
        // The block's display size, 70x30, is not multiplied by the zoom.
        rq[PictureSlots::width] = 70, rq[PictureSlots::height] = 30;
        break;
      case kPlatinumWire:
        rq[PlatinumWireSlots::flame_shape] = 1;
        break;
      default:
        break;
    }
    return i;
  }

  void tube(int x1, int y1, int x2, int y2, int variant) { lab_.create_dg(z(x1), z(y1), z(x2), z(y2), variant); }

  void note(int x, int y, std::vector<std::string> lines) {
    const int k = lab_.add_zhu_shi_s();
    ZHU_SHI_S& n = lab_.allzhushi[static_cast<std::size_t>(k)];
    n.x = z(x);
    n.y = z(y);
    n.lines = std::move(lines);
    // Height is 14 units times the line spacing per line, truncated, and not zoomed: two lines
    // give int(28 * kNoteLineSpacing).
    n.height = static_cast<int>(n.lines.size() * 14 * kNoteLineSpacing);
  }

 private:
  Lab& lab_;
  double zoom_;
};

// Lays the bench out on `lab` (which must be empty, with its data folder and
// picture set chosen) and loads every picture.
inline void build(Lab& lab, RenderResources& resources, BenchPictures& pictures, double zoom) {
  // The zoom is set first, before any object is placed.
  lab.zoom = zoom;
  reagent(lab, "H2O(液体)", kLiquid, 18, 1.0, 0xF8F0E8);
  reagent(lab, "CuSO4(溶解)", kDissolved, 160, 0, 0xD08020);
  reagent(lab, "Cu(OH)2(固体)", kSolid, 98, 3.4, 0xE0A040);
  reagent(lab, "CaCO3(固体)", kSolid, 100, 2.7, 0xE8E8E8);
  reagent(lab, "NO2(气体)", kGas, 46, 0, 0x2050B0);
  reagent(lab, "KMnO4(溶解)", kDissolved, 158, 0, 0x800080);
  // Called once H2O(液体) is in the library.
  lab.set_water_entry();
  // Fixed pictures are loaded before set_rq_bitmap runs at the end of the build.
  load_fixed_pictures(lab, resources, pictures);

  Builder b(lab, zoom);
  // Bottom row, floor at y 560.
  const int stand0 = b.add(kIronStand, 0, 110, 430);
  b.add(kAlcoholLamp, 0, 117, 538);
  const int beaker = b.add(kBeaker, 100, 117, 468, 100);
  put(lab, beaker, "H2O(液体)", 40.0 / 18);
  put(lab, beaker, "CuSO4(溶解)", 0.02);
  lab.allrq[static_cast<std::size_t>(beaker)].temperature = 80;
  b.add(kThermometer, 0, 123, 418);
  const int stand1 = b.add(kIronStand, 1, 270, 435);
  const int tube = b.add(kTestTube, 0, 269, 440, 20);
  put(lab, tube, "H2O(液体)", 8.0 / 18);
  put(lab, tube, "KMnO4(溶解)", 0.002);
  const int flask = b.add(kConicalFlask, 250, 380, 523, 250);
  put(lab, flask, "Cu(OH)2(固体)", 1.5);
  const int jar = b.add(kGasJar, 100, 455, 529, 100);
  put(lab, jar, "NO2(气体)", 0.003);
  const int bottle = b.add(kWideBottle, 1000, 515, 532, 1000);
  put(lab, bottle, "CaCO3(固体)", 2.0);
  const int cylinder = b.add(kMeasuringCylinder, 100, 585, 477, 100);
  put(lab, cylinder, "H2O(液体)", 60.0 / 18);
  put(lab, cylinder, "CuSO4(溶解)", 0.03);
  const int body = b.add(kKippBody, 0, 690, 495, 300);
  put(lab, body, "H2O(液体)", 150.0 / 18);
  put(lab, body, "CaCO3(固体)", 0.5);
  b.add(kKippFunnel, 0, 694, 400, 100);
  b.add(kKippValve, 0, 743, 473);
  b.add(kBlastLamp, 0, 810, 512);
  b.add(kWoodBlock, 0, 880, 545);
  const int beaker2 = b.add(kBeaker, 200, 880, 500, 200);
  put(lab, beaker2, "H2O(液体)", 100.0 / 18);

  // Top row, floor at y 260.
  const int box = b.add(kWeightBox, 0, 400, 222);
  const int balance = b.add(kBalance, 0, 175, 166);
  {
    RONGQI& w = lab.allrq[static_cast<std::size_t>(box)];
    // Offsets are zoomed and added to the box position, which is already zoomed, so the weights
    // stay in place at any zoom.
    const int offsets[6][2] = {{-10, -11}, {25, -11}, {50, -10}, {48, -27}, {7, -26}, {-39, -21}};
    for (std::size_t k = 0; k < 6; ++k) {
      w[WeightBoxSlots::place[k]] = kWeightBox;
      w[WeightBoxSlots::centre[k].x] = w.x + b.z(offsets[k][0]);
      w[WeightBoxSlots::centre[k].y] = w.y + b.z(offsets[k][1]);
    }
    lab.allrq[static_cast<std::size_t>(balance)][BalanceSlots::beam_angle] = 3;
  }
  const int funnel = b.add(kSeparatingFunnel, 50, 510, 150, 50);
  put(lab, funnel, "H2O(液体)", 20.0 / 18);
  put(lab, funnel, "KMnO4(溶解)", 0.001);
  b.add(kDropper, 0, 565, 150, 5);
  b.add(kFunnel, 50, 625, 90, 50);
  // back() is the funnel just added; its filter paper is fitted before pictures are chosen.
  lab.allrq.back()[VesselSlots::filter_paper] = 1;
  b.add(kPhPaper, 1, 625, 252);
  b.add(kPhPaper, 2, 745, 242);
  b.add(kClothStrip, 0, 680, 170);
  b.add(kGlassRod, 1, 715, 150);
  b.add(kMatch, 0, 760, 190);
  b.add(kPlatinumWire, 0, 830, 150);
  b.add(kCombustionSpoon, 0, 885, 160);
  b.add(kFilterPaper, 0, 560, 252);
  b.add(kGlassSlide, 0, 680, 257);

  // A gas line from the Kipp valve over to the gas jar, and a run of
  // joined segments along the top shelf.
  b.tube(752, 470, 752, 440, 4);
  b.tube(752, 440, 455, 440, 3);
  b.tube(455, 440, 455, 505, 4);
  b.tube(420, 300, 300, 330, 5);
  // Sixteen segments start 22 apart and each spans 20, leaving gaps. Their start heights cycle
  // through 300, 306 and 312, and their variants alternate 1 and 2.
  int x = 40;
  for (int k = 0; k < 16; ++k) {
    const int variant = k % 2 == 0 ? 1 : 2;
    b.tube(x, 300 + (k % 3) * 6, x + 20, 320, variant);
    x += 22;
  }

  b.note(20, 20, {"反应装置示意"});
  b.note(430, 20, {"2KClO3═MnO2 2KCl+3O2↑"});
  b.note(300, 600, {"CuSO4溶液 加热", "Fe3+ 与 SO42-"});
  b.note(700, 600, {"t={t}s"});
  b.note(20, 600, {"H2O"});
  const int button = lab.add_button();
  BUTTON& go = lab.allbutton[static_cast<std::size_t>(button)];
  // Only the button position is zoomed; its sizes are fixed.
  go.x = b.z(1100), go.y = b.z(600);
  go.btn_width = 80, go.btn_height = 30, go.caption = "开始实验", go.width = 48, go.height = 12;

  Variable v;
  v.name = "v";
  lab.allbl.add_bl(v);
  for (int g = 0; g < 2; ++g) {
    const int k = lab.add_fun_graph();
    FUN_GRAPH& graph = lab.allgraph[static_cast<std::size_t>(k)];
    graph.x = b.z(1050), graph.y = b.z(150 + 290 * g);
    graph.x_bl[0] = "t", graph.y_bl[0] = "v";
    graph.color[0] = g == 0 ? 0x0000C0 : 0x008000;
    // The second graph is drawn transparent with its own origin, so both graph looks are drawn.
    if (g == 1) graph.origin_x = 120, graph.origin_height = 120, graph.transparent = 1;
  }

  // Leaves the weight box selected.
  lab.sel_type = kWeightBox;
  lab.sel_index = box;
  (void)stand0, (void)stand1;

  // Pictures first, then particles, totals, support and tube links, once every object and segment
  // exists.
  set_rq_bitmap(lab, pictures);
  set_rq_buble_and_deposit(lab, EngineFlavour::editor());
  count_all_rq_totals(lab);
  set_rq_support(lab);
  set_dg_link(lab);
  // Variable 0 starts at 0 when the graphs are prepared.
  lab.allbl.bl[0].value = "0";
  prepar_fun_graph(lab);
  // Each step sets variable 0 to the step number and v to step²/10, then plots: step 3 gives v =
  // 0.9 and step 6 gives 3.6.
  for (int step = 1; step <= 6; ++step) {
    lab.allbl.bl[0].value = std::to_string(step);
    lab.allbl.bl[static_cast<std::size_t>(lab.allbl.find_bl("v"))].value = std::to_string(step * step / 10.0);
    plot_fun_graph(lab);
  }
}

}  // namespace lab::reference
