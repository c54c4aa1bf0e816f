#pragma once
// A fingerprint of everything the full redraw reads from the lab: the
// objects with their contents, particles, pictures and labels (texts with
// their live values), tubes, annotations, buttons, curve objects, the
// selection, drag and band marks, zoom and background. Two equal
// fingerprints mean a redraw would paint the same bench, flames aside (a
// flame flickers anew at every draw), so a running bench where nothing
// moves need not be drawn again.

#include <cstdint>
#include <vector>

#include "lab/model/lab.h"

namespace lab {

std::uint64_t drawing_signature(const Lab& lab);

// The same, taken apart: what the whole bench's drawing reads (zoom,
// ground, run state, selection, drag and band marks, the numbers of
// objects and tubes), and each piece's own fingerprint by its number
// (piece_of; 0 for a piece not in use).
struct PieceSignatures {
  std::uint64_t bench = 0;
  std::vector<std::uint64_t> pieces;
};
PieceSignatures piece_signatures(const Lab& lab);

}  // namespace lab
