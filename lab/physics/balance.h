#pragma once
// The pan balance (305) and the weights of its box (306, the object just
// before it): what lies on each pan, where it sits, and the swinging beam.
//
// What the balance keeps in its record is named in BalanceSlots.

namespace lab {

class Lab;

// The weight of an empty vessel on a pan by its size (ml): 0.1 g for size
// 0, 10 g for 100, 15 g for 200, 18 g for 250, 20 g for 500, else 0.
double balance_tare(int size);

// The pan masses (the right one plus rider place × 5/112 g)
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
