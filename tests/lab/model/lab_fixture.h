/*
 * Builds the shared data for the lab model tests. `reagent` and `equation` make single library
 * entries, with fixed values for every field a test does not pass. `add_sample_reagents` and
 * `add_sample_equations` fill libraries with five reagents and one equation written over exactly
 * those reagent names. `LabWithServices` puts both libraries into a fresh Lab wired to test
 * services. `fill_sample_bench` fills a Lab's tables with entries that refer to one another by
 * name and index, and `TempDir` gives each object its own directory that goes away with it.
 */
#pragma once
// Small labs and libraries shared by the model tests.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "platform/services.h"

namespace lab::testing {

// key_name and full_name both get full_name, valence is 0 and text_a is derived from the state, so
// only the arguments vary between entries; reagent("H2O(液体)", kLiquid, 18.015) yields color 0,
// density 1.0 and solubility 0.
inline YAOPIN reagent(const std::string& full_name, int state, double molar_mass, int color = 0,
                      double density = 1.0, double solubility = 0) {
  YAOPIN e;
  e.key_name = full_name;
  e.full_name = full_name;
  e.molar_mass = molar_mass;
  e.valence = 0;
  e.text_a = std::string(suffix_of_state(state));
  e.state = state;
  e.color = color;
  e.density = density;
  e.solubility = solubility;
  return e;
}

// Each side is filled in the order given, each name with its coefficient. heat, condition, rate,
// equilibrium, mode and type take the same values as the first six of the nine trailing fields
// that equation_record in the library tests writes for a raw record.
inline FANGCHENGSHI equation(const std::string& id, std::initializer_list<std::pair<const char*, int>> reactants,
                             std::initializer_list<std::pair<const char*, int>> products) {
  FANGCHENGSHI e;
  e.id = id;
  for (auto [name, coef] : reactants) e.add_reactant(name, coef);
  for (auto [name, coef] : products) e.add_product(name, coef);
  e.heat = 0;
  e.condition = "加热";
  e.rate = 0.5;
  e.equilibrium = 100;
  e.mode = "单向";
  e.type = "普通";
  return e;
}

// A small reagent library with water.
inline void add_sample_reagents(ReagentLibrary& lib) {
  // The order gives the indexes that tests rely on: water at 0, HCl at 1, and anything appended
  // afterwards at 5.
  lib.append(reagent("H2O(液体)", kLiquid, 18.015, 0xF8F5EB, 1.0));
  lib.append(reagent("HCl(溶解)", kDissolved, 36.46, 0, 0));
  lib.append(reagent("CaCO3(固体)", kSolid, 100.09, 0xFFFFFF, 2.71, 0.0013));
  lib.append(reagent("CO2(气体)", kGas, 44.01, 0xFFFFFF, 0.00198, 0.169));
  lib.append(reagent("CaCl2(溶解)", kDissolved, 110.98, 0, 0, 74.5));
}

inline void add_sample_equations(EquationLibrary& lib) {
  // Every name here matches a sample reagent character for character.
  lib.append(equation("方程式0", {{"CaCO3(固体)", 1}, {"HCl(溶解)", 2}},
                      {{"CaCl2(溶解)", 1}, {"CO2(气体)", 1}, {"H2O(液体)", 1}}));
}

// services is declared before lab, so it is constructed before, and destroyed after, the Lab that
// is given services.services().
struct LabWithServices {
  platform::TestServices services;
  std::unique_ptr<Lab> lab = std::make_unique<Lab>();
  LabWithServices() {
    lab->services = services.services();
    add_sample_reagents(lab->allyp);
    add_sample_equations(lab->allfcs);
    lab->set_water_entry();
  }
  Lab& operator*() { return *lab; }
  Lab* operator->() { return lab.get(); }
  // Copies only the text of each shown message, in the order shown, so tests can compare counts
  // and prefixes.
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const auto& m : services.messages.shown) texts.push_back(m.text);
    return texts;
  }
};

// A bench that uses every table: two vessels with substances, equations,
// bindings and labels, a lamp, two joined tubes, an annotation, a button
// with its program, a curve object and a variable.
inline void fill_sample_bench(Lab& lab) {
  int beaker = lab.create_rq(kBeaker, 100, 300, 451);
  // b is used only until the next create_rq call below.
  RONGQI& b = lab.allrq[static_cast<std::size_t>(beaker)];
  b.capacity = 100;
  b.liquid_height = 37.5;
  b.temperature = 23.25;
  b[VesselSlots::stopper] = 1;
  b.text2 = "烧杯提示";
  // add_yp returns the slot index. Mass and amount are set by hand to agree: 50 g / 18.015 g/mol ≈
  // 2.775 mol of water, and 0.1 mol × 36.46 g/mol = 3.646 g of acid.
  int water = b.add_yp(lab.allyp.find_ref("H2O(液体)"));
  b.yp_mass[static_cast<std::size_t>(water)] = 50;
  b.yp_mol[static_cast<std::size_t>(water)] = 50 / 18.015;
  int acid = b.add_yp(lab.allyp.find_ref("HCl(溶解)"));
  b.yp_mass[static_cast<std::size_t>(acid)] = 3.646;
  b.yp_mol[static_cast<std::size_t>(acid)] = 0.1;
  // The acid amount is bound to the variable name that the label, the first program, the curve's y
  // axis and the variable added at the end all use.
  b.mol_bl[static_cast<std::size_t>(acid)] = "酸量";
  b.add_fcs(lab.allfcs[0]);
  b.fcs[0].fcs_id0 = 7;
  b.label.in_use = 1;
  b.label.lines = {"稀盐酸", "{酸量} mol"};
  b.label.font_style.bold = true;

  int flask = lab.create_rq(kConicalFlask, 250, 120, 400);
  lab.allrq[static_cast<std::size_t>(flask)].state = kTilted;
  lab.allrq[static_cast<std::size_t>(flask)].support_name = "容器0";
  lab.allrq[static_cast<std::size_t>(flask)].support_kind = kBeaker;
  lab.create_rq(kAlcoholLamp, 0, 301, 560);

  // t1 ends at (360, 300), where t2 starts. The end names below join the two tubes to each other,
  // and join t1's other end to 容器0.
  int t1 = lab.create_dg(310, 400, 360, 300, 1);
  int t2 = lab.create_dg(360, 300, 420, 300, 3);
  lab.alldg[static_cast<std::size_t>(t1)].end1_name = "容器0";
  lab.alldg[static_cast<std::size_t>(t1)].end1_kind = kBeaker;
  lab.alldg[static_cast<std::size_t>(t1)].end2_name = "导管1";
  lab.alldg[static_cast<std::size_t>(t1)].end2_kind = kTubeKind;
  lab.alldg[static_cast<std::size_t>(t2)].end1_name = "导管0";
  lab.alldg[static_cast<std::size_t>(t2)].end1_kind = kTubeEnd2Kind;

  int a = lab.add_zhu_shi_s();
  lab.allzhushi[static_cast<std::size_t>(a)].x = 17;
  lab.allzhushi[static_cast<std::size_t>(a)].y = 33;
  lab.allzhushi[static_cast<std::size_t>(a)].lines = {"实验：大理石与盐酸", "", "t = {t}"};
  lab.allzhushi[static_cast<std::size_t>(a)].font_style.italic = true;

  int btn = lab.add_button();
  lab.allbutton[static_cast<std::size_t>(btn)].x = 500;
  lab.allbutton[static_cast<std::size_t>(btn)].y = 99;
  lab.allbutton[static_cast<std::size_t>(btn)].caption = "加热";
  // Program text is set directly, with line_count matching the number of lines filled: two in
  // cx[1] and one in cx[0].
  lab.allcx.cx[1].line_count = 2;
  lab.allcx.cx[1].lines[0] = "判断1:如果(t>1)则执行";
  lab.allcx.cx[1].lines[1] = "结束判断1";
  lab.allcx.cx[0].line_count = 1;
  lab.allcx.cx[0].lines[0] = "酸量=酸量*1";

  int g = lab.add_fun_graph();
  lab.allgraph[static_cast<std::size_t>(g)].x = 640;
  lab.allgraph[static_cast<std::size_t>(g)].y = 200;
  lab.allgraph[static_cast<std::size_t>(g)].x_bl[0] = "t";
  lab.allgraph[static_cast<std::size_t>(g)].y_bl[0] = "酸量";
  lab.allgraph[static_cast<std::size_t>(g)].last_x[0] = 0.125;

  // value and init_value match the acid's 0.1 mol set above.
  Variable v;
  v.name = "酸量";
  v.note = "盐酸的物质的量";
  v.value = "0.1";
  v.init_value = "0.1";
  lab.allbl.add_bl(v);
}

// A temporary folder removed with the object.
class TempDir {
 public:
  TempDir() {
    // The process id plus a per-process counter keeps the directory names of objects in one run,
    // and of runs side by side, apart.
    static int serial = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("corvane-labmodel-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace lab::testing
