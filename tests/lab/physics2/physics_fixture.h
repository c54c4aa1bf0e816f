#pragma once
// A bench for the pouring, gas and device tests: a small reagent library,
// objects with synthetic picture sizes, and helpers to fill them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lab/engine/amounts.h"
#include "lab/engine/engine_flavour.h"
#include "lab/model/lab.h"
#include "platform/services.h"
#include "tests/lab/support/tube_bench_fixture.h"

namespace lab::test {

class PhysicsFixture : public TubeBenchFixture {
 protected:
  PhysicsFixture() {
    lab->services = services.services();
    reagent("H2O(液体)", kLiquid, 18, 1.0);
    reagent("H2(气体)", kGas, 2, 0);
    reagent("O2(气体)", kGas, 32, 0);
    reagent("CO2(气体)", kGas, 44, 0);
    reagent("惰性气体(气体)", kGas, 29, 0);
    reagent("H+(离子)", kIon, 1, 0);
    reagent("Cl-(离子)", kIon, 35.5, 0);
    reagent("HClO(溶解)", kDissolved, 52.5, 0);
    reagent("SO2(气体)", kGas, 64, 0);
    reagent("NaCl(固体)", kSolid, 58.5, 2.0);
    reagent("C2H5OH(液体)", kLiquid, 46, 0.8);
    lab->set_water_entry();
    lab->run_state = kRunning;
  }

  void reagent(const char* name, int state, double molar_mass, double density) {
    YAOPIN y;
    y.full_name = name;
    y.state = state;
    y.molar_mass = molar_mass;
    y.density = density;
    lab->allyp.append(y);
  }

  // A new object of `kind` and `size` centred at (x, y) with a composed
  // picture of w by h pixels; its index.
  int add(int kind, int size, int x, int y, int w, int h, int state = kUpright, double capacity = 100) {
    const int i = lab->create_rq(kind, size, x, y);
    EXPECT_GE(i, 0);
    rq(i).state = state;
    rq(i).capacity = capacity;
    lab->allbitmap[kComposedSlot + i] = std::make_unique<SizedPicture>(w, h);
    return i;
  }

  // Adds `mol` of a library substance to object i (appending it when new)
  // and recounts the object's totals.
  int put(int i, const std::string& name, double mol) {
    const int entry = lab->find_yp(name);
    EXPECT_GE(entry, 0) << name;
    int k = rq(i).find_yp_in_rq(name);
    if (k < 0) k = rq(i).add_yp(lab->allyp.ref(entry));
    rq(i).yp_mol[k] += mol;
    count_rq_totals(*lab, i);
    return k;
  }
  // Liquid of density 1 (water) by volume.
  void water(int i, double ml) { put(i, "H2O(液体)", ml / 18.0); }
  // Gas by volume.
  void gas(int i, const std::string& name, double ml) { put(i, name, ml / 22400.0); }

  double mol(int i, const std::string& name) {
    const int k = rq(i).find_yp_in_rq(name);
    return k < 0 ? 0.0 : rq(i).yp_mol[k];
  }
  double water_ml(int i) { return mol(i, "H2O(液体)") * 18.0; }

  // Joins end `end` of segment t to end `partner_end` of segment p, both ways.
  void join_both(int t, int end, int p, int partner_end) {
    join(t, end, p, partner_end);
    join(p, partner_end, t, end);
  }

  platform::TestServices services;
  EngineFlavour flavour = EngineFlavour::editor();
};

}  // namespace lab::test
