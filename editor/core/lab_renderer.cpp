#include "editor/core/lab_renderer.h"

#include "lab/render/curve_objects.h"
#include "lab/render/full_redraw.h"

namespace editor {

LabRenderer::LabRenderer(const platform::Services& services)
    : resources_(services, lab::EngineFlavour::editor()) {}

platform::Bitmap LabRenderer::load_start_pictures(lab::Lab& lab, const std::filesystem::path& splash) {
  // The splash is read first so that a missing one joins the single report
  // of the fixed pictures.
  platform::Bitmap picture = pictures_.load(splash);
  lab::load_fixed_pictures(lab, resources_, pictures_);
  return picture;
}

void LabRenderer::set_rq_bitmap(lab::Lab& lab) { lab::set_rq_bitmap(lab, pictures_); }

void LabRenderer::prepar_fun_graph(lab::Lab& lab) { lab::prepar_fun_graph(lab); }

void LabRenderer::plot_fun_graph(lab::Lab& lab) { lab::plot_fun_graph(lab); }

void LabRenderer::redraw(lab::Lab& lab, platform::Bitmap& bench) {
  lab::DrawContext dc(lab, bench, resources_);
  lab::redraw(dc, pictures_, pointer_);
}

}  // namespace editor
