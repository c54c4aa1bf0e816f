#pragma once
// The six weights of a balance's weight box. A weight box (306) always
// stands directly before its balance (305) in allrq; the box record keeps
// each weight's canvas centre and its place (WeightBoxSlots).

#include <array>

#include "lab/model/rongqi_slots.h"

namespace lab {

class Lab;
struct RONGQI;

struct BoxWeight {
  int grams;
  int picture_slot;  // allbitmap slot of the weight out of the box
  OptPoint centre;   // slots of the box holding the weight's canvas centre
  ExtSlot place;     // slot of the box holding where it lies
  int home_dx;  // home position in the box: offset from the box centre,
  int home_dy;  // unzoomed pixels
};

inline constexpr std::array<BoxWeight, 6> kWeights{{
    {5, 15, WeightBoxSlots::centre[0], WeightBoxSlots::place[0], -10, -11},
    {10, 16, WeightBoxSlots::centre[1], WeightBoxSlots::place[1], 25, -11},
    {20, 17, WeightBoxSlots::centre[2], WeightBoxSlots::place[2], 50, -10},
    {20, 17, WeightBoxSlots::centre[3], WeightBoxSlots::place[3], 48, -27},
    {50, 18, WeightBoxSlots::centre[4], WeightBoxSlots::place[4], 7, -26},
    {100, 19, WeightBoxSlots::centre[5], WeightBoxSlots::place[5], -39, -21},
}};

// Index of the weight box of the balance at `balance`: the object just
// before it when that one is a weight box; -1 otherwise (also for a bad
// index or an object that is not a balance).
int weight_box_of_balance(const Lab& lab, int balance);

}  // namespace lab
