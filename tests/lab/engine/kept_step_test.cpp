// The engine keeps what it worked out for a vessel (compiled equations,
// candidates, the vessel's conditions and ion pairs) from step to step. A
// run with one engine must give, bit for bit, what a run gives whose
// engine starts afresh at every step, also when a vessel is changed
// between steps in every way the kept data depends on.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "lab/engine/amounts.h"
#include "lab/engine/reaction_engine.h"
#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "tests/lab/engine/shipped_vessels.h"

namespace lab::testing {
namespace {

constexpr int kVessels = 30;
constexpr int kSteps = 300;

// FNV-1a over everything a step writes.
class StateHash {
 public:
  void add(std::uint64_t v) {
    for (int b = 0; b < 8; ++b) {
      hash_ ^= (v >> (8 * b)) & 0xFF;
      hash_ *= 0x100000001B3ull;
    }
  }
  void add(double v) { add(std::bit_cast<std::uint64_t>(v)); }
  void add(const std::string& s) {
    for (char c : s) add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

std::uint64_t state_hash(const Lab& lab) {
  StateHash h;
  h.add(static_cast<std::uint64_t>(lab.run_state));
  for (const RONGQI& rq : lab.allrq) {
    h.add(static_cast<std::uint64_t>(rq.yp_count));
    for (int k = 0; k < rq.yp_count; ++k) {
      const auto u = static_cast<std::size_t>(k);
      h.add(rq.yp[u] ? rq.yp[u]->full_name : std::string("-"));
      for (double v : {rq.yp_mol[u], rq.new_solid[u], rq.deposited[u], rq.settled[u]}) h.add(v);
    }
    h.add(static_cast<std::uint64_t>(rq.fcs_count));
    for (int e = 0; e < rq.fcs_count; ++e) h.add(rq.fcs[static_cast<std::size_t>(e)].id);
    for (double v : {rq.gas_made, rq.max_activity}) h.add(v);
  }
  return h.value();
}

std::unique_ptr<Lab> shipped_bench() {
  auto lab = std::make_unique<Lab>();
  if (!load_shipped_libraries(*lab, CORVANE_DATA_DIR)) return nullptr;
  fill_reacting_vessels(*lab, kVessels);
  return lab;
}

// Changes made to a vessel between two steps, each touching something the
// engine keeps or could be tempted to keep.
struct Change {
  int step;
  const char* what;
  std::function<void(Lab&)> apply;
};

RONGQI& vessel(Lab& lab, int i) { return lab.allrq[static_cast<std::size_t>(i)]; }

const std::vector<Change>& changes() {
  static const std::vector<Change> table = {
      {20, "the lamp goes out and the liquid cools", [](Lab& lab) {
         vessel(lab, 3).heat_kind = 0;
         vessel(lab, 3).temperature = 20;
       }},
      {40, "an amount is added outside the step", [](Lab& lab) { vessel(lab, 5).yp_mol[1] += 0.2; }},
      {60, "ionic reactions are switched off", [](Lab& lab) { vessel(lab, 7)[ReactionSlots::ionic] = 0; }},
      {80, "a library substance is added", [](Lab& lab) {
         RONGQI& rq = vessel(lab, 9);
         const int k = rq.add_yp(lab.allyp.ref(lab.allyp.count() / 2));
         if (k >= 0) rq.yp_mol[static_cast<std::size_t>(k)] = 0.3;
       }},
      {100, "an own equation's condition is edited", [](Lab& lab) {
         RONGQI& rq = vessel(lab, 11);
         if (rq.fcs_count > 0) rq.fcs[0].condition = "温度>500";
       }},
      {120, "the last own equation is removed", [](Lab& lab) {
         RONGQI& rq = vessel(lab, 13);
         if (rq.fcs_count > 0) --rq.fcs_count;
       }},
      {140, "the totals and volumes are recounted", [](Lab& lab) {
         for (int i = 0; i < kVessels; ++i) count_rq_totals(lab, i);
       }},
      {160, "a substance is emptied", [](Lab& lab) {
         RONGQI& rq = vessel(lab, 15);
         for (int k = 1; k < rq.yp_count; ++k) rq.yp_mol[static_cast<std::size_t>(k)] = 0;
       }},
      {180, "the vessel is heated strongly", [](Lab& lab) {
         vessel(lab, 17).heat_kind = 2;
         vessel(lab, 17).temperature = 900;
       }},
      {200, "automatic handling is switched off", [](Lab& lab) { vessel(lab, 19).auto_fcs = 0; }},
      {220, "the water is boiled off", [](Lab& lab) {
         RONGQI& rq = vessel(lab, 21);
         rq.yp_mol[0] = 0;
         count_rq_totals(lab, 21);
       }},
      {240, "the step length changes", [](Lab& lab) { lab.step_dt = 0.005; }},
  };
  return table;
}

// Runs the bench for kSteps steps; `engine_for_step` hands out the engine
// of each step.
std::uint64_t run(Lab& lab, const std::function<ReactionEngine&()>& engine_for_step) {
  for (int step = 0; step < kSteps; ++step) {
    for (const Change& c : changes())
      if (c.step == step) c.apply(lab);
    ReactionEngine& engine = engine_for_step();
    for (int i = 0; i < kVessels; ++i) engine.react_rq(lab, i);
  }
  return state_hash(lab);
}

TEST(KeptStep, AKeptEngineStepsLikeOneThatStartsAfreshEachStep) {
  std::unique_ptr<Lab> kept_lab = shipped_bench();
  std::unique_ptr<Lab> fresh_lab = shipped_bench();
  if (!kept_lab || !fresh_lab) GTEST_SKIP() << "the generated libraries are not in the data folder";
  ReactionEngine kept;
  const std::uint64_t kept_hash = run(*kept_lab, [&]() -> ReactionEngine& { return kept; });
  std::unique_ptr<ReactionEngine> fresh;
  const std::uint64_t fresh_hash = run(*fresh_lab, [&]() -> ReactionEngine& {
    fresh = std::make_unique<ReactionEngine>();
    return *fresh;
  });
  EXPECT_EQ(kept_hash, fresh_hash);
  for (int i = 0; i < kVessels; ++i) {
    const RONGQI& a = kept_lab->allrq[static_cast<std::size_t>(i)];
    const RONGQI& b = fresh_lab->allrq[static_cast<std::size_t>(i)];
    ASSERT_EQ(a.yp_count, b.yp_count) << "vessel " << i;
    for (int k = 0; k < a.yp_count; ++k)
      EXPECT_EQ(std::bit_cast<std::uint64_t>(a.yp_mol[static_cast<std::size_t>(k)]),
                std::bit_cast<std::uint64_t>(b.yp_mol[static_cast<std::size_t>(k)]))
          << "vessel " << i << ", substance " << k;
  }
  std::cout << "state after " << kSteps << " steps: " << std::hex << kept_hash << std::dec << "\n";
}

// Two vessels stepped in turn by one engine, holding as many substances and
// equations as each other: nothing the engine works out for the first
// (its phase volumes, which of its equations are dissociations) may be
// taken for the second's.
class TwinVessels : public EngineTest {
 protected:
  TwinVessels() {
    library(reagent("HA(溶解)", kDissolved, 10, 0, 0, 50));
    library(reagent("H+(离子)", kIon, 1, 0, 0));
    library(reagent("A-(离子)", kIon, 9, 0, 0));
    library(reagent("HB(固体)", kSolid, 10, 0, 2, 0.5));
    library(reagent("HB(溶解)", kDissolved, 10, 0, 0, 0.5));
    lab().step_dt = 0.01;
    lab().run_state = kRunning;
  }

 public:
  // HA split both ways into its ions.
  void ionising_acid(int i, double water_ml) {
    rq(i).auto_fcs = 0;
    water(i, water_ml);
    put(i, "HA(溶解)", 0.1);
    put(i, "H+(离子)", 0.01);
    put(i, "A-(离子)", 0.01);
    FANGCHENGSHI e = equation({{"HA(溶解)", 1}}, {{"H+(离子)", 1}, {"A-(离子)", 1}}, "可逆", 0.5, 1e-3);
    e.type = "离子";
    rq(i).add_fcs(e);
  }
  // A sparingly soluble HB nearly saturated, with a one-way ionic equation
  // that never runs (rate 0): not a dissociation, its H+ does not count
  // towards HB's solubility.
  void saturating_solid(int i) {
    rq(i).auto_fcs = 0;
    water(i, 100);
    put(i, "HB(固体)", 1.0);
    put(i, "HB(溶解)", 0.045);
    put(i, "H+(离子)", 0.01);
    FANGCHENGSHI e = equation({{"HB(溶解)", 1}}, {{"H+(离子)", 1}}, "单向", 0);
    e.type = "离子";
    rq(i).add_fcs(e);
  }
};

TEST_F(TwinVessels, NothingWorkedOutForOneVesselIsTakenForTheNext) {
  struct Case {
    const char* what;
    std::function<void(TwinVessels&, int)> first;
    std::function<void(TwinVessels&, int)> second;
  };
  const Case cases[] = {
      {"the same acid in less water", [](TwinVessels& t, int i) { t.ionising_acid(i, 100); },
       [](TwinVessels& t, int i) { t.ionising_acid(i, 30); }},
      {"a one-way equation after a dissociation", [](TwinVessels& t, int i) { t.ionising_acid(i, 100); },
       [](TwinVessels& t, int i) { t.saturating_solid(i); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int first = vessel(kBeaker, 500);
    const int second = vessel(kBeaker, 500);
    const int alone = vessel(kBeaker, 500);
    c.first(*this, first);
    c.second(*this, second);
    c.second(*this, alone);
    ASSERT_EQ(rq(first).yp_count, rq(second).yp_count);
    ASSERT_EQ(rq(first).fcs_count, rq(second).fcs_count);
    ReactionEngine in_turn;
    ReactionEngine own;
    for (int step = 0; step < 20; ++step) {
      in_turn.react_rq(lab(), first);
      in_turn.react_rq(lab(), second);
      own.react_rq(lab(), alone);
    }
    for (int k = 0; k < rq(alone).yp_count; ++k)
      EXPECT_EQ(std::bit_cast<std::uint64_t>(rq(second).yp_mol[static_cast<std::size_t>(k)]),
                std::bit_cast<std::uint64_t>(rq(alone).yp_mol[static_cast<std::size_t>(k)]))
          << "substance " << k << ": " << rq(second).yp_mol[static_cast<std::size_t>(k)] << " against "
          << rq(alone).yp_mol[static_cast<std::size_t>(k)];
  }
}

}  // namespace
}  // namespace lab::testing
