#include "lab/render/vessel_particles.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "lab/engine/bubble_particles.h"
#include "lab/engine/deposit_particles.h"
#include "lab/engine/substances.h"
#include "lab/physics/tube_end.h"
#include "lab/render/liquid_drawing.h"
#include "lab/render/particle_drawing.h"
#include "lab/render/solid_drawing.h"
#include "lab/render/vessel_drawing.h"

namespace lab {
namespace {

constexpr double kGrainsPerMol = 20000;
constexpr double kBubblesPerMol = 200000;
constexpr double kMaxBubbles = 10;
constexpr double kMaxGasParticles = 10;
constexpr double kMaxLiquidParticles = 25;
constexpr double kTrace = 0.00001;

// A grain position: a random height in the middle third of the column and
// a random column in the middle of the picture.
GrainRequest grain_at(int colour, float amount, double column, int width, platform::Random& random) {
  GrainRequest g;
  g.colour = colour;
  g.amount = amount;
  const int r1 = platform::rnd(random, real_to_int(column / 3));
  const int r2 = platform::rnd(random, width / 2);
  g.y = real_to_int(r1 + column / 3);
  g.x = width / 3 + r2;
  return g;
}

// The colour of the precipitate still floating, mixed with the liquid by
// its share of the largest activity seen.
int activity_colour(const RONGQI& rq, double floating) {
  std::array<int, 3> acc{};
  for (int k = 0; k < substance_count(rq); ++k) {
    const auto kk = static_cast<std::size_t>(k);
    const YAOPIN* e = substance_entry(rq, k);
    if (!e || !(rq.new_solid[kk] > 1e-20)) continue;
    const double share = ratio_or_zero(rq.new_solid[kk], floating);
    const int colour = drawn_solid_colour(e->color);
    const std::array<int, 3> c{platform::red_of(colour), platform::green_of(colour), platform::blue_of(colour)};
    for (int n = 0; n < 3; ++n) acc[n] = std::clamp(real_to_int(c[n] * share + 0.5 + acc[n]), 0, 255);
  }
  const double q = ratio_or_zero(floating, rq.max_activity);
  const std::array<int, 3> liquid{platform::red_of(rq.liquid_color), platform::green_of(rq.liquid_color),
                                  platform::blue_of(rq.liquid_color)};
  std::array<int, 3> out{};
  for (int n = 0; n < 3; ++n) out[n] = real_to_int((1 - q) * liquid[n] + acc[n] * q + 0.5);
  return platform::rgb(out[0], out[1], out[2]);
}

void paint_settled_at(TDeposit& deposit, platform::Canvas& canvas, int top) {
  paint_layer(deposit.settled_layer(), canvas, 0, top);
}

// Tube end (canvas pixels) in the vessel's unzoomed picture.
platform::Point end_in_picture(const RONGQI& rq, int ex, int ey, int width, int height, double zoom) {
  return {real_to_int((ex - (rq.x - width * 0.5 * zoom)) / zoom), real_to_int((ey - (rq.y - height * 0.5 * zoom)) / zoom)};
}

bool sinks_not(const RONGQI& rq) {
  return rq.state == kInverted &&
         (rq.kind == kTestTube || rq.kind == kBeaker || rq.kind == kRoundFlask || rq.kind == kGasJar);
}

// Whether the tube's flow leaves at `end` into the vessel.
bool flows_into(DAOGUAN& dg, const RONGQI& rq, int end) {
  return tube_end(dg, end).name == rq.name && dg.flow_end == end;
}

// An emission of the tube's whole gas_passed at its end `end`, which
// consumes it.
void emit_at_tube_end(BubbleEmission::Kind kind, int no_sink, DAOGUAN& dg, const RONGQI& rq, int end, int width,
                      int height, double zoom, std::vector<BubbleEmission>& out) {
  const TubeEnd te = tube_end(dg, end);
  BubbleEmission e;
  e.kind = kind;
  e.count = real_to_int(dg.gas_passed);
  const platform::Point p = end_in_picture(rq, te.x, te.y, width, height, zoom);
  e.x = p.x;
  e.y = p.y;
  e.no_sink = no_sink;
  out.push_back(e);
  dg.gas_passed = 0;
}

// gas_passed at most `most`, a trace below one particle shown as one.
void limit_passed(DAOGUAN& dg, double most) {
  if (dg.gas_passed > most) dg.gas_passed = most;
  if (dg.gas_passed < 1 && dg.gas_passed > kTrace) dg.gas_passed = 1;
}

void plan_tube_gas(DAOGUAN& dg, const RONGQI& rq, int end, int width, int height, double zoom,
                   std::vector<BubbleEmission>& out) {
  if (!flows_into(dg, rq, end)) return;
  limit_passed(dg, kMaxGasParticles);
  if (!(dg.gas_passed >= 1)) return;
  emit_at_tube_end(BubbleEmission::Kind::tube_gas, sinks_not(rq) ? 1 : 0, dg, rq, end, width, height, zoom, out);
}

void plan_tube_liquid(DAOGUAN& dg, const RONGQI& rq, int end, int width, int height, double zoom,
                      std::vector<BubbleEmission>& out) {
  if (!(dg.gas_passed >= 1) || !flows_into(dg, rq, end) || rq.state != kInverted) return;
  BubbleEmission source;
  source.kind = BubbleEmission::Kind::source;
  source.colour = dg[TubeSlots::flow_look];
  out.push_back(source);
  emit_at_tube_end(BubbleEmission::Kind::tube_liquid, 0, dg, rq, end, width, height, zoom, out);
}

}  // namespace

PrecipitatePlan plan_precipitate(Lab& lab, int i, int width, platform::Random& random) {
  PrecipitatePlan plan;
  if (!valid_rq(lab, i)) return plan;
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  const double column = rq.liquid_height;
  const int n = substance_count(rq);
  for (int k = 0; k < n; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    const YAOPIN* e = substance_entry(rq, k);
    if (!e || e->state != kSolid || !(rq.deposited[kk] * kGrainsPerMol > 1)) continue;
    const auto amount = static_cast<float>(rq.deposited[kk] * kGrainsPerMol);
    rq.deposited[kk] = 0;
    plan.grains.push_back(grain_at(drawn_solid_colour(e->color), amount, column, width, random));
  }
  double dissolved = 0;
  for (int k = 0; k < n; ++k)
    if (rq.deposited[static_cast<std::size_t>(k)] < 0) dissolved += std::fabs(rq.deposited[static_cast<std::size_t>(k)]);
  if (!(dissolved * kGrainsPerMol > 0.01)) return plan;
  double floating = 0;
  for (int k = 0; k < n; ++k) floating += rq.new_solid[static_cast<std::size_t>(k)];
  double f = 1 - std::fabs(dissolved / (floating + dissolved));
  if (!std::isfinite(f)) f = 0;
  plan.fade = f;
  for (int k = 0; k < n; ++k)
    if (rq.deposited[static_cast<std::size_t>(k)] < 0) rq.deposited[static_cast<std::size_t>(k)] = 0;
  plan.vanish = real_to_int(f * 100) < 2;
  if (rq.max_activity > 1e-10) plan.mixed = grain_at(activity_colour(rq, floating), 1.0f, column, width, random);
  return plan;
}

namespace {

// The precipitate's step on a working picture w x h: the plan carried out,
// the grains moved one step and drawn, the settled layer brought on by
// `seconds` of run time (at once while stopped).
void step_precipitate(Lab& lab, int i, TDeposit& deposit, int w, int h, platform::Random& random, double seconds) {
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  const int top = real_to_int(h - rq.liquid_height);
  deposit.set_color(rq.liquid_color, lab.run_state);
  deposit.set_rect(ParticleArea{0, top, w, h}, lab.run_state);
  deposit.clear();
  const PrecipitatePlan plan = plan_precipitate(lab, i, w, random);
  auto add = [&](const GrainRequest& g) {
    const int colour[1] = {g.colour};
    const float amount[1] = {g.amount};
    deposit.add_grains(colour, amount, g.x, g.y);
  };
  for (const GrainRequest& g : plan.grains) add(g);
  if (plan.fade) deposit.tint(*plan.fade);
  if (plan.vanish) {
    deposit.tint(0);
    deposit.reset();
  }
  if (plan.mixed) add(*plan.mixed);
  // The haze clears as the precipitate sinks to the bottom.
  double floating = 0;
  for (int k = 0; k < substance_count(rq); ++k) floating += rq.new_solid[static_cast<std::size_t>(k)];
  deposit.follow_floating(floating, !plan.fade);
  // Stopped, the picture is brought up to date once; running, the grains
  // swirl, mark the layer and sink once per pass of run time, so that they
  // keep the run's pace whatever the step length.
  // Each pass draws the grains on a fresh grain layer, as each step does.
  const int passes = lab.run_state == kStopped ? 1 : deposit.passes_due(seconds);
  for (int n = 0; n < passes; ++n) {
    if (n > 0) deposit.set_color(rq.liquid_color, lab.run_state);
    deposit.step();
    draw_grain_layer(deposit);
    deposit.settle_once(lab.run_state);
  }
}

bool shows_precipitate(const Lab& lab, int i) {
  if (!valid_rq(lab, i)) return false;
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  return is_reaction_vessel(rq.kind) && rq.liquid_height > 1 && lab.alldeposit[static_cast<std::size_t>(i)];
}

TBuble* moving_bubbles(const Lab& lab, int i) {
  if (!valid_rq(lab, i) || lab.run_state == kStopped) return nullptr;
  if (!is_reaction_vessel(lab.allrq[static_cast<std::size_t>(i)].kind)) return nullptr;
  return lab.allbuble[static_cast<std::size_t>(i)].get();
}

void step_bubbles(Lab& lab, int i, TBuble& bubbles, int w, int h, double seconds) {
  const RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  bubbles.set_level(real_to_int(h - rq.liquid_height - 5));
  const double zoom = std::isfinite(lab.zoom) && lab.zoom > 0 ? lab.zoom : 1.0;
  for (const BubbleEmission& e : plan_bubbles(lab, i, w, h, zoom)) {
    switch (e.kind) {
      case BubbleEmission::Kind::bottom:
        bubbles.emit(10, w, 5, e.count, 1, 3, 0, 0, 0);
        break;
      case BubbleEmission::Kind::source:
        bubbles.set_source(0xFFFFFF, e.colour);
        break;
      case BubbleEmission::Kind::tube_gas:
        bubbles.emit(0, 0, 0, e.count, 1, 3, e.x, e.y, e.no_sink);
        break;
      case BubbleEmission::Kind::tube_liquid:
        bubbles.emit_at(e.count, e.x, e.y, 1);
        break;
    }
  }
  for (int n = bubbles.steps_due(seconds); n > 0; --n) bubbles.step();
}

}  // namespace

void step_vessel_particles(Lab& lab, int i, RenderResources& res, double seconds) {
  // A tilted open vessel shows wedges: its particles wait as they are.
  if (!valid_rq(lab, i) || !drawn_as_column(lab.allrq[static_cast<std::size_t>(i)])) return;
  if (!is_reaction_vessel(lab.allrq[static_cast<std::size_t>(i)].kind)) return;
  const platform::Bitmap* composed = composed_bitmap(lab, i);
  if (!composed || composed->empty()) return;
  const int w = composed->width();
  const int h = composed->height();
  // The liquid as this step left it, as the drawing would find it.
  lab.allrq[static_cast<std::size_t>(i)].liquid_height = 0;
  update_liquid(lab, i, res.flavour, w, h);
  if (shows_precipitate(lab, i))
    step_precipitate(lab, i, *lab.alldeposit[static_cast<std::size_t>(i)], w, h, res.random(), seconds);
  if (TBuble* bubbles = moving_bubbles(lab, i)) step_bubbles(lab, i, *bubbles, w, h, seconds);
}

void draw_precipitate_stage(DrawContext& dc, platform::Bitmap& composed, int i) {
  Lab& lab = dc.lab;
  if (!shows_precipitate(lab, i)) return;
  TDeposit& deposit = *lab.alldeposit[static_cast<std::size_t>(i)];
  const int top = real_to_int(composed.height() - lab.allrq[static_cast<std::size_t>(i)].liquid_height);
  if (lab.dragging == 1) {
    paint_settled_at(deposit, composed.canvas(), top);
    return;
  }
  // A running or paused bench shows what the steps made; a stopped one has
  // no steps, so the picture brings its grains up to date itself.
  if (lab.run_state == kStopped) step_precipitate(lab, i, deposit, composed.width(), composed.height(), dc.res.random(), 0);
  paint_settled_layer(deposit, composed.canvas());
}

std::vector<BubbleEmission> plan_bubbles(Lab& lab, int i, int width, int height, double zoom) {
  std::vector<BubbleEmission> out;
  if (!valid_rq(lab, i)) return out;
  RONGQI& rq = lab.allrq[static_cast<std::size_t>(i)];
  rq.bubble_count += rq.gas_made * kBubblesPerMol;
  if (!std::isfinite(rq.bubble_count)) rq.bubble_count = 0;
  if (rq.bubble_count > kMaxBubbles) rq.bubble_count = kMaxBubbles;
  if (rq.bubble_count >= 1) {
    BubbleEmission e;
    e.count = real_to_int(rq.bubble_count);
    out.push_back(e);
    rq.bubble_count = 0;
  }
  for (DAOGUAN& dg : lab.alldg) {
    if (!std::isfinite(dg.gas_passed)) dg.gas_passed = 0;
    if (dg.flow_kind == 0) {
      BubbleEmission source;
      source.kind = BubbleEmission::Kind::source;
      out.push_back(source);
      plan_tube_gas(dg, rq, 1, width, height, zoom, out);
      plan_tube_gas(dg, rq, 2, width, height, zoom, out);
    } else if (dg.flow_kind == 1) {
      limit_passed(dg, kMaxLiquidParticles);
      plan_tube_liquid(dg, rq, 1, width, height, zoom, out);
      plan_tube_liquid(dg, rq, 2, width, height, zoom, out);
    }
  }
  return out;
}

void draw_bubble_stage(DrawContext& dc, platform::Bitmap& composed, int i) {
  if (TBuble* bubbles = moving_bubbles(dc.lab, i)) draw_buble(*bubbles, composed);
}

}  // namespace lab
