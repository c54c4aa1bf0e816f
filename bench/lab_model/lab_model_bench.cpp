// Reading and writing a 100-object lab document and both full libraries.
// The libraries come from the build's res folder when the content is there,
// else a synthetic library of 1000 entries each is used.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "lab/model/document.h"
#include "lab/model/lab.h"
#include "platform/line_list.h"

namespace {

namespace fs = std::filesystem;
using lab::Lab;

// State cycles 1…6 together with its suffix, valence runs from −3 to 3, and molar mass grows by
// 0.731 per index (i = 10 gives 17.31). Color is i times a fixed constant, kept to its low 24
// bits.
lab::YAOPIN synthetic_reagent(int i) {
  static const char* kSuffixes[] = {"(固体)", "(液体)", "(气体)", "(溶解)", "(离子)", "(指示剂)"};
  lab::YAOPIN e;
  e.state = i % 6 + 1;
  e.full_name = "试剂X" + std::to_string(i) + kSuffixes[i % 6];
  e.key_name = e.full_name;
  e.molar_mass = 10.0 + i * 0.731;
  e.valence = i % 7 - 3;
  e.text_a = "固体";
  e.color = (i * 2654435761u) & 0xFFFFFF;
  e.density = 1.0 + (i % 13) * 0.1;
  e.solubility = (i % 5) * 7.25;
  return e;
}

// Reactants are reagents (i·7 + k) % reagents with coefficients 1–3, products (i·11 + k + 3) %
// reagents with coefficients 2–3; for i = 1 and 1000 reagents that gives 7, 8, 9 → 14, 15. Names
// come from synthetic_reagent, so they match the generated library.
lab::FANGCHENGSHI synthetic_equation(int i, int reagents) {
  lab::FANGCHENGSHI e;
  e.id = "方程式" + std::to_string(i);
  for (int k = 0; k < 3; ++k) e.add_reactant(synthetic_reagent((i * 7 + k) % reagents).full_name, k + 1);
  for (int k = 0; k < 2; ++k) e.add_product(synthetic_reagent((i * 11 + k + 3) % reagents).full_name, k + 2);
  e.heat = 12.5;
  e.condition = i % 3 == 0 ? "加热" : "";
  e.rate = 0.25;
  e.equilibrium = 100;
  e.mode = i % 4 == 0 ? "可逆" : "单向";
  e.type = "普通";
  return e;
}

// Both libraries: the build's content when present, else synthetic.
struct Libraries {
  // Folder both library files are read from.
  fs::path dir;
  // True when dir is a temporary folder this object wrote and must delete.
  bool synthetic = false;

  // The content folder is used only when both files exist. Otherwise kLibraryCapacity entries of
  // each kind are written to a folder named with the process id; a failed save is not checked here
  // and shows up as a load error in load_both.
  Libraries() {
    fs::path res = fs::path(CORVANE_DATA_DIR) / "res";
    if (fs::exists(res / "allyp.txt") && fs::exists(res / "allfcs.txt")) {
      dir = res;
      return;
    }
    synthetic = true;
    dir = fs::temp_directory_path() / ("corvane-labmodel-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    lab::ReagentLibrary reagents;
    for (int i = 0; i < lab::kLibraryCapacity; ++i) reagents.append(synthetic_reagent(i));
    lab::EquationLibrary equations;
    for (int i = 0; i < lab::kLibraryCapacity; ++i) equations.append(synthetic_equation(i, lab::kLibraryCapacity));
    (void)reagents.save(dir / "allyp.txt");
    (void)equations.save(dir / "allfcs.txt");
  }
  // Deletes only the generated folder, never the build's content.
  ~Libraries() {
    if (synthetic) fs::remove_all(dir);
  }
};

const Libraries& libraries() {
  // Built on the first call and destroyed at program exit, so the synthetic files are written once
  // per run and removed at the end.
  static Libraries libs;
  return libs;
}

// Reads both libraries; a library that cannot be read stops the benchmark:
// timing an empty bench or a failed read would give figures for work not done.
bool load_both(benchmark::State& state, Lab& lab) {
  const platform::Status reagents = lab.load_allyp(libraries().dir / "allyp.txt");
  // Equations are read only after the reagents succeed; otherwise the reagent status is carried
  // on, so the message names the first failure.
  const platform::Status equations = reagents ? lab.load_allfcs(libraries().dir / "allfcs.txt") : reagents;
  if (equations) return true;
  state.SkipWithError(("a library could not be read: " + equations.error()).c_str());
  return false;
}

std::unique_ptr<Lab> loaded_lab(benchmark::State& state) {
  auto lab = std::make_unique<Lab>();
  if (!load_both(state, *lab)) return nullptr;
  return lab;
}

// 100 objects with 20 substances and 5 equations each, 100 tubes, 20
// annotations, 10 buttons with programs, 8 curves and 50 variables.
std::unique_ptr<Lab> full_bench(benchmark::State& state) {
  auto lab = loaded_lab(state);
  if (!lab) return nullptr;
  lab->zoom = 1.5;
  // With an empty reagent or equation library the fill loops are skipped, which also avoids a
  // modulo by zero.
  int reagents = lab->allyp.count();
  for (int i = 0; i < lab::kMaxObjects; ++i) {
    int n = lab->create_rq(lab::kBeaker, 250, 20 + i * 7, 40 + i * 5);
    lab::RONGQI& rq = lab->allrq[static_cast<std::size_t>(n)];
    rq.capacity = 250;
    for (int k = 0; k < 20 && reagents > 0; ++k) {
      // Object i takes library entries i·20 … i·20 + 19 (wrapping), so the objects together cover
      // a wide part of the library.
      int s = rq.add_yp(lab->allyp.ref((i * 20 + k) % reagents));
      rq.yp_mass[static_cast<std::size_t>(s)] = 1.0 / (k + 3);
      rq.yp_mol[static_cast<std::size_t>(s)] = 0.01 * (k + 1);
    }
    for (int k = 0; k < 5 && lab->allfcs.count() > 0; ++k) rq.add_fcs(lab->allfcs[(i * 5 + k) % lab->allfcs.count()]);
    rq.label.lines = {"容器说明", "{t}"};
  }
  for (int i = 0; i < lab::kMaxTubes; ++i) lab->create_dg(i, i * 2, i + 30, i * 2 + 40, i % 5 + 1);
  for (int i = 0; i < 20; ++i) {
    int s = lab->add_zhu_shi_s();
    lab->allzhushi[static_cast<std::size_t>(s)].lines = {"注释第一行", "注释第二行"};
  }
  for (int i = 0; i < 10; ++i) {
    int s = lab->add_button();
    lab->allbutton[static_cast<std::size_t>(s)].caption = "按钮";
    // The button's program is the table entry one past the button's index.
    auto& p = lab->allcx.cx[static_cast<std::size_t>(s + 1)];
    p.line_count = 20;
    for (int k = 0; k < 20; ++k) p.lines[static_cast<std::size_t>(k)] = "a=a+1";
  }
  for (int i = 0; i < lab::kUsableCurves; ++i) lab->add_fun_graph();
  for (int i = 0; i < 50; ++i) {
    lab::Variable v;
    v.name = "变量" + std::to_string(i);
    lab->allbl.add_bl(v);
  }
  return lab;
}

void BM_WriteDocument100(benchmark::State& state) {
  auto lab = full_bench(state);
  if (!lab) return;
  std::size_t lines = 0;
  for (auto _ : state) {
    auto doc = lab::write_lab_document(*lab);
    // Only the size from the last iteration is reported.
    lines = doc.size();
    benchmark::DoNotOptimize(doc);
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_WriteDocument100)->Unit(benchmark::kMillisecond);

void BM_ReadDocument100(benchmark::State& state) {
  auto lab = full_bench(state);
  if (!lab) return;
  if (!lab->save_file("", 0)) {
    state.SkipWithError("the snapshot was not written");
    return;
  }
  for (auto _ : state) {
    // A failed read marks the error but the loop keeps running.
    if (!lab->open_file("", 0)) state.SkipWithError("read failed");
  }
}
BENCHMARK(BM_ReadDocument100)->Unit(benchmark::kMillisecond);

void BM_SaveAndOpenDocumentFile100(benchmark::State& state) {
  auto lab = full_bench(state);
  if (!lab) return;
  // The process id keeps parallel runs from sharing one file; the file is removed after the loop.
  fs::path file = fs::temp_directory_path() / ("corvane-labmodel-bench-" + std::to_string(::getpid()) + ".cvn");
  for (auto _ : state) {
    if (!lab->save_file(file.string(), 1) || !lab->open_file(file.string(), 1)) state.SkipWithError("file failed");
  }
  fs::remove(file);
}
BENCHMARK(BM_SaveAndOpenDocumentFile100)->Unit(benchmark::kMillisecond);

void BM_LoadBothLibraries(benchmark::State& state) {
  Lab lab;
  for (auto _ : state) {
    // load_both has already recorded the error, so the loop ends at once.
    if (!load_both(state, lab)) break;
  }
  state.counters["reagents"] = lab.allyp.count();
  state.counters["equations"] = lab.allfcs.count();
  state.SetLabel(libraries().synthetic ? "synthetic" : "content");
}
BENCHMARK(BM_LoadBothLibraries)->Unit(benchmark::kMillisecond);

void BM_SaveBothLibraries(benchmark::State& state) {
  auto lab = loaded_lab(state);
  if (!lab) return;
  fs::path dir = fs::temp_directory_path();
  std::string tag = std::to_string(::getpid());
  for (auto _ : state) {
    // Both files carry the process id and are deleted once the loop ends.
    if (!lab->allyp.save(dir / ("corvane-bench-allyp-" + tag + ".txt")) ||
        !lab->allfcs.save(dir / ("corvane-bench-allfcs-" + tag + ".txt"))) {
      state.SkipWithError("a library could not be saved");
      break;
    }
  }
  fs::remove(dir / ("corvane-bench-allyp-" + tag + ".txt"));
  fs::remove(dir / ("corvane-bench-allfcs-" + tag + ".txt"));
}
BENCHMARK(BM_SaveBothLibraries)->Unit(benchmark::kMillisecond);

void BM_FindYp(benchmark::State& state) {
  auto lab = loaded_lab(state);
  if (!lab) return;
  int n = lab->allyp.count();
  // An empty library would make the lookup index and the modulo below invalid.
  if (n == 0) {
    state.SkipWithError("the reagent library is empty");
    return;
  }
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lab->find_yp(lab->allyp[i].full_name));
    // Walks every entry in turn and wraps at n, so each lookup is for a name that exists.
    i = (i + 1) % n;
  }
}
BENCHMARK(BM_FindYp);

}  // namespace
