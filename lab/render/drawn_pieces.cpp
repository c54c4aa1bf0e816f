/*
 * Numbers every drawable piece in one range, the families laid end to end, and records for each
 * piece the box of bench pixels it wrote. A drawing runs start_drawing, then one PieceScope per
 * piece, then end_drawing. The bitmap's written-box pointer ties them together: each scope points
 * it at its piece's box and restores the outer box on exit.
 */
#include "lab/render/drawn_pieces.h"

namespace lab {
namespace {

constexpr std::array<int, 5> kFamilySizes{kMaxObjects, kMaxTubes, kUsableAnnotations, kUsableButtons, kCurveSlots};

}  // namespace

int piece_of(PieceFamily family, int index) {
  const auto f = static_cast<std::size_t>(family);
  if (index < 0 || index >= kFamilySizes[f]) return -1;
  int base = 0;
  // The base is the summed sizes of all earlier families, so tube 2 is kMaxObjects + 2.
  for (std::size_t k = 0; k < f; ++k) base += kFamilySizes[k];
  return base + index;
}

DrawnPieces::DrawnPieces() = default;

bool DrawnPieces::chosen(int piece) const {
  if (piece < 0 || piece >= kPieceCount) return false;
  return !only_ || (static_cast<std::size_t>(piece) < only_->size() && (*only_)[static_cast<std::size_t>(piece)]);
}

void DrawnPieces::start_drawing(platform::Bitmap& bench) {
  for (int p = 0; p < kPieceCount; ++p) {
    // Unchosen pieces keep their boxes and flicker marks from an earlier drawing.
    if (!chosen(p)) continue;
    boxes_[static_cast<std::size_t>(p)] = {};
    flickers_[static_cast<std::size_t>(p)] = false;
  }
  loose_ = {};
  bench.set_written_box(&loose_);
}

void DrawnPieces::end_drawing(platform::Bitmap& bench) {
  bench.set_written_box(nullptr);
  // Any write outside every piece leaves the boxes unusable until the next drawing.
  known_ = loose_.empty();
  drawn_ = bench.generation();
}

bool DrawnPieces::describe(const platform::Bitmap& bench) const { return known_ && bench.generation() == drawn_; }

PieceScope::PieceScope(platform::Bitmap& bench, DrawnPieces& pieces, std::uint64_t flames_drawn, int piece)
    : bench_(bench), pieces_(pieces), outer_(bench.written_box()), flames_at_start_(flames_drawn), piece_(piece) {
  // Only a drawing under way counts; a piece drawn inside another (none
  // does) would count to the inner one.
  if (outer_ && piece >= 0 && piece < kPieceCount) bench.set_written_box(&pieces.boxes_[static_cast<std::size_t>(piece)]);
}

void PieceScope::end(std::uint64_t flames_drawn) {
  // Only sets the mark; start_drawing is what clears it for the pieces it draws.
  if (piece_ >= 0 && piece_ < kPieceCount && flames_drawn != flames_at_start_)
    pieces_.flickers_[static_cast<std::size_t>(piece_)] = true;
}

PieceScope::~PieceScope() {
  if (outer_) bench_.set_written_box(outer_);
}

}  // namespace lab
