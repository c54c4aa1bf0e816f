#include "example_builder.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "lab/bench/object_creation.h"
#include "lab/model/document.h"
#include "lab/model/rongqi_slots.h"
#include "lab/run/bench_zoom.h"
#include "lab/physics/weight_box.h"
#include "platform/number_text.h"

namespace examples {
namespace {

struct MouthBox {
  int left, top, right, bottom;
};

// What the palette gives a new object of the kinds the examples use:
// capacity (0: the variant), the first mouth box, a closed tap or a
// fitted clamp, a capped lamp.
struct Placement {
  double capacity = 0;
  bool has_mouth = false;
  MouthBox mouth{};
  int closed = 0;
  int capped = 0;
};

Placement placement(int kind, int size) {
  Placement p;
  switch (kind) {
    case lab::kTestTube:
      p.capacity = 100;
      if (size == 0) p.has_mouth = true, p.mouth = {-7, -38, 7, -48};
      return p;
    case lab::kBeaker:
      return p;
    case lab::kConicalFlask:
      p.has_mouth = true;
      p.mouth = size == 100 ? MouthBox{-6, -29, 7, -20} : MouthBox{-8, -36, 8, -27};
      return p;
    case lab::kGasJar:
      p.has_mouth = true;
      p.mouth = {-9, -31, 9, -21};
      return p;
    case lab::kAcidBurette:
    case lab::kBaseBurette:
      p.capacity = 55.5;
      p.closed = 1;
      return p;
    case lab::kWaterTrough:
      p.closed = 1;
      return p;
    case lab::kAlcoholLamp:
      p.capped = 1;
      return p;
    case lab::kMatch:
      return p;
    case lab::kIronStand:
      p.closed = 1;  // the clamp is on
      return p;
    default:
      throw std::invalid_argument("no placement for kind " + std::to_string(kind));
  }
}

}  // namespace

int BenchBuilder::place(int kind, int size, int x, int y) {
  const Placement p = placement(kind, size);
  const int i = lab_.create_rq(kind, size, x, y);
  if (i < 0) throw std::runtime_error("the bench is full");
  lab::RONGQI& r = rq(i);
  if (kind != lab::kMatch && kind != lab::kIronStand) r.capacity = p.capacity > 0 ? p.capacity : size;
  if (p.has_mouth) {
    const lab::OptBox& box = lab::VesselSlots::stopper_box;
    r[box.left] = p.mouth.left;
    r[box.top] = p.mouth.top;
    r[box.right] = p.mouth.right;
    r[box.bottom] = p.mouth.bottom;
  }
  if (kind == lab::kIronStand) {
    r[lab::StandSlots::clamp] = p.closed;
  } else {
    r[lab::VesselSlots::tap_closed] = p.closed;
  }
  r[lab::LampSlots::capped] = p.capped;
  if (kind == lab::kIronStand) {
    // Variant 0 has a ring with gauze, variant 1 none; clamp and ring
    // heights above the foot of the picture.
    r[lab::StandSlots::ring] = size == 0 ? 2 : 0;
    r[lab::StandSlots::clamp_height] = size == 0 ? 140 : 100;
    r[lab::StandSlots::ring_height] = 72;
  }
  if (kind == lab::kWaterTrough) {
    // A new trough comes filled with 33.3 mol of water.
    const int k = r.add_yp(lab_.water_entry);
    r.yp_mol[static_cast<std::size_t>(k)] = 33.3;
    r.yp_mass[static_cast<std::size_t>(k)] = 599.9328;
  }
  return i;
}

int BenchBuilder::create(int kind, int size, int x, int y) {
  lab_.tool_type = kind;
  lab_.tool_size = size;
  lab::CreationContext context;
  if (!lab::mousedown_left_create(lab_, context, x, y)) throw std::runtime_error("cannot create kind " + std::to_string(kind));
  lab_.sel_type = 0;
  return lab_.sel_index;
}

void BenchBuilder::add_mol(int i, std::string_view full_name, double mol) {
  lab::YpRef entry = lab_.allyp.find_ref(full_name);
  if (!entry) throw std::runtime_error("the reagent library lacks " + std::string(full_name));
  lab::RONGQI& r = rq(i);
  int k = r.find_yp_in_rq(full_name);
  if (k < 0) k = r.add_yp(entry);
  if (k < 0) throw std::runtime_error("too many reagents in one vessel");
  r.yp_mol[static_cast<std::size_t>(k)] += mol;
  r.yp_mass[static_cast<std::size_t>(k)] += mol * entry->molar_mass;
}

void BenchBuilder::add_water(int i, double ml) {
  const lab::YpRef& water = lab_.water_entry;
  if (!water || !(water->molar_mass > 0)) throw std::runtime_error("the reagent library lacks water");
  add_mol(i, water->full_name, ml / water->molar_mass);
}

void BenchBuilder::add_solution(int i, std::string_view solute, double mol_per_litre, double ml) {
  add_water(i, ml);
  add_mol(i, solute, mol_per_litre * ml / 1000.0);
}

void BenchBuilder::add_equation(int i, const std::vector<std::string>& reactants) {
  for (int f = 0; f < lab_.allfcs.count(); ++f) {
    const lab::FANGCHENGSHI& eq = lab_.allfcs[f];
    if (eq.nr != static_cast<int>(reactants.size())) continue;
    bool same = true;
    for (int r = 0; r < eq.nr && same; ++r) same = eq.reactants[static_cast<std::size_t>(r)] == reactants[static_cast<std::size_t>(r)];
    if (!same) continue;
    if (rq(i).add_fcs(eq) < 0) throw std::runtime_error("too many equations in one vessel");
    return;
  }
  std::string names;
  for (const auto& r : reactants) names += " " + r;
  throw std::runtime_error("the equation library lacks an equation of" + names);
}

int BenchBuilder::tube(int x1, int y1, int x2, int y2, int variant) {
  const int t = lab_.create_dg(x1, y1, x2, y2, variant);
  if (t < 0) throw std::runtime_error("too many tube segments");
  return t;
}

void BenchBuilder::note(int x, int y, const std::vector<std::string>& lines, int colour, int height) {
  const int s = lab_.add_zhu_shi_s();
  if (s < 0) throw std::runtime_error("too many annotations");
  lab::ZHU_SHI_S& a = lab_.allzhushi[static_cast<std::size_t>(s)];
  a.x = x;
  a.y = y;
  a.lines = lines;
  a.font_color = colour;
  a.font_height = height;
}

void BenchBuilder::weights_on_right_pan(int balance, const std::vector<int>& grams) {
  const int box = lab::weight_box_of_balance(lab_, balance);
  if (box < 0) throw std::runtime_error("the balance has no weight box");
  lab::RONGQI& b = rq(box);
  const lab::RONGQI& scale = rq(balance);
  for (std::size_t n = 0; n < grams.size(); ++n) {
    const int g = grams[n];
    std::size_t k = 0;
    while (k < lab::kWeights.size() && (lab::kWeights[k].grams != g || b[lab::kWeights[k].place] != lab::kWeightBox))
      ++k;
    if (k == lab::kWeights.size()) throw std::runtime_error("no weight of " + std::to_string(g) + " g left in the box");
    const lab::BoxWeight& w = lab::kWeights[k];
    b[w.place] = lab::kSupportRightPan;
    // Side by side just above the pan; the balance seats them on it.
    b[w.centre.x] = scale[lab::BalanceSlots::right_pan.x] - 14 + 14 * static_cast<int>(n);
    b[w.centre.y] = scale[lab::BalanceSlots::right_pan.y] - 25;
  }
}

int BenchBuilder::alkali_metal(int x, int y, std::string_view full_name, double mol) {
  const lab::YpRef entry = lab_.allyp.find_ref(full_name);
  if (!entry) throw std::runtime_error("the reagent library lacks " + std::string(full_name));
  const int i = lab_.create_rq(lab::kAlkaliMetal, 0, x, y);
  if (i < 0) throw std::runtime_error("the bench is full");
  lab::RONGQI& piece = rq(i);
  // A piece holds at most 5 g; its radius is 12 px times its share of that.
  piece.capacity = 5.0;
  piece.yp[0] = entry;
  piece.yp_mol[0] = mol;
  piece.yp_mass[0] = mol * entry->molar_mass;
  piece.yp_volume[0] = lab::volume_of_mass(entry, piece.yp_mass[0]);
  piece.yp_count = 1;
  piece[lab::AlkaliMetalSlots::radius] = 12.0 * (piece.yp_mass[0] / piece.capacity) * 0.5;
  return i;
}

void BenchBuilder::move_weight_box(int balance, int x, int y) {
  const int box = lab::weight_box_of_balance(lab_, balance);
  if (box < 0) throw std::runtime_error("the balance has no weight box");
  lab::RONGQI& b = rq(box);
  const int dx = x - b.x, dy = y - b.y;
  b.x = x;
  b.y = y;
  for (const lab::BoxWeight& w : lab::kWeights) {
    b[w.centre.x] += dx;
    b[w.centre.y] += dy;
  }
}

void BenchBuilder::variable(const std::string& name, const std::string& note, bool bound, double start) {
  lab::Variable v;
  v.name = name;
  v.note = note;
  v.value = v.init_value = platform::format_real(start);
  v.saved_ints[1] = bound ? 1 : 0;
  if (!lab_.allbl.add_bl(v)) throw std::runtime_error("too many variables");
}

void BenchBuilder::bind_mol(int i, std::string_view full_name, const std::string& variable) {
  const int k = rq(i).find_yp_in_rq(full_name);
  if (k < 0) throw std::runtime_error("object " + std::to_string(i) + " holds no " + std::string(full_name));
  rq(i).mol_bl[static_cast<std::size_t>(k)] = variable;
}

namespace {

void set_program(lab::Program& program, const std::vector<std::string>& lines) {
  if (lines.size() > program.lines.size()) throw std::runtime_error("program too long");
  std::copy(lines.begin(), lines.end(), program.lines.begin());
  program.line_count = static_cast<int>(lines.size());
}

// The text box of a caption in the buttons' default 14-pixel font: wide
// characters take 14 pixels, narrow ones 7.
int caption_width(const std::string& caption) {
  int width = 0;
  for (std::size_t k = 0; k < caption.size();) {
    const auto c = static_cast<unsigned char>(caption[k]);
    const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    width += length == 1 ? 7 : 14;
    k += length;
  }
  return width;
}

}  // namespace

void BenchBuilder::clock_program(const std::vector<std::string>& lines) { set_program(lab_.allcx.cx[0], lines); }

void BenchBuilder::button(int x, int y, const std::string& caption, const std::vector<std::string>& lines) {
  const int k = lab_.button_count();
  if (k >= lab::kUsableButtons) throw std::runtime_error("too many buttons");
  lab::BUTTON& b = lab_.allbutton[static_cast<std::size_t>(k)];
  b.caption = caption;
  b.x = x;
  b.y = y;
  b.width = caption_width(caption);
  b.height = 14;
  // As the button dialog sizes a new button: twice its text box.
  b.btn_width = 2 * b.width;
  b.btn_height = 2 * b.height;
  b.btn_style = 1;
  b.in_use = 1;
  lab_.allcx.count = std::max(lab_.allcx.count, k + 2);
  set_program(lab_.allcx.cx[static_cast<std::size_t>(k + 1)], lines);
}

int BenchBuilder::curve(int x, int y) {
  const int k = lab_.add_fun_graph();
  if (k < 0) throw std::runtime_error("too many curve objects");
  lab_.allgraph[static_cast<std::size_t>(k)].x = x;
  lab_.allgraph[static_cast<std::size_t>(k)].y = y;
  return k;
}

void BenchBuilder::zoom(double zoom) {
  if (!(zoom >= lab::kMinDocumentZoom && zoom <= lab::kMaxDocumentZoom)) throw std::invalid_argument("zoom out of range");
  lab::rescale_positions(lab_, lab_.zoom, zoom);
  lab_.zoom = zoom;
}

}  // namespace examples
