// Building and drawing the molecule scene with software OpenGL at 600 x 400
// at precision 25: a full store (10 molecules of 100 centres) and four
// library structures of 2000 atoms, zoomed out to the smallest scale (0.1)
// so that all of it is in view, in each of the six styles. The view turns
// by one rotation step every frame, as dragging turns it. Frames are drawn
// offscreen (read back by glFinish) and in the program's view widget on the
// screen. Needs an X display (xvfb-run); frames per second are reported
// as "fps" (the goal: 60 offscreen and 30 in the window with two
// rendering threads, LP_NUM_THREADS=2). A run whose frames did not all
// reach the window, or whose last frame shows nothing of the scene, is
// reported as an error instead of a rate.

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "molecule/scene/drawing_memory.h"
#include "molecule/scene/molecule_scene.h"
#include "molecule/scene/offscreen_gl.h"
#include "molecule/scene/scene_renderer.h"
#include "molecule/scene/scene_view.h"

namespace molecule {
namespace {

void ensure_application() {
  if (QApplication::instance() != nullptr) return;
  keep_freed_memory_for_frames();  // as the program does
  // Qt's offscreen platform has no OpenGL.
  if (std::getenv("DISPLAY") != nullptr) qputenv("QT_QPA_PLATFORM", "xcb");
  static int argc = 1;
  static char name[] = "molecule_scene_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

std::string serial_of(int n) {
  std::string s(3, 'A');
  for (int i = 2; i >= 0; --i, n /= 26) s[static_cast<std::size_t>(i)] = static_cast<char>('A' + n % 26);
  return s;
}

void set_slot(BondSlot& slot, std::int32_t element, const AtomLabel& label, Point3f at, Point3f from,
              const BondLabel& bond) {
  slot.atomic_number = element;
  slot.label = label;
  slot.set_position(at);
  slot.bond_order = 1;
  slot.bond_label = bond;
  const Point3f d = at - from;
  slot.set_direction(d / length(d));
}

// A chain of 100 carbons snaking over a 10 x 10 grid, every carbon
// carrying hydrogens in its free slots.
void fill_chain(Molecule& molecule, int m, Point3f origin) {
  const char digit = molecule_digit(m);
  constexpr int kCarbons = kMaxCentres;
  auto carbon_at = [&](int i) {
    const int row = i / 10;
    const int col = row % 2 == 0 ? i % 10 : 9 - i % 10;
    return origin + Point3f{col * 15.4f, row * 15.4f, (i % 2) * 4.0f};
  };
  int serial = 0;
  std::array<std::string, kCarbons> carbon_serials;
  for (int i = 0; i < kCarbons; ++i) carbon_serials[static_cast<std::size_t>(i)] = serial_of(serial++);
  molecule.centre_count = kCarbons;
  for (int i = 0; i < kCarbons; ++i) {
    Centre& c = molecule.centres[static_cast<std::size_t>(i)];
    c.index = i;
    c.slot_count = 4;
    c.label = make_atom_label('C', digit, carbon_serials[static_cast<std::size_t>(i)]);
    const Point3f here = carbon_at(i);
    c.set_position(here);
    int k = 0;
    for (int j : {i - 1, i + 1}) {
      if (j < 0 || j >= kCarbons) continue;
      const std::string& bond_serial = carbon_serials[static_cast<std::size_t>(std::max(i, j))];
      set_slot(c.slots[static_cast<std::size_t>(k++)], kCarbon,
               make_atom_label('C', digit, carbon_serials[static_cast<std::size_t>(j)]), carbon_at(j), here,
               make_bond_label(bond_serial, digit));
    }
    const Point3f up[4] = {{0, 0, 10.9f}, {0, 0, -10.9f}, {-10.9f, 0, 0}, {10.9f, 0, 0}};
    for (int h = 0; k < kSlotsPerCentre; ++h) {
      const std::string hs = serial_of(serial++);
      set_slot(c.slots[static_cast<std::size_t>(k++)], kHydrogen, make_atom_label('H', digit, hs), here + up[h], here,
               make_bond_label(hs, digit));
    }
  }
}

ShowStruct lattice(int index) {
  ShowStruct s;
  s.name = "lattice";
  const int side_x = 20, side_y = 10, side_z = 10;  // 2000 atoms
  const Point3f origin{index * 220.0f - 330.0f, -90, -90};
  for (int i = 0; i < side_x; ++i) {
    for (int j = 0; j < side_y; ++j) {
      for (int k = 0; k < side_z; ++k) {
        Atom a;
        a.label = (i + j + k) % 2 ? "Na" : "Cl";
        a.x = origin.x + i * 10.0f, a.y = origin.y + j * 20.0f, a.z = origin.z + k * 20.0f;
        a.r1 = 9, a.r2 = 3;
        a.colour = (i + j + k) % 2 ? Rgb{0.6f, 0.4f, 0.9f} : Rgb{0.2f, 0.8f, 0.2f};
        s.atoms.push_back(a);
        if (s.bonds.size() < static_cast<std::size_t>(kMaxStructureBonds) && i + 1 < side_x) {
          Bond b;
          b.x1 = a.x, b.y1 = a.y, b.z1 = a.z;
          b.x2 = a.x + 10, b.y2 = a.y, b.z2 = a.z;
          b.colour = {0.8f, 0.8f, 0.8f};
          b.radius = 1;
          s.bonds.push_back(b);
        }
      }
    }
  }
  return s;
}

std::unique_ptr<Model> ten_molecules() {
  auto model = std::make_unique<Model>();
  model->store.molecule_count = kMaxMolecules;
  for (int m = 0; m < kMaxMolecules; ++m) {
    fill_chain(model->store.molecules[static_cast<std::size_t>(m)], m,
               {(m % 5) * 160.0f - 400.0f, (m / 5) * 160.0f - 150.0f, 0});
  }
  return model;
}

std::unique_ptr<Model> four_structures() {
  auto model = std::make_unique<Model>();
  for (int i = 0; i < kMaxStructures; ++i) model->structures.push_back(lattice(i));
  model->library_element_count = 4000;
  return model;
}

// The scene of the benchmark: built in the style of list index `style`,
// scaled, tilted and turned a little further each frame.
struct BenchScene {
  BenchScene(Model& model, int style, float scale) : s(model, 400, 600) {
    choose_style(s.style, style);
    s.rebuild_scene();
    s.scene.scale_x = s.scene.scale_y = s.scene.scale_z = scale;
    s.scene.enable_normalize();
    s.scene.view_angle_x = 20;
  }
  void turn() { s.scene.view_angle_y = std::fmod(s.scene.view_angle_y + s.scene.rotation_step, 360.0f); }
  MoleculeScene s;
};

// Pixels of the frame that differ from the background: a run whose frames
// show nothing of the scene measured nothing and is refused.
int drawn_pixels(const QImage& frame, const TSence& scene) {
  const QColor background = QColor::fromRgbF(scene.clear_colour[0], scene.clear_colour[1], scene.clear_colour[2]);
  int count = 0;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      const QColor c = frame.pixelColor(x, y);
      count += std::max({std::abs(c.red() - background.red()), std::abs(c.green() - background.green()),
                         std::abs(c.blue() - background.blue())}) > 8;
    }
  }
  return count;
}

constexpr int kLeastDrawnPixels = 1000;

bool refuse_empty_frame(benchmark::State& state, const QImage& frame, const TSence& scene) {
  const int drawn = drawn_pixels(frame, scene);
  if (drawn >= kLeastDrawnPixels) return false;
  const std::string message = "the last frame shows " + std::to_string(drawn) + " pixels of the scene";
  state.SkipWithError(message.c_str());
  return true;
}

void report(benchmark::State& state, const MoleculeScene& s, const SceneRenderer* renderer) {
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["objects"] = s.tables.object_count();
  if (renderer != nullptr) state.counters["array_builds"] = renderer->batch().rebuilds();
}

// Frames of the whole scene drawn offscreen.
void draw_frames(benchmark::State& state, Model& model, float scale, int style = 0) {
  ensure_application();
  OffscreenGl gl(600, 400);
  if (!gl.ok() || !gl.make_current()) {
    state.SkipWithError("no OpenGL context (run under xvfb-run)");
    return;
  }
  BenchScene b(model, style, scale);
  SceneRenderer renderer;
  renderer.initialize(b.s.scene);
  for (int warm_up = 0; warm_up < 5; ++warm_up) {  // programs and arrays made once
    b.turn();
    renderer.render(b.s.scene);
    glFinish();
  }
  for (auto _ : state) {
    b.turn();
    renderer.render(b.s.scene);
    glFinish();
  }
  if (!refuse_empty_frame(state, gl.read_pixels(), b.s.scene)) report(state, b.s, &renderer);
  gl.make_current();
  renderer.release();
}

// The window is on the screen once the window system exposes it; until then
// a repaint draws nothing.
bool wait_until_exposed(const QWidget& view) {
  QElapsedTimer clock;
  clock.start();
  while (view.windowHandle() == nullptr || !view.windowHandle()->isExposed()) {
    if (clock.elapsed() > 5000) return false;
    QThread::msleep(10);
    QApplication::processEvents();
  }
  return true;
}

// Frames of the whole scene drawn in the program's view on the screen.
void draw_window_frames(benchmark::State& state, Model& model, float scale, int style) {
  ensure_application();
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no X display (run under xvfb-run)");
    return;
  }
  BenchScene b(model, style, scale);
  SceneView view;
  view.resize(600, 400);
  view.set_scene(&b.s.scene);
  view.show();
  if (!wait_until_exposed(view)) {
    state.SkipWithError("the view's window was never shown");
    return;
  }
  for (int warm_up = 0; warm_up < 5; ++warm_up) {
    b.turn();
    view.repaint();
    QApplication::processEvents();
  }
  // Only frames that reached the window count: a repaint of a hidden or
  // failed view returns at once and would be counted at thousands a second.
  const int shown_before = view.frames_shown();
  for (auto _ : state) {
    b.turn();
    view.repaint();
    QApplication::processEvents();
  }
  const std::int64_t shown = view.frames_shown() - shown_before;
  if (shown < static_cast<std::int64_t>(state.iterations())) {
    const std::string message = std::to_string(shown) + " of " + std::to_string(state.iterations()) +
                                " frames reached the window";
    state.SkipWithError(message.c_str());
    return;
  }
  if (refuse_empty_frame(state, view.grabFramebuffer(), b.s.scene)) return;
  report(state, b.s, nullptr);
}

void build_scene(benchmark::State& state, Model& model) {
  MoleculeScene s(model, 400, 600);
  for (auto _ : state) {
    s.rebuild_scene();
    benchmark::DoNotOptimize(s.tables.object_table.data());
  }
  state.counters["objects"] = s.tables.object_count();
}

void BM_BuildTenMolecules(benchmark::State& state) {
  auto model = ten_molecules();
  build_scene(state, *model);
}
BENCHMARK(BM_BuildTenMolecules)->Unit(benchmark::kMillisecond);

void BM_BuildFourStructures(benchmark::State& state) {
  auto model = four_structures();
  build_scene(state, *model);
}
BENCHMARK(BM_BuildFourStructures)->Unit(benchmark::kMillisecond);

// The same store at the default scale: most of it lies outside the view,
// and what is inside is drawn at full precision.
void BM_DrawTenMoleculesAtScaleOne(benchmark::State& state) {
  auto model = ten_molecules();
  draw_frames(state, *model, 1.0f);
}
BENCHMARK(BM_DrawTenMoleculesAtScaleOne)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every style of both scenes, offscreen and in the window:
// Frames/<where>/<scene>/style<list index>.
const bool kFramesRegistered = [] {
  using Make = std::unique_ptr<Model> (*)();
  const std::pair<const char*, Make> scenes[] = {{"ten_molecules", &ten_molecules},
                                                 {"four_structures", &four_structures}};
  for (const bool window : {false, true}) {
    for (const auto& scene : scenes) {
      const Make make = scene.second;
      for (int style = 0; style < 6; ++style) {
        const std::string name = std::string("Frames/") + (window ? "window/" : "offscreen/") + scene.first +
                                 "/style" + std::to_string(style);
        benchmark::RegisterBenchmark(name.c_str(), [make, style, window](benchmark::State& state) {
          auto model = make();
          if (window) {
            draw_window_frames(state, *model, 0.1f, style);
          } else {
            draw_frames(state, *model, 0.1f, style);
          }
        })->Unit(benchmark::kMillisecond)->UseRealTime();
      }
    }
  }
  return true;
}();

}  // namespace
}  // namespace molecule
