#include "example_builder.h"

#include <map>
#include <stdexcept>

namespace examples {
namespace {

struct MouthBox {
  int left, top, right, bottom;
};

// What the palette gives a new object of the kinds the examples use:
// capacity (0: the variant), the first mouth box, the closed or present
// flag int 13, int 1.
struct Placement {
  double capacity = 0;
  bool has_mouth = false;
  MouthBox mouth{};
  int int13 = 0;
  int int1 = 0;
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
      p.int13 = 1;
      return p;
    case lab::kWaterTrough:
      p.int13 = 1;
      return p;
    case lab::kAlcoholLamp:
      p.int1 = 1;
      return p;
    case lab::kMatch:
      return p;
    case lab::kIronStand:
      p.int13 = 1;  // the clamp is on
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
    r.opt[1] = p.mouth.left;
    r.opt[2] = p.mouth.top;
    r.opt[3] = p.mouth.right;
    r.opt[4] = p.mouth.bottom;
  }
  r.opt[12] = p.int13;
  r.opt[0] = p.int1;
  if (kind == lab::kIronStand) {
    // Variant 0 has a ring with gauze, variant 1 none; clamp and ring
    // heights above the foot of the picture.
    r.opt[13] = size == 0 ? 2 : 0;
    r.opt[15] = size == 0 ? 140 : 100;
    r.opt[17] = 72;
  }
  if (kind == lab::kWaterTrough) {
    // A new trough comes filled with 33.3 mol of water.
    const int k = r.add_yp(lab_.water_entry);
    r.yp_mol[static_cast<std::size_t>(k)] = 33.3;
    r.yp_mass[static_cast<std::size_t>(k)] = 599.9328;
  }
  return i;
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

}  // namespace examples
