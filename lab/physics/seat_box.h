#pragma once
// The place on the bench where a dragged object would attach: the clamp,
// the ring or the foot of an iron stand, or the picture box of any other
// support. The editor frames it while the object is dragged, so that the
// narrow windows of the seat rules can be found.

#include <optional>

#include "lab/physics/support_solver.h"

namespace lab {

class Lab;

struct SeatBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The box of the support part `seat` names; nothing when it names none.
std::optional<SeatBox> seat_box(const Lab& lab, const SeatPreview& seat);

}  // namespace lab
