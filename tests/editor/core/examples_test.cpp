// The shipped example experiments open, react visibly while running and
// come back unchanged at Stop (real pictures, libraries and drawing).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <functional>
#include <memory>
#include <vector>

#include "editor_fixture.h"
#include "lab/engine/liquid_colour.h"
#include "lab/model/document.h"
#include "lab/model/rongqi_slots.h"
#include "lab/physics/control_buttons.h"
#include "lab/play/valve_setting.h"
#include "lab/render/lab_bitmap.h"
#include "lab/render/tube_drawing.h"
#include "platform/canvas/color.h"
#include "platform/canvas/qt_bridge.h"

namespace editor_test {
namespace {

double mol_of(const lab::Lab& lab, int kind, const std::string& name) {
  for (const auto& rq : lab.allrq) {
    if (rq.kind != kind) continue;
    const int k = rq.find_yp_in_rq(name);
    if (k >= 0) return rq.yp_mol[static_cast<std::size_t>(k)];
  }
  return 0;
}

const lab::RONGQI* first_of(const lab::Lab& lab, int kind) {
  for (const auto& rq : lab.allrq)
    if (rq.kind == kind) return &rq;
  return nullptr;
}

int differing_pixels(const platform::Bitmap& a, const platform::Bitmap& b) {
  if (a.width() != b.width() || a.height() != b.height()) return a.width() * a.height();
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

bool pink(int colour) { return platform::red_of(colour) > platform::green_of(colour) + 60; }
bool reddish(int colour) { return platform::red_of(colour) > platform::blue_of(colour) + 40; }
bool bluish(int colour) { return platform::blue_of(colour) > platform::red_of(colour) + 40; }

double held(const lab::RONGQI& rq, const std::string& name) {
  const int k = rq.find_yp_in_rq(name);
  return k < 0 ? 0.0 : rq.yp_mol[static_cast<std::size_t>(k)];
}

int index_of_first(const lab::Lab& lab, int kind) {
  for (int i = 0; i < lab.rq_count(); ++i)
    if (lab.allrq[static_cast<std::size_t>(i)].kind == kind) return i;
  return -1;
}

double mol_of_all(const lab::Lab& lab, const std::string& name) {
  double mol = 0;
  for (const auto& rq : lab.allrq) mol += held(rq, name);
  return mol;
}

double variable(const lab::Lab& lab, const std::string& name) {
  const int k = lab.allbl.find_bl(name);
  return k < 0 ? -1 : std::stod(lab.allbl.bl[static_cast<std::size_t>(k)].value);
}

bool dark(int colour) {
  return std::max({platform::red_of(colour), platform::green_of(colour), platform::blue_of(colour)}) < 100;
}

bool flask_pink(const lab::Lab& lab) {
  const lab::RONGQI* flask = first_of(lab, lab::kConicalFlask);
  return flask && pink(flask->liquid_color);
}

// A segment whose outflow end is held in a flame and passes gas that burns.
const lab::DAOGUAN* burning_tube(const lab::Lab& lab) {
  for (const auto& dg : lab.alldg)
    if (dg.flow_kind == 3 && dg[lab::TubeSlots::flow_look] == 1 && dg[lab::TubeSlots::flame_end] == dg.flow_end &&
        dg.gas_passed > 0.001)
      return &dg;
  return nullptr;
}

bool inside(int x, int y, const platform::Rect& r) { return r.left <= x && x < r.right && r.top <= y && y < r.bottom; }

// Pixels of the burning end's flame that differ from the bench before Run,
// leaving out the boxes of the matches' own (flickering) flames: a match
// drawn over the tube's flame hides it.
int visible_flame_pixels(const lab::Lab& lab, const lab::DAOGUAN& dg, const platform::Bitmap& before,
                         const platform::Bitmap& now) {
  const bool at_one = dg.flow_end == 1;
  const int ex = at_one ? dg.x1 : dg.x2, ey = at_one ? dg.y1 : dg.y2;
  const int ox = at_one ? dg.x2 : dg.x1, oy = at_one ? dg.y2 : dg.y1;
  const auto upright = lab::tube_flame_corner(dg.variant, dg.flow_end, ex, ey, ox, oy, 6, 20);
  if (!upright) return 0;
  const int w = upright->turned ? 20 : 6, h = upright->turned ? 6 : 20;
  const auto placed = lab::tube_flame_corner(dg.variant, dg.flow_end, ex, ey, ox, oy, w, h);
  if (!placed) return 0;
  std::vector<platform::Rect> match_flames;
  for (const auto& rq : lab.allrq)
    if (rq.kind == lab::kMatch) match_flames.push_back({rq.x - 22, rq.y - 20, rq.x - 2, rq.y - 2});
  int n = 0;
  for (int y = placed->corner.y; y < placed->corner.y + h; ++y) {
    for (int x = placed->corner.x; x < placed->corner.x + w; ++x) {
      if (x < 0 || y < 0 || x >= now.width() || y >= now.height()) continue;
      if (std::any_of(match_flames.begin(), match_flames.end(), [&](const auto& r) { return inside(x, y, r); }))
        continue;
      n += before.pixel(x, y) != now.pixel(x, y);
    }
  }
  return n;
}

// Rows of the column through a vessel's centre, over its drawn height,
// whose colour passes `in_layer`.
int rows_in_column(const platform::Bitmap& bench, const lab::Lab& lab, const lab::RONGQI& rq,
                   const std::function<bool(int)>& in_layer) {
  const int i = static_cast<int>(&rq - lab.allrq.data());
  const int half = static_cast<int>(lab.rq_height(i) * lab.zoom / 2) + 1;
  int rows = 0;
  for (int y = rq.y - half; y <= rq.y + half; ++y)
    if (y >= 0 && y < bench.height() && rq.x >= 0 && rq.x < bench.width()) rows += in_layer(bench.pixel(rq.x, y));
  return rows;
}

// Whether that column shows a layer of at least five rows (at the bench's
// zoom) in a colour (`in_layer`), taking less than half the liquid's
// height: a precipitate settled under a liquid of another colour.
bool settled_layer_shows(const platform::Bitmap& bench, const lab::Lab& lab, const lab::RONGQI& rq,
                         const std::function<bool(int)>& in_layer) {
  const int rows = rows_in_column(bench, lab, rq, in_layer);
  return rows >= 5 * lab.zoom && rows < rq.liquid_height * lab.zoom / 2;
}

// Light grey, the colour a white solid is drawn in, and the darker grey of
// silver and iron oxide.
bool light_grey(int colour) {
  const int r = platform::red_of(colour), g = platform::green_of(colour), b = platform::blue_of(colour);
  return std::max({r, g, b}) - std::min({r, g, b}) < 16 && r >= 150 && r <= 215;
}
bool grey(int colour) {
  const int r = platform::red_of(colour), g = platform::green_of(colour), b = platform::blue_of(colour);
  return std::max({r, g, b}) - std::min({r, g, b}) < 24 && r < 200;
}

std::vector<const lab::RONGQI*> all_of(const lab::Lab& lab, int kind) {
  std::vector<const lab::RONGQI*> out;
  for (const auto& rq : lab.allrq)
    if (rq.kind == kind) out.push_back(&rq);
  return out;
}

// The upright beakers of the precipitation example, left to right (the
// tilted ones pour into them).
std::vector<const lab::RONGQI*> receiving_beakers(const lab::Lab& lab) {
  std::vector<const lab::RONGQI*> out;
  for (const lab::RONGQI* rq : all_of(lab, lab::kBeaker))
    if (rq->state != lab::kTilted) out.push_back(rq);
  return out;
}

// The document with the equation lists of the vessels that gather their
// equations left out: Stop keeps what those gathered during the run, and
// everything else comes back as it was.
platform::LineList without_gathered_equations(const lab::Lab& lab, const platform::LineList& lines) {
  auto scratch = std::make_unique<lab::Lab>();
  scratch->zoom = lab.zoom;
  EXPECT_TRUE(lab::read_lab_document(lines, lab.allyp, *scratch).ok());
  for (lab::RONGQI& rq : scratch->allrq)
    if (rq.auto_fcs == 1) rq.fcs_count = 0;
  return lab::write_lab_document(*scratch);
}

// The first line in which two documents differ, with both texts.
std::string first_difference(const platform::LineList& a, const platform::LineList& b) {
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) return "line " + std::to_string(i + 1) + ": " + a[i] + " / " + b[i];
  return a.size() == b.size() ? "none" : "lengths " + std::to_string(a.size()) + " / " + std::to_string(b.size());
}

struct ExampleCase {
  const char* file;
  double seconds;
  std::function<void(const lab::Lab&)> check;
  // What the bench shows through most of the second half of the run.
  std::function<bool(const lab::Lab&, const platform::Bitmap& before, const platform::Bitmap& now)> shown;
  // Pixels the run changes at least (narrow test tubes change few; a
  // titration waits for the user).
  int min_changed = 300;
};

class Examples : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(Examples, RunsReactsAndStopRestoresTheBench) {
  const ExampleCase& c = GetParam();
  EditorFixture f(true);
  f.start(std::string(CORVANE_DATA_DIR) + "/examples/" + c.file, {}, 650, 420);
  ASSERT_EQ(f.lab().file_name, std::string(CORVANE_DATA_DIR) + "/examples/" + c.file);
  ASSERT_GT(f.lab().rq_count(), 0);
  EXPECT_TRUE(f.messages().shown.empty()) << f.messages().shown[0].text;
  const platform::Bitmap before = f.editor->bench();
  const platform::LineList saved = lab::write_lab_document(f.lab());

  f.editor->run();
  const int ticks = static_cast<int>(c.seconds * 100);
  int samples = 0, shown_samples = 0;
  for (int t = 0; t < ticks; ++t) {
    f.ts.clock.advance(10);
    f.timer.tick();
    // The mouse moves over the bench now and then in the first half only:
    // what it lights keeps burning.
    if (t < ticks / 2 && t % 50 == 49) f.editor->bench_mouse_moved();
    if (t < ticks / 2 || !c.shown) continue;
    ++samples;
    shown_samples += c.shown(f.lab(), before, f.editor->bench());
  }
  c.check(f.lab());
  if (c.shown) EXPECT_GT(shown_samples * 2, samples) << shown_samples << " of " << samples;
  const int changed = differing_pixels(before, f.editor->bench());
  EXPECT_GE(changed, c.min_changed);
  platform::to_qimage(f.editor->bench())
      .save(QString::fromStdString((fresh_folder(std::string("example_") + c.file) / "running.png").string()));

  f.editor->stop();
  // Saved again, the document is the one saved before Run, to the last digit.
  const platform::LineList expected = without_gathered_equations(f.lab(), saved);
  const platform::LineList after = without_gathered_equations(f.lab(), lab::write_lab_document(f.lab()));
  EXPECT_EQ(after, expected) << first_difference(expected, after);
  const int left = differing_pixels(before, f.editor->bench());
  EXPECT_LT(left, before.width() * before.height() / 200) << "pixels still changed after Stop";
  EXPECT_FALSE(burning_tube(f.lab()));
  EXPECT_TRUE(f.messages().shown.empty());
}

// Every substance in the gas state held by each vessel, in the bench's order.
std::vector<double> gas_per_vessel(const lab::Lab& lab) {
  std::vector<double> gas;
  for (const auto& rq : lab.allrq) {
    double mol = 0;
    for (int k = 0; k < rq.yp_count; ++k) {
      const auto& entry = rq.yp[static_cast<std::size_t>(k)];
      if (entry && entry->state == lab::kGas) mol += rq.yp_mol[static_cast<std::size_t>(k)];
    }
    gas.push_back(mol);
  }
  return gas;
}

// The display zoom changes how big the bench is drawn, never what happens
// on it: the hydrogen example run for the same simulated time collects the
// same gas at every zoom.
TEST(ExampleAtZoom, TheHydrogenExampleCollectsTheSameGasAtEveryZoom) {
  std::vector<double> at_one;
  for (const int steps : {0, 3, 5, 10}) {  // zoom 1.0, 1.3, 1.5, 2.0
    EditorFixture f(true);
    f.start(std::string(CORVANE_DATA_DIR) + "/examples/hydrogen.cvn", {}, 650, 420);
    for (int k = 0; k < steps; ++k) f.editor->zoom_in();
    ASSERT_NEAR(f.lab().zoom, 1.0 + 0.1 * steps, 1e-9);
    f.editor->run();
    for (int t = 0; t < 400; ++t) {
      f.ts.clock.advance(10);
      f.timer.tick();
    }
    const std::vector<double> gas = gas_per_vessel(f.lab());
    f.editor->stop();
    if (steps == 0) {
      at_one = gas;
      ASSERT_GT(*std::max_element(gas.begin(), gas.end()), 0.0005);
      continue;
    }
    ASSERT_EQ(gas.size(), at_one.size());
    for (std::size_t i = 0; i < gas.size(); ++i)
      EXPECT_NEAR(gas[i], at_one[i], 1e-9 + 1e-6 * at_one[i]) << "zoom " << f.lab().zoom << ", vessel " << i;
  }
}

// The titration as a user makes it: the burette stays closed until its
// "点滴" button lets one 0.25 ml drop fall at a time. 0.002 mol of acid takes
// 20 drops of 0.4 mol/L base; the flask stays colourless up to the end
// point and turns pink with the 21st drop.
TEST(ExampleTitration, DropByDropTheFlaskTurnsPinkAtTheEndPoint) {
  EditorFixture f(true);
  f.start(std::string(CORVANE_DATA_DIR) + "/examples/neutralisation.cvn", {}, 650, 420);
  f.editor->run();
  auto run_for = [&](int ticks) {
    for (int t = 0; t < ticks; ++t) {
      f.ts.clock.advance(10);
      f.timer.tick();
    }
  };
  run_for(100);
  const int burette = index_of_first(f.lab(), lab::kBaseBurette);
  ASSERT_GE(burette, 0);
  EXPECT_FALSE(flask_pink(f.lab()));
  const auto pink_rows = [&] { return rows_in_column(f.editor->bench(), f.lab(), *first_of(f.lab(), lab::kConicalFlask), pink); };
  int drops = 0, rows_before_end = -1;
  while (!flask_pink(f.lab()) && drops < 40) {
    rows_before_end = pink_rows();
    f.lab().sel_type = lab::kBaseBurette;
    f.lab().sel_index = burette;
    f.lab().adjust_key = 3;  // "点滴"
    lab::deal_control_button(f.lab(), lab::EngineFlavour::editor(), nullptr);
    ++drops;
    run_for(30);
  }
  EXPECT_EQ(drops, 21);
  // The half-full flask, shown at twice the size, turns pink over the
  // height of its liquid.
  EXPECT_EQ(rows_before_end, 0);
  EXPECT_GE(pink_rows(), 20);
  EXPECT_NEAR(first_of(f.lab(), lab::kBaseBurette)->liquid_ml, 25 - 0.25 * drops, 0.05);
  platform::to_qimage(f.editor->bench())
      .save(QString::fromStdString((fresh_folder("example_titration") / "end_point.png").string()));
  f.editor->stop();
}

void run_for(EditorFixture& f, double seconds) {
  for (int t = 0; t < static_cast<int>(seconds * 100); ++t) {
    f.ts.clock.advance(10);
    f.timer.tick();
  }
}

// The white precipitates first cloud the whole liquid (drawn light grey,
// as white does not show on the pale water) and then settle, leaving the
// liquid above them clear.
TEST(ExamplePrecipitation, TheWhitePrecipitatesCloudTheLiquidThenSettleUnderAClearLiquid) {
  EditorFixture f(true);
  f.start(std::string(CORVANE_DATA_DIR) + "/examples/precipitation.cvn", {}, 650, 420);
  f.editor->run();
  run_for(f, 1.0);
  const auto beakers = receiving_beakers(f.lab());
  ASSERT_EQ(beakers.size(), 3u);
  for (int k : {0, 1}) {
    const int liquid = static_cast<int>(beakers[static_cast<std::size_t>(k)]->liquid_height * f.lab().zoom);
    EXPECT_GT(rows_in_column(f.editor->bench(), f.lab(), *beakers[static_cast<std::size_t>(k)], light_grey), liquid * 2 / 3)
        << k;
  }
  run_for(f, 7.0);
  for (int k : {0, 1}) {
    const lab::RONGQI& beaker = *beakers[static_cast<std::size_t>(k)];
    const int liquid = static_cast<int>(beaker.liquid_height * f.lab().zoom);
    const int layer = rows_in_column(f.editor->bench(), f.lab(), beaker, light_grey);
    EXPECT_GE(layer, 8) << k;
    EXPECT_LT(layer, liquid * 2 / 3) << k;
  }
  f.editor->stop();
}

// The Kipp generator as a user works it: open, the acid covers the zinc
// and hydrogen bubbles over into the jar; closed through the valve dialog,
// the gas pushes the acid back up into the funnel below the shelf and the
// zinc stops dissolving; opened again, the reaction goes on.
TEST(ExampleKipp, ClosingTheValveStopsTheReactionAndOpeningItStartsItAgain) {
  EditorFixture f(true);
  f.start(std::string(CORVANE_DATA_DIR) + "/examples/kipp.cvn", {}, 650, 420);
  f.editor->run();
  const int body = index_of_first(f.lab(), lab::kKippBody);
  const int valve = index_of_first(f.lab(), lab::kKippValve);
  ASSERT_GE(body, 0);
  ASSERT_GE(valve, 0);
  const auto zinc = [&] { return held(f.lab().allrq[static_cast<std::size_t>(body)], "Zn(固体)"); };
  const auto acid_column = [&] { return f.lab().allrq[static_cast<std::size_t>(body)].liquid_height; };
  run_for(f, 8);
  EXPECT_GT(acid_column(), 36);  // above the shelf
  const double zinc_open = zinc();
  EXPECT_LT(zinc_open, 0.5 - 0.002);
  EXPECT_GT(mol_of(f.lab(), lab::kGasJar, "H2(气体)"), 0.0005);

  lab::ValveSetting(f.lab(), valve).slide(0);
  run_for(f, 10);
  EXPECT_LT(acid_column(), 36) << "the acid should be pushed back into the funnel";
  EXPECT_GT(first_of(f.lab(), lab::kKippFunnel)->liquid_ml, 20);  // 5 ml when open
  const double zinc_closed = zinc();
  run_for(f, 4);
  EXPECT_NEAR(zinc(), zinc_closed, 1e-9) << "the zinc should stop dissolving";
  const double jar_gas = mol_of(f.lab(), lab::kGasJar, "H2(气体)");

  lab::ValveSetting(f.lab(), valve).slide(lab::ValveSetting::kSliderMaximum);
  run_for(f, 8);
  EXPECT_GT(acid_column(), 36);
  EXPECT_LT(zinc(), zinc_closed - 0.001);
  EXPECT_GT(mol_of(f.lab(), lab::kGasJar, "H2(气体)"), jar_gas);
  platform::to_qimage(f.editor->bench())
      .save(QString::fromStdString((fresh_folder("example_kipp") / "reopened.png").string()));
  f.editor->stop();
}

// The scripted titration: each click on the button runs its program, which
// adds 0.0005 mol of sodium hydroxide and 1 ml of water to the beaker of
// 0.005 mol hydrochloric acid; the clock program keeps the variable "ph"
// at -log10 of the H+ concentration, and the curve object plots it against
// the volume added. The figures are those of a strong acid titrated with a
// strong base: the jump at 10 ml, and phenolphthalein pink only past it.
TEST(ExampleTitrationCurve, EachClickAddsBaseAndTheCurveFollowsThePh) {
  EditorFixture f(true);
  f.start(std::string(CORVANE_DATA_DIR) + "/examples/titration_curve.cvn", {}, 650, 420);
  f.editor->run();
  run_for(f, 0.5);
  struct Point {
    int ml;
    double ph;
    bool pink;
  };
  const Point expected[] = {{0, 1.0, false},   {5, 1.34, false}, {9, 2.07, false},
                            {10, 7.0, false},  {11, 11.91, true}, {20, 12.85, true}};
  const lab::BUTTON& button = f.lab().allbutton[0];
  ASSERT_EQ(button.in_use, 1);
  int added = 0;
  for (const Point& p : expected) {
    while (added < p.ml) {
      f.editor->run_loop().run_button_program(button.x, button.y);
      run_for(f, 0.3);
      ++added;
    }
    SCOPED_TRACE(p.ml);
    EXPECT_NEAR(variable(f.lab(), "v"), p.ml, 1e-9);
    EXPECT_NEAR(variable(f.lab(), "ph"), p.ph, p.ml == 10 ? 0.5 : 0.05);
    EXPECT_EQ(pink(first_of(f.lab(), lab::kBeaker)->liquid_color), p.pink);
  }
  // The curve has been drawn in its colour up to the last point.
  const platform::Bitmap* plot = lab::slot_bitmap(f.lab(), lab::kCurveBitmapSlot);
  ASSERT_TRUE(plot);
  int traced = 0;
  for (int y = 0; y < plot->height(); ++y)
    for (int x = 0; x < plot->width(); ++x) traced += plot->pixel(x, y) == f.lab().allgraph[0].color[0];
  EXPECT_GT(traced, 200);
  platform::to_qimage(f.editor->bench())
      .save(QString::fromStdString((fresh_folder("example_titration_curve") / "after_20_ml.png").string()));
  f.editor->stop();
  EXPECT_EQ(variable(f.lab(), "v"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, Examples,
    ::testing::Values(
        ExampleCase{"hydrogen.cvn", 6.0,
                    [](const lab::Lab& lab) {
                      EXPECT_GT(mol_of(lab, lab::kConicalFlask, "ZnSO4(溶解)"), 0.0025);
                      EXPECT_GT(mol_of(lab, lab::kGasJar, "H2(气体)"), 0.0005);
                      ASSERT_TRUE(first_of(lab, lab::kGasJar));
                      EXPECT_LT(first_of(lab, lab::kGasJar)->liquid_ml, 50);  // water pushed out
                      EXPECT_GT(mol_of(lab, lab::kTestTube, "H2(气体)"), 0.001);
                    },
                    // The hydrogen leaving the test tube's tube burns at the match.
                    [](const lab::Lab& lab, const platform::Bitmap& before, const platform::Bitmap& now) {
                      const lab::DAOGUAN* dg = burning_tube(lab);
                      return dg && visible_flame_pixels(lab, *dg, before, now) > 30;
                    }},
        // The burette stays closed until the user adds the base: the flask
        // stays colourless (drop by drop: see the titration test below).
        ExampleCase{"neutralisation.cvn", 3.0,
                    [](const lab::Lab& lab) {
                      EXPECT_NEAR(first_of(lab, lab::kBaseBurette)->liquid_ml, 25, 0.5);
                      EXPECT_FALSE(flask_pink(lab));
                      EXPECT_NEAR(mol_of(lab, lab::kConicalFlask, "H+(离子)"), 0.002, 0.0002);
                    },
                    nullptr, 0},
        // 0.05 mol of the blue hydroxide, about 5 g, forms and sinks; the
        // iron (in excess) takes all the copper out as red copper and the
        // solution turns from blue to pale green.
        ExampleCase{"copper_sulfate.cvn", 10.0,
                    [](const lab::Lab& lab) {
                      EXPECT_GT(mol_of(lab, lab::kBeaker, "Cu(OH)2(固体)"), 0.049);
                      EXPECT_LT(mol_of(lab, lab::kBeaker, "CuSO4(溶解)"), 1e-6);
                      EXPECT_GT(mol_of(lab, lab::kTestTube, "Cu(固体)"), 0.0179);
                      EXPECT_LT(mol_of(lab, lab::kTestTube, "CuSO4(溶解)"), 1e-6);
                      EXPECT_NEAR(mol_of(lab, lab::kTestTube, "Fe(固体)"), 0.007, 0.0005);
                      const lab::RONGQI* tube = first_of(lab, lab::kTestTube);
                      EXPECT_GT(platform::green_of(tube->liquid_color), platform::red_of(tube->liquid_color) + 20);
                      EXPECT_TRUE(reddish(lab::rq_solid_color(lab, index_of_first(lab, lab::kTestTube), 1)));
                    },
                    // Through the centre of each vessel: a blue layer under a
                    // clear liquid in the beaker, a red one in the tube.
                    [](const lab::Lab& lab, const platform::Bitmap&, const platform::Bitmap& now) {
                      const lab::RONGQI* beaker = first_of(lab, lab::kBeaker);  // the copper sulfate
                      const lab::RONGQI* tube = first_of(lab, lab::kTestTube);
                      auto deep_blue = [](int c) { return bluish(c) && platform::red_of(c) < 160; };
                      return settled_layer_shows(now, lab, *beaker, deep_blue) &&
                             settled_layer_shows(now, lab, *tube, reddish);
                    }},
        ExampleCase{"oxygen.cvn", 6.0,
                    [](const lab::Lab& lab) {
                      EXPECT_GT(mol_of(lab, lab::kGasJar, "O2(气体)"), 0.0005);
                      EXPECT_LT(first_of(lab, lab::kGasJar)->liquid_ml, 90);
                    },
                    nullptr},
        ExampleCase{"carbon_dioxide.cvn", 10.0,
                    [](const lab::Lab& lab) {
                      EXPECT_GT(mol_of(lab, lab::kConicalFlask, "CaCl2(溶解)"), 0.002);
                      EXPECT_GT(mol_of(lab, lab::kTestTube, "CaCO3(固体)"), 0.0001);
                    },
                    nullptr, 150},
        ExampleCase{"chlorine.cvn", 6.0,
                    [](const lab::Lab& lab) {
                      EXPECT_GT(mol_of(lab, lab::kConicalFlask, "MnCl2(溶解)"), 0.001);
                      EXPECT_GT(mol_of(lab, lab::kGasJar, "Cl2(气体)"), 0.0005);
                    },
                    nullptr},
        // Litmus red, violet, blue; phenolphthalein colourless, colourless,
        // pink; methyl orange red, yellow, yellow.
        ExampleCase{"indicators.cvn", 2.0,
                    [](const lab::Lab& lab) {
                      std::vector<int> colours;
                      for (const auto& rq : lab.allrq)
                        if (rq.kind == lab::kTestTube) colours.push_back(rq.liquid_color);
                      ASSERT_EQ(colours.size(), 9u);
                      EXPECT_TRUE(reddish(colours[0]));
                      EXPECT_GT(platform::blue_of(colours[2]), platform::red_of(colours[2]));
                      EXPECT_FALSE(pink(colours[3]));
                      EXPECT_FALSE(pink(colours[4]));
                      EXPECT_TRUE(pink(colours[5]));
                      EXPECT_TRUE(reddish(colours[6]));
                      for (int k : {7, 8})  // yellow
                        EXPECT_GT(platform::green_of(colours[k]), platform::blue_of(colours[k]) + 60) << k;
                    },
                    nullptr, 150},
        // 0.04 mol of each precipitate settles into a layer under a clear
        // liquid: light grey (white) silver chloride and barium sulfate,
        // red-brown iron(III) hydroxide (the cloud first: see below).
        ExampleCase{"precipitation.cvn", 8.0,
                    [](const lab::Lab& lab) {
                      EXPECT_NEAR(mol_of_all(lab, "AgCl(固体)"), 0.04, 1e-4);
                      EXPECT_NEAR(mol_of_all(lab, "BaSO4(固体)"), 0.04, 1e-4);
                      EXPECT_NEAR(mol_of_all(lab, "Fe(OH)3(固体)"), 0.04, 1e-4);
                    },
                    [](const lab::Lab& lab, const platform::Bitmap&, const platform::Bitmap& now) {
                      const auto beakers = receiving_beakers(lab);
                      return beakers.size() == 3 && settled_layer_shows(now, lab, *beakers[0], light_grey) &&
                             settled_layer_shows(now, lab, *beakers[1], light_grey) &&
                             settled_layer_shows(now, lab, *beakers[2], reddish);
                    }},
        // Each metal (0.1 mol, in excess) lies on the bottom of its tube; the
        // first two give a copper-red layer over the metal and lose their
        // blue, the third a grey silver layer over the copper and turns blue,
        // the last stays as it was.
        ExampleCase{"displacement.cvn", 6.0,
                    [](const lab::Lab& lab) {
                      const auto tubes = all_of(lab, lab::kTestTube);
                      ASSERT_EQ(tubes.size(), 4u);
                      EXPECT_NEAR(held(*tubes[0], "Cu(固体)"), 0.01, 1e-4);
                      EXPECT_LT(held(*tubes[0], "CuSO4(溶解)"), 1e-6);
                      EXPECT_NEAR(held(*tubes[1], "Cu(固体)"), 0.01, 1e-4);
                      EXPECT_LT(held(*tubes[1], "CuSO4(溶解)"), 1e-6);
                      EXPECT_NEAR(held(*tubes[2], "Ag(固体)"), 0.01, 1e-4);
                      EXPECT_NEAR(held(*tubes[2], "Cu(NO3)2(溶解)"), 0.005, 1e-4);
                      EXPECT_EQ(held(*tubes[3], "Zn(固体)"), 0);
                      EXPECT_NEAR(held(*tubes[3], "Cu(固体)"), 0.1, 1e-12);
                    },
                    [](const lab::Lab& lab, const platform::Bitmap& before, const platform::Bitmap& now) {
                      const auto tubes = all_of(lab, lab::kTestTube);
                      if (tubes.size() != 4) return false;
                      auto rows = [&](const platform::Bitmap& bench, int k, bool (*in)(int)) {
                        return rows_in_column(bench, lab, *tubes[static_cast<std::size_t>(k)], in);
                      };
                      const int liquid = static_cast<int>(tubes[0]->liquid_height * lab.zoom);
                      bool shown = true;
                      for (int k : {0, 1})  // blue before, copper over the metal now
                        shown = shown && rows(before, k, bluish) > liquid / 2 && rows(now, k, bluish) == 0 &&
                                rows(now, k, reddish) >= 8 && rows(now, k, grey) >= 4;
                      shown = shown && rows(now, 2, bluish) > liquid / 2 && rows(now, 2, grey) >= 8;
                      return shown && rows(now, 3, bluish) == 0 && rows(now, 3, reddish) >= 4 &&
                             rows(now, 3, reddish) == rows(before, 3, reddish);
                    }},
        // The 0.1 mol piece floats on the water and reacts at 0.01 mol/s
        // (ten times real speed): after 6 s about 0.06 mol has become
        // sodium hydroxide (as ions) and the phenolphthalein is pink.
        ExampleCase{"sodium_water.cvn", 6.0,
                    [](const lab::Lab& lab) {
                      const lab::RONGQI* piece = first_of(lab, lab::kAlkaliMetal);
                      ASSERT_TRUE(piece);
                      EXPECT_EQ(piece->support_kind, lab::kBeaker);
                      EXPECT_NEAR(held(*piece, "Na(固体)"), 0.04, 0.01);
                      EXPECT_NEAR(mol_of(lab, lab::kBeaker, "Na+(离子)") + mol_of(lab, lab::kBeaker, "NaOH(溶解)"), 0.06,
                                  0.01);
                      EXPECT_TRUE(pink(first_of(lab, lab::kBeaker)->liquid_color));
                    },
                    // The piece stays on the water of the beaker.
                    [](const lab::Lab& lab, const platform::Bitmap&, const platform::Bitmap&) {
                      const lab::RONGQI* piece = first_of(lab, lab::kAlkaliMetal);
                      return piece && piece->support_kind == lab::kBeaker;
                    }},
        ExampleCase{"starch_iodine.cvn", 4.0,
                    [](const lab::Lab& lab) {
                      std::vector<const lab::RONGQI*> tubes;
                      for (const auto& rq : lab.allrq)
                        if (rq.kind == lab::kTestTube) tubes.push_back(&rq);
                      ASSERT_EQ(tubes.size(), 2u);
                      EXPECT_GT(held(*tubes[0], "蓝色淀粉(溶解)"), 0.0008);
                      EXPECT_TRUE(bluish(tubes[0]->liquid_color));
                      EXPECT_GT(platform::blue_of(tubes[0]->liquid_color), platform::red_of(tubes[0]->liquid_color) + 80);
                      EXPECT_LT(platform::blue_of(tubes[1]->liquid_color) - platform::red_of(tubes[1]->liquid_color), 60);
                    },
                    nullptr, 100},
        // Iron burns with sparks in the jar's oxygen: 3 Fe + 2 O2 = Fe3O4
        // takes 0.003 mol of the 0.004 mol of oxygen in about 7 s and leaves
        // the black oxide in the jar.
        ExampleCase{"combustion.cvn", 9.0,
                    [](const lab::Lab& lab) {
                      EXPECT_NEAR(mol_of(lab, lab::kGasJar, "Fe3O4(固体)"), 0.0015, 0.0001);
                      EXPECT_NEAR(mol_of(lab, lab::kGasJar, "O2(气体)"), 0.001, 0.0002);
                      EXPECT_LT(mol_of(lab, lab::kCombustionSpoon, "Fe(固体)"), 1e-6);
                      EXPECT_TRUE(dark(lab::rq_solid_color(lab, index_of_first(lab, lab::kGasJar), 1)));
                    },
                    // The oxide lies as a dark layer in the water at the jar's bottom.
                    [](const lab::Lab& lab, const platform::Bitmap& before, const platform::Bitmap& now) {
                      const lab::RONGQI* jar = first_of(lab, lab::kGasJar);
                      auto dark_grey = [](int c) { return grey(c) && platform::red_of(c) < 130; };
                      return jar && rows_in_column(now, lab, *jar, dark_grey) >= rows_in_column(before, lab, *jar, dark_grey) + 3;
                    },
                    100},
        // Open valve: the acid rises over the zinc and hydrogen pushes the
        // jar's water out (closing and opening: see the Kipp test above).
        ExampleCase{"kipp.cvn", 8.0,
                    [](const lab::Lab& lab) {
                      EXPECT_GT(mol_of(lab, lab::kKippBody, "ZnSO4(溶解)"), 0.002);
                      EXPECT_GT(mol_of(lab, lab::kGasJar, "H2(气体)"), 0.0005);
                      EXPECT_LT(first_of(lab, lab::kGasJar)->liquid_ml, 50);
                    },
                    nullptr},
        // 75 g against 50 + 20 + 5 g: the beam stays level while iron
        // turns into copper and the blue fades.
        ExampleCase{"balance.cvn", 10.0,
                    [](const lab::Lab& lab) {
                      const lab::RONGQI* balance = first_of(lab, lab::kBalance);
                      ASSERT_TRUE(balance);
                      EXPECT_NEAR((*balance)[lab::BalanceSlots::left_mass], 75, 0.01);
                      EXPECT_NEAR((*balance)[lab::BalanceSlots::right_mass], 75, 0.01);
                      EXPECT_NEAR((*balance)[lab::BalanceSlots::beam_angle], 0, 0.05);
                      EXPECT_GT(mol_of(lab, lab::kBeaker, "Cu(固体)"), 0.015);
                      EXPECT_LT(mol_of(lab, lab::kBeaker, "Fe(固体)"), 0.005);
                    },
                    [](const lab::Lab& lab, const platform::Bitmap&, const platform::Bitmap&) {
                      const lab::RONGQI* balance = first_of(lab, lab::kBalance);
                      return balance && std::fabs((*balance)[lab::BalanceSlots::beam_angle]) < 0.05;
                    },
                    100},
        // Nothing happens until the button is clicked (see the curve test
        // above): the acid keeps pH 1.
        ExampleCase{"titration_curve.cvn", 2.0,
                    [](const lab::Lab& lab) {
                      EXPECT_NEAR(variable(lab, "ph"), 1.0, 0.01);
                      EXPECT_FALSE(pink(first_of(lab, lab::kBeaker)->liquid_color));
                    },
                    nullptr, 0}),
    [](const auto& info) {
      std::string name = info.param.file;
      return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace editor_test

