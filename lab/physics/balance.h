#pragma once
// The pan balance (305) and the weights of its box (306, the object just
// before it): what lies on each pan, where it sits, and the swinging beam.
//
// Balance fields: dval0 beam angle (degrees, positive = right pan down,
// within ±5); capacity the end point of the current swing; liquid_height
// the swing speed (degrees per step); dval1, dval2 the left and right pan
// masses (the rider counted on the right); dval3 the target angle;
// opt[12] the rider's place (0..112); opt[8], opt[10] the pans' y (written
// by the balance drawing).

namespace lab {

class Lab;

// The weight of an empty vessel on a pan by its size (ml): 0.1 g for size
// 0, 10 g for 100, 15 g for 200, 18 g for 250, 20 g for 500, else 0.
double balance_tare(int size);

// The pan masses dval1 (left) and dval2 (right, plus rider place × 5/112 g)
// of balance b: the objects lying on its pans (tare plus every substance
// that is no gas) and the weights of its box.
void balance_pan_masses(Lab& lab, int b);

// Seats what lies on the pans of balance b at the pans' heights: the
// objects (with what rests on them and their tubes) and the weights of its
// box.
void set_balance_pans(Lab& lab, int b);

// One swing step of every balance towards the angle its masses call for:
// ±5° for a difference of 1 g or more, else 5° per gram.
void balance_step(Lab& lab);

}  // namespace lab
