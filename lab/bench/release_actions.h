#pragma once
// What a left release does on a running bench: operate a control mark of
// the selected dropper, burette or separating funnel, dip the selected
// glass rod into a vessel or touch a pH test card with it, let the
// selected platinum wire take up a beaker's flame colour, or press a
// button object.

#include "lab/engine/engine_flavour.h"

namespace lab {

class Lab;
class DropPainter;

// The control mark under the release point of the selected dropper,
// burette or separating funnel: sets adjust_key to the mark (1..3) and
// acts on it. True when a mark was hit.
bool release_control_mark(Lab& lab, int x, int y, const EngineFlavour& flavour, DropPainter* painter);

// The selected glass rod released: its tip in a beaker's, conical flask's
// or test tube's liquid remembers that vessel (in the rod's auto_fcs) and
// returns true (the release ends there). Its tip on a pH test card with a
// remembered vessel puts 0.1 ml of that vessel's liquid on the card. A rod
// that does not dip forgets its vessel. A remembered vessel is used only
// while its index is valid and it is still a vessel a rod can dip into.
bool release_glass_rod(Lab& lab);

// The selected platinum wire released with its tip in a beaker's liquid
// takes up the flame colour of the liquid (the last such beaker wins).
void release_platinum_wire(Lab& lab);

// The first button object (table order) whose rectangle holds the point;
// -1 when none.
int button_at(const Lab& lab, int x, int y);

// The vessel a rod remembers, or -1 when it remembers none or the
// remembered index no longer names a vessel a rod can dip into.
int remembered_vessel(const Lab& lab, int rod);

}  // namespace lab
