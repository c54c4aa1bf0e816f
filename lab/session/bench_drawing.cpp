#include "lab/session/bench_drawing.h"

#include "lab/render/curve_objects.h"
#include "lab/render/drawing_signature.h"
#include "lab/render/full_redraw.h"
#include "lab/render/particle_steps.h"

namespace lab {

BenchDrawing::BenchDrawing(const platform::Services& services, EngineFlavour flavour) : resources_(services, flavour) {}

platform::Bitmap BenchDrawing::load_start_pictures(Lab& lab, const std::filesystem::path& splash) {
  // The splash is read first so that a missing one joins the single report
  // of the fixed pictures.
  platform::Bitmap picture = pictures_.load(splash);
  load_fixed_pictures(lab);
  return picture;
}

void BenchDrawing::load_fixed_pictures(Lab& lab) { lab::load_fixed_pictures(lab, resources_, pictures_); }

void BenchDrawing::set_rq_bitmap(Lab& lab) { lab::set_rq_bitmap(lab, pictures_); }

void BenchDrawing::prepar_fun_graph(Lab& lab) { lab::prepar_fun_graph(lab); }

void BenchDrawing::plot_fun_graph(Lab& lab) { lab::plot_fun_graph(lab); }

void BenchDrawing::redraw(Lab& lab, platform::Bitmap& bench) {
  DrawContext dc(lab, bench, resources_);
  const std::uint64_t flames = resources_.flame().draws();
  lab::redraw(dc, pictures_, pointer_);
  drawn_flames_ = resources_.flame().draws() != flames;
  drawn_pointer_ = pointer_;
  // Taken after the drawing, which settles what it derives (liquid heights,
  // lamp heat) for the frames to come.
  drawn_signature_ = drawing_signature(lab);
}

void BenchDrawing::step_particles(Lab& lab, double seconds) { lab::step_particles(lab, resources_, seconds); }

bool BenchDrawing::frame_changed(const Lab& lab) {
  return drawn_flames_ || pointer_ != drawn_pointer_ || drawing_signature(lab) != drawn_signature_;
}

void BenchDrawing::draw_moving_layer(Lab& lab, platform::Bitmap& bench, std::span<const std::string_view> drawers) {
  DrawContext dc(lab, bench, resources_);
  lab::draw_named(dc, pictures_, pointer_, drawers);
}

void BenchDrawing::draw_band(Lab& lab, platform::Bitmap& bench) {
  DrawContext dc(lab, bench, resources_);
  lab::draw_select_band(dc);
}

void BenchDrawing::load_rq_pictures(Lab& lab, int index) {
  if (index < 0 || index >= lab.rq_count()) return;
  lab::load_rq_pictures(lab, index, pictures_);
  pictures_.report_missing(lab);
}

}  // namespace lab
