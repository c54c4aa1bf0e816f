// One simulation step (without drawing) on a busy bench: 30 vessels with
// reagents and equations against a library of 1000 equations, gas paths
// between flasks and beakers, a Kipp generator, a balance with weights and
// lit lamps under some of the vessels.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "lab/engine/amounts.h"
#include "lab/engine/reaction_engine.h"
#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "lab/run/run_loop.h"
#include "platform/services.h"

namespace {

using namespace lab;

// Each entry is appended to the library in call order. Solids get solubility 10 and every other
// state gets 0. The colour is grey offset by the molar mass, so Zn at 65 becomes 0x808080 + 65.
void reagent(Lab& lab, const std::string& name, int state, double molar_mass, double density) {
  YAOPIN y;
  y.full_name = name;
  y.state = state;
  y.molar_mass = molar_mass;
  y.density = density;
  y.solubility = state == kSolid ? 10 : 0;
  y.color = 0x808080 + static_cast<int>(molar_mass);
  lab.allyp.append(y);
}

// A library of 15 fixed and 160 synthetic reagents and 1000 equations. The
// vessels below hold synthetic reagents X0..X119 only, and the synthetic
// equations take their reactants from X120..X159, so they are scanned every
// step but never start a cascade that would fill a vessel.
void make_library(Lab& lab) {
  // These fifteen fixed entries are appended first, so the synthetic reagent Xk lands at library
  // index 15 + k, the offset the lookups below rely on.
  reagent(lab, "H2O(液体)", kLiquid, 18, 1);
  reagent(lab, "H+(离子)", kIon, 1, 1);
  reagent(lab, "Cl-(离子)", kIon, 35.5, 1);
  reagent(lab, "Na+(离子)", kIon, 23, 1);
  reagent(lab, "OH-(离子)", kIon, 17, 1);
  reagent(lab, "H2(气体)", kGas, 2, 0);
  reagent(lab, "O2(气体)", kGas, 32, 0);
  reagent(lab, "CO2(气体)", kGas, 44, 0);
  reagent(lab, "惰性气体(气体)", kGas, 29, 0);
  reagent(lab, "Zn(固体)", kSolid, 65, 7.1);
  reagent(lab, "Zn2+(离子)", kIon, 65, 1);
  reagent(lab, "NaCl(固体)", kSolid, 58.5, 2.2);
  reagent(lab, "NaCl(溶解)", kDissolved, 58.5, 1);
  reagent(lab, "CaCO3(固体)", kSolid, 100, 2.7);
  reagent(lab, "Ca2+(离子)", kIon, 40, 1);
  for (int k = 0; k < 160; ++k) {
    // The state cycles 1 to 5 and picks the matching suffix at state − 1. For example, k = 7 gives
    // state 3, the third suffix and a molar mass of 27.
    const int state = 1 + k % 5;
    const char* suffix[] = {"(固体)", "(液体)", "(气体)", "(溶解)", "(离子)"};
    reagent(lab, "X" + std::to_string(k) + suffix[state - 1], state, 20 + k, state == kGas ? 0 : 1.2);
  }
  // Runs only after the whole library, water included, has been appended.
  lab.set_water_entry();
  // Every equation built here shares rate 0.5 and equilibrium 50. The first list holds reactants
  // with their coefficients and the second holds products.
  const auto equation = [&](std::initializer_list<std::pair<const char*, int>> r,
                            std::initializer_list<std::pair<const char*, int>> p, const char* mode) {
    FANGCHENGSHI f;
    for (auto& [n, c] : r) f.add_reactant(n, c);
    for (auto& [n, c] : p) f.add_product(n, c);
    f.rate = 0.5;
    f.equilibrium = 50;
    f.mode = mode;
    f.type = "普通";
    lab.allfcs.append(f);
  };
  equation({{"Zn(固体)", 1}, {"H+(离子)", 2}}, {{"Zn2+(离子)", 1}, {"H2(气体)", 1}}, "单向");
  equation({{"CaCO3(固体)", 1}, {"H+(离子)", 2}}, {{"Ca2+(离子)", 1}, {"CO2(气体)", 1}, {"H2O(液体)", 1}}, "单向");
  equation({{"H+(离子)", 1}, {"OH-(离子)", 1}}, {{"H2O(液体)", 1}}, "单向");
  equation({{"H2(气体)", 2}, {"O2(气体)", 1}}, {{"H2O(液体)", 2}}, "单向");
  // Synthetic equations fill the count from 4 up to 1000. Both reactants come from X120..X159
  // (index 135 + a value below 40) and the product comes from X0..X119. For k = 4: a is index 139
  // (X124), b is 135 + 31 (X151), c is 15 + 57 (X57). Every third one is reversible.
  while (lab.allfcs.count() < 1000) {
    const int k = lab.allfcs.count();
    const std::string a = lab.allyp[15 + 120 + k % 40].full_name;
    const std::string b = lab.allyp[15 + 120 + (k * 7 + 3) % 40].full_name;
    const std::string c = lab.allyp[15 + (k * 13 + 5) % 120].full_name;
    FANGCHENGSHI f;
    f.add_reactant(a, 1);
    f.add_reactant(b, 2);
    f.add_product(c, 1);
    f.rate = 0.2;
    f.equilibrium = 40;
    f.mode = k % 3 == 0 ? "可逆" : "单向";
    f.type = "普通";
    lab.allfcs.append(f);
  }
}

// Creates the object, sets its capacity and gives it a w-by-h SizedPicture in its composed slot.
// Returns the new object's index.
int add(Lab& lab, int kind, int size, int x, int y, int w, int h, double capacity) {
  const int i = lab.create_rq(kind, size, x, y);
  lab.allrq[static_cast<std::size_t>(i)].capacity = capacity;
  lab.allbitmap[static_cast<std::size_t>(kComposedSlot + i)] = std::make_unique<SizedPicture>(w, h);
  return i;
}

// Adds mol to the named reagent in vessel i. A name missing from the library is silently skipped.
// A reagent already in the vessel accumulates. If add_yp returns a negative slot, nothing is
// added.
void put(Lab& lab, int i, const std::string& name, double mol) {
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  const int entry = lab.find_yp(name);
  if (entry < 0) return;
  int k = rq.find_yp_in_rq(name);
  if (k < 0) k = rq.add_yp(lab.allyp.ref(entry));
  if (k >= 0) rq.yp_mol[static_cast<std::size_t>(k)] += mol;
}

std::unique_ptr<Lab> make_bench(platform::Services services) {
  auto lab = std::make_unique<Lab>();
  lab->services = services;
  make_library(*lab);
  const int kinds[] = {kBeaker, kConicalFlask, kTestTube, kRoundFlask, kGasJar};
  // Thirty vessels cycle through five kinds on a ten-column grid, 110 apart, in three rows 250
  // apart. For example, v = 13 is a round flask at x = 410, y = 450. Conical flasks use size 250
  // and the rest 100, while capacity is 100 for all.
  for (int v = 0; v < 30; ++v) {
    const int kind = kinds[v % 5];
    const int x = 80 + (v % 10) * 110;
    const int y = 200 + (v / 10) * 250;
    const int i = add(*lab, kind, kind == kConicalFlask ? 250 : 100, x, y, 50, 70, 100);
    RONGQI& rq = lab->allrq[static_cast<std::size_t>(i)];
    rq[ReactionSlots::dissolution] = v % 2;  // dissolution on in half of them
    rq[ReactionSlots::speed] = 10;
    rq.liquid_height = 25;
    put(*lab, i, "H2O(液体)", 30.0 / 18);
    put(*lab, i, "H+(离子)", 0.05);
    put(*lab, i, "Cl-(离子)", 0.05);
    put(*lab, i, v % 3 == 0 ? "Zn(固体)" : "CaCO3(固体)", 0.02);
    put(*lab, i, "NaCl(固体)", 0.01);
    // Two synthetic reagents per vessel, X(4v) and X(4v + 1). Even v = 29 reaches only X116 and
    // X117, inside X0..X119.
    put(*lab, i, lab->allyp[static_cast<std::size_t>(15 + v * 4)].full_name, 0.01);
    put(*lab, i, lab->allyp[static_cast<std::size_t>(15 + v * 4 + 1)].full_name, 0.01);
    if (v % 4 == 0) rq[VesselSlots::stopper] = 1;  // some stoppered
    // One of the four fixed equations (v % 4) plus synthetic equation 100 + v, so every vessel
    // scans a distinct synthetic equation.
    rq.add_fcs(lab->allfcs[static_cast<std::size_t>(v % 4)]);
    rq.add_fcs(lab->allfcs[static_cast<std::size_t>(100 + v)]);
  }
  // Ten gas paths: from each stoppered vessel into its neighbour's liquid.
  for (int v = 0; v < 30; v += 3) {
    const RONGQI& a = lab->allrq[static_cast<std::size_t>(v)];
    const RONGQI& b = lab->allrq[static_cast<std::size_t>(v + 1)];
    const int t = lab->create_dg(a.x, a.y - 30, b.x, b.y + 20, 5);
    DAOGUAN& d = lab->alldg[static_cast<std::size_t>(t)];
    d.end1_kind = a.kind;
    d.end1_name = a.name;
    d.end2_kind = b.kind;
    d.end2_name = b.name;
  }
  // The Kipp generator: body with acid and zinc, funnel and valve seated on it.
  const int body = add(*lab, kKippBody, 0, 300, 900, 120, 160, 300);
  lab->allrq[static_cast<std::size_t>(body)][KippSlots::funnel_seated] = 1;
  lab->allrq[static_cast<std::size_t>(body)][KippSlots::valve_seated] = 1;
  lab->allrq[static_cast<std::size_t>(body)].liquid_height = 50;
  put(*lab, body, "H2O(液体)", 150.0 / 18);
  put(*lab, body, "H+(离子)", 0.5);
  put(*lab, body, "Cl-(离子)", 0.5);
  put(*lab, body, "Zn(固体)", 0.5);
  lab->allrq[static_cast<std::size_t>(body)].add_fcs(lab->allfcs[0]);
  // Funnel (capacity 150, with 40 ml of water) and valve (capacity 20) are tied to the body
  // through support_kind and support_name set directly.
  for (const int part : {kKippFunnel, kKippValve}) {
    const int p = add(*lab, part, 0, 300, 800, 40, 100, part == kKippFunnel ? 150 : 20);
    RONGQI& rq = lab->allrq[static_cast<std::size_t>(p)];
    rq.support_kind = kKippBody;
    rq.support_name = lab->allrq[static_cast<std::size_t>(body)].name;
    rq.liquid_height = 40;
    rq[KippSlots::opening] = 5;
    if (part == kKippFunnel) put(*lab, p, "H2O(液体)", 40.0 / 18);
  }
  // The balance with its box, a beaker on the left pan and two weights on the right.
  const int box = add(*lab, kWeightBox, 0, 800, 1000, 150, 60, 0);
  const int balance = add(*lab, kBalance, 0, 700, 900, 240, 120, 0);
  // Every weight place starts in the box, then places 1 and 2 are moved onto the right pan.
  for (const ExtSlot place : WeightBoxSlots::place) lab->allrq[static_cast<std::size_t>(box)][place] = kWeightBox;
  lab->allrq[static_cast<std::size_t>(box)][WeightBoxSlots::place[1]] = kSupportRightPan;
  lab->allrq[static_cast<std::size_t>(box)][WeightBoxSlots::place[2]] = kSupportRightPan;
  // The beaker is placed on the left pan by naming the balance as its support.
  const int on_pan = add(*lab, kBeaker, 100, 620, 880, 50, 70, 100);
  put(*lab, on_pan, "H2O(液体)", 20.0 / 18);
  lab->allrq[static_cast<std::size_t>(on_pan)].support_kind = kSupportLeftPan;
  lab->allrq[static_cast<std::size_t>(on_pan)].support_name = lab->allrq[static_cast<std::size_t>(balance)].name;
  // Five lit lamps under the first row of vessels.
  for (int l = 0; l < 5; ++l) {
    // Lamps sit at x = 80, 300, 520, 740, 960, the x of vessels 0, 2, 4, 6, 8, at y = 257, below
    // the first row at 200. Cap slot 0 leaves them lit.
    const int lamp = add(*lab, kAlcoholLamp, 0, 80 + l * 220, 200 + 35 + 12 + 10, 40, 60, 0);
    lab->allrq[static_cast<std::size_t>(lamp)][LampSlots::capped] = 0;
  }
  // A small clock-event program.
  Variable a;
  a.name = "a";
  lab->allbl.add_bl(a);
  Program& p = lab->allcx.cx[0];
  p.lines[0] = "a=a+1";
  p.lines[1] = "判断1:如果(a>1000000)则执行";
  p.lines[2] = "a=0";
  p.lines[3] = "结束判断1";
  p.line_count = 4;
  // Totals are counted once here, and the run's prepare hook below repeats the same count.
  count_all_rq_totals(*lab);
  return lab;
}

void BM_SimulationStep(benchmark::State& state) {
  platform::TestServices services;
  // The clock starts at 1000 before the bench is built.
  services.clock.set(1000);
  auto lab = make_bench(services.services());
  ReactionEngine engine;
  RunHooks hooks;
  hooks.prepar = [&] { count_all_rq_totals(*lab); };  // no solvers: positions are set by hand
  RunLoop loop(*lab, engine, RunFlavour::player, std::move(hooks));
  loop.run();
  std::int64_t steps = 0;
  for (auto _ : state) {
    // Each iteration advances 10 ms before one tick, so every tick has simulated time to step.
    services.clock.advance(10);
    loop.tick();
    ++steps;
  }
  // Reports 1 when the run is still going after the last step. The benchmark is marked skipped
  // only when it stopped and a message box explains why.
  state.counters["running"] = lab->run_state == kRunning ? 1 : 0;
  if (lab->run_state != kRunning && !services.messages.shown.empty())
    state.SkipWithError(("the run stopped: " + services.messages.shown.front().text).c_str());
  state.counters["objects"] = lab->rq_count();
  // Counts the entries of allbigdg after the run.
  state.counters["paths"] = static_cast<double>(lab->allbigdg.size());
  state.SetItemsProcessed(steps);
}
BENCHMARK(BM_SimulationStep)->Unit(benchmark::kMicrosecond);

}  // namespace
