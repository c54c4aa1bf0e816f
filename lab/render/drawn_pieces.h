#pragma once
// The pieces a bench drawing is made of: each apparatus object (with its
// label, streams and control boxes), tube, text box, button and curve
// object. While the bench is drawn, every write to it is counted to the
// piece being drawn, so each piece's box holds all it painted, however far
// it reaches (streams, flames, bubbles, labels, selection frames). A
// partial redraw draws only the chosen pieces.

#include <array>
#include <cstdint>
#include <vector>

#include "lab/model/kinds.h"
#include "platform/canvas/bitmap.h"
#include "platform/canvas/geometry.h"

namespace lab {

enum class PieceFamily { object, tube, annotation, button, curve };

constexpr int kPieceCount = kMaxObjects + kMaxTubes + kUsableAnnotations + kUsableButtons + kCurveSlots;

// The piece of `index` in `family`, or -1 when the index is out of range.
int piece_of(PieceFamily family, int index);

class DrawnPieces {
 public:
  DrawnPieces();

  // Whether a pass draws `piece`: every piece unless only some are chosen.
  bool chosen(int piece) const;
  // Every piece is drawn / only those with chosen[piece] set.
  void choose_all() { only_ = nullptr; }
  void choose_only(const std::vector<bool>& chosen) { only_ = &chosen; }

  // The box of what `piece` painted when last drawn (empty: nothing).
  const platform::Rect& box(int piece) const { return boxes_[static_cast<std::size_t>(piece)]; }
  // Whether the piece drew a flame when last drawn (it flickers anew at
  // every draw, so it is drawn at every frame).
  bool flickers(int piece) const { return flickers_[static_cast<std::size_t>(piece)]; }

  // A drawing starts: the boxes of the pieces it draws start empty, and
  // writes outside every piece go to the loose box.
  void start_drawing(platform::Bitmap& bench);
  // The drawing ended; the boxes stand for the bench's pixels as they are.
  void end_drawing(platform::Bitmap& bench);
  // What was written outside every piece since start_drawing.
  const platform::Rect& loose_box() const { return loose_; }

  // Whether the boxes describe `bench` as it is now: it was last drawn
  // here, nothing else wrote it since, and nothing was painted outside the
  // pieces.
  bool describe(const platform::Bitmap& bench) const;
  // Forget the boxes (the next drawing must be whole).
  void forget() { known_ = false; }

 private:
  friend class PieceScope;
  std::array<platform::Rect, kPieceCount> boxes_{};
  std::array<bool, kPieceCount> flickers_{};
  const std::vector<bool>* only_ = nullptr;
  platform::Rect loose_;
  bool known_ = false;
  platform::BitmapGeneration drawn_;
};

// While alive, what is written to the bench counts to the piece's box, and
// a flame drawn marks it as flickering.
class PieceScope {
 public:
  PieceScope(platform::Bitmap& bench, DrawnPieces& pieces, std::uint64_t flames_drawn, int piece);
  ~PieceScope();
  PieceScope(const PieceScope&) = delete;
  PieceScope& operator=(const PieceScope&) = delete;
  // The flame count at the end of the piece's drawing.
  void end(std::uint64_t flames_drawn);

 private:
  platform::Bitmap& bench_;
  DrawnPieces& pieces_;
  platform::Rect* outer_;
  std::uint64_t flames_at_start_;
  int piece_;
};

}  // namespace lab
