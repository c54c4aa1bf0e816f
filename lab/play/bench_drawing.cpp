/*
 * Forwards each drawing step of a run-only bench to the shared render functions, supplying the
 * resources and picture set this object owns.
 */
#include "lab/play/bench_drawing.h"

#include "lab/render/curve_objects.h"
#include "lab/render/full_redraw.h"

namespace lab {

// The resources take the flavour here, so every later draw follows its colour rules.
BenchDrawing::BenchDrawing(const platform::Services& services, EngineFlavour flavour) : resources_(services, flavour) {}

void BenchDrawing::load_fixed_pictures(Lab& lab) { lab::load_fixed_pictures(lab, resources_, pictures_); }

void BenchDrawing::set_rq_bitmap(Lab& lab) { lab::set_rq_bitmap(lab, pictures_); }

void BenchDrawing::prepar_fun_graph(Lab& lab) { lab::prepar_fun_graph(lab); }

void BenchDrawing::plot_fun_graph(Lab& lab) { lab::plot_fun_graph(lab); }

// Each redraw builds a fresh context over the lab, target bitmap and resources.
void BenchDrawing::redraw(Lab& lab, platform::Bitmap& bench) {
  DrawContext dc(lab, bench, resources_);
  lab::redraw(dc, pictures_, pointer_);
}

}  // namespace lab
