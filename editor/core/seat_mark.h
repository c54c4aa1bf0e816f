#pragma once
// While an object is dragged, the place it would attach to if dropped now
// (a stand's clamp, ring or foot, a block, a vessel's mouth) is framed in
// green on the bench, so that the narrow windows of the seats can be found.

#include "lab/model/lab.h"
#include "platform/canvas/bitmap.h"

namespace editor {

inline constexpr platform::TColor kSeatMarkColor = 0x00B400;  // green

// Frames the seat of the dragged object; true when one was drawn.
bool draw_seat_mark(const lab::Lab& lab, platform::Bitmap& bench);

}  // namespace editor
