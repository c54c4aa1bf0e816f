// Drawing a vessel-heavy bench while running: 30 vessels of mixed kinds
// with liquids, solutes, gases, solids, precipitate and bubbles, six of
// them tilted and pouring, plus gas tubes, at zoom 1.0 and 1.5 (tubes,
// streams, vessels and labels, as the redraw calls them). Beside it, a
// plain copy of a frame of the same size for scale.

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "lab/engine/particle_setup.h"
#include "lab/render/label_drawing.h"
#include "lab/render/stream_drawing.h"
#include "lab/render/tube_drawing.h"
#include "lab/render/vessel_drawing.h"
#include "platform/canvas/picture_file.h"
#include "platform/services.h"

namespace {

using namespace lab;

YAOPIN reagent(const std::string& name, int state, double molar_mass, int colour, double density = 1.0) {
  YAOPIN e;
  e.key_name = e.full_name = name;
  e.state = state;
  e.molar_mass = molar_mass;
  e.color = colour;
  e.density = density;
  return e;
}

// A shipped vessel picture; empty when it could not be read.
std::optional<platform::Bitmap> shipped_picture(const std::string& name) {
  auto loaded = platform::load_picture(std::filesystem::path(CORVANE_DATA_DIR) / "res" / name);
  if (!loaded.ok()) return std::nullopt;
  return loaded.value();
}

struct Kind {
  int kind, size, state;
  const char* picture;
  int w, h;
  double capacity;
};

constexpr Kind kKinds[] = {
    {kBeaker, 100, kUpright, "sb100.bmp", 36, 47, 100},     {kBeaker, 250, kUpright, "sb200.bmp", 47, 59, 200},
    {kConicalFlask, 100, kUpright, "zxp100.bmp", 48, 60, 100}, {kTestTube, 0, kUpright, "sg0.bmp", 18, 96, 20},
    {kRoundFlask, 100, kUpright, "ydsp100.bmp", 48, 90, 100}, {kBeaker, 100, kTilted, "dsb100.bmp", 47, 36, 100},
};

class VesselBench {
 public:
  explicit VesselBench(double zoom) : lab_(std::make_unique<Lab>()), res_(ts_.services()) {
    Lab& lab = *lab_;
    lab.services = ts_.services();
    lab.zoom = zoom;
    lab.run_state = kRunning;
    lab.allyp.append(reagent("H2O(液体)", kLiquid, 18, 0xF8F5EB));
    lab.set_water_entry();
    const YpRef salt = add(reagent("CuSO4(溶解)", kDissolved, 160, 0xE0A040));
    const YpRef solid = add(reagent("Cu(OH)2(固体)", kSolid, 98, 0xE8B070, 3.4));
    const YpRef gas = add(reagent("Cl2(气体)", kGas, 71, 0x40E0E0));
    const YpRef indicator = add(reagent("石蕊(指示剂)", kIndicator, 300, 0));
    bench_ = platform::Bitmap(static_cast<int>(900 * zoom), static_cast<int>(560 * zoom));
    for (int n = 0; n < 30; ++n) {
      const Kind& k = kKinds[n % 6];
      const int x = static_cast<int>((70 + (n % 10) * 85) * zoom);
      const int y = static_cast<int>((110 + (n / 10) * 170) * zoom);
      const int i = lab.create_rq(k.kind, k.size, x, y);
      RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
      rq.state = k.state;
      rq.capacity = k.capacity;
      const std::string pic = k.picture;
      create_slot_bitmap(lab, kPictureSlot + i);
      *slot_bitmap(lab, kPictureSlot + i) = picture(pic, k.w, k.h);
      create_slot_bitmap(lab, kMaskSlot + i);
      *slot_bitmap(lab, kMaskSlot + i) = picture("_" + pic, k.w, k.h);
      create_slot_bitmap(lab, kComposedSlot + i);
      *slot_bitmap(lab, kComposedSlot + i) = *slot_bitmap(lab, kPictureSlot + i);
      create_rq_particles(lab, i, 0, EngineFlavour::editor());
      fill(rq, lab.water_entry, 0.5 * k.capacity, 0.5 * k.capacity / 18);
      fill(rq, salt, 0, 0.002);
      const int s = fill(rq, solid, 0.05 * k.capacity, 0.05 * k.capacity * 3.4 / 98);
      fill(rq, gas, 0, 0.0004);
      if (n % 3 == 0) fill(rq, indicator, 0, 0.001);
      rq.liquid_ml = 0.5 * k.capacity;
      rq.solid_ml = 0.05 * k.capacity;
      solid_index_.push_back(s);
      rq.label.lines = {"CuSO4", "n={n}"};
    }
    for (int t = 0; t < 10; ++t) {
      const RONGQI& rq = lab.allrq[static_cast<std::size_t>(t * 3)];
      const int d = lab.create_dg(rq.x, rq.y + static_cast<int>(20 * zoom), rq.x + static_cast<int>(30 * zoom),
                                  rq.y - static_cast<int>(80 * zoom), 1);
      lab.alldg[static_cast<std::size_t>(d)].end1_name = rq.name;
    }
  }

  // With `busy` every vessel bubbles and precipitates on every frame and
  // every tube bubbles gas into its vessel; without, the contents stand still.
  void frame(bool busy) {
    Lab& lab = *lab_;
    for (int i = 0; i < lab.rq_count(); ++i) {
      RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
      rq.gas_made = busy ? 0.00002 : 0;
      rq.deposited[static_cast<std::size_t>(solid_index_[static_cast<std::size_t>(i)])] = busy ? 0.0002 : 0;
    }
    for (DAOGUAN& dg : lab.alldg) {
      dg.flow_kind = 0;
      dg.flow_end = 1;
      dg.gas_passed = busy ? 2 : 0;
    }
    ts_.clock.advance(20);
    bench_.fill(platform::kWhite);
    DrawContext dc(lab, bench_, res_);
    draw_dg(dc);
    draw_pour_stream(dc);
    draw_rq(dc);
    draw_rq_zhu_shi_s(dc);
  }

  const platform::Bitmap& bench() const { return bench_; }
  // The first shipped picture that could not be read; empty when all were.
  const std::string& unreadable_picture() const { return unreadable_; }

 private:
  // A blank stand-in keeps the bench whole when a picture is missing; the
  // benchmark then refuses to time it.
  platform::Bitmap picture(const std::string& name, int w, int h) {
    if (auto shipped = shipped_picture(name)) return std::move(*shipped);
    if (unreadable_.empty()) unreadable_ = name;
    return platform::Bitmap(w, h);
  }
  YpRef add(const YAOPIN& e) {
    lab_->allyp.append(e);
    return lab_->allyp.ref(lab_->find_yp(e.full_name));
  }
  static int fill(RONGQI& rq, const YpRef& e, double ml, double mol) {
    const int k = rq.add_yp(e);
    rq.yp_volume[static_cast<std::size_t>(k)] = ml;
    rq.yp_mol[static_cast<std::size_t>(k)] = mol;
    return k;
  }

  platform::TestServices ts_;
  std::unique_ptr<Lab> lab_;
  RenderResources res_;
  platform::Bitmap bench_;
  std::vector<int> solid_index_;
  std::string unreadable_;
};

// Arguments: zoom x 10, busy (1) or still (0).
void BM_VesselBench(benchmark::State& state) {
  VesselBench bench(static_cast<double>(state.range(0)) / 10.0);
  if (!bench.unreadable_picture().empty()) {
    state.SkipWithError(("the vessel picture res/" + bench.unreadable_picture() + " could not be read").c_str());
    return;
  }
  const bool busy = state.range(1) == 1;
  for (int warm = 0; warm < 20; ++warm) bench.frame(busy);  // particles up to a steady count
  for (auto _ : state) {
    bench.frame(busy);
    benchmark::DoNotOptimize(bench.bench().pixel(0, 0));
  }
}
BENCHMARK(BM_VesselBench)->Args({10, 0})->Args({15, 0})->Args({10, 1})->Args({15, 1})->Unit(benchmark::kMicrosecond);

void BM_FrameCopy(benchmark::State& state) {
  const double zoom = static_cast<double>(state.range(0)) / 10.0;
  platform::Bitmap from(static_cast<int>(900 * zoom), static_cast<int>(560 * zoom));
  platform::Bitmap to(from.width(), from.height());
  for (auto _ : state) {
    for (int y = 0; y < from.height(); ++y) std::memcpy(to.row(y), from.row(y), static_cast<std::size_t>(from.bytes_per_line()));
    benchmark::DoNotOptimize(to.row(0));
  }
}
BENCHMARK(BM_FrameCopy)->Arg(10)->Arg(15)->Unit(benchmark::kMicrosecond);

}  // namespace
