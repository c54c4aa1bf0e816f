#pragma once
// A small lab for the engine tests: a reagent library with water and the
// substances a test names, vessels with synthetic pictures, and helpers to
// fill them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lab/engine/amounts.h"
#include "lab/model/lab.h"
#include "platform/services.h"

namespace lab::testing {

inline YAOPIN reagent(const std::string& name, int state, double molar_mass, int colour = 0, double density = 1.0,
                      double solubility = 0) {
  YAOPIN e;
  e.key_name = name;
  e.full_name = name;
  e.molar_mass = molar_mass;
  e.state = state;
  e.text_a = std::string(suffix_of_state(state));
  e.color = colour;
  e.density = density;
  e.solubility = solubility;
  return e;
}

inline FANGCHENGSHI equation(std::initializer_list<std::pair<const char*, int>> reactants,
                             std::initializer_list<std::pair<const char*, int>> products, const char* mode = "单向",
                             double rate = 0.1, double equilibrium = 100, const char* condition = "") {
  FANGCHENGSHI e;
  e.id = "方程式";
  for (auto [name, coef] : reactants) e.add_reactant(name, coef);
  for (auto [name, coef] : products) e.add_product(name, coef);
  e.condition = condition;
  e.rate = rate;
  e.equilibrium = equilibrium;
  e.mode = mode;
  e.type = "普通";
  return e;
}

constexpr int kWaterColour = 0xF8F5EB;

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : lab_(std::make_unique<Lab>()) {
    lab().services = services.services();
    lab().allyp.append(reagent("H2O(液体)", kLiquid, 18, kWaterColour, 1.0));
    lab().set_water_entry();
  }

  Lab& lab() { return *lab_; }
  RONGQI& rq(int i) { return lab().allrq[static_cast<std::size_t>(i)]; }

  // Adds a library entry (when new) and returns its handle.
  YpRef library(const YAOPIN& e) {
    if (lab().find_yp(e.full_name) < 0) lab().allyp.append(e);
    return lab().allyp.find_ref(e.full_name);
  }

  // A vessel with a capacity and a composed picture of w x h pixels.
  int vessel(int kind = kBeaker, double capacity = 100, int w = 60, int h = 80) {
    int i = lab().create_rq(kind, static_cast<int>(capacity), 200, 300);
    rq(i).capacity = capacity;
    lab().allbitmap[static_cast<std::size_t>(kComposedSlot + i)] = std::make_unique<SizedPicture>(w, h);
    return i;
  }

  // Puts `mol` of a library substance into object i (appending it when
  // absent) and recomputes the totals.
  int put(int i, const std::string& name, double mol) {
    RONGQI& v = rq(i);
    int k = v.find_yp_in_rq(name);
    if (k < 0) k = v.add_yp(lab().allyp.find_ref(name));
    EXPECT_GE(k, 0) << name;
    if (k < 0) return k;
    v.yp_mol[static_cast<std::size_t>(k)] = mol;
    count_rq_totals(lab(), i);
    return k;
  }
  int water(int i, double ml) { return put(i, "H2O(液体)", ml / 18.0); }

  double mol(int i, const std::string& name) {
    int k = rq(i).find_yp_in_rq(name);
    return k < 0 ? -1.0 : rq(i).yp_mol[static_cast<std::size_t>(k)];
  }

  platform::TestServices services;
  std::unique_ptr<Lab> lab_;
};

}  // namespace lab::testing
