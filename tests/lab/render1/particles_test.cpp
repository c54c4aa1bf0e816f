// Engine output turned into particles: reaction gas into bubbles, new
// precipitate into grains, dissolved precipitate into a fade, tube flows
// into bubbles or spray drops; each amount is consumed once.

#include "lab/engine/bubble_particles.h"
#include "lab/engine/deposit_particles.h"
#include "lab/render/particle_drawing.h"
#include "lab/render/particle_steps.h"
#include "lab/render/vessel_drawing.h"
#include "lab/render/vessel_particles.h"
#include "render_fixture.h"

namespace lab::render_testing {
namespace {

class ParticlesTest : public RenderTest {
 protected:
  std::vector<BubbleEmission> emissions(int i, BubbleEmission::Kind kind, double zoom = 1.0) {
    std::vector<BubbleEmission> out;
    for (const BubbleEmission& e : plan_bubbles(lab(), i, 40, 100, zoom))
      if (e.kind == kind) out.push_back(e);
    return out;
  }
};

TEST_F(ParticlesTest, ReactionGasCarriesFractionsAndCapsBursts) {
  const int i = place(kTestTube, 0, 100, 100, 20, 18, 96);
  rq(i).gas_made = 0.0000025;  // half a bubble per step
  EXPECT_TRUE(emissions(i, BubbleEmission::Kind::bottom).empty());
  EXPECT_DOUBLE_EQ(rq(i).bubble_count, 0.5);
  const auto second = emissions(i, BubbleEmission::Kind::bottom);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].count, 1);
  EXPECT_EQ(second[0].x, 0);
  EXPECT_EQ(rq(i).bubble_count, 0);
  rq(i).gas_made = 1.0;
  EXPECT_EQ(emissions(i, BubbleEmission::Kind::bottom)[0].count, 10);
}

TEST_F(ParticlesTest, TubeFlowsAreClampedAndConsumed) {
  const int i = place(kTestTube, 0, 100, 100, 20, 18, 96);
  const int t = lab().create_dg(100, 60, 300, 20, 4);
  DAOGUAN& dg = lab().alldg[static_cast<std::size_t>(t)];
  dg.end1_name = rq(i).name;
  dg.flow_end = 1;
  struct Case {
    int flow_kind;
    int state;
    double passed;
    int count;         // 0: none
    double left_over;  // gas_passed afterwards
  };
  const Case cases[] = {
      {0, kUpright, 0.5, 1, 0},
      {0, kUpright, 0.000005, 0, 0.000005},  // a trace gives nothing and stays
      {0, kUpright, 40, 10, 0},
      {1, kInverted, 40, 25, 0},
      {1, kUpright, 40, 0, 25},  // liquid into an upright vessel: no particles
  };
  for (const Case& c : cases) {
    dg.flow_kind = c.flow_kind;
    dg.gas_passed = c.passed;
    rq(i).state = c.state;
    const auto kind = c.flow_kind == 0 ? BubbleEmission::Kind::tube_gas : BubbleEmission::Kind::tube_liquid;
    const auto got = emissions(i, kind);
    EXPECT_EQ(got.empty() ? 0 : got[0].count, c.count) << c.flow_kind << " " << c.passed;
    EXPECT_DOUBLE_EQ(dg.gas_passed, c.left_over) << c.flow_kind << " " << c.passed;
  }
}

TEST_F(ParticlesTest, GasAtATubeEndRisesAtOnceInAnInvertedVesselAndSitsAtTheEndAtAnyZoom) {
  const int i = place(kGasJar, 0, 200, 200, 100, 40, 100);
  const int t = lab().create_dg(210, 230, 400, 100, 1);
  DAOGUAN& dg = lab().alldg[static_cast<std::size_t>(t)];
  dg.end1_name = rq(i).name;
  dg.flow_end = 1;
  dg.flow_kind = 0;
  for (int state : {kUpright, kInverted}) {
    rq(i).state = state;
    dg.gas_passed = 3;
    const auto got = emissions(i, BubbleEmission::Kind::tube_gas);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].no_sink, state == kInverted ? 1 : 0);
  }
  // At zoom 2 the picture is 80 x 200 on the bench: the end (210, 230) is
  // (10 + 40, 30 + 100) / 2 = (25, 65) in the unzoomed picture.
  dg.gas_passed = 3;
  const auto zoomed = emissions(i, BubbleEmission::Kind::tube_gas, 2.0);
  ASSERT_EQ(zoomed.size(), 1u);
  EXPECT_EQ(zoomed[0].x, 25);
  EXPECT_EQ(zoomed[0].y, 65);
}

TEST_F(ParticlesTest, NewPrecipitateBecomesGrainsAboveTheThreshold) {
  const int i = place(kBeaker, 100, 100, 100, 100, 40, 100);
  add_water(i, 50);
  rq(i).liquid_height = 50;
  const int k = add_mol(i, reagent("Cu(OH)2(固体)", kSolid, 98, platform::rgb(0, 100, 255), 3.4), 0);
  const auto kk = static_cast<std::size_t>(k);
  rq(i).deposited[kk] = 0.00004;  // x 20000 = 0.8: kept for later
  EXPECT_TRUE(plan_precipitate(lab(), i, 40, res().random()).grains.empty());
  EXPECT_DOUBLE_EQ(rq(i).deposited[kk], 0.00004);
  rq(i).deposited[kk] = 0.0001;
  const PrecipitatePlan plan = plan_precipitate(lab(), i, 40, res().random());
  ASSERT_EQ(plan.grains.size(), 1u);
  EXPECT_FLOAT_EQ(plan.grains[0].amount, 2.0f);
  EXPECT_EQ(plan.grains[0].colour, platform::rgb(0, 100, 255));
  EXPECT_GE(plan.grains[0].x, 40 / 3);
  EXPECT_LT(plan.grains[0].x, 40 / 3 + 20);
  EXPECT_EQ(rq(i).deposited[kk], 0);
}

TEST_F(ParticlesTest, DissolvingBelowTwoPercentRemovesTheGrains) {
  const int i = place(kBeaker, 100, 100, 100, 100, 40, 100);
  add_water(i, 50);
  rq(i).liquid_height = 50;
  const int k = add_mol(i, reagent("Cu(OH)2(固体)", kSolid, 98, platform::rgb(0, 100, 255), 3.4), 0);
  const auto kk = static_cast<std::size_t>(k);
  struct Case {
    double floating;
    double dissolved;
    bool vanish;
  };
  for (const Case& c : {Case{0.001, 0.001, false}, Case{0.00001, 0.001, true}}) {
    rq(i).new_solid[kk] = c.floating;
    rq(i).deposited[kk] = -c.dissolved;
    const PrecipitatePlan plan = plan_precipitate(lab(), i, 40, res().random());
    ASSERT_TRUE(plan.fade.has_value());
    EXPECT_NEAR(*plan.fade, 1 - c.dissolved / (c.floating + c.dissolved), 1e-12);
    EXPECT_EQ(plan.vanish, c.vanish);
    EXPECT_EQ(rq(i).deposited[kk], 0);
  }
}

// While precipitate dissolves, one grain shows the floating solids' colour
// mixed into the liquid by the floating share q of the largest activity.
TEST_F(ParticlesTest, MixedGrainClampsTheSolidsColourAndWeighsItAgainstTheLiquid) {
  const int i = place(kBeaker, 100, 100, 100, 100, 40, 100);
  add_water(i, 50);
  rq(i).liquid_height = 50;
  rq(i).liquid_color = platform::rgb(0, 0, 250);
  const int a = add_mol(i, reagent("A(固体)", kSolid, 98, platform::rgb(255, 0, 100), 3.4), 0);
  const int b = add_mol(i, reagent("B(固体)", kSolid, 98, platform::rgb(255, 60, 0), 3.4), 0);
  const auto ka = static_cast<std::size_t>(a);
  const auto kb = static_cast<std::size_t>(b);
  rq(i).new_solid[ka] = 0.001;
  rq(i).new_solid[kb] = 0.001;
  rq(i).max_activity = 0.0025;  // q = 0.002 / 0.0025 = 0.8

  rq(i).deposited[ka] = -0.0005;
  const PrecipitatePlan plan = plan_precipitate(lab(), i, 40, res().random());
  ASSERT_TRUE(plan.mixed.has_value());
  // Red: each half share rounds to 128, together 256, held at 255, so
  // 255 x 0.8 = 204 (205 had the sum run past 255). Green: 0 + 30 -> 24.
  // Blue: 50 + 0 -> 50 x 0.8 + 250 x 0.2 = 90.
  EXPECT_EQ(plan.mixed->colour, platform::rgb(204, 24, 90));
  EXPECT_FLOAT_EQ(plan.mixed->amount, 1.0f);

  rq(i).max_activity = 0;  // no activity recorded: no mixed grain
  rq(i).deposited[ka] = -0.0005;
  EXPECT_FALSE(plan_precipitate(lab(), i, 40, res().random()).mixed.has_value());
}

// The particles move in the simulation step; the drawing only paints them,
// so however often the bench is drawn they keep the pace of the run.
TEST_F(ParticlesTest, StepsMoveTheParticlesOnlyWithLiquidAndBubblesOnlyWhileNotStoppedAndDrawingMovesNothing) {
  const int i = place(kBeaker, 100, 100, 100, 100, 40, 100);
  const int k = add_mol(i, reagent("Cu(OH)2(固体)", kSolid, 98, platform::rgb(0, 100, 255), 3.4), 0);
  const auto kk = static_cast<std::size_t>(k);
  rq(i).deposited[kk] = 0.001;
  rq(i).gas_made = 0.001;
  auto d = dc();
  const auto emits = [&] { return lab().allbuble[static_cast<std::size_t>(i)]->emit_calls(); };
  draw_rq(d);
  step_vessel_particles(lab(), i, res(), 0.006);  // no liquid: nothing consumed; stopped: no bubbles
  EXPECT_EQ(rq(i).deposited[kk], 0.001);
  EXPECT_EQ(emits(), 0);
  add_water(i, 50);
  lab().run_state = kRunning;
  for (int frame = 0; frame < 3; ++frame) draw_rq(d);  // finds the liquid's height, moves nothing
  EXPECT_EQ(rq(i).deposited[kk], 0.001);
  EXPECT_EQ(emits(), 0);
  step_vessel_particles(lab(), i, res(), 0.006);
  EXPECT_EQ(rq(i).deposited[kk], 0);
  EXPECT_GT(lab().alldeposit[static_cast<std::size_t>(i)]->count(), 0);
  EXPECT_EQ(emits(), 1);
  const float y = lab().alldeposit[static_cast<std::size_t>(i)]->grain(0).y;
  draw_rq(d);
  EXPECT_EQ(lab().alldeposit[static_cast<std::size_t>(i)]->grain(0).y, y);
  // During a drag the grains and bubbles stand still too.
  lab().dragging = 1;
  lab().move_mark[kObjectDrawFilter] = 0;
  lab().move_mark[static_cast<std::size_t>(i)] = 1;
  draw_rq(d);
  EXPECT_EQ(lab().alldeposit[static_cast<std::size_t>(i)]->grain(0).y, y);
  EXPECT_EQ(emits(), 1);
}

// Every particle on the bench shows as at least a pixel or a few: bubbles,
// spray drops, sparks and smoke of any colour, pale ones too (drops of
// colourless water, white smoke), drawn on the white inside of the glass
// at the bench's smallest zoom (the vessel picture's own pixels).
TEST(LeastVisibleSize, EveryParticleShowsOnTheWhiteGlass) {
  struct Case {
    const char* what;
    float kind;
    int size;
    int colour;
    int least_pixels;
  };
  const Case cases[] = {
      {"a one-pixel gas bubble", 0, 1, 0x000000, 1},
      {"a one-pixel bubble of a pale look", 0, 1, 0xFFFFFF, 1},
      {"a small bubble", 0, 2, 0x000001, 4},
      {"a small pale bubble", 0, 3, 0xF0F0F0, 4},
      {"a large pale bubble", 0, 4, 0xFFFFFF, 4},
      {"a drop of coloured liquid", 1, 2, platform::rgb(0, 0, 255), 4},
      {"a drop of colourless water", 1, 2, 0xFFFFFF, 4},
      {"a one-pixel drop of water", 1, 1, 0xFFFFFF, 1},
      {"a spark", 2, 2, platform::rgb(255, 200, 0), 4},
      {"white smoke", 2, 4, 0xFFFFFF, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::LcgRandom random(7);
    ParticleSeams seams;
    seams.random = &random;
    TBuble particles(ParticleArea{0, 0, 40, 40}, 0xFFFFFF, c.colour, 0, seams);
    for (int k = 0; k < 3; ++k) particles.emit(0, 0, 0, 1, 1, 3, 20, 20, 1);  // every third call emits
    ASSERT_EQ(particles.count(), 1);
    BubbleParticle& p = particles.particle(0);
    p.x = 20;
    p.y = 20;
    p.life = 1;
    p.kind = c.kind;
    p.size = c.size;
    p.colour = c.colour;
    platform::Bitmap glass(40, 40);
    glass.fill(platform::kWhite);
    CanvasParticlePainter painter(glass);
    particles.draw(painter);
    int shown = 0;
    for (int y = 0; y < glass.height(); ++y)
      for (int x = 0; x < glass.width(); ++x) shown += glass.pixel(x, y) != platform::kWhite ? 1 : 0;
    EXPECT_GE(shown, c.least_pixels);
  }
}

// One animation at a time (they share the program's random generator)
// from the same start, run for `total_ms` of run time in steps of one
// length; the state it reaches, as a hash.
class PacedRun : public ParticlesTest {
 public:
  enum class Animation { grains, bubbles, stream };
  void TestBody() override {}

  std::uint64_t after(Animation animation, int step_ms, int total_ms = 240) {
    const int i = place(kBeaker, 100, 100, 100, 100, 40, 100);
    add_water(i, 50);
    const int k = add_mol(i, reagent("Cu(OH)2(固体)", kSolid, 98, platform::rgb(0, 100, 255), 3.4), 0);
    auto d = dc();
    draw_rq(d);  // the liquid's height
    lab().run_state = kRunning;
    if (animation == Animation::grains) rq(i).deposited[static_cast<std::size_t>(k)] = 0.001;
    if (animation == Animation::bubbles) rq(i).gas_made = 0.001;
    // The grains or bubbles come (every third emission call emits), nothing moves yet.
    for (int call = 0; call < 3; ++call) step_particles(lab(), res(), 0);
    rq(i).gas_made = 0;
    if (animation == Animation::stream) res().stream_draws[static_cast<std::size_t>(i)] = 1;
    for (int ms = 0; ms < total_ms; ms += step_ms) step_particles(lab(), res(), step_ms * 0.001);
    std::uint64_t hash = 1469598103934665603ull;
    auto add = [&hash](double v) { hash = (hash ^ std::hash<double>{}(v)) * 1099511628211ull; };
    const TDeposit& deposit = *lab().alldeposit[static_cast<std::size_t>(i)];
    for (int g = 0; g < deposit.count(); ++g) add(deposit.grain(g).x), add(deposit.grain(g).y);
    for (int y = 0; y < deposit.settled_layer().height(); ++y)
      for (int x = 0; x < deposit.settled_layer().width(); ++x) add(deposit.settled_layer().row(y)[x]);
    const TBuble& bubbles = *lab().allbuble[static_cast<std::size_t>(i)];
    for (int b = 0; b < bubbles.count(); ++b) add(bubbles.particle(b).x), add(bubbles.particle(b).y);
    add(rq(i).rq_int_end);
    return hash;
  }
};

// Grains, bubbles and the dotted lines of a stream move by run time, not
// once per simulation step, so a slower or faster tick shows the same run.
TEST(ParticlePace, TheSameRunTimeMovesGrainsBubblesAndStreamsAlikeInStepsOfAnyLength) {
  using Animation = PacedRun::Animation;
  for (Animation animation : {Animation::grains, Animation::bubbles, Animation::stream}) {
    const std::uint64_t reference = PacedRun().after(animation, 6);
    EXPECT_NE(PacedRun().after(animation, 6, 120), reference) << "animation " << static_cast<int>(animation) << " moves";
    for (int step_ms : {1, 3, 4, 5, 8, 12, 40})
      EXPECT_EQ(PacedRun().after(animation, step_ms), reference)
          << "animation " << static_cast<int>(animation) << ", steps of " << step_ms << " ms";
  }
}

}  // namespace
}  // namespace lab::render_testing
