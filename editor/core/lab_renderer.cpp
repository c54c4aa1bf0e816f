/*
 * Adapts the lab's bench drawing to the editor's renderer interface. Each call is forwarded to a
 * lab drawing function together with the renderer's shared resources, its picture tables and the
 * last pointer position. The drawing calls build a fresh DrawContext over whatever bitmap is
 * passed, so the same code can draw into the bench or into a separate picture.
 */
#include "editor/core/lab_renderer.h"

#include "lab/render/curve_objects.h"
#include "lab/render/full_redraw.h"
#include "lab/render/picture_tables.h"

namespace editor {

LabRenderer::LabRenderer(const platform::Services& services)
    : resources_(services, lab::EngineFlavour::editor()) {}

platform::Bitmap LabRenderer::load_start_pictures(lab::Lab& lab, const std::filesystem::path& splash) {
  // The splash is read first so that a missing one joins the single report
  // of the fixed pictures.
  platform::Bitmap picture = pictures_.load(splash);
  lab::load_fixed_pictures(lab, resources_, pictures_);
  // Only the splash goes back to the caller; the fixed pictures stay in pictures_ for later
  // drawing.
  return picture;
}

void LabRenderer::set_rq_bitmap(lab::Lab& lab) { lab::set_rq_bitmap(lab, pictures_); }

void LabRenderer::prepar_fun_graph(lab::Lab& lab) { lab::prepar_fun_graph(lab); }

void LabRenderer::plot_fun_graph(lab::Lab& lab) { lab::plot_fun_graph(lab); }

void LabRenderer::redraw(lab::Lab& lab, platform::Bitmap& bench) {
  lab::DrawContext dc(lab, bench, resources_);
  lab::redraw(dc, pictures_, pointer_);
}

void LabRenderer::draw_moving_layer(lab::Lab& lab, platform::Bitmap& bench,
                                    std::span<const std::string_view> drawers) {
  lab::DrawContext dc(lab, bench, resources_);
  lab::draw_named(dc, pictures_, pointer_, drawers);
}

void LabRenderer::draw_band(lab::Lab& lab, platform::Bitmap& bench) {
  lab::DrawContext dc(lab, bench, resources_);
  lab::draw_select_band(dc);
}

void LabRenderer::load_rq_pictures(lab::Lab& lab, int index) {
  // An index outside the object list is ignored, with nothing loaded and no report.
  if (index < 0 || index >= lab.rq_count()) return;
  lab::load_rq_pictures(lab, index, pictures_);
  pictures_.report_missing(lab);
}

}  // namespace editor
