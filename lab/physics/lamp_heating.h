#pragma once
// Lit lamps heat what stands above them and shape their flames; flames
// light what is held into them.
//
// Lamp fields: opt[0] 1 capped (else lit); opt[6] flame form (1 free, 0
// flattened, 2 under a test tube at 97°, 3 under a test tube at 45°);
// opt[9] 36 while heating; opt[10] flame height in unzoomed pixels.

namespace lab {

class Lab;

// Which lit alcohol lamp (302) or blast lamp (315) heats which object:
// heat_kind 1 or 2 of the heated objects, the lamps' flame form and height;
// objects standing on the gauze of a heated stand take the stand's heat.
void set_rq_heat(Lab& lab);

// While the mouse moves on a running bench: a platinum wire carrying a
// flame colour glows in a free alcohol flame, a match marks a free tube end
// it touches as burning (dg_int[4]), a combustion spoon held over a lit
// alcohol lamp catches fire (ext[3]).
void check_flame_contact(Lab& lab);

}  // namespace lab
