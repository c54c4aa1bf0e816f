#pragma once
// A bench of 30 reacting vessels for the redraw benchmark and the drawing
// tests: ten columns of three rows of beakers, flasks, gas jars and a big
// bottle, each with water and one of three reactions of a small library of
// its own (a blue precipitate, zinc in acid giving hydrogen, marble in
// acid giving carbon dioxide), so that the running bench shows liquids,
// floating and settling precipitate, bubbles and solids that shrink.
// Built at any zoom: positions are laid out at zoom 1 and multiplied.

#include <array>

#include "lab/engine/amounts.h"
#include "lab/engine/engine_flavour.h"
#include "lab/engine/particle_setup.h"
#include "lab/model/lab.h"
#include "lab/physics/support_solver.h"
#include "lab/render/picture_tables.h"
#include "reference_bench.h"

namespace lab::reacting {

constexpr int kVessels = 30;
constexpr int kBenchWidth = reference::kBenchWidth;  // unzoomed
constexpr int kBenchHeight = reference::kBenchHeight;

inline void equation(Lab& lab, std::initializer_list<std::pair<const char*, int>> reactants,
                     std::initializer_list<std::pair<const char*, int>> products, double rate) {
  FANGCHENGSHI eq;
  eq.id = "方程式" + std::to_string(lab.allfcs.count());
  for (const auto& [name, coef] : reactants) eq.add_reactant(name, coef);
  for (const auto& [name, coef] : products) eq.add_product(name, coef);
  eq.rate = rate;
  eq.equilibrium = 0;
  eq.mode = "单向";
  eq.type = "普通";
  lab.allfcs.append(eq);
}

inline void library(Lab& lab) {
  using reference::reagent;
  reagent(lab, "H2O(液体)", kLiquid, 18, 1.0, 0xF8F0E8);
  reagent(lab, "CuSO4(溶解)", kDissolved, 160, 0, 0xD08020);
  reagent(lab, "NaOH(溶解)", kDissolved, 40, 0, 0xFFFFFF);
  reagent(lab, "Cu(OH)2(固体)", kSolid, 98, 3.4, 0xE0A040);
  reagent(lab, "Na2SO4(溶解)", kDissolved, 142, 0, 0xFFFFFF);
  reagent(lab, "Zn(固体)", kSolid, 65, 7.1, 0x909090);
  reagent(lab, "HCl(溶解)", kDissolved, 36.5, 0, 0xFFFFFF);
  reagent(lab, "ZnCl2(溶解)", kDissolved, 136, 0, 0xFFFFFF);
  reagent(lab, "H2(气体)", kGas, 2, 0, 0xFFFFFF);
  reagent(lab, "CaCO3(固体)", kSolid, 100, 2.7, 0xE8E8E8);
  reagent(lab, "CaCl2(溶解)", kDissolved, 111, 0, 0xFFFFFF);
  reagent(lab, "CO2(气体)", kGas, 44, 0, 0xFFFFFF);
  lab.set_water_entry();
  equation(lab, {{"CuSO4(溶解)", 1}, {"NaOH(溶解)", 2}}, {{"Cu(OH)2(固体)", 1}, {"Na2SO4(溶解)", 1}}, 0.002);
  equation(lab, {{"Zn(固体)", 1}, {"HCl(溶解)", 2}}, {{"ZnCl2(溶解)", 1}, {"H2(气体)", 1}}, 0.001);
  equation(lab, {{"CaCO3(固体)", 1}, {"HCl(溶解)", 2}},
           {{"CaCl2(溶解)", 1}, {"H2O(液体)", 1}, {"CO2(气体)", 1}}, 0.001);
}

struct VesselKind {
  int kind, size;
  double capacity;
};

// Lays the bench out on `lab` (empty, with its data folder and picture set
// chosen) and loads every picture. The vessels react once the run starts.
inline void build(Lab& lab, RenderResources& resources, BenchPictures& pictures, double zoom) {
  lab.zoom = zoom;
  library(lab);
  load_fixed_pictures(lab, resources, pictures);
  const std::array<VesselKind, 6> kinds{{{kBeaker, 100, 100},
                                         {kConicalFlask, 250, 250},
                                         {kBeaker, 200, 200},
                                         {kGasJar, 100, 100},
                                         {kConicalFlask, 100, 100},
                                         {kWideBottle, 1000, 1000}}};
  reference::Builder b(lab, zoom);
  for (int v = 0; v < kVessels; ++v) {
    const VesselKind& k = kinds[static_cast<std::size_t>(v % static_cast<int>(kinds.size()))];
    const int column = v % 10, row = v / 10;
    const int i = b.add(k.kind, k.size, 60 + 112 * column, 150 + 200 * row, k.capacity);
    using reference::put;
    put(lab, i, "H2O(液体)", 0.3 * k.capacity / 18);
    switch (v % 3) {
      case 0:
        put(lab, i, "CuSO4(溶解)", 0.02);
        put(lab, i, "NaOH(溶解)", 0.04);
        break;
      case 1:
        put(lab, i, "Zn(固体)", 0.05);
        put(lab, i, "HCl(溶解)", 0.06);
        break;
      default:
        put(lab, i, "CaCO3(固体)", 0.03);
        put(lab, i, "HCl(溶解)", 0.05);
        break;
    }
  }
  set_rq_bitmap(lab, pictures);
  set_rq_buble_and_deposit(lab, EngineFlavour::editor());
  count_all_rq_totals(lab);
  set_rq_support(lab);
}

}  // namespace lab::reacting
