#pragma once
// Lit lamps heat what stands above them and shape their flames; flames
// light what is held into them.
//
// What a lamp keeps in its record is named in LampSlots.

namespace lab {

class Lab;

// Which lit alcohol lamp (302) or blast lamp (315) heats which object:
// heat_kind 1 or 2 of the heated objects, the lamps' flame form and height;
// objects standing on the gauze of a heated stand take the stand's heat.
void set_rq_heat(Lab& lab);

// While the mouse moves on a running bench: a platinum wire carrying a
// flame colour glows in a free alcohol flame, a match marks a free tube end
// it touches as burning (its flame end), a combustion spoon held over a lit
// alcohol lamp catches fire.
void check_flame_contact(Lab& lab);

}  // namespace lab
