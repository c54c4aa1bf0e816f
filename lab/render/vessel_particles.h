#pragma once
// The particles that bring a vessel's contents to life: the precipitate
// the reactions produced or dissolved since the last step becomes falling
// grains and fades the settled layer; reaction gas and what tubes
// delivered become rising bubbles or spray drops. Each amount is consumed
// (set back to 0) when it is turned into particles, so it is shown once.
// The particles move in the simulation step; the vessel drawer's two
// stages only paint them.
//
// Each stage first works out what to do (a plan, consuming the
// accumulators) and then hands the plan to the vessel's particle objects.

#include <optional>
#include <vector>

#include "lab/render/draw_pattern.h"

namespace lab {

// ---- Precipitate ------------------------------------------------------------

struct GrainRequest {
  int colour = 0;
  float amount = 0;
  int x = 0;  // in the liquid's area of the picture
  int y = 0;
};

struct PrecipitatePlan {
  std::vector<GrainRequest> grains;   // new precipitate, one request per solid
  std::optional<double> fade;         // dissolved precipitate: tint factor f
  bool vanish = false;                // f below 0.02: settled layer plain, grains removed
  std::optional<GrainRequest> mixed;  // the grain of the mixed activity colour
};

// The plan for vessel i with a working picture of width w, consuming
// `deposited`. Random positions come from the generator.
PrecipitatePlan plan_precipitate(Lab& lab, int i, int width, platform::Random& random);

// One simulation step of vessel i's particles (kinds 101 to 199), on its
// composed picture's size: its liquid's colour and height are brought up
// to date; with a liquid column above 1 px the precipitate
// plan is carried out, the grains move one step and are drawn onto their
// layer, and the settled layer is brought on by `seconds` of run time;
// while the run is not stopped the bubble plan is emitted and the bubbles
// move one step. Drawing never moves them, so the picture goes at the pace
// of the run whatever the frame rate.
void step_vessel_particles(Lab& lab, int i, RenderResources& res, double seconds);

// The precipitate stage (kinds 101 to 199 whose liquid column is above
// 1 px): the settled layer as the steps left it, at the liquid's top during
// a drag. A stopped bench (which takes no steps) first carries out the plan
// and settles at once.
void draw_precipitate_stage(DrawContext& dc, platform::Bitmap& composed, int i);

// ---- Bubbles ----------------------------------------------------------------

// One step of the bubble stage, in the order they are carried out: bubbles
// along the bottom, a new particle colour (`source`), bubbles at a gas
// tube's end, spray drops at a liquid tube's end.
struct BubbleEmission {
  enum class Kind { bottom, source, tube_gas, tube_liquid };
  Kind kind = Kind::bottom;
  int count = 0;
  int x = 0, y = 0;        // picture pixels; (0, 0) along the bottom
  int no_sink = 0;
  int colour = 0;          // particle colour of a source step
};

// The emissions for vessel i (working picture w x h) in table order,
// consuming bubble_count and the tubes' gas_passed. Tube points are the
// tube end in unzoomed picture pixels.
std::vector<BubbleEmission> plan_bubbles(Lab& lab, int i, int width, int height, double zoom);

// The bubble stage (kinds 101 to 199 while the run is not stopped): the
// bubbles where the steps left them.
void draw_bubble_stage(DrawContext& dc, platform::Bitmap& composed, int i);

}  // namespace lab
