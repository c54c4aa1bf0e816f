/*
 * Wraps the lab/render drawing functions around one set of render resources and bench pictures,
 * and records what the last drawing was made from so that later frames can be redrawn in part or
 * skipped. Both redraw and redraw_changed end in note_drawn, which records whether a flame was
 * drawn, the pointer and the pieces' signatures. frame_changed and redraw_changed compare against
 * that record. A fresh object reports a changed frame, because drawn_flames_ starts true.
 */
#include "lab/session/bench_drawing.h"

#include "lab/render/curve_objects.h"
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
  // The flame's draw count is compared before and after the drawing, which tells whether this
  // drawing drew any flame.
  const std::uint64_t flames = resources_.flame().draws();
  lab::redraw(dc, pictures_, pointer_);
  ++full_redraws_;
  note_drawn(lab, flames);
}

void BenchDrawing::redraw_changed(Lab& lab, platform::Bitmap& bench) {
  const PieceSignatures now = piece_signatures(lab);
  // Comparing piece by piece needs the same pieces in the same order, so any mismatch falls back
  // to the full redraw: partial drawing switched off, a moved pointer, a changed bench signature
  // or a different piece count.
  if (!draw_in_part_ || pointer_ != drawn_pointer_ || now.bench != drawn_pieces_.bench || now.pieces.size() != drawn_pieces_.pieces.size())
    return redraw(lab, bench);
  std::vector<bool> changed(now.pieces.size());
  for (std::size_t p = 0; p < changed.size(); ++p)
    changed[p] = now.pieces[p] != drawn_pieces_.pieces[p] || resources_.pieces.flickers(static_cast<int>(p));
  DrawContext dc(lab, bench, resources_);
  const std::uint64_t flames = resources_.flame().draws();
  // lab::redraw_changed may decline the partial drawing; a false result ends in a full redraw,
  // which counts as full rather than partial.
  if (!lab::redraw_changed(dc, pictures_, pointer_, changed)) return redraw(lab, bench);
  ++partial_redraws_;
  note_drawn(lab, flames);
}

void BenchDrawing::note_drawn(const Lab& lab, std::uint64_t flames_before) {
  // A drawn flame makes frame_changed report true for the next frame, because flames flicker at
  // every draw.
  drawn_flames_ = resources_.flame().draws() != flames_before;
  drawn_pointer_ = pointer_;
  // Taken after the drawing, which settles what it derives (liquid heights,
  // lamp heat) for the frames to come.
  drawn_pieces_ = piece_signatures(lab);
}

void BenchDrawing::step_particles(Lab& lab, double seconds) { lab::step_particles(lab, resources_, seconds); }

bool BenchDrawing::frame_changed(const Lab& lab) {
  if (drawn_flames_ || pointer_ != drawn_pointer_) return true;
  const PieceSignatures now = piece_signatures(lab);
  return now.bench != drawn_pieces_.bench || now.pieces != drawn_pieces_.pieces;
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
  // An index outside the vessels is ignored.
  if (index < 0 || index >= lab.rq_count()) return;
  lab::load_rq_pictures(lab, index, pictures_);
  pictures_.report_missing(lab);
}

}  // namespace lab
