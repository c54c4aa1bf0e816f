/*
 * Tints a vessel's free space with the volume-weighted colour of its gases, faded toward white
 * when they fill only part of it.
 */
#include "lab/render/gas_drawing.h"

#include <cmath>

#include "lab/engine/substances.h"
#include "platform/canvas/color.h"

namespace lab {
namespace {

constexpr double kGasFloor = 0.1;  // ml
constexpr int kColourless = 252;

}  // namespace

int gas_tint_colour(int mixed, double free_ml, double gas_ml) {
  int r = platform::red_of(mixed), g = platform::green_of(mixed), b = platform::blue_of(mixed);
  if (gas_ml < free_ml) {
    // Each channel blends white and c by the gases' share of the space: F = 100, G = 25, c = 0
    // gives trunc(75 x 255 / 100) = 191.
    auto thin = [&](int c) { return real_to_int((free_ml - gas_ml) * 255 / free_ml + gas_ml * c / free_ml); };
    r = thin(r);
    g = thin(g);
    b = thin(b);
  }
  if (r > kColourless && g > kColourless && b > kColourless) return platform::kWhite;
  return platform::rgb(r, g, b);
}

void draw_gas_tint(DrawContext& dc, platform::Bitmap& bitmap, int i) {
  if (!valid_rq(dc.lab, i)) return;
  const RONGQI& rq = dc.lab.allrq[static_cast<std::size_t>(i)];
  const double free_ml = rq.capacity - rq.liquid_ml;
  // Rejects a full or overfilled vessel, and free space that is NaN or infinite.
  if (!(free_ml > 0) || !std::isfinite(free_ml)) return;
  double total = 0, r = 0, g = 0, b = 0;
  for (int k = 0; k < substance_count(rq); ++k) {
    const YAOPIN* e = substance_entry(rq, k);
    if (!e || e->state != kGas) continue;
    // Only gas entries count, each weighted by the volume it gets from its moles.
    const double ml = rq.yp_mol[static_cast<std::size_t>(k)] * kGasMlPerMol;
    if (!std::isfinite(ml)) continue;
    total += ml;
    r += platform::red_of(e->color) * ml;
    g += platform::green_of(e->color) * ml;
    b += platform::blue_of(e->color) * ml;
  }
  // Written as a negated >= so that a NaN total also stops here.
  if (!(total >= kGasFloor)) return;
  // Mixed channels stay within 0..255 (rgb clamps what rounding pushes out).
  const int mixed = platform::rgb(real_to_int(r / total), real_to_int(g / total), real_to_int(b / total));
  const int colour = gas_tint_colour(mixed, free_ml, total);
  platform::Canvas& canvas = bitmap.canvas();
  canvas.pen().color = colour;
  canvas.brush().set_color(colour);
  // The fill reaches from the picture's top down to the liquid surface.
  canvas.rectangle(0, 0, bitmap.width(), real_to_int(bitmap.height() - rq.liquid_height));
}

}  // namespace lab
