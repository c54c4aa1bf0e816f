#pragma once
// The six weights of a balance's weight box. A weight box (306) always
// stands directly before its balance (305) in allrq; the box record keeps
// each weight's canvas centre in two option slots and its place in ext[k]:
// 306 in the box, 3051 on the left pan, 3052 on the right pan.

#include <array>

namespace lab {

class Lab;
struct RONGQI;

struct BoxWeight {
  int grams;
  int picture_slot;  // allbitmap slot of the weight out of the box
  int x_opt;         // option slots of the box holding the weight's centre
  int y_opt;
  int home_dx;  // home position in the box: offset from the box centre,
  int home_dy;  // unzoomed pixels
};

inline constexpr std::array<BoxWeight, 6> kWeights{{
    {5, 15, 1, 2, -10, -11},
    {10, 16, 3, 4, 25, -11},
    {20, 17, 7, 8, 50, -10},
    {20, 17, 9, 10, 48, -27},
    {50, 18, 14, 15, 7, -26},
    {100, 19, 16, 17, -39, -21},
}};

// Index of the weight box of the balance at `balance`: the object just
// before it when that one is a weight box; -1 otherwise (also for a bad
// index or an object that is not a balance).
int weight_box_of_balance(const Lab& lab, int balance);

}  // namespace lab
